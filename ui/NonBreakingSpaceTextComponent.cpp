// Spaces to non-breaking spaces on every text change.
#include "ui/NonBreakingSpaceTextComponent.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void NonBreakingSpaceTextComponent::ReplaceTextSpace(engine::GameObject* go) {
  if (go == nullptr) return;
  auto* c = go->GetComponent<NonBreakingSpaceTextComponent>();
  if (c == nullptr) c = go->AddComponent<NonBreakingSpaceTextComponent>();
  c->BeginReplacing();
}

void NonBreakingSpaceTextComponent::BeginReplacing() {
  m_text = GetComponent<engine::Text>();
  engine::Text* text = m_text.get();
  if (text == nullptr) return;
  // The callback lives as long as the text; it holds a handle, so a destroyed component
  // makes it inert.
  engine::Handle<NonBreakingSpaceTextComponent> self(this);
  text->RegisterDirtyVerticesCallback([self] {
    if (auto* c = self.get()) c->OnTextDirty();
  });
  OnTextDirty();
}

// Setting the text marks the vertices dirty again; that second call finds no space.
void NonBreakingSpaceTextComponent::OnTextDirty() {
  engine::Text* text = m_text.get();
  if (text == nullptr || text->text().find(' ') == std::string::npos) return;
  std::string s = text->text();
  std::string out;
  out.reserve(s.size() + 8);
  for (char ch : s) {
    if (ch == ' ') out.append(no_breaking_space);
    else out.push_back(ch);
  }
  text->set_text(std::move(out));
}

void NonBreakingSpaceTextComponent::RegisterComponentType() {
  engine::ComponentType::Register<NonBreakingSpaceTextComponent>("NonBreakingSpaceTextComponent");
}
