/*
 * Drives the event system end to end through the same path a running program takes. Pointer
 * actions are queued in PointerInput, a fixed Player step hands them out, and the tests then read
 * what buttons, scroll views, toggles and text fields did with them. Raycast tests skip the queue
 * and ask the current EventSystem directly, so they see a change without a step in between. Input,
 * keyboard and native messages are static state shared by the tests, so the fixture resets them
 * before each one.
 */
#include "engine/ui/EventSystem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/RectTransform.h"
#include "engine/device/NativeMessages.h"
#include "engine/device/SoftKeyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectMask2D.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiComponentTypes.h"

namespace engine {
namespace {

// An overlay canvas on the 1280 x 720 screen: a child at anchored (x, y) of size (w, h) covers
// the screen pixels around (640 + x, 360 + y).
class EventSystemTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the component types are registered before
  // SetUp adds any component.
  static void SetUpTestSuite() { UiComponentTypes::RegisterAll(); }
  void SetUp() override {
    // This state outlives a test: a press or a visible keyboard left by one would otherwise leak
    // into the next.
    PointerInput::Reset();
    SoftKeyboard::Reset();
    NativeMessages::Clear();
    // Hits goes through EventSystem::current(), so an event system has to exist before the first
    // query.
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
  }
  void TearDown() override { PointerInput::Reset(); }

  // The anchors stay at their defaults, so at is an offset from the parent's centre: {0, 200} with
  // size {200, 20} on the canvas covers x 540 to 740 and y 550 to 570.
  GameObject* Box(const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<Image>();
    // Fetched after the image is added; the cast is unchecked and needs the transform to be a
    // RectTransform by then.
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->set_sizeDelta(size);
    rt->set_anchoredPosition(at);
    return go;
  }
  // The actions are queued first and then handled within one step, in the order given. With no
  // actions, a thirtieth of a second simply passes.
  void Frame(std::vector<PointerAction> actions = {}) {
    for (PointerAction& a : actions) PointerInput::Push(std::move(a));
    player.Step(1.0f / 30);
  }
  void Tap(Vector2 at) { Frame({{PointerAction::Down, at}, {PointerAction::Up, at}}); }
  // A drag over frames frames, the finger lifting on the last one.
  void Drag(Vector2 from, Vector2 to, int frames) {
    // Takes frames + 2 steps: the press, the moves, the release. From y 300 to 500 over 4 frames,
    // the moves land on 350, 400, 450 and 500, and the finger lifts at 500.
    Frame({{PointerAction::Down, from}});
    for (int i = 1; i <= frames; ++i) Frame({{PointerAction::Move, from + (to - from) * (float(i) / frames)}});
    Frame({{PointerAction::Up, to}});
  }
  // Names of the hit objects, front-most first. No step runs here, so pending input is left alone.
  std::vector<std::string> Hits(Vector2 at) {
    PointerEventData e;
    e.position = at;
    std::vector<RaycastResult> hits;
    EventSystem::current()->RaycastAll(e, hits);
    std::vector<std::string> names;
    for (const RaycastResult& r : hits) names.push_back(r.gameObject->name());
    return names;
  }

