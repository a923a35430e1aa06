// The recycling lists, scroll bridges, buttons, joystick and text field from the scripts'
// side: a scene of them driven by the synthetic input, as `ferrule run --input` drives it.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneData.h"
#include "engine/device/NativeMessages.h"
#include "engine/device/SoftKeyboard.h"
#include "engine/lua/LuaTesting.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UiComponentTypes.h"
#include "host/ScriptHostFixture.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Text.h"
#include "scripting/AsyncLoader.h"
#include "ui/DButton.h"
#include "ui/HInfiniteScroll.h"
#include "ui/InfiniteScroll.h"
#include "ui/LongPressOrClickEventTrigger.h"
#include "engine/lua/LuaApi.h"

namespace {

class InputControlsTest : public ScriptHostFixture {
 protected:
  void SetUp() override {
    ScriptHostFixture::SetUp();
    engine::UiComponentTypes::RegisterAll();
    engine::PointerInput::Reset();
    engine::SoftKeyboard::Reset();
    engine::NativeMessages::Clear();
    LuaStateMgr::Instance().Init();
    std::ifstream in(FERRULE_TESTDATA "/InputControls.json");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<engine::GameObject*> roots;
    ASSERT_EQ(engine::SceneData::Instantiate(text.str(), nullptr, roots), "");
    Run(R"lua(
      log = {}
      function note(s) log[#log + 1] = s end
      function Find(path) return Engine.GameObject.Find(path) end
      list = Find('Canvas/List'):GetComponent('InfiniteScroll')
      handler = Find('Canvas/List'):GetComponent('ScrollRectHandler')
    )lua");
  }
  void TearDown() override {
    engine::PointerInput::Reset();
    ScriptHostFixture::TearDown();
  }
  void Run(const std::string& code) { LuaStateMgr::Instance().DoString(code); }
  // Frames of 1/60 s on the hand-driven clock, real time included.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      static_cast<engine::ManualClock&>(m_player->clock()).Advance(1.0 / 60);
      m_player->Step(1.0f / 60);
    }
  }
  // Plays an input script for frames frames of 1/60 s; it stays the source, so later frames
  // go on with it.
  void Play(const std::string& entries, int frames) {
    std::string error;
    m_script = engine::InputScript::Parse(entries, error);
    ASSERT_NE(m_script, nullptr) << error;
    engine::PointerInput::SetSource(m_script.get());
    Frames(frames);
  }
  engine::lua::FunctionRef Global(const char* name) {
    lua_State* L = state().lua();
    lua_getglobal(L, name);
    engine::lua::FunctionRef f = engine::lua::FunctionRef::FromStack(L, -1);
    lua_pop(L, 1);
    return f;
  }
  std::string Log() { return Eval<std::string>("table.concat(log, ' ')"); }
  engine::RectTransform* Content() {
    return static_cast<engine::RectTransform*>(engine::GameObject::Find("Canvas/List/Viewport/Content")->transform());
  }
  // The line of each pool item, in sibling order.
  std::vector<int> Lines() {
    std::vector<int> out;
    engine::RectTransform* content = Content();
    for (int i = 0; i < content->childCount(); ++i) {
      auto* item = static_cast<engine::RectTransform*>(content->GetChild(i));
      if (item->gameObject()->activeSelf()) out.push_back(static_cast<int>(std::floor(-item->anchoredPosition().y / 100 + 0.001f)));
    }
    return out;
  }

  std::unique_ptr<engine::InputScript> m_script;
};

TEST_F(InputControlsTest, ListRecyclesOneItemPerLineAsTheFingerScrolls) {
  Run("list:Init(0, 100, function(go, line) note(go.name .. '=' .. line) end)");
  EXPECT_EQ(Log(), "");   // filled on the next frame, never inside the call
  Frames(1);
  EXPECT_EQ(Log(), "Item=0 Itemclone1=1 Itemclone2=2 Itemclone3=3 Itemclone4=4 Itemclone5=5 Itemclone6=6");
  EXPECT_EQ(Content()->sizeDelta().y, 10000);

  // A slow upward drag of 250 pixels: two lines, one item moved and filled per line.
  Run("log = {}");
  Play(R"([{"drag": {"from": [640, 300], "to": [640, 560], "frames": 26}}])", 30);
  EXPECT_EQ(Log(), "Item=7 Itemclone1=8");
  EXPECT_EQ(Lines(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));

  // A fling: the content flies on, several lines an event, each line its own call, in order.
  Run("log = {}");
  Play(R"([{"drag": {"from": [640, 150], "to": [640, 600], "frames": 3}}])", 60);
  const std::string fling = Log();
  ASSERT_FALSE(fling.empty());
  const std::vector<int> lines = Lines();
  EXPECT_GT(lines.front(), 6);
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i], lines[0] + static_cast<int>(i));
  EXPECT_EQ(Content()->childCount(), 7);   // nothing made while scrolling
  EXPECT_NE(fling.find("=9 "), std::string::npos);
  EXPECT_NE(fling.find("=" + std::to_string(lines.back())), std::string::npos);
}

