/*
 * Pins the layout rules to exact numbers that can be worked out by hand. The generator tests set
 * no font, so a code point advances half the font size and a line is one font size high. A table's
 * cases share one generator, so they also rely on each Populate replacing the earlier results. The
 * Text tests create a Player first, then go through the component: its setters, the canvas update
 * that rebuilds it, and dirty-vertices callbacks that call set_text again from inside.
 */
#include "engine/ui/TextGenerator.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The default zero extents turn wrapping off, but under Truncate they also leave no room for a
// line, so they suit only the preferred-size calls; tests that call Populate pass real extents.
TextGenerationSettings Settings(int font_size, Vector2 extents = {0, 0}) {
  TextGenerationSettings s;
  s.fontSize = font_size;
  s.generationExtents = extents;
  return s;
}

// Both indices are byte offsets, so slicing UTF-8 needs no decoding. Tags inside the line stay in
// the slice; spaces dropped at a wrap lie between two lines and appear in neither.
std::string LineText(const std::string& text, const UILineInfo& line) {
  return text.substr(static_cast<size_t>(line.startCharIdx),
                     static_cast<size_t>(line.endCharIdx - line.startCharIdx));
}

// At size 20 a width is ten times the code points that take room. "<color=>x" has no value, so all
// nine characters count and give 90; in "a<" the bracket is never closed, so it is text. In
// "ab\r\ncd" the carriage return advances nothing, which leaves 20.
TEST(TextGeneratorTest, PreferredWidthCountsCodePointsAndSkipsKnownTags) {
  struct Case {
    const char* text;
    bool rich;
    float width;
  } cases[] = {
      {"", true, 0},
      {"hello world", true, 110},
      {"<b>Gold</b> 1200", true, 90},
      {"<b>Gold</b>", false, 110},                           // tags are text without rich text
      {"<color=#ff0000>\xe7\xba\xa2\xe8\x89\xb2</color>", true, 20},  // two CJK code points
      {"<size=30>x</size><i>y</i><material=2>z</material>", true, 30},
      {"<foo>x", true, 60},                                   // unknown tag: plain text
      {"<color=>x", true, 90},                                // no value: plain text
      {"a<", true, 20},
      {"ab\ncdef", true, 40},                                 // the widest line
      {"ab\r\ncd", true, 20},
  };
  TextGenerator gen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextGenerationSettings s = Settings(20);
    s.richText = c.rich;
    EXPECT_FLOAT_EQ(gen.GetPreferredWidth(c.text, s), c.width);
  }
  // Two CJK code points of three bytes count once each and the tags not at all; with rich text
  // off, "<b>x</b>" is 3 + 1 + 4 = 8 plain characters.
  EXPECT_EQ(TextGenerator::CountVisible("<b>\xe9\x87\x91</b>\xe5\xb8\x81", true), 2);
  EXPECT_EQ(TextGenerator::CountVisible("<b>x</b>", false), 8);
}

// For "aaaa bbbb" at 45, the first word takes 40 and the space with the second would reach 90, so
// the line breaks and the space belongs to no line. For "   abc" the spaces (30) and the word (30)
// pass 45 together, so the spaces keep a line of their own and the word stays whole.
TEST(TextGeneratorTest, WrapsAtWordsDropsTheBreakingSpaceAndSplitsOverlongWords) {
  struct Case {
    const char* what;
    std::string text;
    float width;
    std::vector<std::string> lines;
  } cases[] = {
      {"two words", "hello world", 100, {"hello", "world"}},
      {"fits exactly", "aaaa bbbbb", 100, {"aaaa bbbbb"}},
      {"space at the break", "aaaa bbbb", 45, {"aaaa", "bbbb"}},
      {"overlong word", "abcdefghijkl", 100, {"abcdefghij", "kl"}},
      {"CJK breaks anywhere", "\xe9\x87\x91\xe5\xb8\x81\xe6\x95\xb0\xe9\x87\x8f\xe4\xb8\x8d\xe8\xb6\xb3", 45,
       {"\xe9\x87\x91\xe5\xb8\x81\xe6\x95\xb0\xe9\x87\x8f", "\xe4\xb8\x8d\xe8\xb6\xb3"}},
      {"newline and wrap", "ab\ncd ef gh", 50, {"ab", "cd ef", "gh"}},
      {"tags ride along", "<b>hello</b> world", 100, {"<b>hello</b>", "world"}},
      {"leading spaces", "   abc", 45, {"   ", "abc"}},
      {"leading spaces that fit", "  ab", 45, {"  ab"}},
  };
  TextGenerator gen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A height of 1000 keeps truncation out, so only the width decides the lines.
    TextGenerationSettings s = Settings(20, {c.width, 1000});
    gen.Populate(c.text, s);
    std::vector<std::string> got;
    for (const UILineInfo& line : gen.lines()) got.push_back(LineText(c.text, line));
    EXPECT_EQ(got, c.lines);
  }
}

