// The text length and best-fit check.
#include "ui/TextLengthCheck.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace {

// Length in 16-bit units: a code point above U+FFFF counts 2.
int Utf16Length(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) {
    if ((c & 0xC0) == 0x80) continue;
    n += c >= 0xF0 ? 2 : 1;
  }
  return n;
}

// The content-size fitter is found by its registered name: it sizes the rect to the text, so
// nothing is cut.
bool HasContentSizeFitter(const engine::GameObject* go) {
  for (const engine::Component* c : go->GetComponents<engine::Component>())
    if (c->componentType().name() == "ContentSizeFitter") return true;
  return false;
}

}  // namespace

void TextLengthCheck::Awake() {
  m_text = GetComponent<engine::Text>();
  m_rect = GetComponent<engine::RectTransform>();
}

void TextLengthCheck::OnEnable() { Check(); }

void TextLengthCheck::Update() {
  if (delayUpdate) Check();
}

void TextLengthCheck::Check() {
  delayUpdate = false;
  engine::Canvas::ForceUpdateCanvases();
  engine::Text* text = m_text.get();
  if (text == nullptr) return;
  engine::GameObject* go = text->gameObject();
  if (text->font() != nullptr && text->font()->name() == "level") return;
  const std::string& name = go->name();
  if (text->resizeTextForBestFit()) {
    if (text->resizeTextMinSize() < minAllowSize)
      engine::Log::Error("if text is set to best fit, text min size should be larger than " +
                             std::to_string(minAllowSize) + " name: " + name, go);
    if (text->resizeTextMaxSize() != text->fontSize())
      engine::Log::Error(
          "if text is set to best fit, text max size should be the same as font size, name: " + name, go);
    if (text->horizontalOverflow() == engine::HorizontalWrapMode::Overflow)
      engine::Log::Error("if text is set to best fit, text should not be set to overflow, name: " + name, go);
  }
  if (HasContentSizeFitter(go)) return;
  const int visible = text->cachedTextGenerator().characterCountVisible();
  if (Utf16Length(text->text()) == visible) return;
  if (visible == -1) {
    delayUpdate = true;
    return;
  }
  engine::Log::Error("text length not enough " + name, go);
}

void TextLengthCheck::RegisterComponentType() {
  engine::ComponentType::Register<TextLengthCheck>("TextLengthCheck")
      .Field("minAllowSize", &TextLengthCheck::minAllowSize)
      .Field("delayUpdate", &TextLengthCheck::delayUpdate);
}