// The list keeps its items' script objects for its calls: each call must still hand the item's
// own object, through copies destroyed and made again and through a new script state.
TEST_F(InputControlsTest, ListHandsEachItemAsItsOwnObject) {
  const std::string fill = R"lua(
    seen = {}
    function fill(go, line)
      seen[#seen + 1] = rawequal(go, Find('Canvas/List/Viewport/Content/' .. go.name)) and 'ok' or go.name
    end)lua";
  const std::string drag = R"([{"drag": {"from": [640, 300], "to": [640, 560], "frames": 26}}])";
  auto seen = [&] { return Eval<std::string>("table.concat(seen, ' ')"); };
  Run(fill + " list:Init(0, 100, fill)");
  Frames(1);
  Run("seen = {}");
  Play(drag, 30);
  EXPECT_EQ(seen(), "ok ok");
  // Fewer lines destroy the copies; a jump makes new ones.
  Run("list:Refresh(3)");
  Frames(1);
  Run("list:Jump(0, 100)");
  Frames(1);
  Run("seen = {}");
  Play(drag, 30);
  EXPECT_EQ(seen(), "ok ok");
  // A new script state: the old state's objects are never handed on.
  LuaStateMgr::Instance().Init();
  Run("function Find(path) return Engine.GameObject.Find(path) end "
      "list = Find('Canvas/List'):GetComponent('InfiniteScroll')");
  Run(fill + " list:Jump(0, 100) list:Init(0, 100, fill)");
  Frames(1);
  Run("seen = {}");
  Play(drag, 30);
  EXPECT_EQ(seen(), "ok ok");
}

TEST_F(InputControlsTest, ListEdgesAndBadArguments) {
  engine::ScopedLogCapture capture;
  Run("fill = function(go, line) note(line) end");
  Run("list:Init(-1, 10, fill) list:Init(10, 10, fill) list:Init(0, 10, nil)");
  EXPECT_EQ(capture.Lines(engine::LogLevel::Error),
            (std::vector<std::string>{"invalid arg -1 10", "invalid arg 10 10", "invalid arg 0 10"}));
  EXPECT_EQ(Content()->childCount(), 1);

  // Near the end: 100 lines, pool 7, 5 in view, start line 98.
  Run("list:Init(98, 100, fill)");
  Frames(1);
  EXPECT_EQ(Lines(), (std::vector<int>{93, 94, 95, 96, 97, 98, 99}));
  EXPECT_FLOAT_EQ(Content()->anchoredPosition().y, 9500);
  // Fewer lines while at the end: the window shifts back so its last item holds the last line.
  Run("log = {} list:Refresh(50)");
  Frames(1);
  EXPECT_EQ(Lines(), (std::vector<int>{43, 44, 45, 46, 47, 48, 49}));
  EXPECT_EQ(Log(), "43 44 45 46 47 48 49");
  // Back to the top; pulling down past it moves nothing.
  Run("log = {} list:Jump(0, 50)");
  Frames(1);
  Run("log = {}");
  Play(R"([{"drag": {"from": [640, 500], "to": [640, 300], "frames": 10}}])", 40);
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(Lines(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  // A short list keeps only its lines; an empty one hides the template at 0.
  Run("log = {} list:Refresh(3)");
  Frames(1);
  EXPECT_EQ(Content()->childCount(), 3);
  EXPECT_EQ(Log(), "0 1 2");
  Run("log = {} list:Refresh(0)");
  Frames(1);
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(Content()->childCount(), 1);
  EXPECT_FALSE(Content()->GetChild(0)->gameObject()->activeSelf());
}

TEST_F(InputControlsTest, ABadPitchOrAnEmptyContentDisablesTheList) {
  engine::ScopedLogCapture capture;
  std::vector<engine::GameObject*> roots;
  ASSERT_EQ(engine::SceneData::Instantiate(R"({"objects": [
    {"name": "Flat", "components": [{"type": "RectTransform"},
      {"type": "ScrollRect", "fields": {"content": {"path": "Flat/Content"}}},
      {"type": "InfiniteScroll", "fields": {"cellSize": 10, "spacing": -10}}],
     "children": [{"name": "Content", "components": [{"type": "RectTransform"}], "children": [{"name": "T"}]}]},
    {"name": "Bare", "components": [{"type": "RectTransform"},
      {"type": "ScrollRect", "fields": {"content": {"path": "Bare/Content"}}}, {"type": "InfiniteScroll"}],
     "children": [{"name": "Content", "components": [{"type": "RectTransform"}]}]}]})",
                                           nullptr, roots),
            "");
  EXPECT_EQ(capture.Lines(engine::LogLevel::Error),
            (std::vector<std::string>{"invalid line pitch 0", "page number cannot less than 0"}));
  EXPECT_FALSE(roots[0]->GetComponent<InfiniteScroll>()->enabled());
  EXPECT_FALSE(roots[1]->GetComponent<InfiniteScroll>()->enabled());
}

