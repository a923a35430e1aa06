// The text generator: UTF-8 and rich-text scanning, greedy wrapping, truncation, best fit.
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"

namespace engine {

// One code point or one rich-text tag of the text.
struct TextGlyph {
  int begin;
  int end;
  uint32_t code_point;
  bool tag;
  float advance = 0;            // set for a font size by LayOut
  FontStyle style = FontStyle::Normal;
  bool coloured = false;        // inside a colour tag
  Color32 color;
  int size = 0;                 // inside a size tag: its size (faces only)
};

namespace {

// Room for float sums of advances: 0.1 x 30 must still fit in 3.
constexpr float kEpsilon = 1e-3f;

using Glyph = TextGlyph;

int Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 0;
}

// Decodes one code point at i; a broken sequence is one replacement character of one byte.
uint32_t DecodeAt(std::string_view text, size_t i, int& length) {
  const auto lead = static_cast<unsigned char>(text[i]);
  length = Utf8Length(lead);
  if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
    length = 1;
    return 0xFFFD;
  }
  if (length == 1) return lead;
  uint32_t cp = lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
    if ((c & 0xC0) != 0x80) {
      length = 1;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  return cp;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// The tags rich text knows. Values are not checked beyond being present.
bool IsKnownTag(std::string_view body) {
  if (body == "b" || body == "/b" || body == "i" || body == "/i" || body == "/color" ||
      body == "/size" || body == "/material")
    return true;
  for (std::string_view prefix : {"color=", "size=", "material="})
    if (StartsWith(body, prefix) && body.size() > prefix.size()) return true;
  return body == "quad" || StartsWith(body, "quad ");
}

std::vector<Glyph> Scan(std::string_view text, bool rich_text) {
  std::vector<Glyph> glyphs;
  size_t i = 0;
  while (i < text.size()) {
    if (rich_text && text[i] == '<') {
      const size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos && IsKnownTag(text.substr(i + 1, close - i - 1))) {
        glyphs.push_back({static_cast<int>(i), static_cast<int>(close + 1), 0, true, 0, FontStyle::Normal, false, {}});
        i = close + 1;
        continue;
      }
    }
    int length = 1;
    const uint32_t cp = DecodeAt(text, i, length);
    glyphs.push_back({static_cast<int>(i), static_cast<int>(i) + length, cp, false, 0, FontStyle::Normal, false, {}});
    i += static_cast<size_t>(length);
  }
  return glyphs;
}

bool IsSpace(const Glyph& g) { return !g.tag && (g.code_point == ' ' || g.code_point == '\t'); }

// CJK ideographs, kana, hangul and full-width forms break like words of one character.
bool IsCjk(const Glyph& g) { return !g.tag && g.code_point >= 0x2E80; }

// A carriage return takes no room (the "\n" of "\r\n" ends the line).
float Advance(const Glyph& g, float) {
  return g.tag || g.code_point == '\r' ? 0.0f : g.advance;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb", "#rrggbbaa" or a few names; false for anything else.
bool ParseColor(std::string_view v, Color32& out) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#' && (v.size() == 7 || v.size() == 9)) {
    uint8_t c[4] = {0, 0, 0, 255};
    for (size_t k = 0; k + 1 < v.size(); k += 2) {
      const int hi = HexDigit(v[k + 1]), lo = HexDigit(v[k + 2]);
      if (hi < 0 || lo < 0) return false;
      c[k / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  static const std::pair<std::string_view, Color32> names[] = {
      {"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 255}},   {"red", {255, 0, 0, 255}},
      {"green", {0, 128, 0, 255}},     {"blue", {0, 0, 255, 255}},  {"yellow", {255, 255, 0, 255}},
      {"orange", {255, 165, 0, 255}},  {"grey", {128, 128, 128, 255}}, {"lime", {0, 255, 0, 255}}};
  for (const auto& [name, c] : names)
    if (v == name) {
      out = c;
      return true;
    }
  return false;
}

// Bold, italic and colour tags apply to the glyphs between them.
void ApplyTags(std::vector<Glyph>& glyphs, std::string_view text, FontStyle base) {
  int bold = 0, italic = 0;
  std::vector<Color32> colours;
  std::vector<int> sizes;
  for (Glyph& g : glyphs) {
    if (g.tag) {
      const std::string_view body = text.substr(static_cast<size_t>(g.begin) + 1, static_cast<size_t>(g.end - g.begin) - 2);
      Color32 c;
      if (body == "b") ++bold;
      else if (body == "/b") bold = std::max(0, bold - 1);
      else if (body == "i") ++italic;
      else if (body == "/i") italic = std::max(0, italic - 1);
      else if (body == "/color") { if (!colours.empty()) colours.pop_back(); }
      else if (body == "/size") { if (!sizes.empty()) sizes.pop_back(); }
      else if (StartsWith(body, "size=")) {
        int v = 0;
        for (char ch : body.substr(5)) {
          if (ch < '0' || ch > '9') break;
          v = std::min(v * 10 + (ch - '0'), 300);
        }
        sizes.push_back(v);
      }
      else if (StartsWith(body, "color=")) colours.push_back(ParseColor(body.substr(6), c) ? c : Color32{255, 255, 255, 255});
      continue;
    }
    const int style = static_cast<int>(base) | (bold > 0 ? 1 : 0) | (italic > 0 ? 2 : 0);
    g.style = static_cast<FontStyle>(style);
    if (!colours.empty()) {
      g.coloured = true;
      g.color = colours.back();
    }
    g.size = sizes.empty() ? 0 : sizes.back();
  }
}

// Whether the settings lay out by a face rather than the fixed rules.
Font* FaceOf(const TextGenerationSettings& s) {
  return s.font != nullptr && !s.font->isFixed() && !s.font->faceFamily().empty() ? s.font : nullptr;
}

int PixelSize(const TextGenerationSettings& s, int font_size) {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(font_size) * std::max(s.scaleFactor, 1e-3f))));
}

// Advances at a font size, in layout units (pixels over the scale).
void SetAdvances(std::vector<Glyph>& glyphs, const TextGenerationSettings& s, int font_size) {
  Font* face = FaceOf(s);
  if (face == nullptr) {
    for (Glyph& g : glyphs) g.advance = TextGenerator::kAdvancePerFontSize * static_cast<float>(font_size);
    return;
  }
  const int px_base = PixelSize(s, font_size);
  const float scale = static_cast<float>(px_base) / static_cast<float>(std::max(font_size, 1));
  const Glyph* previous = nullptr;
  for (Glyph& g : glyphs) {
    if (g.tag) continue;
    const int px = g.size > 0 ? PixelSize(s, g.size) : px_base;
    const Font::Glyph* fg = face->RequestGlyph(g.code_point, px, g.style);
    g.advance = fg->advance / scale;
    if (previous != nullptr) const_cast<Glyph*>(previous)->advance += face->Kerning(previous->code_point, g.code_point, px) / scale;
    previous = &g;
  }
}
int Counts(const Glyph& g) { return g.tag || g.code_point == '\r' ? 0 : 1; }

// The text's length in 16-bit units (what scripts measure strings in): two for a code point
// past U+FFFF, one for each broken byte.
int Utf16Units(std::string_view text) {
  int units = 0;
  for (size_t i = 0; i < text.size();) {
    int length = 1;
    units += DecodeAt(text, i, length) > 0xFFFF ? 2 : 1;
    i += static_cast<size_t>(length);
  }
  return units;
}

struct Layout {
  std::vector<UILineInfo> lines;
  bool split_word = false;
  int character_count = 0;
  float widest = 0;
};

// Greedy line filling of the glyphs at one font size; wrap_width <= 0 wraps nothing.
class LineBuilder {
 public:
  LineBuilder(float advance, float wrap_width) : m_advance(advance), m_wrap(wrap_width) {}

