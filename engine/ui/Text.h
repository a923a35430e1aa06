// A UI text: the string (rich-text tags kept in it), its font by name, size, alignment,
// wrapping and best fit, laid out by the TextGenerator with its font's face and drawn from
// the font's atlas.
//
//   auto* label = go->AddComponent<engine::Text>();     // on a 100 x 40 rect
//   label->set_text("<b>Gold</b> 1200");
//   label->set_fontSize(20);
//   label->preferredWidth();                             // the face's advances, tags free
//                                                        // ("Fixed": 90, 9 code points x 10)
//   label->set_resizeTextForBestFit(true);
//   engine::Canvas::ForceUpdateCanvases();               // rebuilds the text
//   label->cachedTextGenerator().fontSizeUsedForBestFit();   // the largest size that fits
#pragma once

#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

class Text : public MaskableGraphic {
 public:
  static constexpr int kMaxFontSize = 300;

  Text() = default;

  const std::string& text() const { return m_text; }
  void set_text(std::string text);
  // The default font until one is set; nullptr resets it.
  Font* font() const;
  void set_font(Font* font);
  // Clamped to 0..300.
  int fontSize() const { return m_font_size; }
  void set_fontSize(int size);
  FontStyle fontStyle() const { return m_font_style; }
  void set_fontStyle(FontStyle style);
  TextAnchor alignment() const { return m_alignment; }
  void set_alignment(TextAnchor anchor);
  float lineSpacing() const { return m_line_spacing; }
  void set_lineSpacing(float spacing);
  bool supportRichText() const { return m_rich_text; }
  void set_supportRichText(bool value);
  bool resizeTextForBestFit() const { return m_best_fit; }
  void set_resizeTextForBestFit(bool value);
  int resizeTextMinSize() const { return m_min_size; }
  void set_resizeTextMinSize(int size);
  int resizeTextMaxSize() const { return m_max_size; }
  void set_resizeTextMaxSize(int size);
  HorizontalWrapMode horizontalOverflow() const { return m_horizontal_overflow; }
  void set_horizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode verticalOverflow() const { return m_vertical_overflow; }
  void set_verticalOverflow(VerticalWrapMode mode);

  // Settings for laying the text out in a rect of the given size.
  TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
  // The layout the last rebuild drew (a canvas update makes it current); its visible count
  // is -1 until the text is first built.
  const TextGenerator& cachedTextGenerator() const { return m_generator; }
  // One line, unwrapped.
  float preferredWidth() const;
  // Wrapped at the rect's width, nothing truncated.
  float preferredHeight() const;

  // The font's atlas (the white texture for "Fixed").
  Texture2D* mainTexture() const override;

  static void RegisterComponentType();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::string m_text;
  Handle<Font> m_font;
  int m_font_size = 14;
  FontStyle m_font_style = FontStyle::Normal;
  TextAnchor m_alignment = TextAnchor::UpperLeft;
  float m_line_spacing = 1.0f;
  bool m_rich_text = true;
  bool m_best_fit = false;
  int m_min_size = 10;
  int m_max_size = 40;
  HorizontalWrapMode m_horizontal_overflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode m_vertical_overflow = VerticalWrapMode::Truncate;
  TextGenerator m_generator;
  int m_rebuilt_listener = 0;
};

}  // namespace engine
