// The typewriter, its tag parsing and the hex digits.
#include "ui/TypewriterEffect.h"

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/lua/Lua.h"
#include "engine/lua/LuaTesting.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponentTypes.h"
#include "ui/TextUtility.h"
#include "ui/UIMath.h"

namespace Pelkar::UI {
namespace {

// Runs a typewriter on a real label with a hand-driven clock, and counts its finish calls in a Lua
// variable. Type sets a text and restarts the typing, Frame lets time pass, and the tests compare
// what the label shows at each moment. The tests after the fixture's call the tag parser and the
// hex and colour helpers directly, without a player.
class TypewriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::UiComponentTypes::RegisterAll();
    auto owned = std::make_unique<engine::ManualClock>();
    // The raw pointer is taken before the move, because the player owns the clock from then on.
    clock = owned.get();
    player = std::make_unique<engine::Player>(std::move(owned));
    label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    tw = label->gameObject()->AddComponent<TypewriterEffect>();
    state.DoString("calls = 0 function done() calls = calls + 1 end");
    tw->SetOnFinishedCallback(state.GetFunction("done"));
  }
  void Frame(double seconds) {
    // The clock moves first: the typewriter compares its next due time with the current real time
    // during the step, and would otherwise see the old time.
    clock->Advance(seconds);
    player->Step(static_cast<float>(seconds));
  }
  void Type(const std::string& text) {
    // The text must be on the label before Reset, which copies it and shows the first character
    // within the same call.
    label->set_text(text);
    tw->Reset();
  }
  int Calls() { return engine::lua::testing::Eval<int>(state, "calls"); }

  // Members are destroyed in reverse order, so the Lua state outlives the player.
  engine::lua::State state;
  engine::ManualClock* clock = nullptr;
  std::unique_ptr<engine::Player> player;
  engine::Text* label = nullptr;
  TypewriterEffect* tw = nullptr;
};

// At the default 20 characters per second one falls due every 0.05 s. Tags cost no time of their
// own, so "<b>H</b>" appears at once and the space after "</b>" comes one interval after the "i".
TEST_F(TypewriterTest, TagsAreWholeStepsAndAlwaysClosed) {
  Type("<b>Hi</b> yo");
  const std::vector<std::string> shown = {"<b>H</b>", "<b>Hi</b>", "<b>Hi</b> ", "<b>Hi</b> y", "<b>Hi</b> yo"};
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(label->text(), shown[i]) << i;
    Frame(0.05);
  }
  EXPECT_FALSE(tw->isActive());
  EXPECT_EQ(Calls(), 1);
}

// In "a. b" the dot shows at 0.05 and its wait is 0.05 + 0.5, so the space is due at 0.6 and the
// "b" at 0.65. In "a\nb" the line break shows at 0.05 and the "b" at 0.05 + 0.05 + 0.25 = 0.35.
TEST_F(TypewriterTest, PausesAfterSentenceEndsAndLineBreaks) {
  tw->delayOnPeriod = 0.5f;
  tw->delayOnNewLine = 0.25f;
  tw->SetOnFinishedCallback({});
  struct Case {
    const char* text;
    std::vector<double> due;  // when each further character shows, after the first
  };
  const Case cases[] = {
      {"a. b", {0.05, 0.6, 0.65}},
      {"a... b", {0.05, 0.1, 0.15, 0.7, 0.75}},  // only the dot before the space
      {"<b>Hi.</b> yo", {0.05, 0.1, 0.15, 0.2, 0.25}},  // a tag after the stop: no pause
      {"a\nb", {0.05, 0.35}},
  };
  double now = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Type(c.text);
    const double start = now;
    size_t shown = label->text().size();
    for (double due : c.due) {
      // Looks 0.01 s before and 0.01 s after each due time, which keeps float rounding out of the
      // result.
      Frame(start + due - 0.01 - now);
      EXPECT_EQ(label->text().size(), shown) << "early at " << due;
      Frame(0.02);
      now = start + due + 0.01;
      EXPECT_GT(label->text().size(), shown) << "late at " << due;
      shown = label->text().size();
    }
    EXPECT_FALSE(tw->isActive());
    Frame(1);
    now += 1;
  }
}

// One step reveals every character already due, here 11 visible ones within 0.5 s. The closing tag
// at the end takes one more pass, which parses it, runs beyond the text and leaves the loop; the
// label already shows that tag, as CloseSymbols added it.
TEST_F(TypewriterTest, ALongFrameShowsEverythingAndFinishesThen) {
  Type("<color=#ff0000>red</color> and <size=20>big</size>");
  Frame(10);
  EXPECT_EQ(label->text(), "<color=#ff0000>red</color> and <size=20>big</size>");
  EXPECT_EQ(Calls(), 1);
  EXPECT_FALSE(tw->isActive());
}

