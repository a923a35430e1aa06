// The linked text with its script handler, the non-breaking spaces and the length check.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/RectTransform.h"
#include "engine/lua/Lua.h"
#include "engine/lua/LuaTesting.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponentTypes.h"
#include "ui/HrefTextControl.h"
#include "ui/HrefTextControlWrap.h"
#include "ui/NonBreakingSpaceTextComponent.h"
#include "ui/TextLengthCheck.h"

namespace {

using engine::lua::testing::Eval;

// A 200 x 40 label in the "Fixed" font at size 20 (10 units a code point) under a canvas.
class LabelTest : public ::testing::Test {
 protected:
  // Builds the scene each label test starts from. At 10 units a code point, the 200-unit width
  // holds 20 code points in a row.
  void SetUp() override {
    engine::UiComponentTypes::RegisterAll();
    root = engine::GameObject::Create("Canvas");
    root->AddComponent<engine::Canvas>();
    // Being a child of the canvas, the label goes with it when TearDown destroys the root.
    engine::GameObject* go = engine::GameObject::Create("Label", root->transform());
    go->AddComponent<engine::RectTransform>()->set_sizeDelta({200, 40});
    label = go->AddComponent<engine::Text>();
    label->set_font(engine::Font::CreateDynamic(engine::Font::kFixedFontName));
    label->set_fontSize(20);
  }
  void TearDown() override { engine::Object::DestroyImmediate(root); }

  engine::GameObject* root = nullptr;
  engine::Text* label = nullptr;
};

// Adds the link control to the label and a script state that reaches it as the global `ctrl`.
// Tests drive the control from script or directly, then read back what the script handler
// recorded.
class HrefTextControlTest : public LabelTest {
 protected:
  void SetUp() override {
    LabelTest::SetUp();
    ctrl = label->gameObject()->AddComponent<HrefTextControl>();
    HrefTextControlWrap::Register(engine::lua::Module(state.lua()));
    // The handler appends each click as its three arguments joined by slashes, so the link
    // <href=item:1001>Sword</href> is recorded as item/1001/Sword.
    state.DoString("clicks = {} function onLink(t, a, b) clicks[#clicks + 1] = t .. '/' .. a .. '/' .. b end");
    engine::lua::Push(state.lua(), ctrl);
    lua_setglobal(state.lua(), "ctrl");
  }
  // Joins the recorded clicks with spaces; an empty string means the handler never ran.
  std::string Clicks() { return Eval<std::string>(state, "table.concat(clicks, ' ')"); }

