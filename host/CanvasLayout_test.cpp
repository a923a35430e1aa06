// Canvas scale, panel size, relative sorting, the UI marker, one template at a time and the
// sprite list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "delivery/SceneVersion.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/RectTransform.h"
#include "engine/lua/Lua.h"
#include "engine/lua/LuaTesting.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiComponentTypes.h"
#include "services/GlobalData.h"
#include "ui/CanvasControl.h"
#include "ui/DynamicSortingOrder.h"
#include "ui/FxSortingOrder.h"
#include "ui/PrefabOrder.h"
#include "ui/SpriteAsset.h"
#include "ui/UIFollow3DTarget.h"

namespace {

using engine::GameObject;

// Runs the UI layout components under a player stepped by hand and checks the numbers they leave
// on canvases, rect transforms, renderers and GlobalData. A test sets the screen state, builds
// objects through Make, adds the component and then calls Frame or the component's own method
// before it reads the result. The screen resolution and GlobalData outlive a test, so TearDown
// puts them back for the next one. PrefabOrderTest builds on the same fixture but replaces the
// template loader with a queue, so that the test decides when, and in which order, loads arrive.
class CanvasLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::UiComponentTypes::RegisterAll();
    player = std::make_unique<engine::Player>(std::make_unique<engine::ManualClock>());
  }
  void TearDown() override {
    // The handle is tested first because an object may already be gone: a test can destroy it, or
    // it can go together with a parent destroyed earlier in this loop.
    for (auto& go : made)
      if (go) engine::Object::DestroyImmediate(go.get());
    engine::Screen::SetResolution(1280, 720);
    GlobalData& g = GlobalData::Instance();
    // Zero sizes switch the override off, since it counts only when both are positive.
    g.ScreenWidth = g.ScreenHeight = 0;
    g.scaleFactor = 1;
    g.blackSide = 0;
  }
  // Only roots are recorded, as children go with their parent. A test that detaches a child has to
  // add it to made itself.
  GameObject* Make(const std::string& name, engine::Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    if (parent == nullptr) made.push_back(go);
    return go;
  }
  void Frame() { player->Step(1.0f / 30); }

  std::unique_ptr<engine::Player> player;
  std::vector<engine::Handle<GameObject>> made;
};

