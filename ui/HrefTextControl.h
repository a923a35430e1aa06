// A UI text with clickable links: shows a text through HrefTextTransform and reports a click
// on it to a script function with the first link's three strings.
//
//   auto* ctrl = label->gameObject()->AddComponent<HrefTextControl>();
//   ctrl->SetOnClickHandle(fn);
//   ctrl->SetHrefText("Take <href=item:1001>Sword</href>");   // rich text on, link coloured
//   ctrl->OnPointerClick({640, 360});                          // fn("item", "1001", "Sword")
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/lua/FunctionRef.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventData.h"
#include "ui/HrefTextTransform.h"

namespace engine {
class Text;
}

class HrefTextControl : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  engine::lua::FunctionRef onClick;
  std::vector<LinkData> hrefList;

  // Holds `func` in place of the function held before, whose count is given back.
  void SetOnClickHandle(engine::lua::FunctionRef func) { onClick = std::move(func); }
  // A missing text changes nothing; an empty one is shown and empties the link list.
  void SetHrefText(std::optional<std::string_view> inputStr);
  // Where the click landed does not matter: the first link is reported.
  void OnPointerClick(engine::Vector2 screenPosition);
  // A click the event system routes here (a tap on the text).
  void OnPointerClick(engine::PointerEventData& e) override { OnPointerClick(e.position); }
  int GetHrefLinkNum() const { return static_cast<int>(hrefList.size()); }
  // Empty outside the list (three nils for the scripts).
  std::vector<std::string> GetHrefLink(int index) const;

  engine::Text* textComp() const { return m_text.get(); }

  static void RegisterComponentType();

 private:
  engine::Handle<engine::Text> m_text;
};
