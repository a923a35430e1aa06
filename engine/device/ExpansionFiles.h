// The store's expansion-file downloader: where the expansion files live, whether the main
// one is there, and a request to fetch them.
//
//   engine::ExpansionFiles& obb = engine::ExpansionFiles::current();
//   if (auto folder = obb.GetExpansionFilePath())             // none: no external storage yet
//     if (!obb.GetMainOBBPath(*folder)) obb.FetchOBB();       // missing: ask the store
//
// The desktop default has every file in place: the folder is the installed data folder and
// the main file is present. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {

class ExpansionFiles {
 public:
  ExpansionFiles() = default;
  ExpansionFiles(const ExpansionFiles&) = delete;
  ExpansionFiles& operator=(const ExpansionFiles&) = delete;
  virtual ~ExpansionFiles() = default;

  // The folder of the expansion files, or none while it is not available.
  virtual std::optional<std::string> GetExpansionFilePath() = 0;
  // The main expansion file's path in folder, or none when it is not there.
  virtual std::optional<std::string> GetMainOBBPath(const std::string& folder) = 0;
  // Starts the store's download of the expansion files.
  virtual void FetchOBB() = 0;

  // The downloader in use: the desktop one until another is set.
  static ExpansionFiles& current();
  // Puts downloader in use (nullptr: back to the desktop default) and returns the old one.
  static std::shared_ptr<ExpansionFiles> SetCurrent(std::shared_ptr<ExpansionFiles> downloader);
};

}  // namespace engine
