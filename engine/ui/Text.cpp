// Texts: settings with their dirty marks, layout through the text generator.
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"

namespace engine {

namespace {
// Turns a string and its settings into textured quads. The setters store a value that differs and
// mark the text dirty; OnPopulateMesh gathers the settings through GetGenerationSettings, has the
// generator lay out the string and copies the resulting quads into the mesh. The preferred sizes
// use the same settings with a generator of their own. From OnEnable to OnDisable the text also
// listens for rebuilt font textures, which make it mark itself dirty again.
int ClampSize(int size) { return std::clamp(size, 0, Text::kMaxFontSize); }
}  // namespace

void Text::set_text(std::string text) {
  if (m_text == text) return;
  m_text = std::move(text);
  SetVerticesDirty();
  SetLayoutDirty();
}

// The default font is looked up on each call and not stored in m_font, so set_font(nullptr)
// returns the text to it.
Font* Text::font() const {
  Font* f = m_font.get();
  return f != nullptr ? f : Font::defaultFont();
}

void Text::set_font(Font* font) {
  if (m_font.get() == font) return;
  m_font = font;
  SetAllDirty();
}

// Each setter marks what a change of that setting invalidates.
#define FERRULE_TEXT_SETTER(Name, Type, member, ...) \
  void Text::set_##Name(Type value) {               \
    __VA_ARGS__;                                    \
    if (member == value) return;                    \
    member = value;                                 \
    SetVerticesDirty();                             \
    SetLayoutDirty();                               \
  }
// Sizes are clamped before the compare, so setting one above kMaxFontSize a second time equals the
// stored value and marks nothing dirty.
FERRULE_TEXT_SETTER(fontSize, int, m_font_size, value = ClampSize(value))
FERRULE_TEXT_SETTER(fontStyle, FontStyle, m_font_style, )
FERRULE_TEXT_SETTER(alignment, TextAnchor, m_alignment, )
FERRULE_TEXT_SETTER(lineSpacing, float, m_line_spacing, )
FERRULE_TEXT_SETTER(supportRichText, bool, m_rich_text, )
FERRULE_TEXT_SETTER(resizeTextForBestFit, bool, m_best_fit, )
FERRULE_TEXT_SETTER(resizeTextMinSize, int, m_min_size, value = ClampSize(value))
FERRULE_TEXT_SETTER(resizeTextMaxSize, int, m_max_size, value = ClampSize(value))
FERRULE_TEXT_SETTER(horizontalOverflow, HorizontalWrapMode, m_horizontal_overflow, )
FERRULE_TEXT_SETTER(verticalOverflow, VerticalWrapMode, m_vertical_overflow, )
#undef FERRULE_TEXT_SETTER

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
  TextGenerationSettings s;
  s.font = font();
  s.fontSize = m_font_size;
  s.fontStyle = m_font_style;
  s.lineSpacing = m_line_spacing;
  s.richText = m_rich_text;
  s.textAnchor = m_alignment;
  s.resizeTextForBestFit = m_best_fit;
  s.resizeTextMinSize = m_min_size;
  s.resizeTextMaxSize = m_max_size;
  s.horizontalOverflow = m_horizontal_overflow;
  s.verticalOverflow = m_vertical_overflow;
  s.generationExtents = extents;
  // Without a RectTransform or a canvas, the pivot or scale factor keeps the default that
  // TextGenerationSettings gives it.
  if (const auto* rt = dynamic_cast<const RectTransform*>(transform())) s.pivot = rt->pivot();
  if (const Canvas* c = canvas()) s.scaleFactor = c->scaleFactor();
  s.color = m_color;
  return s;
}

Texture2D* Text::mainTexture() const {
  Texture2D* atlas = font()->atlas();
  return atlas != nullptr ? atlas : whiteTexture();
}

void Text::OnEnable() {
  Graphic::OnEnable();
  // 0 stands for no listener. The check keeps a repeated enable from adding a second one and
  // losing the first one's id, which OnDisable needs to remove it.
  if (m_rebuilt_listener == 0)
    m_rebuilt_listener = Font::AddTextureRebuilt([h = Handle<Text>(this)](Font* f) {
      // Compares font() and not m_font, so a text drawn with the default font reacts as well. The
      // handle is resolved at each call because the text may be gone by then.
      if (Text* t = h.get(); t != nullptr && t->font() == f) t->SetAllDirty();
    });
}

void Text::OnDisable() {
  if (m_rebuilt_listener != 0) Font::RemoveTextureRebuilt(m_rebuilt_listener);
  m_rebuilt_listener = 0;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  const Rect r = rt != nullptr ? rt->rect() : Rect{};
  m_generator.Populate(m_text, GetGenerationSettings({r.width, r.height}));
  const TextGenerator& gen = m_generator;
  const std::vector<UIVertex>& verts = gen.verts();
  // Four vertices make a quad, and an incomplete last group is dropped: 10 vertices give quads at
  // 0 and 4. Adding 3 to q, where size() - 3 would wrap around for an empty text, keeps the
  // unsigned compare right.
  for (size_t q = 0; q + 3 < verts.size(); q += 4) {
    const UIVertex quad[4] = {verts[q], verts[q + 1], verts[q + 2], verts[q + 3]};
    vh.AddUIVertexQuad(quad);
  }
  // New glyphs reach the device with the text that needed them.
  canvasRenderer()->SetTexture(mainTexture());
}

float Text::preferredWidth() const {
  // A local generator leaves the layout that m_generator holds for the mesh untouched, and lets
  // this method stay const.
  TextGenerator generator;
  return generator.GetPreferredWidth(m_text, GetGenerationSettings({0, 0}));
}

float Text::preferredHeight() const {
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  // The height is measured at the rect's present width, so a result taken before the width changes
  // no longer fits; settle the width first.
  const float width = rt != nullptr ? rt->rect().width : 0.0f;
  TextGenerator generator;
  return generator.GetPreferredHeight(m_text, GetGenerationSettings({width, 0}));
}

void Text::RegisterComponentType() {
  // The properties write the members directly, clamping sizes as the setters do but marking
  // nothing dirty. The font travels as a name, and a text with none set reports the default font's
  // name.
  ComponentType::Register<Text>("Text")
      .Base<Graphic>()
      .Field("text", &Text::m_text)
      .Property<std::string>(
          "font", [](const Component& c) { return static_cast<const Text&>(c).font()->name(); },
          [](Component& c, std::string name) { static_cast<Text&>(c).m_font = Font::CreateDynamic(name); })
      .Property<int>(
          "fontSize", [](const Component& c) { return static_cast<const Text&>(c).m_font_size; },
          [](Component& c, int v) { static_cast<Text&>(c).m_font_size = ClampSize(v); })
      .Field("fontStyle", &Text::m_font_style)
      .Field("alignment", &Text::m_alignment)
      .Field("lineSpacing", &Text::m_line_spacing)
      .Field("supportRichText", &Text::m_rich_text)
      .Field("resizeTextForBestFit", &Text::m_best_fit)
      .Property<int>(
          "resizeTextMinSize", [](const Component& c) { return static_cast<const Text&>(c).m_min_size; },
          [](Component& c, int v) { static_cast<Text&>(c).m_min_size = ClampSize(v); })
      .Property<int>(
          "resizeTextMaxSize", [](const Component& c) { return static_cast<const Text&>(c).m_max_size; },
          [](Component& c, int v) { static_cast<Text&>(c).m_max_size = ClampSize(v); })
      .Field("horizontalOverflow", &Text::m_horizontal_overflow)
      .Field("verticalOverflow", &Text::m_vertical_overflow);
}

}  // namespace engine
