// The tower editor's shared constants and helpers: stage ids, slot columns, child look-up.
//
//   Tower::TowerEditorGlobal::MakeGlobalStageId(3, 7);   // 307
//   Tower::TowerEditorGlobal::GetInnerStageId(1012);     // 12
//   Tower::TowerEditorGlobal::PosIdColumnId(13);         // column 2 (slots 13..18)
#pragma once

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace Tower {

class TowerEditorGlobal {
 public:
  static constexpr int MAX_CHAPTER = 10;
  static constexpr int MAX_STAGE_NUM = 72;
  static constexpr const char* ROOT_PATH = "TowerEditor";
  static constexpr const char* CONFIG_PATH = "TowerEditor/Config";

  static int MakeGlobalStageId(int chapterId, int innerStageId) { return chapterId * 100 + innerStageId; }
  // Truncating, as the ids are stored: a negative id gives a negative inner id.
  static int GetInnerStageId(int globalStageId) { return globalStageId % 100; }
  // Slots 1..72 sit six to a column: slot s is in column (s - 1) / 6 (row (s - 1) % 6).
  static int PosIdColumnId(int posId) { return (posId - 1) / 6; }
  // The descendant at a slash-separated path of child names, or nullptr.
  static engine::GameObject* GetChild(engine::GameObject* parent, std::string_view path);
};

}  // namespace Tower