TEST_F(CanvasLayoutTest, CanvasScaleAndBlackSideFollowTheScreen) {
  // w and h are the screen, gw and gh the override in GlobalData. The expected scale is the
  // smaller of width / 1280 and height / 720: 2048x1536 gives min(1.6, 2.13) = 1.6, and 2960x1440
  // gives min(2.31, 2.0) = 2.0. The expected black side is half the spare height in canvas units:
  // 1536 / 1.6 = 960, and (960 - 720) / 2 = 120.
  struct Case { int w, h, gw, gh; float scale, black; };
  const std::vector<Case> cases = {
      {1280, 720, 0, 0, 1.0f, -7},     // 16:9, blackSide untouched
      {2048, 1536, 0, 0, 1.6f, 120},   // 4:3
      {2960, 1440, 0, 0, 2.0f, -7},    // wider than 16:9
      {1280, 720, 2048, 1536, 1.6f, 120},  // the override wins when both are positive
      {2048, 1536, 1280, 0, 1.6f, 120},    // one of them zero: the screen
  };
  for (const Case& c : cases) {
    engine::Screen::SetResolution(c.w, c.h);
    GlobalData& g = GlobalData::Instance();
    g.ScreenWidth = c.gw;
    g.ScreenHeight = c.gh;
    // A value that no row computes, so a row expecting -7 shows that blackSide was not written.
    g.blackSide = -7;
    GameObject* go = Make("UIRoot");
    go->AddComponent<engine::Canvas>();
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    // Starts in the other mode, so the check for ConstantPixelSize proves that CanvasControl
    // switched it.
    scaler->set_uiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    go->AddComponent<CanvasControl>();
    Frame();
    EXPECT_EQ(scaler->uiScaleMode(), engine::CanvasScaler::ScaleMode::ConstantPixelSize) << c.w;
    EXPECT_FLOAT_EQ(scaler->scaleFactor(), c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(g.scaleFactor, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(g.blackSide, c.black) << c.w << "x" << c.h;
  }
}

TEST_F(CanvasLayoutTest, PanelCoversTheScreenInCanvasUnits) {
  struct Case { int w, h; float pw, ph; };
  // The size is the screen divided by the canvas scale: 2048x1536 at 1.6 gives 1280x960, while
  // 1440x720 has scale min(1.125, 1) = 1 and stays as it is.
  for (const Case& c : std::vector<Case>{{2048, 1536, 1280, 960}, {1440, 720, 1440, 720}, {1280, 720, 1280, 720}}) {
    engine::Screen::SetResolution(c.w, c.h);
    // If the override were used, the first row would come out 720 high instead of 960.
    GlobalData::Instance().ScreenWidth = 1280;  // not consulted
    GlobalData::Instance().ScreenHeight = 720;
    GameObject* go = Make("Panel");
    auto* rt = go->AddComponent<engine::RectTransform>();
    go->AddComponent<RectTransformControl>();
    Frame();
    EXPECT_FLOAT_EQ(rt->rect().width, c.pw) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(rt->rect().height, c.ph) << c.w << "x" << c.h;
  }
}

TEST_F(CanvasLayoutTest, NestedCanvasAndRenderersFollowTheirParentCanvas) {
  GameObject* a = Make("A");
  a->AddComponent<engine::Canvas>()->set_sortingOrder(10);
  GameObject* b = Make("B");
  b->AddComponent<engine::Canvas>()->set_sortingOrder(20);
  GameObject* mid = Make("Mid", a->transform());  // no canvas: walked past
  GameObject* nested = Make("Nested", mid->transform());
  auto* canvas = nested->AddComponent<engine::Canvas>();
  auto* fx = Make("Fx", nested->transform())->AddComponent<engine::SpriteRenderer>();
  auto* order = nested->AddComponent<DynamicSortingOrder>();
  // Added to the order of the nearest canvas above: 10 + 5 = 15, for the nested canvas and for the
  // renderers below it.
  order->relativeValue = 5;
  order->ResetSortingOrder();
  EXPECT_EQ(canvas->sortingOrder(), 15);
  EXPECT_EQ(fx->sortingOrder(), 15);
  // No reset and no frame follows: the change of parent alone must bring the order to 20 + 5.
  nested->transform()->SetParent(b->transform());
  EXPECT_EQ(canvas->sortingOrder(), 25);
  EXPECT_EQ(fx->sortingOrder(), 25);
  nested->transform()->SetParent(nullptr);  // no canvas above: 0 + 5
  // Nested is a root at this point, so it needs its own entry. It later goes back under A, and
  // TearDown then finds this handle already empty.
  made.push_back(nested);
  EXPECT_EQ(canvas->sortingOrder(), 5);
  nested->transform()->SetParent(a->transform());
  nested->SetActive(false);
  // Changed while Nested is inactive; the 35 read below is 30 + 5.
  a->GetComponent<engine::Canvas>()->set_sortingOrder(30);
  nested->SetActive(true);  // enabled again: applied anew
  EXPECT_EQ(fx->sortingOrder(), 35);
}

TEST_F(CanvasLayoutTest, EffectRenderersTakeTheFixedLayerAndOrder) {
  GameObject* fx = Make("Fx");
  auto* r1 = fx->AddComponent<engine::SpriteRenderer>();
  auto* r2 = Make("Child", fx->transform())->AddComponent<engine::SpriteRenderer>();
  auto* order = fx->AddComponent<Pelkar::Fx::FxSortingOrder>();
  // An absolute order, not relative to a canvas: there is none here, and the child's renderer gets
  // the same 42.
  order->_sortingOrder = 42;
  order->_sortingLayerID = 0;
  order->ResetSortingOrder();
  EXPECT_EQ(r1->sortingOrder(), 42);
  EXPECT_EQ(r2->sortingOrder(), 42);
}

TEST_F(CanvasLayoutTest, MarkerStaysOverTheTarget) {
  GameObject* cam_go = Make("WorldCamera");
  auto* cam = cam_go->AddComponent<engine::Camera>();
  GameObject* ui = Make("Canvas");
  auto* canvas_rt = ui->AddComponent<engine::RectTransform>();
  canvas_rt->set_sizeDelta({1280, 720});
  GameObject* marker = Make("Marker", ui->transform());
  marker->AddComponent<engine::RectTransform>();
  auto* follow = marker->AddComponent<UIFollow3DTarget>();
  GameObject* hero = Make("Hero");
  // Straight ahead of the camera, so the viewport point is (0.5, 0.5). That maps to 0.5 * 1280 -
  // 640 = 0 and 0.5 * 720 - 360 = 0, and only the offset of 40 remains in y.
  hero->transform()->set_position({0, 0, 10});

  follow->SetFollowInfo(cam, canvas_rt, nullptr);  // no target: nothing
  EXPECT_EQ(marker->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
  follow->offset = {0, 40, 0};
  // Places the marker at once; the checks below run before any frame.
  follow->SetFollowInfo(cam, canvas_rt, hero);
  EXPECT_NEAR(marker->transform()->localPosition().x, 0, 1e-3);
  EXPECT_NEAR(marker->transform()->localPosition().y, 40, 1e-3);
  // Moves with the target after the frame's updates.
  const engine::Vector3 v = cam->WorldToViewportPoint({3, 1, 10});
  hero->transform()->set_position({3, 1, 10});
  Frame();
  // Viewport coordinates start at a corner and the marker's position at the canvas centre, hence
  // the subtraction of half the canvas size.
  EXPECT_NEAR(marker->transform()->localPosition().x, v.x * 1280 - 640, 1e-2);
  EXPECT_NEAR(marker->transform()->localPosition().y, v.y * 720 - 360 + 40, 1e-2);
  engine::Object::DestroyImmediate(cam_go);
  // The camera was the first object made, so its entry is the first one.
  made.erase(made.begin());
  // Back to the centre: a marker that still followed would return to x = 0, so the old x proves
  // that it stopped.
  hero->transform()->set_position({0, 0, 10});
  Frame();  // camera gone: stays where it was
  EXPECT_NEAR(marker->transform()->localPosition().x, v.x * 1280 - 640, 1e-2);
}

// -- One template at a time -----------------------------------------------------------------

class PrefabOrderTest : public CanvasLayoutTest {
 protected:
  // One load request caught by the test loader. Holding done also keeps the script callback inside
  // it alive.
  struct Pending {
    std::string name;
    engine::Transform* parent;
    std::function<void(GameObject*)> done;
  };
  void SetUp() override {
    CanvasLayoutTest::SetUp();
    // The loader only queues, so nothing arrives until Arrive is called. Entries are never removed
    // during a test, which makes requests.size() the number of loads started so far.
    PrefabOrder::SetLoader([this](const std::string& name, engine::Transform* parent,
                                  std::function<void(GameObject*)> done) {
      requests.push_back({name, parent, std::move(done)});
    });
    state.DoString("got = {} function f1(go) got[#got + 1] = 'f1:' .. type(go) end "
                   "function f2(go) got[#got + 1] = 'f2:' .. type(go) end");
    parent = Make("Slot");
  }
  void TearDown() override {
    // The completions hold script functions, so they are released while the Lua state still
    // exists. The loader captures this fixture and must not outlive it.
    requests.clear();
    PrefabOrder::SetLoader(nullptr);
    CanvasLayoutTest::TearDown();
  }
  // The front door's completion: the instance named by the asset's file name.
  void Arrive(size_t i, const std::string& asset_name) {
    Pending& p = requests[i];
    GameObject* instance = GameObject::Create(asset_name, p.parent);
    // Moved out before the call: a completion that asks for another template would grow requests
    // and invalidate p. The local also drops its share of the callback on return.
    auto done = std::move(p.done);
    done(instance);
  }
  std::string Got() { return engine::lua::testing::Eval<std::string>(state, "table.concat(got, ' ')"); }

  engine::lua::State state;
  std::vector<Pending> requests;
  GameObject* parent = nullptr;
};

TEST_F(PrefabOrderTest, OnlyTheLastRequestedTemplateSurvives) {
  auto f1 = state.GetFunction("f1");
  PrefabOrder::Show(parent, "A", f1);
  PrefabOrder::Show(parent, "B", state.GetFunction("f2"));
  ASSERT_EQ(requests.size(), 2u);
  // One share is the local f1, the other sits in the queued completion.
  EXPECT_EQ(f1.use_count(), 2);  // the first request still holds its share
  Arrive(0, "A");
  EXPECT_EQ(f1.use_count(), 1);  // dropped without a call
  Arrive(1, "B");
  // Steps a frame before the children are counted, so that a removal put off until the frame is
  // done by then.
  Frame();
  EXPECT_EQ(Got(), "f2:userdata");
  ASSERT_EQ(parent->transform()->childCount(), 1);
  EXPECT_EQ(parent->transform()->GetChild(0)->gameObject()->name(), "B");
  // Already the only child: handed back at once, no load.
  PrefabOrder::Hide(parent);
  EXPECT_FALSE(parent->activeSelf());
  PrefabOrder::Show(parent, "B", f1);
  EXPECT_TRUE(parent->activeSelf());
  EXPECT_EQ(Got(), "f2:userdata f1:userdata");
  EXPECT_EQ(requests.size(), 2u);
  EXPECT_EQ(f1.use_count(), 1);
}

TEST_F(PrefabOrderTest, PendingLoadsAndNamesThatNeverMatch) {
  auto f1 = state.GetFunction("f1");
  PrefabOrder::Show(parent, "Fx/Glow", f1);  // not the asset's file name: never matches
  PrefabOrder::Show(parent, "Fx/Glow", f1);  // on its way: released, no second load
  EXPECT_EQ(requests.size(), 1u);
  // The local and the first request; the second Show kept nothing.
  EXPECT_EQ(f1.use_count(), 2);
  Arrive(0, "Glow");
  Frame();
  // The instance is called Glow and the request Fx/Glow, so it is removed and f1 is not called.
  EXPECT_EQ(parent->transform()->childCount(), 0);
  EXPECT_EQ(Got(), "");
  // Nothing pending any more: the same name loads again.
  PrefabOrder::Show(parent, "Glow", f1);
  ASSERT_EQ(requests.size(), 2u);
  // A scene switch drops the request: the name loads again, and the old one's arrival is
  // the front door's to drop.
  SceneVersion::Update();
  // The request for the same name at index 1 has not arrived, yet it no longer blocks a new load.
  PrefabOrder::Show(parent, "Glow", f1);
  EXPECT_EQ(requests.size(), 3u);
  // A dropped completion ends its request too.
  requests.back().done = nullptr;
  // Destroying the completion without calling it counts as the end of the request, so a failed
  // load cannot block the name.
  PrefabOrder::Show(parent, "Glow", f1);
  EXPECT_EQ(requests.size(), 4u);
  Arrive(3, "Glow");
  // A single entry: of all these requests, only the last one reached the callback.
  EXPECT_EQ(Got(), "f1:userdata");
  PrefabOrder::Show(nullptr, "Glow", f1);  // no parent: nothing
  EXPECT_EQ(requests.size(), 4u);
}

TEST_F(CanvasLayoutTest, SpriteAssetFindsByExactName) {
  GameObject* go = Make("Atlas");
  auto* asset = go->AddComponent<Pelkar::UI::SpriteAsset>();
  std::unique_ptr<engine::Sprite> a = engine::Sprite::Create(nullptr, {0, 0, 1, 1}, {0, 0}, 100);
  a->set_name("icon");
  std::unique_ptr<engine::Sprite> b = engine::Sprite::Create(nullptr, {0, 0, 1, 1}, {0, 0}, 100);
  b->set_name("icon");
  // The empty entry comes first, so Find has to step over it. Two sprites share a name, and the
  // earlier one wins.
  asset->sprites = {nullptr, a.get(), b.get()};
  EXPECT_EQ(asset->Find("icon"), a.get());
  EXPECT_EQ(asset->Find("Icon"), nullptr);
  EXPECT_EQ(asset->Find(""), nullptr);
}

}  // namespace