TEST_F(InputControlsTest, HandlerPullsOncePerDragAndReplacesTheListsListener) {
  engine::ScopedLogCapture capture;
  Run(R"lua(
    list:Init(0, 30, function() end)
    handler:InitWithDarg(function() note('up') end, function() note('down') end)
    handler.BeginDragCallback = function() note('begin') end
    handler.EndDragCallback = function() note('end') end
  )lua");
  Frames(1);
  // Pulling down at the top: one up call however long the pull.
  Play(R"([{"drag": {"from": [640, 400], "to": [640, 200], "frames": 10}},
           {"frame": 20, "drag": {"from": [640, 400], "to": [640, 300], "frames": 4}}])", 60);
  EXPECT_EQ(Log(), "begin up end begin up end");
  // The handler's value listener replaces the list's: scrolling moves no item now.
  Run("log = {} handler:SetOnValueChangedCallback(function(v) last = v.y end)");
  Play(R"([{"drag": {"from": [640, 200], "to": [640, 560], "frames": 12}}])", 30);
  for (auto& l : capture.Lines(engine::LogLevel::Error)) ADD_FAILURE() << l;
  EXPECT_TRUE(Eval<bool>("last ~= nil and last < 1"));
  EXPECT_EQ(Lines(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(InputControlsTest, ButtonsDebounceHoldAndPassClicksOn) {
  // The widget library sets these from the scripts; here the host hands over script functions.
  Run(R"lua(
    function bought() note('buy') end
    function tapped() note('tap') end
    function held() note('long') end
  )lua");
  auto* buy = engine::GameObject::Find("Canvas/Buy")->GetComponent<DButton>();
  ASSERT_NE(buy, nullptr);
  buy->SetListener(Global("bought"));

  // Taps at 0.2 s, 0.25 s (ignored) and 0.3 s (accepted: exactly the interval).
  Play(R"([{"time": 0.2, "tap": "Canvas/Buy"}, {"time": 0.25, "tap": "Canvas/Buy"},
           {"time": 0.3, "tap": "Canvas/Buy"}])", 30);
  EXPECT_EQ(Log(), "buy buy");

  // Pressed, it grows; disabled, it keeps its released scale.
  Play(R"([{"tap": "Canvas/Buy", "hold": 1}])", 10);
  EXPECT_FLOAT_EQ(buy->transform()->localScale().x, 1.1f);
  Frames(60);
  EXPECT_FLOAT_EQ(buy->transform()->localScale().x, 1);
  buy->SetInteractable(false, 0.1f);
  Play(R"([{"tap": "Canvas/Buy", "hold": 0.5}])", 10);
  EXPECT_FLOAT_EQ(buy->transform()->localScale().x, 1);
  Frames(60);

  // A short press taps; a long one calls the long-press function once and no tap.
  Run("log = {}");
  auto* hold = engine::GameObject::Find("Canvas/Hold")->GetComponent<LongPressOrClickEventTrigger>();
  hold->SetClickFunc(Global("tapped"));
  hold->SetLongPressFunc(Global("held"));
  Play(R"([{"tap": "Canvas/Hold", "hold": 0.5}])", 60);
  Play(R"([{"tap": "Canvas/Hold", "hold": 1.2}])", 90);
  EXPECT_EQ(Log(), "tap long");
  // Held on, it repeats about every second; the timer is not reset by a new press.
  Run("log = {}");
  Play(R"([{"tap": "Canvas/Hold", "hold": 3.5}])", 240);
  EXPECT_EQ(Log(), "long long long");
  // Disabled during a hold: no more repeats, and no tap.
  Run("log = {}");
  Play(R"([{"tap": "Canvas/Hold", "hold": 3}])", 70);
  hold->gameObject()->SetActive(false);
  Frames(150);
  EXPECT_EQ(Log(), "long");
  hold->gameObject()->SetActive(true);

  // A click on the top of the stack reaches the middle only.
  std::vector<std::string> clicks;
  for (const char* name : {"Canvas/Bottom", "Canvas/Middle"})
    engine::GameObject::Find(name)->GetComponent<engine::Button>()->onClick().AddListener([&clicks, name] {
      clicks.push_back(name);
    });
  Play(R"([{"tap": "Canvas/Top"}])", 2);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Canvas/Middle"}));
}

TEST_F(InputControlsTest, JoystickAndTextFieldReachTheScripts) {
  engine::ScopedLogCapture capture;
  Run(R"lua(
    pad = Find('Canvas/Pad')
    JoystickEventHelper.AddOnMoveStartEventCallback(pad, function() note('start') end)
    JoystickEventHelper.AddOnMoveEventCallback(pad, function(d) longest = math.max(longest or 0, math.sqrt(d.x * d.x + d.y * d.y)) last = d end)
    JoystickEventHelper.AddOnMoveEndEventCallback(pad, function() note('end') end)
    JoystickEventHelper.AddOnMoveEventCallback(Find('Canvas/Buy'), function() end)
  )lua");
  EXPECT_EQ(capture.Lines(engine::LogLevel::Error), (std::vector<std::string>{"joystick comp cannot be null"}));
  Play(R"([{"drag": {"from": "Canvas/Pad", "to": [1240, 160], "frames": 6}}])", 10);
  EXPECT_EQ(Log(), "start end");
  EXPECT_TRUE(Eval<bool>("longest <= 1.0001 and longest > 0.99 and last.x > 0.99"));
  Run("JoystickEventHelper.DelOnMoveEventCallback(pad) last = nil");
  Play(R"([{"drag": {"from": "Canvas/Pad", "to": [1100, 160], "frames": 3}}])", 6);
  EXPECT_TRUE(Eval<bool>("last == nil"));

  // The text field: a tap opens the keyboard, typed text reaches it, the done key ends it.
  Play(R"([{"tap": "Canvas/Name"}, {"frame": 3, "text": "commander", "submit": true}])", 5);
  EXPECT_EQ(Eval<std::string>("Find('Canvas/Name'):GetComponent('InputField').text"), "commande");
  EXPECT_FALSE(engine::SoftKeyboard::visible());
}

TEST_F(InputControlsTest, DetecterReportsOnlyChangesAndScrollToValueLandsAfterTheFrame) {
  engine::GameObject::Create("FerruleApp");
  AsyncLoader::Init();
  Run(R"lua(
    feed = Find('Canvas/Feed'):GetComponent('ScrollRectHandler')
    far = Find('Canvas/Feed/Viewport/Content/Far'):GetComponent('ScrollItemAutoDetecter')
    far.OnVisibilityChanged = function(v) note(tostring(v)) end
    view = Find('Canvas/Feed'):GetComponent('ScrollRect')
  )lua");
  Frames(2);   // nothing is reported when it starts
  Run("feed:ScrollToValue(-3)");   // clamped to 0: the bottom
  EXPECT_TRUE(Eval<bool>("view.decelerationRate == 0 and view.scrollSensitivity == 0 and not view.inertia"));
  Frames(1);
  EXPECT_TRUE(Eval<bool>("view.verticalNormalizedPosition < 0.01 and view.inertia and view.scrollSensitivity == 0"));
  EXPECT_FLOAT_EQ(Eval<float>("view.decelerationRate"), 0.135f);
  // The item sits 600 to 700 from the content's top; 0.4 shows 480 to 680 of it.
  for (const char* value : {"0.4", "0.45", "1", "0.4"}) {
    Run(std::string("feed:ScrollToValue(") + value + ")");
    Frames(2);
  }
  EXPECT_EQ(Log(), "true false true");
  // Gone before its end of frame, the routine does nothing.
  Run("feed:ScrollToValue(1)");
  engine::Object::Destroy(engine::GameObject::Find("Canvas/Feed"));
  Frames(2);
}

TEST_F(InputControlsTest, PagerSwipesOnePageAndSnaps) {
  Run(R"lua(
    function load(page, jumped) note('load ' .. page .. ' ' .. tostring(jumped)) end
    function render(item) note('render ' .. item.gameObject.name) end
  )lua");
  auto* pager = engine::GameObject::Find("Canvas/Pages")->GetComponent<HInfiniteScroll>();
  ASSERT_NE(pager, nullptr);
  pager->SetPageNo(2);   // before Init: nothing
  pager->Init(5, 300, Global("load"), Global("render"));
  auto* content = static_cast<engine::RectTransform*>(engine::GameObject::Find("Canvas/Pages/Viewport/Content")->transform());
  EXPECT_FLOAT_EQ(content->sizeDelta().x, 1500);

  // A swipe to the left: the next page, rendered and loaded, and the content snaps to it.
  Play(R"([{"drag": {"from": [700, 60], "to": [520, 60], "frames": 6}}])", 60);
  EXPECT_EQ(pager->pageNo, 1);
  EXPECT_EQ(Log(), "render Page1 load 1 false");
  EXPECT_NEAR(content->anchoredPosition().x, -300, 0.5f);
  // A jump: no render, one load with the jump flag; outside 1..count nothing.
  Run("log = {}");
  pager->SetPageNo(6);
  pager->SetPageNoFromText("x");
  engine::ComponentType::Find("HInfiniteScroll")->FindMethod("SetPageNo")->call(*pager, "5");
  EXPECT_EQ(pager->pageNo, 4);
  EXPECT_EQ(Log(), "load 4 true");
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -1200);
  // Forward on the last page does nothing.
  Run("log = {}");
  Play(R"([{"drag": {"from": [700, 60], "to": [520, 60], "frames": 6}}])", 30);
  EXPECT_EQ(pager->pageNo, 4);
  EXPECT_EQ(Log(), "");

  // Fewer than three page items: an error, and it stays inert.
  engine::ScopedLogCapture capture;
  engine::Object::Destroy(engine::GameObject::Find("Canvas/Pages/Viewport/Content/Page2"));
  engine::GameObject::Find("Canvas/Pages/Viewport/Content/Page2")->transform()->SetParent(nullptr);
  auto* fresh = engine::GameObject::Find("Canvas/Pages")->AddComponent<HInfiniteScroll>();
  fresh->Init(5, 300, Global("load"), Global("render"));
  EXPECT_FALSE(fresh->is_init);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "at least 3 page items"));
}

TEST_F(InputControlsTest, DisablingTintsTheLabelOnceAndEnablingRestoresIt) {
  engine::GameObject* go = engine::GameObject::Find("Canvas/Buy");
  auto* label = engine::GameObject::Create("Label", go->transform())->AddComponent<engine::Text>();
  label->set_color({0.5f, 1, 0.8f, 1});
  auto* buy = go->GetComponent<DButton>();
  buy->controlText = label;
  engine::ColorBlock colors = buy->colors();
  colors.disabledColor = {0.5f, 0, 0.5f, 0.5f};   // a zero channel cannot be divided back
  buy->set_colors(colors);
  buy->SetInteractable(false, 0.1f);
  buy->SetInteractable(false, 0.1f);
  EXPECT_FLOAT_EQ(label->color().r, 0.25f);
  EXPECT_FLOAT_EQ(label->color().g, 0);
  buy->SetInteractable(true, 0.1f);
  EXPECT_FLOAT_EQ(label->color().r, 0.5f);
  EXPECT_FLOAT_EQ(label->color().g, 1);
  EXPECT_FLOAT_EQ(label->color().b, 0.8f);
  EXPECT_FLOAT_EQ(label->color().a, 1);
}

}  // namespace