TEST(TextGeneratorTest, TruncatesToWholeLinesThatFit) {
  TextGenerator gen;
  TextGenerationSettings s = Settings(20, {100, 30});  // room for one 20-high line
  gen.Populate("hello world", s);
  EXPECT_EQ(gen.lineCount(), 1);
  EXPECT_EQ(gen.characterCount(), 11);
  // The count stops at the end of "hello", byte 5; the space dropped at the wrap is not part of
  // it.
  EXPECT_EQ(gen.characterCountVisible(), 5);
  EXPECT_FLOAT_EQ(gen.size().y, 20);
  s.verticalOverflow = VerticalWrapMode::Overflow;
  gen.Populate("hello world", s);
  EXPECT_EQ(gen.lineCount(), 2);
  // Without wrapping the line may pass the extents: 11 x 10 = 110 on a width of 100.
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  gen.Populate("hello world", s);
  EXPECT_EQ(gen.lineCount(), 1);
  EXPECT_FLOAT_EQ(gen.size().x, 110);
}

// The first case is 3 + 1 + 4 + 1 = 9 units, closing tag included; the emoji is a surrogate pair,
// so 1 + 2 + 1 = 4. A height of 10 cannot hold one 20-high line, which gives 0.
TEST(TextGeneratorTest, VisibleCountIsIn16BitUnitsWithTagsAndEqualsTheLengthWhenWhole) {
  struct Case {
    const char* what;
    std::string text;
    float height;
    int visible;
  } cases[] = {
      {"tags and CJK", "<b>\xe9\x87\x91</b>\xe5\xb8\x81", 100, 9},
      {"past U+FFFF is two units", "a\xf0\x9f\x98\x80" "b", 100, 4},
      {"a broken byte is one", "a\xff" "b", 100, 3},
      {"wrap spaces and newlines count", "ab\ncd ef gh", 100, 11},
      {"truncated after the first line", "hello world", 30, 5},
      {"nothing fits", "hello", 10, 0},
  };
  TextGenerator gen;
  // Must come before the first Populate: -1 means never laid out, while 0 means laid out with
  // nothing shown.
  EXPECT_EQ(gen.characterCountVisible(), -1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gen.Populate(c.text, Settings(20, {100, c.height}));
    EXPECT_EQ(gen.characterCountVisible(), c.visible);
  }
}

TEST(TextGeneratorTest, ANoBreakSpaceNeverBreaksALine) {
  // The literals are split after \xa0 because b and d are hex digits and would otherwise extend
  // the escape.
  const std::string text = "aa\xc2\xa0" "bb cc\xc2\xa0" "dd";
  TextGenerator gen;
  // U+00A0 is no break point, so each half is one word 50 wide. Both with the plain space need
  // 110, so at 70 the line breaks at that space alone.
  gen.Populate(text, Settings(20, {70, 1000}));
  std::vector<std::string> got;
  for (const UILineInfo& line : gen.lines()) got.push_back(LineText(text, line));
  EXPECT_EQ(got, (std::vector<std::string>{"aa\xc2\xa0" "bb", "cc\xc2\xa0" "dd"}));
}

TEST(TextGeneratorTest, BestFitTakesTheLargestSizeThatFitsWithoutBreakingWords) {
  struct Case {
    const char* what;
    const char* text;
    Vector2 extents;
    int size;
  } cases[] = {
      // 21 and up needs two lines over 40; at 20 "hello" / "world" are 100 wide, 40 high.
      {"two lines", "hello world", {100, 40}, 20},
      // At 40 the word is 200 wide and would be broken: 20 is the first whole fit.
      {"no broken word", "abcdefghij", {100, 100}, 20},
      {"nothing fits", "hello world", {10, 5}, 10},
      {"room to spare", "ab", {1000, 1000}, 40},
  };
  TextGenerator gen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The 14 plays no part once best fit is on; the sizes tried run from 40 down to 10.
    TextGenerationSettings s = Settings(14, c.extents);
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = 10;
    s.resizeTextMaxSize = 40;
    gen.Populate(c.text, s);
    EXPECT_EQ(gen.fontSizeUsedForBestFit(), c.size);
  }
}

// Around a centred pivot the extents span x -50..50 and y 25..-25, and the text is 20 x 20.
// MiddleCenter gives left -50 + (100 - 20) x 0.5 = -10 and top 25 - (50 - 20) x 0.5 = 10.
TEST(TextGeneratorTest, PlacesLinesByTheAnchorAroundThePivot) {
  struct Case {
    TextAnchor anchor;
    float left, top;
  } cases[] = {
      {TextAnchor::UpperLeft, -50, 25},
      {TextAnchor::MiddleCenter, -10, 10},
      {TextAnchor::LowerRight, 30, -5},
  };
  TextGenerator gen;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    TextGenerationSettings s = Settings(20, {100, 50});
    s.textAnchor = c.anchor;
    gen.Populate("ab", s);
    ASSERT_EQ(gen.lineCount(), 1);
    EXPECT_FLOAT_EQ(gen.lines()[0].leftX, c.left);
    EXPECT_FLOAT_EQ(gen.lines()[0].topY, c.top);
  }
}