  Layout Run(const std::vector<Glyph>& glyphs, int text_size) {
    size_t i = 0;
    StartLine(glyphs.empty() ? text_size : glyphs[0].begin, true);
    while (i < glyphs.size()) {
      const Glyph& g = glyphs[i];
      if (!g.tag && g.code_point == '\n') {
        FinishLine(true);
        StartLine(g.end, true);
        ++i;
        continue;
      }
      if (IsSpace(g)) {
        // Spaces wait: they count when a word follows on the same line.
        if (m_has_content || m_paragraph_start) {
          if (m_pending_begin < 0) m_pending_begin = g.begin;
          m_pending_width += g.advance;
          m_pending_count += 1;
          m_pending_end = g.end;
        }
        ++i;
        continue;
      }
      // A word: a run of non-space glyphs up to a space, a line end or a CJK code point;
      // a CJK code point is a word by itself.
      size_t j = i;
      if (IsCjk(g)) {
        ++j;
        while (j < glyphs.size() && glyphs[j].tag) ++j;  // closing tags stay with it
      } else {
        while (j < glyphs.size() && !IsSpace(glyphs[j]) && !IsCjk(glyphs[j]) &&
               (glyphs[j].tag || glyphs[j].code_point != '\n'))
          ++j;
      }
      PlaceWord(glyphs, i, j);
      i = j;
    }
    FinishLine(true);
    return std::move(m_out);
  }