TEST_F(TypewriterTest, FinishShowsTheTextAndCallsOnce) {
  Type("hello");
  EXPECT_EQ(label->text(), "h");
  tw->Finish();
  EXPECT_EQ(label->text(), "hello");
  EXPECT_EQ(Calls(), 1);
  // Typing is already inactive, so Finish returns before it touches the label or the callback.
  tw->Finish();
  Frame(1);
  EXPECT_EQ(Calls(), 1);
}

// Each of the two ideographs takes three bytes in UTF-8, so stepping by bytes would show broken
// sequences.
TEST_F(TypewriterTest, ACjkCharacterIsOneStep) {
  Type("你好!");
  EXPECT_EQ(label->text(), "你");
  Frame(0.05);
  EXPECT_EQ(label->text(), "你好");
  Frame(0.05);
  EXPECT_EQ(label->text(), "你好!");
}

TEST_F(TypewriterTest, AScriptCanTypeTheNextTextFromTheFinishFunction) {
  state.DoString("function again() calls = calls + 1 end");
  tw->SetOnFinishedCallback(state.GetFunction("again"));
  // A single character is shown and finished inside Reset, so the call is counted without a frame
  // passing.
  Type("a");
  EXPECT_EQ(Calls(), 1);
  Type("bc");  // as a finish function would
  EXPECT_TRUE(tw->isActive());
  Frame(0.05);
  EXPECT_EQ(label->text(), "bc");
}

TEST(TextUtility, ParseSymbolLooksOnlyInsideTheText) {
  struct Case {
    const char* text;
    bool parsed;
    int end;
  };
  const Case cases[] = {
      {"<b>", true, 3},          {"<i>x", true, 3},        {"<", false, 0},        {"<b", false, 0},
      {"<size=", false, 0},      {"<size=3>", true, 8},    {"<color", false, 0},   {"<color=#fff>", true, 12},
      {"<x>", false, 0},         {"</b>", false, 0},       {"abc", false, 0},      {"<colo", false, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> open;
    // The index moves past a tag only when one was parsed; an unfinished, unknown or unmatched tag
    // leaves it at 0.
    int i = 0;
    EXPECT_EQ(TextUtility::ParseSymbol(c.text, i, &open), c.parsed) << c.text;
    EXPECT_EQ(i, c.end) << c.text;
  }
  // A closing tag that is not the innermost open one is text.
  std::vector<std::string> open = {"b", "i"};
  int i = 0;
  EXPECT_FALSE(TextUtility::ParseSymbol("</b>", i, &open));
  EXPECT_TRUE(TextUtility::ParseSymbol("</i>", i, &open));
  EXPECT_EQ(i, 4);
  // The first 12 bytes are "<b>" (3), "<size=3>" (8) and "a" (1). The open tags are then closed
  // from the innermost outwards.
  EXPECT_EQ(TextUtility::CloseSymbols("<b><size=3>ab", 12, {"b", "size"}), "<b><size=3>a</size></b>");
  int j = 2;
  // Without a list there is nothing to match, and the index just moves past the 8 characters of
  // "</color>", from 2 to 10.
  EXPECT_TRUE(TextUtility::PopSymbol(nullptr, "color", j));
  EXPECT_EQ(j, 10);
}

TEST(TextUtility, HexDigitsAndColours) {
  EXPECT_EQ(UIMath::HexToDecimal('0'), 0);
  EXPECT_EQ(UIMath::HexToDecimal('9'), 9);
  EXPECT_EQ(UIMath::HexToDecimal('a'), 10);
  EXPECT_EQ(UIMath::HexToDecimal('E'), 14);
  // Anything that is no hex digit reads as 15, the same as F, so only IsHex can tell them apart.
  for (char c : {'F', 'f', 'G', ' '}) EXPECT_EQ(UIMath::HexToDecimal(c), 15) << c;
  EXPECT_TRUE(TextUtility::IsHex('f'));
  EXPECT_FALSE(TextUtility::IsHex('g'));
  const engine::Color c = TextUtility::ParseColor24("#ff8000", 1);
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_FLOAT_EQ(c.g, 128.0f / 255);
  EXPECT_FLOAT_EQ(c.a, 1);
  EXPECT_FLOAT_EQ(TextUtility::ParseColor32("00000080", 0).a, 128.0f / 255);
  // ParseAlpha takes the index of the "#", whereas ParseColor24 above is given the index of the
  // first digit.
  EXPECT_FLOAT_EQ(TextUtility::ParseAlpha("#40", 0), 64.0f / 255);
  EXPECT_FLOAT_EQ(TextUtility::ParseColor24("ff", 0).b, 1);  // past the end: no reads outside
}

}  // namespace
}  // namespace Pelkar::UI
