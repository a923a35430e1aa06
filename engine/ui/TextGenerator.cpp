// The text generator: UTF-8 and rich-text scanning, greedy wrapping, truncation, best fit.
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

namespace {

// Room for float sums of advances: 0.1 x 30 must still fit in 3.
constexpr float kEpsilon = 1e-3f;

// One code point or one rich-text tag of the text.
struct Glyph {
  int begin;
  int end;
  uint32_t code_point;
  bool tag;
};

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
        glyphs.push_back({static_cast<int>(i), static_cast<int>(close + 1), 0, true});
        i = close + 1;
        continue;
      }
    }
    int length = 1;
    const uint32_t cp = DecodeAt(text, i, length);
    glyphs.push_back({static_cast<int>(i), static_cast<int>(i) + length, cp, false});
    i += static_cast<size_t>(length);
  }
  return glyphs;
}

bool IsSpace(const Glyph& g) { return !g.tag && (g.code_point == ' ' || g.code_point == '\t'); }

// CJK ideographs, kana, hangul and full-width forms break like words of one character.
bool IsCjk(const Glyph& g) { return !g.tag && g.code_point >= 0x2E80; }

// A carriage return takes no room (the "\n" of "\r\n" ends the line).
float Advance(const Glyph& g, float advance) {
  return g.tag || g.code_point == '\r' ? 0.0f : advance;
}
int Counts(const Glyph& g) { return g.tag || g.code_point == '\r' ? 0 : 1; }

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
          m_pending_width += m_advance;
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

Layout LayOut(const std::vector<Glyph>& glyphs, int text_size, int font_size, float wrap_width) {
  const float advance = TextGenerator::kAdvancePerFontSize * static_cast<float>(font_size);
  return LineBuilder(advance, wrap_width).Run(glyphs, text_size);
}

float LineHeight(const TextGenerationSettings& s, int font_size) {
  return static_cast<float>(font_size) * s.lineSpacing;
}

float WrapWidth(const TextGenerationSettings& s) {
  return s.horizontalOverflow == HorizontalWrapMode::Wrap ? s.generationExtents.x : 0.0f;
}

}  // namespace

void TextGenerator::Populate(std::string_view text, const TextGenerationSettings& s) {
  const std::vector<Glyph> glyphs = Scan(text, s.richText);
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
      Layout attempt = LayOut(glyphs, text_size, size, wrap);
      const float height = static_cast<float>(attempt.lines.size()) * LineHeight(s, size);
      const bool fits = height <= extents.y + kEpsilon && !attempt.split_word &&
                        (wrap > 0 || attempt.widest <= extents.x + kEpsilon);
      if (fits) {
        font_size = size;
        layout = std::move(attempt);
        found = true;
      }
    }
    if (!found) layout = LayOut(glyphs, text_size, font_size, wrap);
  } else {
    layout = LayOut(glyphs, text_size, font_size, wrap);
  }

  const float line_height = LineHeight(s, font_size);
  size_t shown = layout.lines.size();
  if (s.verticalOverflow == VerticalWrapMode::Truncate && line_height > 0) {
    size_t fit = 0;
    while (fit < shown && static_cast<float>(fit + 1) * line_height <= extents.y + kEpsilon) ++fit;
    shown = fit;
  }

  // Placement: the anchor's column and row pick where the block sits in the extents.
  const int anchor = static_cast<int>(s.textAnchor);
  const float hf = static_cast<float>(anchor % 3) * 0.5f;
  const float vf = static_cast<float>(anchor / 3) * 0.5f;
  const float x_min = -s.pivot.x * extents.x;
  const float y_max = (1.0f - s.pivot.y) * extents.y;
  const float block = static_cast<float>(shown) * line_height;

  m_lines.assign(layout.lines.begin(), layout.lines.begin() + static_cast<std::ptrdiff_t>(shown));
  m_character_count = layout.character_count;
  m_character_count_visible = 0;
  float widest = 0;
  for (size_t i = 0; i < m_lines.size(); ++i) {
    UILineInfo& line = m_lines[i];
    line.height = line_height;
    line.leftX = x_min + (extents.x - line.width) * hf;
    line.topY = y_max - (extents.y - block) * vf - static_cast<float>(i) * line_height;
    m_character_count_visible += line.visibleCharCount;
    widest = std::max(widest, line.width);
  }
  m_font_size_used = font_size;
  m_size = {widest, block};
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
