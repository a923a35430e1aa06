/*
 * Fills a drop-down with one entry for each chapter and passes the user's choice on as a chapter
 * number. Init stores the drop-down and the handler in static members, which Refresh and the
 * listener then use, so until Init has run Refresh does nothing. The texts come from the files in
 * the folder that StageList also loads from and saves to.
 */
#include "tools/tower/ChapterList.h"

#include <exception>
#include <map>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "tools/tower/ChapterFiles.h"
#include "tools/tower/StageList.h"
#include "tools/tower/TowerEditorGlobal.h"

namespace Tower {

void ChapterList::Init(engine::GameObject* root, OnChapaterSelected handler) {
  engine::Dropdown* dd = root != nullptr ? root->GetComponent<engine::Dropdown>() : nullptr;
  if (dd == nullptr) throw std::runtime_error("no drop-down on the chapter list");
  dropdown = dd;
  onChapterSelected = std::move(handler);
  // Reads the static handler at the time of the change, so a handler assigned later takes effect
  // without a new listener.
  dd->onValueChanged().AddListener([](int index) {
    if (onChapterSelected) onChapterSelected(index + 1);
  });
  // A folder that cannot be listed leaves the list empty; the board still works.
  try {
    Refresh();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("tower editor: the chapter list: ") + e.what());
  }
}

std::vector<std::string> ChapterList::Options(const std::string& data_dir) {
  std::map<int, size_t> line_counts;
  for (const ChapterFile& f : ListChapterFiles(ConfigDir(data_dir)).files)
    line_counts[f.chapter] = ReadLines(f.path).size();
  std::vector<std::string> options;
  for (int chapter = 1; chapter <= TowerEditorGlobal::MAX_CHAPTER; ++chapter) {
    const auto it = line_counts.find(chapter);
    options.push_back(it != line_counts.end()
                          ? "<color=#000000>Chapter " + std::to_string(chapter) + " (" + std::to_string(it->second) +
                                ")</color>"
                          : "<color=#939393>Chapter " + std::to_string(chapter) + "</color>");
  }
  return options;
}

void ChapterList::Refresh() {
  engine::Dropdown* dd = dropdown.get();
  if (dd == nullptr) return;
  // Built before the old options are cleared: if a chapter file cannot be read, the exception
  // leaves the drop-down as it was.
  std::vector<std::string> options = Options(StageList::DataFolder());
  const int keep = dd->value();
  dd->ClearOptions();
  dd->AddOptions(options);
  // A notifying set would call the handler as if the user had chosen the chapter.
  dd->SetValueWithoutNotify(keep);
}

}  // namespace Tower
