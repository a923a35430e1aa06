/*
 * Keeps a board of numbered slots, each empty or holding one stage of the current chapter, and
 * moves it to and from the chapter's file. Init must come first, since it creates the slot records
 * that loading, clicking and saving work on. The board, the slots and the current chapter are
 * static, so the last chapter loaded decides the ids given by clicks and the file written by a
 * save. An inner id of 0 marks an empty slot throughout.
 */
#include "tools/tower/StageList.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tools/tower/ChapterFiles.h"
#include "tools/tower/TowerEditorGlobal.h"

namespace Tower {

const engine::Color StageList::STAGE_COLOR{1, 1, 1, 1};
const engine::Color StageList::NOSTAGE_COLOR{0.5f, 0.5f, 0.5f, 1};

namespace {

void Paint(engine::GameObject* slot, const engine::Color& colour) {
  if (slot == nullptr) return;
  if (auto* image = slot->GetComponent<engine::Image>()) image->set_color(colour);
}

}  // namespace

// The slot number, stageCompId, is left alone: it is set once in Init and is written to the file
// on saving.
void StageComp::Clear() {
  innerStageId = 0;
  Paint(root.get(), StageList::NOSTAGE_COLOR);
  if (engine::GameObject* label = txtStageId.get()) label->SetActive(false);
}

void StageComp::Show(int inner_id, const std::string& text) {
  innerStageId = inner_id;
  Paint(root.get(), StageList::STAGE_COLOR);
  if (engine::GameObject* label = txtStageId.get()) {
    if (auto* t = label->GetComponent<engine::Text>()) t->set_text(text);
    label->SetActive(true);
  }
}

// Worked out on each call, so a change to dataFolder applies from the next load or save.
std::string StageList::DataFolder() {
  return dataFolder.empty() ? engine::Application::dataPath() : dataFolder;
}

void StageList::Init(engine::GameObject* board) {
  if (board == nullptr) throw std::runtime_error("no board object");
  // The slots are collected in a local vector and handed over at the end, so a missing child
  // leaves allStages as it was.
  std::vector<StageComp> stages(MAX_STAGE_NUM);
  for (int i = 1; i <= MAX_STAGE_NUM; ++i) {
    const std::string name = "goStage" + std::to_string(i);
    engine::GameObject* slot = TowerEditorGlobal::GetChild(board, name);
    engine::GameObject* label = TowerEditorGlobal::GetChild(slot, "txtStageId");
    engine::GameObject* button = TowerEditorGlobal::GetChild(slot, "btnStage");
    auto* clicks = button != nullptr ? button->GetComponent<engine::Button>() : nullptr;
    if (slot == nullptr || label == nullptr || clicks == nullptr)
      throw std::runtime_error("the board " + board->name() + " lacks " + name +
                               (slot == nullptr ? "" : label == nullptr ? "/txtStageId" : "/btnStage with a button"));
    StageComp& s = stages[static_cast<size_t>(i - 1)];
    s.root = slot;
    s.txtStageId = label;
    s.stageCompId = i;
    // The listener holds the slot number by value and looks the record up when clicked, so it does
    // not depend on where this local vector's elements live.
    clicks->onClick().AddListener([i] { OnStageClicked(i); });
  }
  root = board;
  allStages = std::move(stages);
}

void StageList::Load(int chapterId) {
  // Set before the file is looked for, so a chapter without a file still becomes current and can
  // be filled by clicks and saved.
  curChapterId = chapterId;
  for (StageComp& s : allStages) s.Clear();
  const std::string path = ChapterPath(DataFolder(), chapterId);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  const std::vector<std::string> lines = ReadLines(path);
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::vector<std::string_view> fields = SplitFields(lines[n]);
    // The count is tested first, so the two fields are read only when they exist.
    const std::optional<int> g = fields.size() == 2 ? ParseDecimal(fields[0]) : std::nullopt;
    const std::optional<int> s = fields.size() == 2 ? ParseDecimal(fields[1]) : std::nullopt;
    // The order matters: each test relies on the ones before it, and the values are dereferenced
    // only once both are known to be present.
    const char* fault = fields.size() != 2          ? "not two fields"
                        : !g || !s                  ? "a field is not a decimal integer"
                        : *s < 1 || *s > MAX_STAGE_NUM ? "slot outside 1..72"
                        : TowerEditorGlobal::GetInnerStageId(*g) < 1 ? "no stage number in the id"
                                                                     : nullptr;
    if (fault != nullptr) {
      engine::Log::Warning("tower editor: " + path + " line " + std::to_string(n + 1) + " " + Quoted(lines[n]) +
                           ": " + fault + "; the lines from here on are not read");
      // Slots shown from earlier lines stay on the board.
      return;
    }
    // Slot numbers start at 1 and indexes at 0, so "301 8" puts the label 301 on index 7. If two
    // lines name the same slot, the later one replaces the earlier.
    allStages[static_cast<size_t>(*s - 1)].Show(TowerEditorGlobal::GetInnerStageId(*g), std::to_string(*g));
  }
}

void StageList::OnStageClicked(int stageCompId) {
  // Before Init the vector is empty, so each number is out of range and the click is ignored.
  if (stageCompId < 1 || stageCompId > static_cast<int>(allStages.size())) return;
  StageComp& slot = allStages[static_cast<size_t>(stageCompId - 1)];
  if (slot.innerStageId != 0) {
    slot.Clear();
    return;
  }
  std::set<int> used;
  // Empty slots add 0 to the set, which does no harm because the search starts at 1. With 1, 2 and
  // 4 in use the new stage gets 3.
  for (const StageComp& s : allStages) used.insert(s.innerStageId);
  int inner = 1;
  while (used.count(inner) != 0) ++inner;
  char text[32];
  // The inner id is padded to two digits: chapter 3 with inner id 8 reads "308".
  std::snprintf(text, sizeof text, "%d%02d", curChapterId, inner);
  slot.Show(inner, text);
}

std::string StageList::SaveToFile() {
  // n counts the occupied slots, so a repeated id leaves one of 1..n missing.
  std::vector<const StageComp*> stages;
  std::set<int> used;
  for (const StageComp& s : allStages)
    if (s.innerStageId != 0) {
      stages.push_back(&s);
      used.insert(s.innerStageId);
    }
  // If each id from 1 to n occurs among n slots, none can be repeated. Ids 1, 2, 2 give n = 3 and
  // are refused for the missing 3; ids 1, 3 are refused for 2. An empty board skips the loop and
  // gets the message after it.
  for (int id = 1; id <= static_cast<int>(stages.size()); ++id)
    if (used.count(id) == 0) return "关卡ID必须连续，发现缺失关卡:" + std::to_string(id);
  if (stages.empty()) return "当前章节下没有配置任何关卡，不可保存";

  // Puts the file in stage order, whatever slots the stages sit in.
  std::stable_sort(stages.begin(), stages.end(),
                   [](const StageComp* a, const StageComp* b) { return a->innerStageId < b->innerStageId; });
  std::string text;
  for (const StageComp* s : stages)
    text += std::to_string(TowerEditorGlobal::MakeGlobalStageId(curChapterId, s->innerStageId)) + " " +
            std::to_string(s->stageCompId) + "\n";
  WriteAtomically(ChapterPath(DataFolder(), curChapterId), text);
  return {};
}

}  // namespace Tower