 private:
  bool Wraps() const { return m_wrap > 0; }

  void StartLine(int at, bool paragraph_start) {
    m_line = UILineInfo{};
    m_line.startCharIdx = at;
    m_line.endCharIdx = at;
    m_has_content = false;
    m_paragraph_start = paragraph_start;
    m_pending_begin = -1;
    m_pending_width = 0;
    m_pending_count = 0;
  }

  void CommitPending() {
    if (m_pending_begin < 0) return;
    if (!m_has_content) m_line.startCharIdx = m_pending_begin;
    m_line.width += m_pending_width;
    m_line.visibleCharCount += m_pending_count;
    m_line.endCharIdx = m_pending_end;
    m_has_content = true;
    m_pending_begin = -1;
    m_pending_width = 0;
    m_pending_count = 0;
  }

  void Append(const Glyph& g) {
    if (!m_has_content) m_line.startCharIdx = g.begin;
    m_line.width += Advance(g, m_advance);
    m_line.visibleCharCount += Counts(g);
    m_line.endCharIdx = g.end;
    m_has_content = true;
  }

  // At the end of a paragraph its trailing spaces count; at a wrap they are dropped.
  void FinishLine(bool paragraph_end) {
    if (paragraph_end) CommitPending();
    m_out.character_count += m_line.visibleCharCount;
    m_out.widest = std::max(m_out.widest, m_line.width);
    m_out.lines.push_back(m_line);
  }

  void Wrap(int next_begin) {
    FinishLine(false);
    StartLine(next_begin, false);
  }

  void PlaceWord(const std::vector<Glyph>& glyphs, size_t from, size_t to) {
    float width = 0;
    for (size_t k = from; k < to; ++k) width += Advance(glyphs[k], m_advance);
    const float room = m_line.width + m_pending_width + width;
    if (!Wraps() || room <= m_wrap + kEpsilon) {
      CommitPending();
      for (size_t k = from; k < to; ++k) Append(glyphs[k]);
      return;
    }
    // Spaces opening a paragraph keep a line of their own rather than break the word.
    if (!m_has_content) CommitPending();
    if (m_has_content) Wrap(glyphs[from].begin);
    if (width <= m_wrap + kEpsilon) {
      for (size_t k = from; k < to; ++k) Append(glyphs[k]);
      return;
    }
    // Wider than a line by itself: broken between code points, at least one per line.
    m_out.split_word = true;
    for (size_t k = from; k < to; ++k) {
      const float a = Advance(glyphs[k], m_advance);
      if (m_has_content && a > 0 && m_line.width + a > m_wrap + kEpsilon) Wrap(glyphs[k].begin);
      Append(glyphs[k]);
    }
  }

  float m_advance;
  float m_wrap;
  Layout m_out;
  UILineInfo m_line;
  bool m_has_content = false;
  bool m_paragraph_start = true;
  int m_pending_begin = -1;
  int m_pending_end = 0;
  float m_pending_width = 0;
  int m_pending_count = 0;
};

Layout LayOut(std::vector<Glyph>& glyphs, const TextGenerationSettings& s, int text_size, int font_size,
              float wrap_width) {
  SetAdvances(glyphs, s, font_size);
  return LineBuilder(0, wrap_width).Run(glyphs, text_size);
}

float LineHeight(const TextGenerationSettings& s, int font_size) {
  if (Font* face = FaceOf(s)) {
    const int px = PixelSize(s, font_size);
    return face->LineHeight(px) * static_cast<float>(font_size) / static_cast<float>(px) * s.lineSpacing;
  }
  return static_cast<float>(font_size) * s.lineSpacing;
}

// Per line, the largest size drawn on it: a size tag bigger than the text's makes its line
// taller. The fixed rules keep every line at the text's size.
std::vector<int> LineSizes(const std::vector<Glyph>& glyphs, const std::vector<UILineInfo>& lines,
                           const TextGenerationSettings& s, int font_size) {
  std::vector<int> sizes(lines.size(), font_size);
  if (FaceOf(s) == nullptr) return sizes;
  size_t k = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    while (k < glyphs.size() && glyphs[k].begin < lines[i].startCharIdx) ++k;
    for (size_t j = k; j < glyphs.size() && glyphs[j].end <= lines[i].endCharIdx; ++j)
      if (!glyphs[j].tag && glyphs[j].size > sizes[i]) sizes[i] = glyphs[j].size;
  }
  return sizes;
}