TEST(TextTest, PreferredSizesAndBestFitFollowTheRect) {
  Player player;
  auto* text = GameObject::Create("Label")->AddComponent<Text>();
  text->rectTransform()->set_sizeDelta({100, 40});
  text->set_text("hello world");
  text->set_fontSize(20);
  EXPECT_EQ(text->font()->name(), "Arial");
  // Set before anything is measured, since a real face would bring its own advances and line
  // height.
  text->set_font(Font::CreateDynamic(Font::kFixedFontName));  // the fixed rules
  EXPECT_FLOAT_EQ(text->preferredWidth(), 110);
  EXPECT_FLOAT_EQ(text->preferredHeight(), 40);  // wrapped at 100: two lines
  text->set_lineSpacing(1.5f);
  EXPECT_FLOAT_EQ(text->preferredHeight(), 60);
  text->set_lineSpacing(1);
  text->set_resizeTextForBestFit(true);
  // The preferred-size calls above must leave the cached layout untouched, so it still reports -1.
  EXPECT_EQ(text->cachedTextGenerator().characterCountVisible(), -1);  // not built yet
  Canvas::ForceUpdateCanvases();
  // At 21 the two lines would need 42 of the 40 available; at 20 they fit exactly.
  EXPECT_EQ(text->cachedTextGenerator().fontSizeUsedForBestFit(), 20);
  EXPECT_EQ(text->cachedTextGenerator().characterCountVisible(), 11);
  text->set_fontSize(999);
  EXPECT_EQ(text->fontSize(), Text::kMaxFontSize);
  text->set_font(Font::CreateDynamic("FZY4JW"));
  EXPECT_EQ(text->font(), Font::GetFont("FZY4JW"));
  EXPECT_EQ(Font::GetFont("NeverMade"), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(TextTest, DirtyVerticesCallbacksRunAtEachMarkAndMayChangeTheTextAgain) {
  Player player;
  auto* text = GameObject::Create("Label")->AddComponent<Text>();
  int calls = 0;
  // Spaces become no-break spaces; setting the text back calls the callbacks again.
  const auto keep_together = [&calls, text] {
    ++calls;
    std::string s = text->text();
    // Ends the recursion: the nested call finds no plain space left and returns without setting
    // the text.
    if (s.find(' ') == std::string::npos) return;
    for (size_t at; (at = s.find(' ')) != std::string::npos;) s.replace(at, 1, "\xc2\xa0");
    text->set_text(s);
  };
  const int first = text->RegisterDirtyVerticesCallback(keep_together);
  text->RegisterDirtyVerticesCallback(keep_together);
  text->set_text("one two three");
  EXPECT_EQ(text->text(), "one\xc2\xa0two\xc2\xa0three");
  // The first callback changes the text (1), the nested mark runs both (2, 3), then the outer pass
  // goes on to the second (4).
  EXPECT_EQ(calls, 4);  // the outer pair, and the pair nested in the first one's change

  // One that unregisters a later one while running: the later one is not called.
  calls = 0;
  text->UnregisterDirtyVerticesCallback(first);
  // The second handle was not kept; this relies on handles being handed out consecutively.
  text->UnregisterDirtyVerticesCallback(first + 1);
  // Captured by reference, because the remover is registered before this handle is known.
  int later = 0, later_calls = 0;
  const int remover = text->RegisterDirtyVerticesCallback([&] { text->UnregisterDirtyVerticesCallback(later); });
  later = text->RegisterDirtyVerticesCallback([&] { ++later_calls; });
  text->SetVerticesDirty();
  EXPECT_EQ(later_calls, 0);
  EXPECT_EQ(calls, 0);
  // The remover has already taken out the later callback, so none is left to disturb the next
  // part.
  text->UnregisterDirtyVerticesCallback(remover);

  // One that always changes the text stops at a bounded depth, with one warning.
  std::vector<std::string> warnings;
  const int sink = Log::AddSink([&](const LogEntry& e) {
    if (e.level == LogLevel::Warning) warnings.push_back(e.text);
  });
  text->RegisterDirtyVerticesCallback([text] { text->set_text(text->text() + "x"); });
  text->set_text("runaway");
  Log::RemoveSink(sink);
  EXPECT_EQ(warnings.size(), 1u);
  // Bounds the growth to fewer than 20 added characters without fixing the exact depth.
  EXPECT_LT(text->text().size(), std::string("runaway").size() + 20);
  // Stopping the recursion must not lose the dirty mark, or the last text would not be rebuilt.
  EXPECT_TRUE(text->verticesDirty());
}

}  // namespace
}  // namespace engine