  // A fixture member outlives TearDown, so the control is destroyed while the script state still
  // exists.
  engine::lua::State state;
  HrefTextControl* ctrl = nullptr;
};

TEST_F(HrefTextControlTest, ClickReportsTheFirstLinkWhereverItLands) {
  state.DoString(
      "ctrl:SetOnClickHandle(onLink)"
      "ctrl:SetHrefText('<href=item:1001>Sword</href> <href=hero:7>Ann</href> at 12 34')");
  EXPECT_TRUE(label->supportRichText());
  // The bare pair "12 34" became a link too, shown as (12, 34), so the text holds three links
  // although only two were tagged.
  EXPECT_EQ(label->text(),
            "<color=#7E2724>Sword</color> <color=#7E2724>Ann</color> at <color=#7E2724>(12, 34)</color>");
  engine::Canvas::ForceUpdateCanvases();
  ctrl->OnPointerClick({5, 5});
  // A point far from the first link, and then a nil event, report the same link: the position
  // plays no part in the choice.
  ctrl->OnPointerClick({150, 30});
  state.DoString("ctrl:OnPointerClick(nil)");
  EXPECT_EQ(Clicks(), "item/1001/Sword item/1001/Sword item/1001/Sword");
  EXPECT_EQ(Eval<int>(state, "ctrl:GetHrefLinkNum()"), 3);
  // Links are numbered from 0, so 2 is the third one, the coordinate pair, with the type "pos" and
  // its two numbers.
  EXPECT_EQ(Eval<std::string>(state, "table.concat(ctrl:GetHrefLink(2), ',')"), "pos,12,34");
  // Outside the list: three nils.
  EXPECT_EQ(Eval<bool>(state, "(function(t) return t[1] == nil and t[2] == nil and t[3] == nil end)(ctrl:GetHrefLink(3))"), true);
  // A negative index also yields an empty result, not an error.
  EXPECT_EQ(Eval<bool>(state, "ctrl:GetHrefLink(-1)[1] == nil"), true);
}

TEST_F(HrefTextControlTest, MissingEmptyAndPlainTexts) {
  state.DoString("ctrl:SetOnClickHandle(onLink) ctrl:SetHrefText('<href=a:1>A</href>')");
  // Nil and an empty string differ: nil leaves both text and links as they were, while '' replaces
  // the text and clears the links.
  state.DoString("ctrl:SetHrefText(nil)");  // changes nothing
  EXPECT_EQ(label->text(), "<color=#7E2724>A</color>");
  EXPECT_EQ(ctrl->GetHrefLinkNum(), 1);
  state.DoString("ctrl:SetHrefText('')");  // shown, links gone
  EXPECT_EQ(label->text(), "");
  EXPECT_EQ(ctrl->GetHrefLinkNum(), 0);
  // Each text starts a new list, so the link of the first call must not survive the second.
  state.DoString("ctrl:SetHrefText('<href=a:1>A</href>') ctrl:SetHrefText('no links')");
  EXPECT_EQ(ctrl->GetHrefLinkNum(), 0);
  // A handler is set here, so the missing click can only come from the missing link.
  ctrl->OnPointerClick({0, 0});  // no link: nothing
  EXPECT_EQ(Clicks(), "");
}

TEST_F(HrefTextControlTest, ReplacedHandlerGivesItsCountBack) {
  state.DoString("first = function() end ctrl:SetOnClickHandle(first)");
  // The script's own global `first` is not part of this count; 1 means that the control is the
  // only native holder.
  const long held = ctrl->onClick.use_count();
  EXPECT_EQ(held, 1);
  state.DoString("ctrl:SetOnClickHandle(onLink)");
  // Still 1 after the change: the call that passed the new function has left no extra holder
  // behind.
  EXPECT_EQ(ctrl->onClick.use_count(), 1);
  // The reverse of the case without links: a link is there to report, but no function to report it
  // to.
  state.DoString("ctrl:SetHrefText('<href=a:1>A</href>') ctrl:SetOnClickHandle(nil)");
  ctrl->OnPointerClick({0, 0});  // no function: nothing
  EXPECT_EQ(Clicks(), "");
}

// -- Non-breaking spaces --------------------------------------------------------------------

TEST_F(LabelTest, NonBreakingSpacesAreNeverLineBreaks) {
  // 45 wide at 10 a code point: "ab cd" breaks at its space, "ab\u00A0cd" only inside.
  label->gameObject()->GetComponent<engine::RectTransform>()->set_sizeDelta({45, 200});
  // Five code points need 50 units and only 45 are there, so the line breaks at the plain space
  // and the second line starts at index 3.
  label->set_text("ab cd");
  engine::Canvas::ForceUpdateCanvases();
  ASSERT_EQ(label->cachedTextGenerator().lineCount(), 2);
  EXPECT_EQ(label->cachedTextGenerator().lines()[1].startCharIdx, 3);  // "cd"

  NonBreakingSpaceTextComponent::ReplaceTextSpace(label->gameObject());
  // A second call on the same label must change nothing.
  NonBreakingSpaceTextComponent::ReplaceTextSpace(label->gameObject());  // twice: same text
  EXPECT_EQ(label->text(), "ab\u00A0cd");
  engine::Canvas::ForceUpdateCanvases();
  ASSERT_EQ(label->cachedTextGenerator().lineCount(), 2);
  // Indices count UTF-8 bytes: the non-breaking space takes two, so after a, b, the space and c,
  // the letter d sits at 5, not 4.
  EXPECT_EQ(label->cachedTextGenerator().lines()[1].startCharIdx, 5);  // "d"
  // Text set later is converted as well, without another ReplaceTextSpace, and the markup around
  // it stays intact.
  label->set_text("<color=#fff>x y</color> z");
  EXPECT_EQ(label->text(), "<color=#fff>x\u00A0y</color>\u00A0z");
  // A null object is accepted; the test only needs the call to return.
  NonBreakingSpaceTextComponent::ReplaceTextSpace(nullptr);
}

// -- The length check -----------------------------------------------------------------------

struct CheckCase {
  // One row of the length-check table: the label's settings and the exact errors they must log, in
  // order. The name only marks a failing row.
  const char* name;
  std::string text;
  bool best_fit;
  int min_size, max_size;
  engine::HorizontalWrapMode overflow;
  std::vector<std::string> errors;
};

TEST_F(LabelTest, LengthCheckLogsTruncatedAndMisconfiguredTexts) {
  using engine::HorizontalWrapMode;
  // The rows sit on either side of each rule. A best-fit minimum of 9 passes and 8 is reported; a
  // maximum of 20 equals the font size and passes, 30 does not. The cut text needs three rows of
  // 20 code points, more than the 40-unit height holds. The last row breaks two rules at once and
  // expects both messages.
  const std::vector<CheckCase> cases = {
      {"fits", "short", false, 10, 40, HorizontalWrapMode::Wrap, {}},
      {"fits, astral counted twice", "a\U0001F600b", false, 10, 40, HorizontalWrapMode::Wrap, {}},
      {"cut", std::string(60, 'x'), false, 10, 40, HorizontalWrapMode::Wrap,
       {"text length not enough Label"}},
      {"best fit min 9", "ok", true, 9, 20, HorizontalWrapMode::Wrap, {}},
      {"best fit min 8", "ok", true, 8, 20, HorizontalWrapMode::Wrap,
       {"if text is set to best fit, text min size should be larger than 9 name: Label"}},
      {"best fit max and overflow", "ok", true, 10, 30, HorizontalWrapMode::Overflow,
       {"if text is set to best fit, text max size should be the same as font size, name: Label",
        "if text is set to best fit, text should not be set to overflow, name: Label"}},
  };
  for (const auto& c : cases) {
    label->set_text(c.text);
    label->set_resizeTextForBestFit(c.best_fit);
    label->set_resizeTextMinSize(c.min_size);
    label->set_resizeTextMaxSize(c.max_size);
    label->set_horizontalOverflow(c.overflow);
    // Opened after the setters and before the component is added, because the check already runs
    // within AddComponent.
    engine::ScopedLogCapture log;
    auto* check = label->gameObject()->AddComponent<TextLengthCheck>();
    EXPECT_EQ(log.Lines(engine::LogLevel::Error), c.errors) << c.name;
    for (const auto& e : log.entries()) {
      if (e.level == engine::LogLevel::Error) {
        // The context lets a reader of the log find the label at fault.
        EXPECT_EQ(e.context, "Label") << c.name;
      }
    }
    // False means that the check finished at once and has no retry pending.
    EXPECT_FALSE(check->delayUpdate) << c.name;
    // Takes the check off, so each row is examined by one fresh component on the shared label.
    engine::Object::DestroyImmediate(check);
  }
}

TEST_F(LabelTest, LengthCheckTrustsAContentSizeFitterButStillChecksBestFit) {
  label->gameObject()->AddComponent<engine::ContentSizeFitter>()->horizontalFit =
      engine::ContentSizeFitter::FitMode::PreferredSize;
  // The same text is reported as cut in the table above; with the fitter on the label, that
  // message must not appear.
  label->set_text(std::string(60, 'x'));
  label->set_resizeTextForBestFit(true);
  label->set_resizeTextMinSize(8);
  // Maximum and wrap mode are set to pass, so the minimum of 8 is the only rule broken.
  label->set_resizeTextMaxSize(label->fontSize());
  label->set_horizontalOverflow(engine::HorizontalWrapMode::Wrap);
  engine::ScopedLogCapture log;
  auto* check = label->gameObject()->AddComponent<TextLengthCheck>();
  EXPECT_EQ(log.Lines(engine::LogLevel::Error),
            std::vector<std::string>{"if text is set to best fit, text min size should be larger than 9 name: Label"});
  EXPECT_FALSE(check->delayUpdate);
}

TEST_F(LabelTest, LengthCheckSkipsTheLevelFont) {
  engine::ScopedLogCapture log;
  label->set_text(std::string(60, 'x'));
  // The font's name is what exempts the label: this text is too long for it and would be reported
  // in the fixture's font.
  label->set_font(engine::Font::CreateDynamic("level"));
  label->gameObject()->AddComponent<TextLengthCheck>();
  EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
}

// Before its first layout (the text not drawn yet) the count is unknown: the check waits and
// tries again each frame until the text is laid out.
TEST(LengthCheckTest, RetriesUntilTheFirstLayout) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> errors;
  };
  const Case cases[] = {{"cut", std::string(60, 'x'), {"text length not enough Label"}}, {"fits", "short", {}}};
  engine::UiComponentTypes::RegisterAll();
  // Steps whole frames, which the waiting check needs for its retries.
  engine::Player player;
  engine::GameObject* root = engine::GameObject::Create("Canvas");
  root->AddComponent<engine::Canvas>();
  for (const Case& c : cases) {
    engine::GameObject* go = engine::GameObject::Create("Label", root->transform());
    go->AddComponent<engine::RectTransform>()->set_sizeDelta({200, 40});
    engine::Text* text = go->AddComponent<engine::Text>();
    text->set_font(engine::Font::CreateDynamic(engine::Font::kFixedFontName));
    text->set_fontSize(20);
    text->set_text(c.text);
    // Disabling the text before the check is added keeps it from being laid out, so the first
    // attempt has no count to judge.
    text->set_enabled(false);   // never laid out
    engine::ScopedLogCapture log;
    auto* check = go->AddComponent<TextLengthCheck>();
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty()) << c.name;
    EXPECT_TRUE(check->delayUpdate) << c.name;
    player.Step(0.1f);   // still not laid out: it keeps waiting, silently
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty()) << c.name;
    EXPECT_TRUE(check->delayUpdate) << c.name;
    // Once enabled, the text is laid out and checked within the next step, and delayUpdate falls
    // back to false.
    text->set_enabled(true);
    player.Step(0.1f);
    EXPECT_EQ(log.Lines(engine::LogLevel::Error), c.errors) << c.name;
    EXPECT_FALSE(check->delayUpdate) << c.name;
    player.Step(0.1f);   // checked once
    // The capture still holds the earlier entries, so an equal list proves that no second error
    // was added.
    EXPECT_EQ(log.Lines(engine::LogLevel::Error), c.errors) << c.name;
    engine::Object::DestroyImmediate(go);
  }
}

}  // namespace