  Player player;
  GameObject* canvas = nullptr;
};

// Later siblings come before earlier ones and children before their parents, so the expected lists
// read in reverse draw order.
TEST_F(EventSystemTest, RaycastKeepsDrawOrderMasksGroupsAndAlpha) {
  Transform* root = canvas->transform();
  Box("Back", root, {0, 0}, {400, 400});
  GameObject* panel = Box("Panel", root, {0, 0}, {100, 100});
  panel->AddComponent<RectMask2D>();
  Box("Wide", panel->transform(), {0, 0}, {600, 50});   // clipped to the panel
  // Drawn over the panel at the queried point, so its absence from the result comes from the group
  // alone.
  GameObject* blocked = Box("Blocked", root, {0, 0}, {50, 50});
  blocked->AddComponent<CanvasGroup>()->set_blocksRaycasts(false);
  Box("NotTarget", root, {0, 0}, {50, 50})->GetComponent<Image>()->set_raycastTarget(false);

  // Blocked and NotTarget are the last two siblings and cover this point, yet neither may appear.
  EXPECT_EQ(Hits({640, 360}), (std::vector<std::string>{"Wide", "Panel", "Back"}));
  // Back spans x 440 to 840, so 839 is just inside it. Wide would reach 940, but the panel's mask
  // cuts it at 690.
  EXPECT_EQ(Hits({840 - 1, 360}), (std::vector<std::string>{"Back"}));   // Wide, outside its mask
  EXPECT_TRUE(Hits({1000, 360}).empty());

  // A second canvas sorted higher comes first, whatever its depth.
  GameObject* top = GameObject::Create("Top");
  top->AddComponent<Canvas>()->set_sortingOrder(5);
  top->AddComponent<GraphicRaycaster>();
  Box("Popup", top->transform(), {0, 0}, {10, 10});
  EXPECT_EQ(Hits({640, 360}).front(), "Popup");
}

// The raycaster keeps its walk between queries: each change after a query must show in the next.
TEST_F(EventSystemTest, RaycastFollowsEveryChangeAfterAQuery) {
  Transform* root = canvas->transform();
  GameObject* back = Box("Back", root, {0, 0}, {400, 400});
  GameObject* panel = Box("Panel", root, {0, 0}, {200, 200});
  // The zero size is added to the anchored span, so with the stretched anchors below the item
  // equals the panel and must follow its changes.
  GameObject* item = Box("Item", panel->transform(), {0, 0}, {0, 0});
  auto* item_rt = static_cast<RectTransform*>(item->transform());
  item_rt->set_anchorMin({0, 0});
  item_rt->set_anchorMax({1, 1});   // fills the panel
  auto* panel_rt = static_cast<RectTransform*>(panel->transform());
  // Covers x 1135 to 1145, away from the queried points; it serves later as a new parent that
  // carries the item off.
  GameObject* far = Box("Far", root, {500, 0}, {10, 10});
  using Names = std::vector<std::string>;
  struct Step {
    const char* what;
    std::function<void()> change;
    Vector2 at;
    Names want;
  };
  // The steps build on each other, so their order matters. The panel's right edge goes from 740 to
  // 690 when resized, and back to 740 when scaled by 2, which moves x 730 out and in again. In the
  // rotated step the point is (90, 80) from the centre: inside the upright square, but 90 + 80
  // exceeds the 141 the turned one allows.
  const Step steps[] = {
      {"first query", [] {}, {730, 360}, {"Item", "Panel", "Back"}},
      {"parent size", [&] { panel_rt->set_sizeDelta({100, 100}); }, {730, 360}, {"Back"}},
      {"parent scale", [&] { panel_rt->set_localScale({2, 2, 1}); }, {730, 360}, {"Item", "Panel", "Back"}},
      {"moved", [&] { panel_rt->set_anchoredPosition({-300, 0}); }, {730, 360}, {"Back"}},
      {"moved back", [&] { panel_rt->set_localPosition({0, 0, 0}); }, {640, 360}, {"Item", "Panel", "Back"}},
      {"rotated", [&] { panel_rt->set_localEulerAngles({0, 0, 45}); }, {730, 440}, {"Back"}},
      {"sibling order", [&] {
         // Undoes the previous step's rotation, so that this step differs from the upright layout
         // in sibling order alone.
         panel_rt->set_localEulerAngles({0, 0, 0});
         panel->transform()->SetAsFirstSibling();
       }, {640, 360}, {"Back", "Item", "Panel"}},
      {"inactive", [&] { item->SetActive(false); }, {640, 360}, {"Back", "Panel"}},
      {"active", [&] { item->SetActive(true); }, {640, 360}, {"Back", "Item", "Panel"}},
      {"graphic off", [&] { back->GetComponent<Image>()->set_enabled(false); }, {640, 360}, {"Item", "Panel"}},
      {"not a target", [&] { item->GetComponent<Image>()->set_raycastTarget(false); }, {640, 360}, {"Panel"}},
      {"target again", [&] { item->GetComponent<Image>()->set_raycastTarget(true); }, {640, 360}, {"Item", "Panel"}},
      {"group", [&] { panel->AddComponent<CanvasGroup>()->set_blocksRaycasts(false); }, {640, 360}, {}},
      {"group lets through", [&] { panel->GetComponent<CanvasGroup>()->set_blocksRaycasts(true); }, {640, 360},
       {"Item", "Panel"}},
      {"mask", [&] {
         // At scale 2 the panel now covers x 600 to 680 and the item, 40 + 200 wide, x 400 to 880.
         // The point 700 is therefore on the item but outside the mask, and hits the item once the
         // mask is off.
         panel_rt->set_sizeDelta({40, 40});
         item_rt->set_sizeDelta({200, 0});
         panel->AddComponent<RectMask2D>();
       }, {700, 360}, {}},
      {"mask off", [&] { panel->GetComponent<RectMask2D>()->set_enabled(false); }, {700, 360}, {"Item"}},
      {"reparented", [&] { item->transform()->SetParent(far->transform(), false); }, {640, 360}, {"Panel"}},
      {"made", [&] { Box("New", root, {0, 0}, {10, 10}); }, {640, 360}, {"New", "Panel"}},
      {"component gone", [&] { Object::DestroyImmediate(panel->GetComponent<Image>()); }, {640, 360}, {"New"}},
      {"object gone", [&] { Object::DestroyImmediate(root->Find("New")->gameObject()); }, {640, 360}, {}},
  };
  for (const Step& step : steps) {
    // Puts the step's name into a failure message; the checks share one line, which would not tell
    // them apart.
    SCOPED_TRACE(step.what);
    // The query of the step before has filled the raycaster's kept walk, which this change must
    // outdate. The first step changes nothing and just fills it.
    step.change();
    EXPECT_EQ(Hits(step.at), step.want);
  }
}

// On a camera canvas the kept rectangles follow the camera too.
TEST_F(EventSystemTest, CameraCanvasRaycastFollowsTheCamera) {
  GameObject* eye = GameObject::Create("Eye");
  Camera* cam = eye->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 360;
  eye->transform()->set_position({0, 0, -100});
  Canvas* c = canvas->GetComponent<Canvas>();
  // The fixture's canvas starts as an overlay, where the camera would have no part in the hit
  // test.
  c->set_renderMode(RenderMode::WorldSpace);
  c->set_worldCamera(cam);
  GameObject* card = Box("Card", canvas->transform(), {0, 0}, {100, 100});
  // Asks for the card's place under the camera as it is now, so the test needs no fixed pixel
  // positions. EXPECT is used because ASSERT cannot leave a lambda that returns a value.
  auto centre = [&] {
    Rect r;
    EXPECT_TRUE(GraphicRaycaster::ScreenRect(*static_cast<RectTransform*>(card->transform()), cam, r));
    return r.center();
  };
  const Vector2 first = centre();
  EXPECT_EQ(Hits(first), (std::vector<std::string>{"Card"}));
  // Nothing on the canvas changes here, so the old point misses just because the camera moved.
  eye->transform()->set_position({300, 0, -100});
  EXPECT_TRUE(Hits(first).empty());
  EXPECT_EQ(Hits(centre()), (std::vector<std::string>{"Card"}));
  const Vector2 second = centre();
  cam->orthographicSize = 2000;   // a field, no notice: the camera's view is compared
  // Confirms that the wider view really moved the card on the screen; without that, the miss at
  // the old point would prove nothing.
  EXPECT_NE(centre().x, second.x);
  EXPECT_TRUE(Hits(second).empty());
  EXPECT_EQ(Hits(centre()), (std::vector<std::string>{"Card"}));
}

TEST_F(EventSystemTest, AlphaThresholdHitsOnlyOpaqueSpritePixels) {
  // The image and the sprite are handed plain pointers, so these owners must stay in scope until
  // the last query.
  auto texture = std::make_unique<Texture2D>(2, 1, "half");
  texture->SetPixel32(0, 0, Color32(255, 255, 255, 255));   // the left half opaque
  texture->SetPixel32(1, 0, Color32(255, 255, 255, 10));
  auto sprite = Sprite::Create(texture.get(), {0, 0, 2, 1}, {0.5f, 0.5f});
  auto* image = Box("Shape", canvas->transform(), {0, 0}, {200, 100})->GetComponent<Image>();
  image->set_sprite(sprite.get());
  image->set_alphaHitTestMinimumThreshold(0.5f);
  // The shape spans x 540 to 740, so each texel covers 100 pixels. 600 falls on the left one with
  // alpha 1; 700 falls on the right one with 10 / 255, about 0.04, which is under the threshold of
  // 0.5.
  EXPECT_EQ(Hits({600, 360}), (std::vector<std::string>{"Shape"}));
  EXPECT_TRUE(Hits({700, 360}).empty());
  // A threshold of 0 lets the nearly clear half count again.
  image->set_alphaHitTestMinimumThreshold(0);
  EXPECT_EQ(Hits({700, 360}), (std::vector<std::string>{"Shape"}));
}

TEST_F(EventSystemTest, ClickGoesToTheFirstHandlerUpTheParents) {
  GameObject* button_go = Box("Button", canvas->transform(), {0, 0}, {200, 80});
  auto* button = button_go->AddComponent<Button>();
  Box("Label", button_go->transform(), {0, 0}, {100, 40});   // on top, no handler
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  // The label is hit first but handles nothing, so the click has to climb to its parent, the
  // button.
  Tap({640, 360});
  EXPECT_EQ(clicks, 1);
  // Down on the button, up elsewhere: no click.
  Frame({{PointerAction::Down, {640, 360}}});
  Frame({{PointerAction::Up, {100, 100}}});
  EXPECT_EQ(clicks, 1);
  // A press held over frames still clicks when released on it.
  Frame({{PointerAction::Down, {640, 360}}});
  Frame();
  // A few pixels off the press point but still over the button, and an empty frame lies in
  // between.
  Frame({{PointerAction::Up, {645, 362}}});
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, EventTriggerSeesEveryKindInOrder) {
  GameObject* go = Box("Pad", canvas->transform(), {0, 0}, {400, 400});
  auto* trigger = go->AddComponent<EventTrigger>();
  std::vector<int> seen;
  // The ids 0 to 16 cover the whole EventTriggerType enum. Each listener captures its id by value,
  // since the loop variable changes before any listener runs.
  for (int id = 0; id <= 16; ++id)
    trigger->AddEntry(static_cast<EventTriggerType>(id)).callback.AddListener([&seen, id](PointerEventData*) {
      seen.push_back(id);
    });
  Tap({640, 360});
  EXPECT_EQ(seen, (std::vector<int>{0, 2, 12, 3, 4}));   // enter, down, potential drag, up, click
  seen.clear();
  Drag({640, 360}, {700, 360}, 3);   // 20 pixels a frame: past the threshold on the first move
  // No enter (0) comes first, as the tap left the pointer over the pad. The first move gives both
  // begin drag (13) and a drag (5). The release gives up, drop on the pad itself, and end drag,
  // with no click (4).
  EXPECT_EQ(seen, (std::vector<int>{2, 12, 13, 5, 5, 5, 3, 6, 14}));
}

TEST_F(EventSystemTest, DragPastTheThresholdGoesToTheScrollViewAndCancelsTheClick) {
  GameObject* view = Box("View", canvas->transform(), {0, 0}, {400, 300});
  view->AddComponent<RectMask2D>();
  GameObject* content = GameObject::Create("Content", view->transform());
  auto* content_rt = content->AddComponent<RectTransform>();
  // Anchors and pivot on the view's top edge make y 0 the top of the content; scrolling down
  // raises y.
  content_rt->set_anchorMin({0, 1});
  content_rt->set_anchorMax({1, 1});
  content_rt->set_pivot({0.5f, 1});
  content_rt->set_sizeDelta({0, 3000});
  content_rt->set_anchoredPosition({0, 0});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->set_content(content_rt);
  scroll->set_horizontal(false);
  GameObject* item = Box("Item", content->transform(), {0, -50}, {400, 100});
  // Moves the anchor to the content's top edge, so the offset of -50 puts the item's centre at
  // screen y 460, where the first press lands.
  static_cast<RectTransform*>(item->transform())->set_anchorMin({0.5f, 1});
  static_cast<RectTransform*>(item->transform())->set_anchorMax({0.5f, 1});
  auto* button = item->AddComponent<Button>();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  std::vector<float> values;
  scroll->onValueChanged().AddListener([&](Vector2 v) { values.push_back(v.y); });

  // 9 pixels: still a click.
  Frame({{PointerAction::Down, {640, 460}}});
  // Together with the 20 pixel moves of the trigger test this brackets the drag threshold: 9
  // pixels do not start a drag, 20 do.
  Frame({{PointerAction::Move, {640, 469}}});
  Frame({{PointerAction::Up, {640, 469}}});
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(content_rt->anchoredPosition().y, 0);

  // A fast upward fling: the content follows the finger, then flies on and slows down.
  Drag({640, 300}, {640, 500}, 4);
  EXPECT_EQ(clicks, 1);
  const float released = content_rt->anchoredPosition().y;
  // The finger travels 200 pixels; the bound leaves room for travel lost before the drag starts.
  EXPECT_GT(released, 150);
  Frame();
  const float one = content_rt->anchoredPosition().y;
  Frame();
  const float two = content_rt->anchoredPosition().y;
  EXPECT_GT(one, released);
  EXPECT_GT(two - one, 0);
  // The second free frame covers less distance than the first, which shows the glide slowing.
  EXPECT_LT(two - one, one - released);
  // 200 frames are about 6.7 seconds. The velocity must then be 0, not merely small, since the
  // float comparison tolerates next to nothing around zero.
  for (int i = 0; i < 200; ++i) Frame();
  EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
  ASSERT_FALSE(values.empty());
  // The normalized value is 1 at the top, so having scrolled down leaves it below 1.
  EXPECT_LT(values.back(), 1);

  // Pulled past the top, it springs back.
  scroll->set_verticalNormalizedPosition(1);
  EXPECT_NEAR(content_rt->anchoredPosition().y, 0, 0.01f);
  Drag({640, 400}, {640, 300}, 4);
  EXPECT_LT(content_rt->anchoredPosition().y, 0);
  EXPECT_GT(content_rt->anchoredPosition().y, -100);   // less than the finger's travel
  // Two seconds are given for the spring to bring the content back to within half a pixel.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_NEAR(content_rt->anchoredPosition().y, 0, 0.5f);
}

TEST_F(EventSystemTest, ScrollBarAndViewFollowEachOtherUntilTheViewGoes) {
  GameObject* view = Box("View", canvas->transform(), {0, 0}, {200, 200});
  auto* content = GameObject::Create("Content", view->transform())->AddComponent<RectTransform>();
  content->set_anchorMin({0, 1});
  content->set_anchorMax({1, 1});
  content->set_pivot({0.5f, 1});
  content->set_sizeDelta({0, 1000});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->set_content(content);
  auto* bar = Box("Bar", canvas->transform(), {150, 0}, {20, 200})->AddComponent<Scrollbar>();
  bar->set_direction(Scrollbar::Direction::BottomToTop);
  scroll->set_verticalScrollbar(bar);
  // The bar's size and value are read after a step. The view shows 200 of 1000 units, hence the
  // size 0.2.
  Frame();
  EXPECT_FLOAT_EQ(bar->size(), 0.2f);
  EXPECT_FLOAT_EQ(bar->value(), 1);
  bar->set_value(0.25f);   // three quarters down
  // 800 units are hidden, and the value counts from the bottom: (1 - 0.25) x 800 = 600.
  EXPECT_NEAR(content->anchoredPosition().y, 600, 0.01f);
  content->set_anchoredPosition({0, 400});
  // Content moved directly reaches the bar with the next step: 1 - 400 / 800 = 0.5.
  Frame();
  EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
  Object::Destroy(view);
  // Lets the destruction take place before the bar is used. The bar is a child of the canvas, not
  // of the view, so it survives.
  Frame();
  bar->set_value(0.9f);   // nobody listens any more
  EXPECT_FLOAT_EQ(bar->value(), 0.9f);
}

TEST_F(EventSystemTest, InputFieldTakesTypedTextThroughTheKeyboard) {
  GameObject* go = Box("Name", canvas->transform(), {0, 0}, {300, 60});
  auto* field = go->AddComponent<InputField>();
  // The limit counts characters, not bytes: the accepted text is 3 characters in 4 bytes of UTF-8.
  field->set_characterLimit(3);
  std::vector<std::string> changes, ends;
  field->onValueChanged().AddListener([&](const std::string& t) { changes.push_back(t); });
  field->onEndEdit().AddListener([&](const std::string& t) { ends.push_back(t); });

  Frame({{PointerAction::Text, {}, "lost"}});   // nothing has the keyboard yet
  EXPECT_EQ(field->text(), "");
  Tap({640, 360});
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(SoftKeyboard::visible());
  EXPECT_EQ(NativeMessages::pendingCount(), 1u);   // "iOSOnKeyboardWillShow" "288 0.25"
  // Text and submit share a frame and are handled in that order, so the submit ends the edit with
  // the shortened text.
  Frame({{PointerAction::Text, {}, "h\xc3\xa9llo"}, {PointerAction::Submit}});
  EXPECT_EQ(field->text(), "h\xc3\xa9l");
  // One change is reported per accepted character; the two beyond the limit report nothing.
  EXPECT_EQ(changes, (std::vector<std::string>{"h", "h\xc3\xa9", "h\xc3\xa9l"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"h\xc3\xa9l"}));
  EXPECT_FALSE(SoftKeyboard::visible());
  // Focused again, a press elsewhere ends the edit and closes the keyboard.
  Tap({640, 360});
  EXPECT_TRUE(SoftKeyboard::visible());
  Tap({640, 360});   // on the field itself: still focused
  EXPECT_TRUE(field->isFocused());
  Tap({100, 100});
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(SoftKeyboard::visible());
  // One end came from the submit and one from the press elsewhere; the press on the field itself
  // added none.
  EXPECT_EQ(ends.size(), 2u);
}

TEST_F(EventSystemTest, SliderFollowsThePointerAndAGroupKeepsOneToggleOn) {
  auto* slider = Box("Slider", canvas->transform(), {0, 200}, {200, 20})->AddComponent<Slider>();
  // The slider spans x 540 to 740, so the press alone sets (690 - 540) / 200 = 0.75.
  Frame({{PointerAction::Down, {690, 560}}});   // three quarters along
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  // The slider keeps the pointer it was pressed with even off its rectangle, and the value stops
  // at 0.
  Frame({{PointerAction::Move, {500, 560}}});   // past the left end, no threshold
  Frame({{PointerAction::Up, {500, 560}}});
  EXPECT_FLOAT_EQ(slider->value(), 0);

  auto* group = canvas->AddComponent<ToggleGroup>();
  auto* a = Box("A", canvas->transform(), {-100, -200}, {50, 50})->AddComponent<Toggle>();
  auto* b = Box("B", canvas->transform(), {100, -200}, {50, 50})->AddComponent<Toggle>();
  a->set_group(group);
  b->set_group(group);   // both start on: the later one gives way
  EXPECT_TRUE(a->isOn());
  EXPECT_FALSE(b->isOn());
  Tap({740, 160});
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(a->isOn());
  // While switching off is not allowed, a tap on the lit toggle must not leave the group empty.
  Tap({740, 160});   // the on one stays on
  EXPECT_TRUE(b->isOn());
  group->set_allowSwitchOff(true);
  Tap({740, 160});
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(EventSystemTest, PhysicsRaycasterJoinsBehindTheCanvases) {
  GameObject* eye = GameObject::Create("Eye");
  eye->AddComponent<Camera>();
  eye->AddComponent<PhysicsRaycaster>();
  GameObject* crate = GameObject::Create("Crate");
  crate->transform()->set_position({0, 0, 10});
  crate->AddComponent<BoxCollider>()->set_size({2, 2, 2});
  GameObject* wall = GameObject::Create("Wall");
  wall->transform()->set_position({0, 0, 30});
  wall->AddComponent<BoxCollider>()->set_size({20, 20, 1});
  // The ray through the screen centre meets the crate at z 9 and the wall at 29.5; the nearer
  // comes first.
  EXPECT_EQ(Hits({640, 360}), (std::vector<std::string>{"Crate", "Wall"}));
  int clicks = 0;
  // A trigger on an object with a collider and no canvas gets its click by the same route as UI
  // objects.
  crate->AddComponent<EventTrigger>()->AddEntry(EventTriggerType::PointerClick).callback.AddListener(
      [&](PointerEventData*) { ++clicks; });
  Tap({640, 360});
  EXPECT_EQ(clicks, 1);
  Box("Hud", canvas->transform(), {0, 0}, {50, 50});
  EXPECT_EQ(Hits({640, 360}).front(), "Hud");
}

}  // namespace
}  // namespace engine
