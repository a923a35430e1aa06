// The text field's editing.
#include "engine/ui/InputField.h"

#include <exception>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

// The byte length of the first limit characters of UTF-8 text (the whole when shorter).
size_t Utf8Prefix(const std::string& text, int limit) {
  if (limit <= 0) return text.size();
  int chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (chars == limit) return i;
    ++chars;
  }
  return text.size();
}

}  // namespace

InputField::~InputField() { SoftKeyboard::Close(this); }

void InputField::Notify(TextEvent& event) {
  try {
    event.Invoke(m_text);
  } catch (const std::exception& e) {
    Log::Error("InputField '" + gameObject()->name() + "' listener failed: " + e.what(), this);
  }
}

void InputField::Show() {
  if (Text* t = m_text_component.get()) t->set_text(m_text);
}

void InputField::set_text(std::string text) {
  text.resize(Utf8Prefix(text, m_limit));
  if (text == m_text) return;
  m_text = std::move(text);
  Show();
  Notify(m_on_value_changed);
}

void InputField::set_characterLimit(int limit) {
  m_limit = limit < 0 ? 0 : limit;
  set_text(m_text);
}

void InputField::set_textComponent(Text* text) {
  m_text_component = text;
  Show();
}

void InputField::ActivateInputField() {
  if (m_focused || !isActiveAndEnabled() || !IsInteractable()) return;
  m_focused = true;
  if (EventSystem* system = EventSystem::current()) system->SetSelectedGameObject(gameObject());
  SoftKeyboard::Open(this);
}

void InputField::DeactivateInputField() {
  if (!m_focused) return;
  m_focused = false;
  SoftKeyboard::Close(this);
  Notify(m_on_end_edit);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnKeyboardText(const std::string& text) {
  if (!m_focused) return;
  // One change per character, as a keyboard sends them.
  size_t i = 0;
  while (i < text.size()) {
    size_t next = i + 1;
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
    const std::string before = m_text;
    set_text(m_text + text.substr(i, next - i));
    if (m_text == before) break;  // at the limit
    i = next;
  }
}

void InputField::RegisterComponentType() {
  ComponentType::Register<InputField>("InputField")
      .Base<Selectable>()
      .Property<std::string>(
          "text", [](const Component& c) { return static_cast<const InputField&>(c).m_text; },
          [](Component& c, std::string t) {
            auto& f = static_cast<InputField&>(c);
            f.m_text = std::move(t);
            f.m_text.resize(Utf8Prefix(f.m_text, f.m_limit));
            f.Show();
          })
      .Field("characterLimit", &InputField::m_limit)
      .Property<Handle<Text>>(
          "textComponent", [](const Component& c) { return static_cast<const InputField&>(c).m_text_component; },
          [](Component& c, Handle<Text> t) { static_cast<InputField&>(c).set_textComponent(t.get()); })
      .Property<std::vector<PersistentCall>>(
          "onValueChanged",
          [](const Component& c) { return static_cast<const InputField&>(c).m_on_value_changed.persistentCalls(); },
          [](Component& c, std::vector<PersistentCall> calls) {
            static_cast<InputField&>(c).m_on_value_changed.SetPersistentCalls(std::move(calls));
          })
      .Property<std::vector<PersistentCall>>(
          "onEndEdit",
          [](const Component& c) { return static_cast<const InputField&>(c).m_on_end_edit.persistentCalls(); },
          [](Component& c, std::vector<PersistentCall> calls) {
            static_cast<InputField&>(c).m_on_end_edit.SetPersistentCalls(std::move(calls));
          });
}

}  // namespace engine
