// The board of 72 slots: numbering and clearing by click, a chapter's file shown and saved.
//
//   Tower::StageList::Init(board);          // children "goStage1".."goStage72"
//   Tower::StageList::Load(3);              // chapter 3 current, its file shown
//   Tower::StageList::OnStageClicked(8);    // slot 8: the next free stage, or cleared
//   std::string refusal = Tower::StageList::SaveToFile();   // "" once written
//
// Files live under the application's data folder (`Application::dataPath`), unless
// `dataFolder` is set.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace Tower {

class StageComp {
 public:
  engine::Handle<engine::GameObject> root;
  engine::Handle<engine::GameObject> txtStageId;
  int innerStageId = 0;
  int stageCompId = 0;

  // Empty: no stage, label hidden, grey.
  void Clear();
  // A stage: its inner id, the label showing text, white.
  void Show(int inner_id, const std::string& text);
};

class StageList {
 public:
  static constexpr int MAX_STAGE_NUM = 72;
  static const engine::Color STAGE_COLOR;
  static const engine::Color NOSTAGE_COLOR;

  static inline engine::Handle<engine::GameObject> root;
  static inline std::vector<StageComp> allStages;
  static inline int curChapterId = 1;
  // Where the chapter files are read and written; empty: the application's data folder.
  static inline std::string dataFolder;

  // Binds slot i to the child "goStage{i}" of root, its label "txtStageId" and its button
  // "btnStage". A missing child throws std::runtime_error naming it.
  static void Init(engine::GameObject* root);
  // Makes chapterId current and shows its file; a malformed line ends the reading with a
  // warning. An unreadable file throws std::runtime_error (the board stays empty).
  static void Load(int chapterId);
  // Writes the current chapter's file; returns "" or the refusal's text. A write failure
  // throws std::runtime_error and keeps the old file.
  static std::string SaveToFile();
  static int GetCurChapterId() { return curChapterId; }
  // The slot click: a slot with a stage is cleared, an empty one gets the smallest free id.
  static void OnStageClicked(int stageCompId);

  static std::string DataFolder();
};

}  // namespace Tower
