// The tower editor: the component on the editor's root object ("Tower.TowerEditor" in scene
// data). When it wakes it binds the chapter drop-down "goChapterList", the board
// "tower_stages", the dialogue "goDialogue" and the save button "goButtons/btnSave", and
// shows chapter 1.
//
// The save action writes the chapter file, refreshes the drop-down and exports the layout
// table, then tells the outcome in the dialogue; a refusal or a failure stops it there.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace Tower {

class TowerEditor : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> goDialogue;

  // The save button's action.
  void Save();
  // The dialogue shows text in "txtContent"; its "btnOK" then only hides it.
  void ShowDialogue(const std::string& text);
  void HideDialogue();

  static void RegisterComponentType();

 protected:
  void Awake() override;
};

}  // namespace Tower
