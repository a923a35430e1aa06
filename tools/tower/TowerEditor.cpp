/*
 * Wires the editor's widgets together once on waking and then runs entirely from button and
 * drop-down callbacks. Set-up problems are thrown as exceptions and end in the log, while problems
 * during a save also reach the user through the dialogue. The chapter file on disk is the link
 * between the steps of a save: the board writes it, and the export reads it back.
 */
#include "tools/tower/TowerEditor.h"

#include <exception>
#include <stdexcept>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tools/tower/ChapterList.h"
#include "tools/tower/StageList.h"
#include "tools/tower/TowerEditorGlobal.h"
#include "tools/tower/TowerExport.h"

namespace Tower {

namespace {

engine::Button* ButtonAt(engine::GameObject* parent, const char* path) {
  engine::GameObject* go = TowerEditorGlobal::GetChild(parent, path);
  engine::Button* b = go != nullptr ? go->GetComponent<engine::Button>() : nullptr;
  // Throwing here lets Awake chain straight onto the result and report a missing button through
  // its one catch block.
  if (b == nullptr) throw std::runtime_error(std::string("no button at ") + path);
  return b;
}

// A failure's text shown as plain text inside the rich-text dialogue.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Going byte by byte is sound for UTF-8, because the bytes of multi-byte characters never
    // equal '<' or '>'. A folder named "a<b>" comes out as "a＜b＞", which the text component cannot
    // take for a tag.
    if (c == '<')
      out += "＜";
    else if (c == '>')
      out += "＞";
    else
      out += c;
  }
  return out;
}

}  // namespace

void TowerEditor::Awake() {
  engine::GameObject* self = gameObject();
  // Listeners capture this handle rather than the bare pointer and test it on each click, since a
  // button may outlive the component.
  const engine::Handle<TowerEditor> handle(this);
  try {
    ChapterList::Init(TowerEditorGlobal::GetChild(self, "goChapterList"), [](int chapterId) {
      // A chapter that fails to load is logged here, so the exception does not travel up through
      // the drop-down's own code.
      try {
        StageList::Load(chapterId);
      } catch (const std::exception& e) {
        engine::Log::Error(std::string("tower editor: ") + e.what());
      }
    });
    engine::GameObject* board = TowerEditorGlobal::GetChild(self, "tower_stages");
    if (board == nullptr) throw std::runtime_error("no board tower_stages");
    StageList::Init(board);
    // A dialogue already set in scene data wins; the look-up by name is only the fallback.
    if (goDialogue.get() == nullptr) goDialogue = TowerEditorGlobal::GetChild(self, "goDialogue");
    if (goDialogue.get() == nullptr) throw std::runtime_error("no dialogue goDialogue");
    HideDialogue();
    ButtonAt(goDialogue.get(), "btnClose")->onClick().AddListener([handle] {
      if (TowerEditor* e = handle.get()) e->HideDialogue();
    });
    ButtonAt(self, "goButtons/btnSave")->onClick().AddListener([handle] {
      if (TowerEditor* e = handle.get()) e->Save();
    });
    // Comes last because it needs the board bound above; a throw earlier in the block skips it.
    StageList::Load(1);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("tower editor: ") + e.what(), this);
  }
}

void TowerEditor::Save() {
  try {
    if (const std::string refusal = StageList::SaveToFile(); !refusal.empty()) {
      ShowDialogue("<color=red>出错了!</color>\n" + refusal);
      return;
    }
    ChapterList::Refresh();
    // Reads the chapter files from disk, so it must follow the save. If it throws, the chapter
    // file has already been written and stays so.
    TowerExport::Export();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("tower editor: save failed: ") + e.what(), this);
    ShowDialogue("<color=red>出错了!</color>\n" + Escaped(e.what()));
    return;
  }
  ShowDialogue("<color=green>操作成功！</color>\n第" + std::to_string(StageList::GetCurChapterId()) +
               "关卡已保存, 关卡配置已重新导出");
}

void TowerEditor::ShowDialogue(const std::string& text) {
  // Headless runs read the dialogue in the log.
  engine::Log::Info("tower editor dialogue: " + text);
  engine::GameObject* dialogue = goDialogue.get();
  if (dialogue == nullptr) return;
  if (engine::GameObject* content = TowerEditorGlobal::GetChild(dialogue, "txtContent"))
    if (auto* t = content->GetComponent<engine::Text>()) t->set_text(text);
  if (engine::GameObject* ok = TowerEditorGlobal::GetChild(dialogue, "btnOK"))
    if (auto* b = ok->GetComponent<engine::Button>()) {
      // The dialogue is reused, so without this each showing would add one more listener to the
      // same button.
      b->onClick().RemoveAllListeners();
      const engine::Handle<TowerEditor> handle(this);
      b->onClick().AddListener([handle] {
        if (TowerEditor* e = handle.get()) e->HideDialogue();
      });
    }
  dialogue->SetActive(true);
}

void TowerEditor::HideDialogue() {
  if (engine::GameObject* dialogue = goDialogue.get()) dialogue->SetActive(false);
}

void TowerEditor::RegisterComponentType() {
  engine::ComponentType::Register<TowerEditor>("Tower.TowerEditor")
      .Field("goDialogue", &TowerEditor::goDialogue)
      .Method("Save", &TowerEditor::Save);
}

}  // namespace Tower
