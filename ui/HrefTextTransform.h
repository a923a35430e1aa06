// Turns link tags and bare number pairs in a text into coloured rich text and lists the links.
//
//   std::vector<LinkData> links;
//   HrefTextTransform::Transform("Take <href=item:1001>Sword</href> to (12，34)", links);
//   // "Take <color=#7E2724>Sword</color> to <color=#7E2724>(12, 34)</color>"
//   // links: {item, 1001, Sword}, {pos, 12, 34}
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One link found in a text: a tag's type, argument and display text, or "pos" and two numbers.
struct LinkData {
  std::string linkType;
  std::string linkArg1;
  std::string linkArg2;
};

// The two patterns are matched by hand-written scanners that give exactly the leftmost,
// non-overlapping matches of a backtracking matcher on these patterns, by code point, in time
// linear in the text (a general matcher may take cubic time on unclosed tags):
//
//   Regex4Href  "<href=(.*?):(.*?)>(.*?)</href>"   (the dot also matches line breaks)
//   Regex4Pos   "[\(|（]{0,1}(\d{1,4})[,| |，|, |、]{1,4}(\d{1,4})[\)|）]{0,1}"
//
// \d is a decimal digit of any script (general category Nd).
class HrefTextTransform {
 public:
  static constexpr std::string_view Regex4Href = "<href=(.*?):(.*?)>(.*?)</href>";
  static constexpr std::string_view Regex4Pos =
      "[\\(|（]{0,1}(\\d{1,4})[,| |，|, |、]{1,4}(\\d{1,4})[\\)|）]{0,1}";

  // Texts longer than this are shown as given, without links.
  static constexpr std::size_t kMaxLinkedTextBytes = 8192;

  // The rich text, with `hrefList` refilled: tags first, then coordinates, each in text order.
  // An empty text comes back unchanged and leaves the list as it is.
  static std::string Transform(std::string_view inputStr, std::vector<LinkData>& hrefList);

  // The matching alone, without building the output: the number of matches of both passes
  // (the coordinate pass runs on the text itself). For measuring the transform against.
  static std::size_t CountMatches(std::string_view text);
};
