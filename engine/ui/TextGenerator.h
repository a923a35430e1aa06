// Text layout: word wrapping, truncation and best fit, with a font's advances and line
// height, or the predictable fixed ones.
//
//   engine::TextGenerationSettings s;
//   s.fontSize = 20;                       // every code point advances 10 (0.5 x font size)
//   s.generationExtents = {100, 50};       // the rect: wrap at 100, truncate below 50
//   engine::TextGenerator gen;
//   gen.Populate("hello world", s);        // two lines: "hello" (50 wide) and "world"
//   gen.lineCount();                       // 2
//   gen.GetPreferredWidth("hello world", s);   // 110: one line, no wrapping
//
// The rules (docs/ui.md has them with examples), with the fixed metrics (no font, or the
// font "Fixed"); a real face gives its own advances, kerning and line height instead:
// - Each code point of the UTF-8 text advances 0.5 x font size, spaces included. With rich
//   text on, the tags b, i, color=, size=, material= and quad (and their closing forms) are
//   kept in the text but take no room; anything else in angle brackets is text.
// - A line is font size x lineSpacing high; the text's height is the line count times that.
//   (With a face, a size tag larger than the text's makes its line as tall as that size's.)
// - "\n" ends a line. With Wrap and a positive extent width, a line also breaks before the
//   word that would pass the width (a word is a run without spaces; each CJK code point is
//   a word of its own); the spaces where it breaks take no room. A word wider than the
//   width alone is broken between code points.
// - With Truncate, only the lines that fit the extent height whole are shown.
// - Best fit tries font sizes from resizeTextMaxSize down to resizeTextMinSize and takes the
//   first at which the text fits the extents without breaking a word (and, without
//   wrapping, no line passes the width); none fits: resizeTextMinSize.
// - Lines are placed by the anchor inside the extents, around the pivot.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/VertexHelper.h"
#include "engine/core/EnumFieldTraits.h"

namespace engine {

class Font;
struct TextGlyph;

enum class TextAnchor {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

template <>
struct FieldTraits<TextAnchor> : EnumFieldTraits<TextAnchor, 8> {};
template <>
struct FieldTraits<HorizontalWrapMode> : EnumFieldTraits<HorizontalWrapMode, 1> {};
template <>
struct FieldTraits<VerticalWrapMode> : EnumFieldTraits<VerticalWrapMode, 1> {};
template <>
struct FieldTraits<FontStyle> : EnumFieldTraits<FontStyle, 3> {};

struct TextGenerationSettings {
  // The face's advances, kerning and line height; none or "Fixed": the fixed rules above.
  Font* font = nullptr;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1.0f;
  bool richText = true;
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  Vector2 generationExtents{0, 0};
  Vector2 pivot{0.5f, 0.5f};
  // Glyphs are rasterised at fontSize x scaleFactor pixels (the canvas's scale).
  float scaleFactor = 1.0f;
  // The glyphs' colour outside colour tags.
  Color color{1, 1, 1, 1};
};

struct UILineInfo {
  int startCharIdx = 0;      // byte offset of the line in the text
  int endCharIdx = 0;        // one past its last byte (spaces dropped at a wrap excluded)
  int visibleCharCount = 0;  // code points that take room
  float width = 0;
  float height = 0;
  float leftX = 0;           // in the extents' space, around the pivot
  float topY = 0;
};

class TextGenerator {
 public:
  static constexpr float kAdvancePerFontSize = 0.5f;

  // Lays the text out; the results below describe the last call.
  void Populate(std::string_view text, const TextGenerationSettings& settings);
  // Without wrapping: the widest line at the settings' font size.
  float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
  // Wrapped at the extents' width, nothing truncated: all lines at the settings' font size.
  float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

  // The shown lines.
  const std::vector<UILineInfo>& lines() const { return m_lines; }
  int lineCount() const { return static_cast<int>(m_lines.size()); }
  // Four per drawn glyph (bottom left, top left, top right, bottom right), in the extents'
  // space; uv0 in the font's atlas.
  const std::vector<UIVertex>& verts() const { return m_verts; }
  // The drawn glyphs as a triangle list (six vertices each).
  void GetVertices(std::vector<UIVertex>& stream) const;
  // The text's length and the length of its shown part, in 16-bit units of the source with
  // tags included (so a text shown whole counts its length); the visible count is -1 before
  // the first layout.
  int characterCount() const { return m_character_count; }
  int characterCountVisible() const { return m_character_count_visible; }
  int fontSizeUsedForBestFit() const { return m_font_size_used; }
  // The widest shown line and the height of the shown lines.
  Vector2 size() const { return m_size; }

  // Code points of text that take room (tags left out when rich is on).
  static int CountVisible(std::string_view text, bool rich_text);

 private:
  void EmitGlyphs(const std::vector<TextGlyph>& glyphs, const TextGenerationSettings& s, int font_size);
  void AddGlyphQuad(float x0, float y0, float x1, float y1, Vector4 uv, Color32 c);

  std::vector<UILineInfo> m_lines;
  std::vector<int> m_line_sizes;  // per shown line, the largest size drawn on it
  int m_character_count = 0;
  int m_character_count_visible = -1;
  std::vector<UIVertex> m_verts;
  int m_font_size_used = 0;
  Vector2 m_size{0, 0};
};

}  // namespace engine
