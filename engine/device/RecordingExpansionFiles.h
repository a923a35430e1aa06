// An expansion-file downloader for tests: folder and main file as the test says, requests counted.
//
//   auto obb = std::make_shared<engine::RecordingExpansionFiles>();
//   engine::ExpansionFiles::SetCurrent(obb);
//   obb->folder = "/sdcard/obb";  obb->mainFilePresent = true;
//   obb->fetchRequests;           // FetchOBB calls so far
#pragma once

#include <optional>
#include <string>

#include "engine/device/ExpansionFiles.h"

namespace engine {

class RecordingExpansionFiles : public ExpansionFiles {
 public:
  std::optional<std::string> folder;     // none: no storage
  bool mainFilePresent = false;
  int folderRequests = 0;
  int fetchRequests = 0;

  std::optional<std::string> GetExpansionFilePath() override {
    ++folderRequests;
    return folder;
  }
  std::optional<std::string> GetMainOBBPath(const std::string& in_folder) override {
    if (!mainFilePresent) return std::nullopt;
    return in_folder + "/main.obb";
  }
  void FetchOBB() override { ++fetchRequests; }
};

}  // namespace engine