float WrapWidth(const TextGenerationSettings& s) {
  return s.horizontalOverflow == HorizontalWrapMode::Wrap ? s.generationExtents.x : 0.0f;
}

}  // namespace

void TextGenerator::Populate(std::string_view text, const TextGenerationSettings& s) {
  std::vector<Glyph> glyphs = Scan(text, s.richText);
  ApplyTags(glyphs, text, s.fontStyle);
  const int text_size = static_cast<int>(text.size());
  const float wrap = WrapWidth(s);
  const Vector2 extents = s.generationExtents;

  int font_size = s.fontSize;
  Layout layout;
  if (s.resizeTextForBestFit) {
    const int lo = std::min(s.resizeTextMinSize, s.resizeTextMaxSize);
    const int hi = std::max(s.resizeTextMinSize, s.resizeTextMaxSize);
    font_size = lo;
    bool found = false;
    for (int size = hi; size >= lo && !found; --size) {
      Layout attempt = LayOut(glyphs, s, text_size, size, wrap);
      float height = 0;
      for (int line_size : LineSizes(glyphs, attempt.lines, s, size)) height += LineHeight(s, line_size);
      const bool fits = height <= extents.y + kEpsilon && !attempt.split_word &&
                        (wrap > 0 || attempt.widest <= extents.x + kEpsilon);
      if (fits) {
        font_size = size;
        layout = std::move(attempt);
        found = true;
      }
    }
    if (!found) layout = LayOut(glyphs, s, text_size, font_size, wrap);
  } else {
    layout = LayOut(glyphs, s, text_size, font_size, wrap);
  }

  const std::vector<int> sizes = LineSizes(glyphs, layout.lines, s, font_size);
  std::vector<float> heights;
  for (int line_size : sizes) heights.push_back(LineHeight(s, line_size));
  size_t shown = layout.lines.size();
  if (s.verticalOverflow == VerticalWrapMode::Truncate) {
    size_t fit = 0;
    float used = 0;
    while (fit < shown && used + heights[fit] <= extents.y + kEpsilon) used += heights[fit++];
    shown = fit;
  }

  // Placement: the anchor's column and row pick where the block sits in the extents.
  const int anchor = static_cast<int>(s.textAnchor);
  const float hf = static_cast<float>(anchor % 3) * 0.5f;
  const float vf = static_cast<float>(anchor / 3) * 0.5f;
  const float x_min = -s.pivot.x * extents.x;
  const float y_max = (1.0f - s.pivot.y) * extents.y;
  float block = 0;
  for (size_t i = 0; i < shown; ++i) block += heights[i];

  m_lines.assign(layout.lines.begin(), layout.lines.begin() + static_cast<std::ptrdiff_t>(shown));
  m_line_sizes.assign(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(shown));
  // Counted in 16-bit units of the source, tags included: a text shown whole counts its length.
  m_character_count = Utf16Units(text);
  m_character_count_visible =
      shown == layout.lines.size() ? m_character_count
      : shown == 0                 ? 0
                                   : Utf16Units(text.substr(0, static_cast<size_t>(m_lines.back().endCharIdx)));
  float widest = 0;
  float top = y_max - (extents.y - block) * vf;
  for (size_t i = 0; i < m_lines.size(); ++i) {
    UILineInfo& line = m_lines[i];
    line.height = heights[i];
    line.leftX = x_min + (extents.x - line.width) * hf;
    line.topY = top;
    top -= heights[i];
    widest = std::max(widest, line.width);
  }
  m_font_size_used = font_size;
  m_size = {widest, block};
  EmitGlyphs(glyphs, s, font_size);
}

