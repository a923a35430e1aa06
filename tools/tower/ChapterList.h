// The chapter drop-down: ten entries, black with the line count for a chapter that has a
// file, grey for one without; choosing entry k calls the handler with chapter k + 1.
//
//   Tower::ChapterList::Init(go, [](int chapterId) { Tower::StageList::Load(chapterId); });
//   Tower::ChapterList::Refresh();    // after a save: the counts again, the choice kept
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"

namespace Tower {

class ChapterList {
 public:
  using OnChapaterSelected = std::function<void(int chapterId)>;

  static inline engine::Handle<engine::Dropdown> dropdown;
  static inline OnChapaterSelected onChapterSelected;

  // Takes the drop-down on root (none throws std::runtime_error), keeps the handler, listens
  // for changes and fills the list (a failure to fill it is logged).
  static void Init(engine::GameObject* root, OnChapaterSelected onChapterSelected);
  // Rebuilds the options from the configuration folder, keeping the chosen index and firing
  // nothing. An unreadable chapter file throws std::runtime_error.
  static void Refresh();
  // The ten option texts for the folder under data_dir.
  static std::vector<std::string> Options(const std::string& data_dir);
};

}  // namespace Tower
