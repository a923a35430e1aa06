// The typewriter from the scripts' side: a text with tags, CJK and pauses typed through the
// bound class, its finish function, and its read-only state.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneData.h"
#include "engine/lua/LuaTesting.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponentTypes.h"
#include "host/ScriptHostFixture.h"
#include "scripting/LuaStateMgr.h"

namespace {

// Types a tagged text character by character through the Lua binding and compares the label after
// each small time step. SetUp creates one object with a label and a typewriter at 10 characters
// per second. The label's text has to be set before Reset, which starts the typing; Frame then
// moves time on, and Finish ends the run early.
class TypewriterScriptTest : public ScriptHostFixture {
 protected:
  void SetUp() override {
    ScriptHostFixture::SetUp();
    engine::UiComponentTypes::RegisterAll();
    LuaStateMgr::Instance().Init();
    std::vector<engine::GameObject*> roots;
    ASSERT_EQ(engine::SceneData::Instantiate(R"({"objects": [{"name": "Talk", "components": [
      {"type": "Text"}, {"type": "Pelkar.UI.TypewriterEffect", "fields": {"charsPerSecond": 10}}]}]})",
                                             nullptr, roots),
              "");
    label = engine::GameObject::Find("Talk")->GetComponent<engine::Text>();
  }
  void Run(const std::string& code) { LuaStateMgr::Instance().DoString(code); }
  // Moves the clock and the frame time by the same amount, clock first, so code that reads either
  // sees the same time pass during the Step.
  void Frame(double seconds) {
    static_cast<engine::ManualClock&>(m_player->clock()).Advance(seconds);
    m_player->Step(static_cast<float>(seconds));
  }
  engine::Text* label = nullptr;
};

TEST_F(TypewriterScriptTest, ScriptsTypeTaggedCjkTextWithPauses) {
  label->set_text("<b>你好</b>吗. ok");
  Run(R"lua(
    tw = Engine.GameObject.Find('Talk'):GetComponent('Pelkar.UI.TypewriterEffect')
    finished = 0
    tw:SetOnFinishedCallback(function() finished = finished + 1 end)
    tw.delayOnPeriod = 1
    tw:Reset()
  )lua");
  EXPECT_TRUE(Eval<bool>("tw.isActive"));
  EXPECT_EQ(Eval<int>("tw.charsPerSecond"), 10);
  // The text is checked before time moves, so the first character is due right after Reset. Each
  // 0.1 then adds one, and an open tag is always shown closed.
  for (const char* shown : {"<b>你</b>", "<b>你好</b>", "<b>你好</b>吗", "<b>你好</b>吗."}) {
    EXPECT_EQ(label->text(), shown);
    Frame(0.1);
  }
  // The loop's last frame already used 0.1 after the stop appeared. This makes 1.05, still short
  // of the 0.1 + 1 the next character needs.
  Frame(0.95);  // the stop before the space pauses one more second
  EXPECT_EQ(label->text(), "<b>你好</b>吗.");
  // At 1.15 the wait is over, and only the space appears.
  Frame(0.1);
  EXPECT_EQ(label->text(), "<b>你好</b>吗. ");
  EXPECT_EQ(Eval<int>("finished"), 0);
  // Finish skips the rest of the typing, shows the full text and fires the callback once.
  Run("tw:Finish()");
  EXPECT_EQ(label->text(), "<b>你好</b>吗. ok");
  EXPECT_EQ(Eval<int>("finished"), 1);
  EXPECT_FALSE(Eval<bool>("tw.isActive"));
  EXPECT_TRUE(Eval<bool>("tw == Engine.GameObject.Find('Talk'):GetComponent('Pelkar.UI.TypewriterEffect')"));
  EXPECT_NE(Eval<std::string>("tostring(tw)").find("Talk"), std::string::npos);
  EXPECT_NE(engine::lua::testing::ErrorOf(state(), "tw.isActive = true").find("read-only"), std::string::npos);
}

}  // namespace
