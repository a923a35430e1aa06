// The link transform on a table of texts, and its limits.
#include "ui/HrefTextTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

// Runs the transform on literal texts and compares both of its results, the rich text and the
// refilled link list. Ordinary texts go through one table, while the cases that need their own
// set-up (empty, over-long, adversarial and malformed input) have separate tests. This macro
// writes the expected colour wrapping by joining adjacent literals, so its argument must itself be
// a string literal or another use of the macro.
#define C(x) "<color=#7E2724>" x "</color>"

// Each inner vector of `links` holds type, first argument and second argument, in the order Flat
// writes them.
struct Case {
  const char* name;
  std::string in;
  std::string out;
  std::vector<std::vector<std::string>> links;
};

// LinkData declares no comparison, so the links become plain strings that EXPECT_EQ can compare
// and print.
std::vector<std::vector<std::string>> Flat(const std::vector<LinkData>& links) {
  std::vector<std::vector<std::string>> v;
  for (const auto& l : links) v.push_back({l.linkType, l.linkArg1, l.linkArg2});
  return v;
}

// In "12345,67" the start at 1 fails because a fifth digit follows its four, so the match begins
// at 2. In "(1,23456)" the second number stops at 2345 and the 6 stays behind with its bracket.
TEST(HrefTextTransform, TableOfTexts) {
  const std::vector<Case> cases = {
      {"tag in a sentence", "Take <href=item:1001>Sword</href> now", "Take " C("Sword") " now",
       {{"item", "1001", "Sword"}}},
      {"own colour kept", "<href=hero:7><color=#00FF00>Ann</color></href>!",
       "<color=#00FF00>Ann</color>!", {{"hero", "7", "<color=#00FF00>Ann</color>"}}},
      {"full-width brackets and comma", "at （12，34） go", "at " C("(12, 34)") " go",
       {{"pos", "12", "34"}}},
      {"space, no brackets", "at 12 34", "at " C("(12, 34)"), {{"pos", "12", "34"}}},
      {"four-digit limit", "12345,67", "1" C("(2345, 67)"), {{"pos", "2345", "67"}}},
      {"second number cut at four", "(1,23456)", C("(1, 2345)") "6)", {{"pos", "1", "2345"}}},
      {"five separators", "12, , ,34", "12, , ,34", {}},
      {"ideographic comma and bars", "|3、4| and 5|6", C("(3, 4)") " and " C("(5, 6)"),
       {{"pos", "3", "4"}, {"pos", "5", "6"}}},
      {"leading zeros kept", "(007, 08)", C("(007, 08)"), {{"pos", "007", "08"}}},
      {"digits of other scripts", "x ٣٤,१२ y", "x " C("(٣٤, १२)") " y", {{"pos", "٣٤", "१२"}}},
      {"full-width digits", "１２，３", C("(１２, ３)"), {{"pos", "１２", "３"}}},
      {"tags first, then coordinates",
       "<href=a:1>A</href> (5,6) <href=b:2:3>B</href>",
       C("A") " " C("(5, 6)") " " C("B"),
       {{"a", "1", "A"}, {"b", "2:3", "B"}, {"pos", "5", "6"}}},
      {"line breaks inside a tag", "<href=it\nem:1\n0>Sw\nord</href>", C("Sw\nord"),
       {{"it\nem", "1\n0", "Sw\nord"}}},
      {"first colon and first bracket", "<href=a:b>c:d>e</href>", C("c:d>e"), {{"a", "b", "c:d>e"}}},
      {"unclosed tag untouched", "<href=item:1>Sword and more", "<href=item:1>Sword and more", {}},
      {"no mark-up", "plain text", "plain text", {}},
      {"numbers in a display text", "<href=p:1>3,4</href>", C(C("(3, 4)")),
       {{"p", "1", "3,4"}, {"pos", "3", "4"}}},
      {"format braces are text", "<href={0}:{1}>{0}{1}</href>", C("{0}{1}"), {{"{0}", "{1}", "{0}{1}"}}},
  };
  for (const auto& c : cases) {
    // The stale entry shows that the list is cleared first, even for texts without a link.
    std::vector<LinkData> links = {{"old", "", ""}};
    EXPECT_EQ(HrefTextTransform::Transform(c.in, links), c.out) << c.name;
    EXPECT_EQ(Flat(links), c.links) << c.name;
  }
}

// Empty input returns before the list is cleared, so the old entry must survive.
TEST(HrefTextTransform, EmptyTextLeavesTheList) {
  std::vector<LinkData> links = {{"item", "1", "x"}};
  EXPECT_EQ(HrefTextTransform::Transform("", links), "");
  EXPECT_EQ(links.size(), 1u);
}

TEST(HrefTextTransform, OverLongTextShownWithoutLinks) {
  std::string text = "<href=item:1>A</href> (1,2)";
  // The 27 bytes of links plus 8192 fillers exceed the limit. The text comes back whole, yet the
  // old list entry is gone, since clearing comes before the length check.
  text.append(HrefTextTransform::kMaxLinkedTextBytes, 'x');
  std::vector<LinkData> links = {{"item", "1", "x"}};
  engine::ScopedLogCapture log;
  EXPECT_EQ(HrefTextTransform::Transform(text, links), text);
  EXPECT_TRUE(links.empty());
  EXPECT_EQ(log.Lines(engine::LogLevel::Warning).size(), 1u);
}

TEST(HrefTextTransform, AdversarialTextStaysAsGiven) {
  // Stays below the length limit so that the scanners really run. No tag is ever closed, and both
  // number pairs have five separators between them, one more than the pattern allows.
  std::string text;
  while (text.size() < 4000) text += "<href=a:b:c<href=:: 1234,,,, 5678|||||9 ";
  std::vector<LinkData> links;
  EXPECT_EQ(HrefTextTransform::Transform(text, links), text);
  EXPECT_TRUE(links.empty());
}

TEST(HrefTextTransform, MalformedUtf8IsCharactersOfItsOwn) {
  std::vector<LinkData> links;
  // The first two bytes begin a three-byte character that the space cuts short, and 0xFF can't
  // begin one at all. Each must pass through unchanged without hiding the pair between them.
  EXPECT_EQ(HrefTextTransform::Transform("\xEF\xBC 1,2 \xFF", links), "\xEF\xBC " C("(1, 2)") " \xFF");
  EXPECT_EQ(Flat(links), (std::vector<std::vector<std::string>>{{"pos", "1", "2"}}));
}

}  // namespace
