// The stage layout table "TowerStageConfig.lua": every stage of every chapter file with its
// slot, and its neighbouring stages of the same chapter.
//
//   std::string written = Tower::TowerExport::Export("install/Data");   // the file's path
//   Tower::TowerExport::GetNeighbors(12);                               // {11, 6, 18}
#pragma once

#include <array>
#include <string>
#include <vector>

namespace Tower {

class TowerExport {
 public:
  static constexpr std::array<int, 4> NEIGHBORS4EVEN{-7, -6, 5, 6};
  static constexpr std::array<int, 4> NEIGHBORS4ODD{-6, -5, 6, 7};

  // Writes the export file from the chapter files under the application's data folder (or
  // data_dir) and returns its path. Refused (std::runtime_error, the old file kept) when a
  // chapter file cannot be read, holds a field that is not an integer, or two files carry one
  // chapter number.
  static std::string Export();
  static std::string Export(const std::string& data_dir);
  // The export file's text for those files, without writing it.
  static std::string ExportText(const std::string& data_dir);
  // The slots next to slot s, in the order of the layout's rules.
  static std::vector<int> GetNeighbors(int s);
};

}  // namespace Tower
