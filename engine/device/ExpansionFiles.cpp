// The store's expansion-file downloader seam and its desktop default.
#include "engine/device/ExpansionFiles.h"

#include "engine/core/Application.h"

namespace engine {

namespace {

// A desktop install carries all its data: nothing is ever downloaded.
class DesktopExpansionFiles final : public ExpansionFiles {
 public:
  std::optional<std::string> GetExpansionFilePath() override { return Application::dataPath(); }
  std::optional<std::string> GetMainOBBPath(const std::string& folder) override { return folder; }
  void FetchOBB() override {}
};

std::shared_ptr<ExpansionFiles>& Slot() {
  static std::shared_ptr<ExpansionFiles> slot = std::make_shared<DesktopExpansionFiles>();
  return slot;
}

}  // namespace

ExpansionFiles& ExpansionFiles::current() { return *Slot(); }

std::shared_ptr<ExpansionFiles> ExpansionFiles::SetCurrent(std::shared_ptr<ExpansionFiles> downloader) {
  if (!downloader) downloader = std::make_shared<DesktopExpansionFiles>();
  std::shared_ptr<ExpansionFiles> previous = std::move(Slot());
  Slot() = std::move(downloader);
  return previous;
}

}  // namespace engine