void TextGenerator::EmitGlyphs(const std::vector<TextGlyph>& glyphs, const TextGenerationSettings& s, int font_size) {
  m_verts.clear();
  m_verts.reserve(glyphs.size() * 4);
  Font* face = FaceOf(s);
  const int px = PixelSize(s, font_size);
  const float unit = static_cast<float>(font_size) / static_cast<float>(px);  // layout units per pixel
  const Color32 base = static_cast<Color32>(s.color);
  size_t k = 0;
  for (size_t li = 0; li < m_lines.size(); ++li) {
    const UILineInfo& line = m_lines[li];
    while (k < glyphs.size() && glyphs[k].begin < line.startCharIdx) ++k;
    float pen = line.leftX;
    // The line's tallest size sets its baseline.
    const int line_px = PixelSize(s, m_line_sizes[li]);
    const float ascent =
        face != nullptr ? face->Ascender(line_px) * static_cast<float>(m_line_sizes[li]) / static_cast<float>(line_px)
                        : static_cast<float>(font_size);
    // Pixel-aligned baselines keep glyphs as sharp as they were rasterised.
    const float baseline = std::round((line.topY - ascent) / unit) * unit;
    for (; k < glyphs.size() && glyphs[k].end <= line.endCharIdx; ++k) {
      const Glyph& g = glyphs[k];
      if (g.tag || g.code_point == '\r' || g.code_point == '\n') continue;
      const Color32 c = g.coloured ? Color32{static_cast<uint8_t>(g.color.r * base.r / 255),
                                             static_cast<uint8_t>(g.color.g * base.g / 255),
                                             static_cast<uint8_t>(g.color.b * base.b / 255),
                                             static_cast<uint8_t>(g.color.a * base.a / 255)}
                                   : base;
      float x0, y0, x1, y1;
      Vector4 uv{0, 0, 1, 1};
      if (face == nullptr) {
        if (!IsSpace(g) && g.code_point != 0xA0) {  // blanks, a no-break space too, draw nothing
          x0 = pen; x1 = pen + g.advance; y0 = line.topY - static_cast<float>(font_size); y1 = line.topY;
          AddGlyphQuad(x0, y0, x1, y1, uv, c);
        }
      } else if (const Font::Glyph* fg = face->RequestGlyph(g.code_point, g.size > 0 ? PixelSize(s, g.size) : px, g.style);
                 fg->drawable) {
        const float px0 = std::round(pen / unit) * unit;
        x0 = px0 + static_cast<float>(fg->left) * unit;
        y1 = baseline + static_cast<float>(fg->top) * unit;
        x1 = x0 + static_cast<float>(fg->width) * unit;
        y0 = y1 - static_cast<float>(fg->height) * unit;
        const float aw = static_cast<float>(face->atlasWidth()), ah = static_cast<float>(face->atlasHeight());
        uv = {fg->atlasX / aw, fg->atlasY / ah, (fg->atlasX + fg->width) / aw, (fg->atlasY + fg->height) / ah};
        AddGlyphQuad(x0, y0, x1, y1, uv, c);
      }
      pen += g.advance;
    }
  }
}

void TextGenerator::AddGlyphQuad(float x0, float y0, float x1, float y1, Vector4 uv, Color32 c) {
  UIVertex v = UIVertex::simpleVert;
  v.color = c;
  const float xs[4] = {x0, x0, x1, x1}, ys[4] = {y0, y1, y1, y0};
  const float us[4] = {uv.x, uv.x, uv.z, uv.z}, vs[4] = {uv.y, uv.w, uv.w, uv.y};
  for (int i = 0; i < 4; ++i) {
    v.position = {xs[i], ys[i], 0};
    v.uv0 = {us[i], vs[i], 0, 0};
    m_verts.push_back(v);
  }
}

void TextGenerator::GetVertices(std::vector<UIVertex>& stream) const {
  stream.clear();
  for (size_t q = 0; q + 3 < m_verts.size(); q += 4)
    for (int i : {0, 1, 2, 2, 3, 0}) stream.push_back(m_verts[q + static_cast<size_t>(i)]);
}

float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
  TextGenerationSettings s = settings;
  s.resizeTextForBestFit = false;
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  Populate(text, s);
  return m_size.x;
}

float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
  TextGenerationSettings s = settings;
  s.resizeTextForBestFit = false;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  Populate(text, s);
  return m_size.y;
}

int TextGenerator::CountVisible(std::string_view text, bool rich_text) {
  int count = 0;
  for (const Glyph& g : Scan(text, rich_text)) count += (g.code_point == '\n') ? 0 : Counts(g);
  return count;
}

}  // namespace engine
