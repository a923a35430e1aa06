/*
 * Turns the chapter files into one Lua table of stage slots and neighbour links. Chapters are
 * parsed one at a time, so links never cross them, and their results are merged by stage id. The
 * whole text is built before anything is written, so a bad input leaves the previous table in
 * place.
 */
#include "tools/tower/TowerExport.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "tools/tower/ChapterFiles.h"
#include "tools/tower/StageList.h"
#include "tools/tower/TowerEditorGlobal.h"

namespace Tower {

std::vector<int> TowerExport::GetNeighbors(int s) {
  const int c = TowerEditorGlobal::PosIdColumnId(s);
  std::vector<int> out;
  // The column test stops at column ends: 13 does not get 12. Slot 1 does list 0, because -1 / 6
  // truncates to column 0.
  if (TowerEditorGlobal::PosIdColumnId(s - 1) == c) out.push_back(s - 1);
  if (TowerEditorGlobal::PosIdColumnId(s + 1) == c) out.push_back(s + 1);
  for (int offset : c % 2 != 0 ? NEIGHBORS4ODD : NEIGHBORS4EVEN) {
    const int n = s + offset;
    // Needed before the column test: slot 1 with offset -6 gives -5, which computes to column -1
    // and would pass as the column on the left.
    if (n < 1 || n > TowerEditorGlobal::MAX_STAGE_NUM) continue;
    const int nc = TowerEditorGlobal::PosIdColumnId(n);
    // Drops offsets that wrap past a column's end. Slot 12, in column 1, yields 6, 7, 18 and 19; 7
    // lies in column 1 and 19 in column 3, so 6 and 18 remain.
    if (nc == c - 1 || nc == c + 1) out.push_back(n);
  }
  return out;
}

std::string TowerExport::ExportText(const std::string& data_dir) {
  const ChapterListing listing = ListChapterFiles(ConfigDir(data_dir));
  if (!listing.duplicates.empty()) {
    std::string names;
    for (const auto& [counted, other] : listing.duplicates)
      names += (names.empty() ? "" : ", ") + Quoted(counted) + " and " + Quoted(other);
    throw std::runtime_error("two chapter files of one chapter number: " + names);
  }
  std::map<int, int> layout;
  std::map<int, std::vector<std::string>> deps;
  for (const ChapterFile& file : listing.files) {
    std::map<int, int> stage_slot, slot_stage;
    const std::vector<std::string> lines = ReadLines(file.path);
    for (size_t n = 0; n < lines.size(); ++n) {
      const std::vector<std::string_view> fields = SplitFields(lines[n]);
      // Lines without exactly two fields are skipped silently, whereas two fields that are not
      // both integers abort the export.
      if (fields.size() != 2) continue;
      const std::optional<int> g = ParseDecimal(fields[0]), s = ParseDecimal(fields[1]);
      if (!g || !s)
        throw std::runtime_error(file.path + " line " + std::to_string(n + 1) + " " + Quoted(lines[n]) +
                                 ": a field is not a decimal integer");
      // When an id or a slot repeats within a file, the later line replaces the earlier entry in
      // that map.
      stage_slot[*g] = *s;
      slot_stage[*s] = *g;
    }
    for (const auto& [g, s] : stage_slot) {
      layout[g] = s;
      std::vector<std::string> near;
      for (int slot : GetNeighbors(s))
        if (const auto it = slot_stage.find(slot); it != slot_stage.end()) near.push_back(std::to_string(it->second));
      // Sorted as text, which matches numeric order for ids with equally many digits, such as 1002
      // and 1005.
      std::sort(near.begin(), near.end());
      deps[g] = std::move(near);
    }
  }

  std::string out = "--该文件由编辑器自动生成，请勿手动修改\n\nAllStageLayout = {\n";
  // The map iterates by ascending id, so the output does not depend on the order of lines or
  // files.
  for (const auto& [g, s] : layout) out += "[" + std::to_string(g) + "] = " + std::to_string(s) + ",\n";
  out += "}\n\nAllStageDeps = {\n";
  for (const auto& [g, near] : deps) {
    std::string joined;
    for (const std::string& id : near) joined += (joined.empty() ? "" : ", ") + id;
    out += "[" + std::to_string(g) + "] = {" + joined + "},\n";
  }
  out += "}\n";
  return out;
}

std::string TowerExport::Export(const std::string& data_dir) {
  const std::string text = ExportText(data_dir);
  const std::string path = ConfigDir(data_dir) + "/TowerStageConfig.lua";
  WriteAtomically(path, text);
  return path;
}

std::string TowerExport::Export() { return Export(StageList::DataFolder()); }

}  // namespace Tower
