// Keeps a UI text from breaking lines at spaces: every change of the text's vertices turns
// its spaces (inside tags too) into U+00A0.
//
//   NonBreakingSpaceTextComponent::ReplaceTextSpace(label_go);   // "a b c" -> "a\u00A0b\u00A0c"
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class NonBreakingSpaceTextComponent : public engine::Behaviour {
 public:
  static constexpr std::string_view no_breaking_space = "\u00A0";

  // Ensures the component on `go` and starts its replacement. Nothing without an object.
  static void ReplaceTextSpace(engine::GameObject* go);

  engine::Text* mytext() const { return m_text.get(); }

  static void RegisterComponentType();

 private:
  void BeginReplacing();  // one more callback each call; twice gives the same text
  void OnTextDirty();

  engine::Handle<engine::Text> m_text;
};
