// The first scene's gate on the store's expansion file.
#include "delivery/OBBCheckDownload.h"

#include <optional>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneManager.h"
#include "engine/device/ExpansionFiles.h"

void OBBCheckDownload::Update() {
  engine::ExpansionFiles& downloader = engine::ExpansionFiles::current();
  const std::optional<std::string> folder = downloader.GetExpansionFilePath();
  if (!folder) return;  // no storage yet: ask again next frame
  if (downloader.GetMainOBBPath(*folder)) {
    engine::SceneManager::LoadScene(kNextScene);
  } else {
    downloader.FetchOBB();
  }
}

void OBBCheckDownload::RegisterComponentType() {
  engine::ComponentType::Register<OBBCheckDownload>("OBBCheckDownload");
}
