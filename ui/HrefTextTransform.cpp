// Link tags and coordinate pairs: the two scanners and the two rewriting passes.
#include "ui/HrefTextTransform.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/Log.h"

namespace {

constexpr std::string_view kColorOpen = "<color=#7E2724>";
constexpr std::string_view kColorClose = "</color>";

// -- Code points ----------------------------------------------------------------------------

// Decodes the code point at `pos`, giving its length in bytes. A malformed byte is one
// character of its own (never a digit or separator), so matching stays in step.
char32_t Decode(std::string_view s, std::size_t pos, std::size_t& len) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  len = 1;
  if (b0 < 0x80) return b0;
  int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
  if (extra < 0 || b0 > 0xF4 || pos + extra >= s.size()) return 0xFFFD;
  char32_t cp = b0 & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if ((b & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (b & 0x3F);
  }
  len = static_cast<std::size_t>(extra) + 1;
  return cp;
}

// The zero of every run of ten decimal digits (general category Nd, Unicode 14).
constexpr std::array<char32_t, 66> kDigitZeros = {
    0x30,    0x660,   0x6F0,   0x7C0,   0x966,   0x9E6,   0xA66,   0xAE6,   0xB66,   0xBE6,
    0xC66,   0xCE6,   0xD66,   0xDE6,   0xE50,   0xED0,   0xF20,   0x1040,  0x1090,  0x17E0,
    0x1810,  0x1946,  0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,
    0xA8D0,  0xA900,  0xA9D0,  0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x11066,
    0x110F0, 0x11136, 0x111D0, 0x112F0, 0x11450, 0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0,
    0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x16A60, 0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8, 0x1D7E2,
    0x1D7EC, 0x1D7F6, 0x1E140, 0x1E2F0, 0x1E950, 0x1FBF0};

bool IsDigit(char32_t c) {
  if (c < 0x80) return c >= '0' && c <= '9';
  auto it = std::upper_bound(kDigitZeros.begin(), kDigitZeros.end(), c);
  return it != kDigitZeros.begin() && c - *(it - 1) < 10;
}
bool IsOpen(char32_t c) { return c == '(' || c == '|' || c == U'（'; }
bool IsClose(char32_t c) { return c == ')' || c == '|' || c == U'）'; }
bool IsSeparator(char32_t c) { return c == ',' || c == ' ' || c == '|' || c == U'，' || c == U'、'; }

// -- Regex4Href -----------------------------------------------------------------------------

struct HrefMatch {
  std::size_t begin, end;
  std::string_view type, arg, display;
};

// With lazy groups the first candidate at a start is the first colon, the first ">" after it
// and the first "</href>" after that; when it fails every longer choice needs the same closing
// tag further on and fails too, and so does every later start. One scan per match suffices.
bool FindHref(std::string_view s, std::size_t from, HrefMatch& m) {
  const std::size_t start = s.find("<href=", from);
  if (start == std::string_view::npos) return false;
  const std::size_t type_at = start + 6;
  const std::size_t colon = s.find(':', type_at);
  if (colon == std::string_view::npos) return false;
  const std::size_t gt = s.find('>', colon + 1);
  if (gt == std::string_view::npos) return false;
  const std::size_t close = s.find("</href>", gt + 1);
  if (close == std::string_view::npos) return false;
  m.begin = start;
  m.end = close + 7;
  m.type = s.substr(type_at, colon - type_at);
  m.arg = s.substr(colon + 1, gt - colon - 1);
  m.display = s.substr(gt + 1, close - gt - 1);
  return true;
}

// -- Regex4Pos ------------------------------------------------------------------------------

struct PosMatch {
  std::size_t begin, end;
  std::string_view first, second;
};

// Takes up to `max` characters of one class from `pos`; gives how many and moves `pos`.
template <typename Pred>
int Run(std::string_view s, std::size_t& pos, int max, Pred pred) {
  int n = 0;
  while (n < max && pos < s.size()) {
    std::size_t len;
    if (!pred(Decode(s, pos, len))) break;
    pos += len;
    ++n;
  }
  return n;
}

// The match at `start`, if any. Digits and separators are disjoint classes, so giving back a
// digit of the first number or a separator leaves a character the next element refuses: the
// greedy counts are the only ones that can succeed, and a run past their bound fails the
// start. Dropping the opening bracket leaves a bracket where a digit must be.
bool MatchPosAt(std::string_view s, std::size_t start, PosMatch& m) {
  std::size_t pos = start;
  std::size_t len;
  if (IsOpen(Decode(s, pos, len))) pos += len;
  const std::size_t first_at = pos;
  if (Run(s, pos, 4, IsDigit) == 0) return false;
  const std::size_t first_end = pos;
  if (pos < s.size() && IsDigit(Decode(s, pos, len))) return false;
  if (Run(s, pos, 4, IsSeparator) == 0) return false;
  if (pos < s.size() && IsSeparator(Decode(s, pos, len))) return false;
  const std::size_t second_at = pos;
  if (Run(s, pos, 4, IsDigit) == 0) return false;
  const std::size_t second_end = pos;
  if (pos < s.size() && IsClose(Decode(s, pos, len))) pos += len;
  m.begin = start;
  m.end = pos;
  m.first = s.substr(first_at, first_end - first_at);
  m.second = s.substr(second_at, second_end - second_at);
  return true;
}

// The leftmost match at or after `from`. Each start costs at most 14 characters of work.
bool FindPos(std::string_view s, std::size_t from, PosMatch& m) {
  for (std::size_t at = from; at < s.size();) {
    if (MatchPosAt(s, at, m)) return true;
    std::size_t len;
    Decode(s, at, len);
    at += len;
  }
  return false;
}

// -- The passes -----------------------------------------------------------------------------

std::string TagPass(std::string_view s, std::vector<LinkData>& links) {
  HrefMatch m;
  if (!FindHref(s, 0, m)) return std::string(s);
  std::string out;
  out.reserve(s.size() + 64);
  std::size_t copied = 0;
  do {
    out.append(s, copied, m.begin - copied);
    if (m.display.find("<color") == std::string_view::npos) {
      out.append(kColorOpen).append(m.display).append(kColorClose);
    } else {
      out.append(m.display);
    }
    links.push_back({std::string(m.type), std::string(m.arg), std::string(m.display)});
    copied = m.end;
  } while (FindHref(s, copied, m));
  out.append(s, copied);
  return out;
}

std::string PosPass(std::string s, std::vector<LinkData>& links) {
  PosMatch m;
  if (!FindPos(s, 0, m)) return s;
  const std::string_view in = s;
  std::string out;
  out.reserve(s.size() + 64);
  std::size_t copied = 0;
  do {
    out.append(in, copied, m.begin - copied);
    out.append(kColorOpen).append("(").append(m.first).append(", ").append(m.second)
        .append(")").append(kColorClose);
    links.push_back({"pos", std::string(m.first), std::string(m.second)});
    copied = m.end;
  } while (FindPos(in, copied, m));
  out.append(in, copied);
  return out;
}

}  // namespace

std::string HrefTextTransform::Transform(std::string_view inputStr, std::vector<LinkData>& hrefList) {
  if (inputStr.empty()) return std::string(inputStr);
  hrefList.clear();
  if (inputStr.size() > kMaxLinkedTextBytes) {
    engine::Log::Warning("linked text of " + std::to_string(inputStr.size()) +
                         " bytes is longer than " + std::to_string(kMaxLinkedTextBytes) +
                         ", shown without links");
    return std::string(inputStr);
  }
  return PosPass(TagPass(inputStr, hrefList), hrefList);
}

std::size_t HrefTextTransform::CountMatches(std::string_view text) {
  std::size_t n = 0;
  HrefMatch h;
  for (std::size_t at = 0; FindHref(text, at, h); at = h.end) ++n;
  PosMatch p;
  for (std::size_t at = 0; FindPos(text, at, p); at = p.end) ++n;
  return n;
}
