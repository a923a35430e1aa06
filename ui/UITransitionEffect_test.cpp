// The screen transition manager with its transform and mesh kinds, drawn on the device.
#include "ui/UITransitionEffect.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetsTesting.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/LayerMask.h"
#include "engine/core/RectTransform.h"
#include "engine/lua/Lua.h"
#include "engine/lua/LuaTesting.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTesting.h"
#include "engine/render/ShaderData.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponentTypes.h"
#include "ui/TransitionFold.h"
#include "ui/TransitionMesh.h"
#include "ui/TransitionTransform.h"

namespace Pelkar {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// The fixture puts a canvas on layer 5 with sorting order 7 and a red panel stretched over all of
// it. Tests rely on these values: the restore check expects layer 5 and unit scale, and the mesh
// tests expect the shown object to take over both numbers. Functions given to the manager count
// their calls in the Lua global calls.
class TransitionTest : public engine::render_testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    engine::UiComponentTypes::RegisterAll();
    std::string error;
    // Some kinds load data textures. They are written to a fresh folder before the resource root
    // points there; without them Curl and Dissolve throw, as the failure test shows.
    ASSERT_TRUE(engine::ShaderData::WriteAll(dir.Path("Resources/ShaderData"), error)) << error;
    engine::Resources::SetRoot(dir.Path("Resources"));
    state.DoString("calls = 0 function done() calls = calls + 1 end");
    GameObject* go = GameObject::Create("Canvas");
    go->set_layer(5);
    canvas = go->AddComponent<engine::Canvas>();
    canvas->set_sortingOrder(7);
    GameObject* p = GameObject::Create("Panel", go->transform());
    panel = p->AddComponent<engine::RectTransform>();
    // Anchors from 0 to 1 with no extra size make the panel as large as the canvas, so the centre
    // of a capture is red.
    panel->set_anchorMin({0, 0});
    panel->set_anchorMax({1, 1});
    panel->set_sizeDelta({0, 0});
    image = p->AddComponent<engine::Image>();
    image->set_color({1, 0, 0, 1});
  }
  void TearDown() override {
    // The manager outlives every test. Its running transition and the function it holds must go
    // now, while the Lua state and the canvas still exist.
    Fx().ManualEnd();
    // The resource root, the registered shaders and the layer names are shared by all tests in the
    // process. The failure test changes all three, so they are set back here.
    engine::Resources::SetRoot("");
    engine::ShaderLibrary::RegisterBuiltins();
    engine::LayerMask::ResetLayerNames();
    RenderTest::TearDown();
  }
  static UITransitionEffect& Fx() { return UITransitionEffect::Instance(); }
  engine::lua::FunctionRef Done() { return state.GetFunction("done"); }
  int Calls() { return engine::lua::testing::Eval<int>(state, "calls"); }
  void Start(TransitionType kind, bool forward = true, float duration = 1) {
    Fx().Transition(canvas, panel, kind, forward, duration, Done());
  }
  // Canvas and panel as they were before any transition, and no capture running.
  void ExpectRestored() {
    EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->worldCamera(), nullptr);
    EXPECT_EQ(canvas->gameObject()->layer(), 5);
    EXPECT_EQ(panel->localScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(Fx().modifyCanvasAndRect);
    EXPECT_EQ(Fx().transitionTarget, nullptr);
    // The capture camera exists only once a mesh kind has run. After that it is kept between
    // transitions, so the rule is that it is disabled, not that it is gone.
    if (Fx().rtCamera) {
      EXPECT_FALSE(Fx().rtCamera->enabled());
    }
  }
  // The capture texture's pixel at (u, v).
  static engine::Color32 CapturePixel(float u, float v) {
    // Pixels are read from the active render texture, so the capture is made active for the read
    // and deactivated afterwards. The UV is scaled to texels: 0.5 of 1024 reads texel 512.
    engine::RenderTexture::set_active(Fx().renderTexture());
    engine::Texture2D read(1, 1);
    EXPECT_TRUE(engine::Graphics::ReadPixels(read, {u * Fx().RTWidth, v * Fx().RTHeight, 1, 1}, 0, 0));
    engine::RenderTexture::set_active(nullptr);
    return read.GetPixel32(0, 0);
  }
  engine::Material* MeshMaterial() {
    // The cast gives null both when no transition runs and when the running one moves the panel
    // itself, so the result has to be checked before use.
    auto* mesh = dynamic_cast<TransitionMesh*>(Fx().transitionTarget.get());
    return mesh != nullptr ? mesh->material() : nullptr;
  }

  engine::asset_testing::TempFolder dir;
  engine::lua::State state;
  engine::Canvas* canvas = nullptr;
  engine::RectTransform* panel = nullptr;
  engine::Image* image = nullptr;
};

// -- Transform kinds ------------------------------------------------------------------------------

TEST_F(TransitionTest, TransformKindsStartFromTheirPoseAndEndAtThePanelsWithAlphaOne) {
  engine::Screen::SetResolution(1280, 720);
  struct Case {
    TransitionType kind;
    bool forward;
  };
  // Three kinds run forward and one backward, one after another on the same panel. Each pass
  // therefore also shows that the one before left nothing behind.
  for (const Case& c : {Case{TransitionType::Scale, true}, Case{TransitionType::SlideInLeft, true},
                        Case{TransitionType::FlipVertical, true}, Case{TransitionType::FlipHorizontal, false}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    panel->set_localPosition({100, 50, 0});
    const Quaternion rotation = panel->localRotation();
    const int before = Calls();
    // Duration 0 becomes one second.
    Fx().Transition(canvas, panel, c.kind, c.forward, 0, Done());
    auto* group = canvas->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha(), c.forward ? 0.0f : 1.0f);
    switch (c.kind) {
      case TransitionType::Scale: EXPECT_EQ(panel->localScale(), Vector3(0, 0, 0)); break;
      // The slide starts one screen width to the left, at -1280 for this resolution, and at y 0
      // rather than at the panel's own 50.
      case TransitionType::SlideInLeft: EXPECT_EQ(panel->localPosition(), Vector3(-1280, 0, 0)); break;
      case TransitionType::FlipVertical:
        EXPECT_FLOAT_EQ(Quaternion::Angle(panel->localRotation(), Quaternion::Euler(-90, 0, 0)), 0);
        break;
      // The backward flip starts from the panel's own rotation, since it turns away from it
      // instead of towards it.
      default: EXPECT_FLOAT_EQ(Quaternion::Angle(panel->localRotation(), rotation), 0); break;
    }
    Fx().Update(0.5f);
    // Half of the one second has passed. Alpha follows a square, 0.5 x 0.5 = 0.25, and reads the
    // same in both directions at the midpoint; a linear fade would give 0.5.
    EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
    EXPECT_EQ(Calls(), before);
    Fx().Update(0.5f);
    // The end sets alpha to 1 for the backward flip as well, although it was fading out. The pose
    // set before the start is put back too, so the panel is usable again whichever way it ran.
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_EQ(panel->localPosition(), Vector3(100, 50, 0));
    EXPECT_EQ(panel->localScale(), Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(Quaternion::Angle(panel->localRotation(), rotation), 0);
    EXPECT_EQ(Calls(), before + 1);
    EXPECT_EQ(Fx().transitionTarget, nullptr);
  }
}

TEST_F(TransitionTest, FlipHorizontalStartsTurnedAboutY) {
  Start(TransitionType::FlipHorizontal);
  EXPECT_FLOAT_EQ(Quaternion::Angle(panel->localRotation(), Quaternion::Euler(0, 90, 0)), 0);
}

TEST_F(TransitionTest, ASecondTransitionEndsTheFirstWithItsFunctionAndManualEndCallsNone) {
  state.DoString("seen = nil function first() seen = 'called' end");
  // The first transition gets a function of its own, so that its call can be told apart from those
  // counted in calls.
  Fx().Transition(canvas, panel, TransitionType::Twist, true, 1, state.GetFunction("first"));
  EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceCamera);
  Start(TransitionType::Dissolve);
  EXPECT_EQ(engine::lua::testing::Eval<std::string>(state, "seen"), "called");
  ASSERT_NE(MeshMaterial(), nullptr);
  EXPECT_EQ(MeshMaterial()->shaderName(), "UI/UITransition/Dissolve");

  engine::lua::FunctionRef fn = Done();
  // This baseline is taken before the manager gets its copy. The count is one higher while the
  // Blur runs and must fall back after ManualEnd, so a reference kept too long would show up.
  const long held = fn.use_count();
  Fx().Transition(canvas, panel, TransitionType::Blur, true, 1, fn);
  EXPECT_EQ(fn.use_count(), held + 1);  // the manager's own count
  EXPECT_EQ(Calls(), 1);                 // the Dissolve's, as the Blur started
  Fx().ManualEnd();
  ExpectRestored();
  EXPECT_EQ(Calls(), 1);
  EXPECT_EQ(fn.use_count(), held);
  Fx().ManualEnd();  // nothing runs: nothing happens
}

// -- Mesh kinds -------------------------------------------------------------------------------------

TEST_F(TransitionTest, EveryMeshKindCapturesTheCanvasAndShowsItsRendererUntilTheEnd) {
  struct Case {
    TransitionType kind;
    const char* name;
    const char* shader;
    float start;
  };
  // The last column is the _Step right after the start. It is 1 for most kinds, slightly less for
  // Curl and Smash, and 0 for ShapeFade, which runs upwards when played forward.
  const Case cases[] = {
      {TransitionType::Curl, "TransitionCurl", "UI/UITransition/PageCurl", 0.99f},
      {TransitionType::Fold, "TransitionFold", "UI/UITransition/PageFold", 1},
      {TransitionType::SmashSimple, "TransitionSmash", "UI/UITransition/Smash", 1},
      {TransitionType::Smash, "TransitionSmashEx", "UI/UITransition/SmashEx", 0.98f},
      {TransitionType::Dissolve, "TransitionDissolve", "UI/UITransition/Dissolve", 1},
      {TransitionType::Blur, "TransitionBlur", "UI/UITransition/Blur", 1},
      {TransitionType::ShapeFade, "TransitionShapeFade", "UI/UITransition/ShapeFade", 0},
      {TransitionType::Twist, "TransitionTwist", "UI/UITransition/Twist", 1},
  };
  int calls = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.kind);
    EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceCamera);
    // The canvas moves to the effect layer for the capture, while the object showing the result
    // takes the canvas's former layer and sorting order. It thus appears where the canvas stood
    // among the others.
    EXPECT_EQ(canvas->gameObject()->layer(), engine::LayerMask::NameToLayer("UITransition"));
    ASSERT_NE(Fx().rtCamera, nullptr);
    EXPECT_EQ(canvas->worldCamera(), Fx().rtCamera.get());
    EXPECT_TRUE(Fx().rtCamera->enabled());
    EXPECT_EQ(Fx().rtCamera->targetTexture(), Fx().renderTexture());
    GameObject* shown = GameObject::Find(c.name);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->layer(), 5);
    // The canvas was a screen overlay before the start, so the mesh is shown through a canvas of
    // its own. A canvas with a camera gets a mesh renderer instead.
    auto* own = shown->GetComponent<engine::Canvas>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->sortingOrder(), 7);
    engine::Material* m = MeshMaterial();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shaderName(), c.shader);
    EXPECT_TRUE(m->IsKeywordEnabled("ALPHA_FADE"));
    EXPECT_EQ(m->mainTexture(), Fx().renderTexture());
    EXPECT_FLOAT_EQ(m->GetFloat("_Step"), c.start);
    // The fade is one minus the square of the step: Curl's 0.99 gives 1 - 0.9801 = 0.0199, and
    // ShapeFade's 0 gives 1. The comparison has a tolerance because the subtraction loses digits.
    EXPECT_NEAR(m->GetFloat("_AlphaStep"), 1 - c.start * c.start, 1e-6);
    Step();
    EXPECT_PIXEL(CapturePixel(0.5f, 0.5f), 255, 0, 0, 255);
    Fx().Update(0.5f);
    // The two halves add up to the duration of 1. The function must not be called at the first
    // half and must be called exactly once at the second.
    EXPECT_EQ(Calls(), calls);
    Fx().Update(0.5f);
    EXPECT_EQ(Calls(), ++calls);
    ExpectRestored();
    Step();  // the renderer goes at the end of the frame
    EXPECT_EQ(GameObject::Find(c.name), nullptr);
  }
}

TEST_F(TransitionTest, TheCaptureHoldsThePanelAndTheMeshShowsItOnScreen) {
  Start(TransitionType::Blur);
  Fx().Update(0.5f);  // step 0.5: alpha 0.75
  Step();
  EXPECT_PIXEL(CapturePixel(0.5f, 0.5f), 255, 0, 0, 255);
  // Red is 255 x 0.75 = 191. Alpha is blended like the colours, 0.75 x 0.75 + 0.25 x 1 = 0.8125,
  // which is 207 of 255.
  EXPECT_PIXEL(ScreenPixel(32, 32), 191, 0, 0, 207);  // 0.75 of the panel over black
  Fx().Update(0.5f);
  Step();
  EXPECT_PIXEL(ScreenPixel(32, 32), 255, 0, 0, 255);  // the canvas draws to the screen again
}

TEST_F(TransitionTest, ACameraCanvasGetsAMeshRendererOnItsLayer) {
  engine::Camera* cam = MakeCamera({0, 0, 0, 1});
  canvas->set_renderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas->set_worldCamera(cam);
  Start(TransitionType::Twist);
  GameObject* shown = GameObject::Find("TransitionTwist");
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown->GetComponent<engine::MeshRenderer>(), nullptr);
  EXPECT_EQ(shown->GetComponent<engine::Canvas>(), nullptr);
  // Under a camera the material uses the shader without the UI/ prefix and without the fade
  // keyword, so the two ways of showing a mesh need separate shaders.
  EXPECT_EQ(MeshMaterial()->shaderName(), "UITransition/Twist");
  EXPECT_FALSE(MeshMaterial()->IsKeywordEnabled("ALPHA_FADE"));
  auto* mesh = dynamic_cast<TransitionMesh*>(Fx().transitionTarget.get())->mesh();
  // A grid of 60 by 60 cells has 61 x 61 = 3721 shared vertices and 60 x 60 x 6 = 21600 indices.
  EXPECT_EQ(mesh->vertexCount(), 3721);
  EXPECT_EQ(mesh->indexCount(), 21600);
  // Extents are half the size, so the bounds are a fixed box 9999 wide, not one computed from the
  // panel's corners.
  EXPECT_EQ(mesh->bounds().extents, Vector3(4999.5f, 4999.5f, 4999.5f));
  Fx().ManualEnd();
  // The canvas had a camera of its own, so that camera and its mode must come back, not the
  // overlay default.
  EXPECT_EQ(canvas->worldCamera(), cam);
  EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceCamera);
}

TEST_F(TransitionTest, MaterialInputsOfTheKinds) {
  engine::Screen::SetResolution(1280, 720);
  panel->set_anchorMin({0.5f, 0.5f});
  panel->set_anchorMax({0.5f, 0.5f});
  // A 400 by 200 panel centred on 1280 by 720 has its left bottom corner at ((1280 - 400) / 2,
  // (720 - 200) / 2) = (440, 260) and its centre at (640, 360). The values expected below follow
  // from these.
  panel->set_sizeDelta({400, 200});
  Start(TransitionType::Fold);
  // The fold has five strips, so one is 400 / 5 = 80 wide and as high as the panel.
  EXPECT_EQ(MeshMaterial()->GetVector("_ChipSize"), engine::Vector4(80, 200, 0, 0));
  Start(TransitionType::Smash);
  EXPECT_NE(MeshMaterial()->GetTexture("_TRSTex"), nullptr);
  EXPECT_FALSE(static_cast<engine::Texture2D*>(MeshMaterial()->GetTexture("_TRSTex"))->isReadable());
  EXPECT_EQ(MeshMaterial()->GetMatrix("_TransMatrix")(0, 3), 440);
  EXPECT_EQ(MeshMaterial()->GetMatrix("_ScaleMatrix")(1, 1), 200);
  Start(TransitionType::SmashSimple);
  EXPECT_EQ(MeshMaterial()->GetVector("_Center"), engine::Vector4(640, 360, 0, 0));
  Start(TransitionType::Curl);
  EXPECT_EQ(MeshMaterial()->GetVector("_LeftBottomV3"), engine::Vector4(440, 260, 0, 0));
  EXPECT_EQ(MeshMaterial()->GetTexture("_ParamTex")->width(), 10);
  Start(TransitionType::ShapeFade, false);
  EXPECT_FLOAT_EQ(MeshMaterial()->GetFloat("_Step"), 1);
  // Played backward, ShapeFade runs from 1 down to 0, so 0.75 of the one second leaves 0.25.
  Fx().Update(0.75f);
  EXPECT_FLOAT_EQ(MeshMaterial()->GetFloat("_Step"), 0.25f);
  Start(TransitionType::Blur);
  // The panel covers 400 / 1280 of the 1024 texels of the capture, which is 320, so one texel is 1
  // / 320 of its width.
  EXPECT_FLOAT_EQ(MeshMaterial()->GetFloat("_TexScale"), 1 / (400.0f / 1280 * 1024));
  EXPECT_EQ(MeshMaterial()->GetVector("_HalfScreen"), engine::Vector4(640, 360, 0, 0));
  // A panel without width would make that a division by zero; the scale is expected to be 0
  // instead.
  panel->set_sizeDelta({0, 200});
  Start(TransitionType::Blur);
  EXPECT_EQ(MeshMaterial()->GetFloat("_TexScale"), 0);
}

// The capture at a corner UV holds the panel's pixel there, and the mesh covers the panel's
// rectangle on the screen, nothing beside it.
TEST_F(TransitionTest, TheCaptureLinesUpWithTheCornerUVs) {
  engine::Screen::SetResolution(320, 180);
  panel->set_anchorMin({0.5f, 0.5f});
  panel->set_anchorMax({0.5f, 0.5f});
  panel->set_sizeDelta({100, 50});  // (110, 65) to (210, 115) on the screen
  Step();  // the canvas takes the new screen size
  Start(TransitionType::Blur);
  EXPECT_EQ(panel->localScale(), Vector3(1, 1, 1));  // the panel keeps its pose
  Fx().Update(0.999f);  // no blur left, alpha almost 1
  Step();
  // The sample points lie two pixels inside opposite corners and five outside one. A capture that
  // is shifted, flipped or scaled by more than that misses the red or puts it where nothing
  // belongs.
  EXPECT_PIXEL(CapturePixel(112 / 320.0f, 67 / 180.0f), 255, 0, 0, 255);
  EXPECT_PIXEL(CapturePixel(208 / 320.0f, 113 / 180.0f), 255, 0, 0, 255);
  // Beside the panel the capture is fully transparent, whereas the screen at the same place is
  // opaque black.
  EXPECT_PIXEL(CapturePixel(105 / 320.0f, 60 / 180.0f), 0, 0, 0, 0);
  EXPECT_PIXEL(ScreenPixel(112, 67), 255, 0, 0, 255);
  EXPECT_PIXEL(ScreenPixel(208, 113), 255, 0, 0, 255);
  EXPECT_PIXEL(ScreenPixel(105, 60), 0, 0, 0, 255);
}

TEST_F(TransitionTest, OnACameraCanvasTheMeshIsDrawnWhereTheCanvasWas) {
  engine::Camera* cam = MakeCamera({0, 0, 1, 1});
  canvas->set_renderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas->set_worldCamera(cam);
  canvas->set_planeDistance(10);
  panel->set_anchorMin({0.5f, 0.5f});
  panel->set_anchorMax({0.5f, 0.5f});
  panel->set_sizeDelta({32, 32});  // (16, 16) to (48, 48)
  Step();
  // This first sample is taken without a transition, as proof that the canvas itself covers the
  // point. The mesh must then cover the same one.
  EXPECT_PIXEL(ScreenPixel(20, 20), 255, 0, 0, 255);
  Start(TransitionType::Blur);
  Fx().Update(0.999f);
  Step();
  EXPECT_PIXEL(ScreenPixel(20, 20), 255, 0, 0, 255);
  EXPECT_PIXEL(ScreenPixel(44, 44), 255, 0, 0, 255);
  // This point is four pixels outside the panel, so the camera's blue background must show; a mesh
  // drawn too large would hide it.
  EXPECT_PIXEL(ScreenPixel(12, 12), 0, 0, 255, 255);
}

// -- Meshes -----------------------------------------------------------------------------------------

TEST(TransitionMeshes, VertexOrderUVsAndSecondSets) {
  // The corners run bottom left, top left, top right, bottom right, and the UVs follow the same
  // order.
  const std::vector<Vector3> c = {{0, 0, 0}, {0, 60, 0}, {100, 60, 0}, {100, 0, 0}};
  const std::vector<Vector2> u = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  auto grid = transition_mesh::Grid(c, u, 10, 5);
  EXPECT_EQ(grid->vertexCount(), 66);
  EXPECT_EQ(grid->indexCount(), 300);
  // Vertices run up each column of six, so index 7 is column 1, row 1. Cells measure 100 / 10 by
  // 60 / 5, which puts it at (10, 12).
  EXPECT_EQ(grid->vertices()[7], Vector3(10, 12, 0));  // column 1, row 1
  EXPECT_EQ(std::vector<uint32_t>(grid->triangles().begin(), grid->triangles().begin() + 6),
            (std::vector<uint32_t>{0, 1, 7, 7, 6, 0}));

  auto smash = transition_mesh::Pieces(c, u, 10, 6, false);
  ASSERT_EQ(smash->vertexCount(), 360);
  // Cell (0, 0) splits bottom left to top right, cell (1, 0) top left to bottom right.
  const std::vector<Vector3> cell0(smash->vertices().begin(), smash->vertices().begin() + 6);
  EXPECT_EQ(cell0, (std::vector<Vector3>{{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {0, 0, 0}, {10, 10, 0}, {10, 0, 0}}));
  // Pieces share no vertices: each cell has six, and a column of six cells takes 36, so cell (1,
  // 0) starts at 36.
  const std::vector<Vector3> cell1(smash->vertices().begin() + 36, smash->vertices().begin() + 42);
  EXPECT_EQ(cell1, (std::vector<Vector3>{{10, 0, 0}, {10, 10, 0}, {20, 0, 0}, {10, 10, 0}, {20, 10, 0}, {20, 0, 0}}));
  // The normal slot carries the centre of the triangle, not a direction: (0 + 0 + 10) / 3 and (0 +
  // 10 + 10) / 3.
  EXPECT_EQ(smash->normals()[0], Vector3(10, 20, 0) / 3);
  EXPECT_EQ(smash->triangles()[359], 359u);

  auto ex = transition_mesh::Pieces(c, u, 10, 10, true);
  ASSERT_EQ(ex->vertexCount(), 600);
  // With the last argument true, positions are fractions of the panel instead of its coordinates,
  // and the second UV set holds the number of the triangle.
  EXPECT_EQ(ex->vertices()[2], Vector3(0.1f, 0.1f, 0));
  const std::vector<Vector2> pieces = ex->uv(1);
  for (int i = 6; i < 9; ++i) EXPECT_EQ(pieces[i], Vector2(2, 0));
  for (int i = 9; i < 12; ++i) EXPECT_EQ(pieces[i], Vector2(3, 0));
  EXPECT_EQ(ex->uv(0)[7], Vector2(0, 0.2f));  // cell (0, 1): its top left

  // This test has no fixture, so the shaders the fold needs are registered here.
  engine::ShaderLibrary::EnsureBuiltins();
  TransitionFold fold(1, nullptr);
  auto made = fold.CreateRendererInner(nullptr, c, u, false);
  const std::vector<Vector2> columns = made.mesh->uv(1);
  // Five strips have six vertex columns of two vertices. The second set holds the column number
  // and whether it is odd.
  const std::vector<Vector2> want = {{0, 0}, {0, 0}, {1, 1}, {1, 1}, {2, 0}, {2, 0},
                                     {3, 1}, {3, 1}, {4, 0}, {4, 0}, {5, 1}, {5, 1}};
  EXPECT_EQ(columns, want);
}

// -- What goes wrong --------------------------------------------------------------------------------

TEST_F(TransitionTest, AFailureAfterTheRedirectIsUndoneAndTheFunctionReleasedUncalled) {
  engine::lua::FunctionRef fn = Done();
  const long held = fn.use_count();
  // An unsupported shader fails only after the canvas has been redirected, so this start exercises
  // the undoing.
  engine::Shader::Find("UI/UITransition/Twist")->MarkUnsupported();
  EXPECT_THROW(Fx().Transition(canvas, panel, TransitionType::Twist, true, 1, fn), std::runtime_error);
  ExpectRestored();
  EXPECT_EQ(fn.use_count(), held);

  engine::asset_testing::TempFolder shortData;
  // The folder holds only a curl file that is too short. Curl thus fails on its contents and
  // Dissolve on a missing file.
  shortData.Write("Resources/ShaderData/curl.bytes", std::vector<uint8_t>(1599, 0));
  engine::Resources::SetRoot(shortData.Path("Resources"));
  EXPECT_THROW(Start(TransitionType::Curl), std::runtime_error);
  EXPECT_THROW(Start(TransitionType::Dissolve), std::runtime_error);  // no texture at all
  ExpectRestored();
  Step();
  EXPECT_EQ(GameObject::Find("TransitionCurl"), nullptr);

  // The effect layer is found by name, so renaming it makes the lookup fail.
  engine::LayerMask::SetLayerName(31, "Renamed");
  EXPECT_THROW(Start(TransitionType::Blur), std::runtime_error);
  ExpectRestored();
  EXPECT_THROW(Fx().Transition(nullptr, panel, TransitionType::Blur, true, 1, Done()), std::runtime_error);
  EXPECT_EQ(Calls(), 0);
}

TEST_F(TransitionTest, UnknownKindsStartNothingAndTheirFunctionIsReleasedByTheNext) {
  engine::lua::FunctionRef fn = Done();
  const long held = fn.use_count();
  for (int kind : {4, 8, 100, 239}) {
    Fx().Transition(canvas, panel, kind, true, 1, fn);
    EXPECT_EQ(canvas->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(Fx().transitionTarget, nullptr);
  }
  Fx().Transition(canvas, panel, -1, true, 1, fn);
  EXPECT_NE(canvas->GetComponent<engine::CanvasGroup>(), nullptr);
  Fx().Transition(canvas, panel, TransitionType::None, true, 1, fn);
  // Six starts were given the same function, yet only one extra count remains: each start releases
  // what the one before left.
  EXPECT_EQ(fn.use_count(), held + 1);
  Start(TransitionType::Scale);
  Fx().Update(1);
  EXPECT_EQ(Calls(), 1);  // only the last one's
  EXPECT_EQ(fn.use_count(), held);
}

TEST_F(TransitionTest, ACanvasDestroyedMidwayStillEndsTheTransition) {
  Start(TransitionType::Dissolve);
  // The panel is a child of the canvas and goes with it, so the end has neither to restore. It
  // must still disable the camera and call the function.
  engine::Object::DestroyImmediate(canvas->gameObject());
  Fx().Update(1);
  EXPECT_EQ(Calls(), 1);
  EXPECT_FALSE(Fx().rtCamera->enabled());
  EXPECT_EQ(Fx().transitionTarget, nullptr);
}

TEST_F(TransitionTest, AFunctionOfAClosedStateIsSkipped) {
  auto other = std::make_unique<engine::lua::State>();
  other->DoString("function f() error('never') end");
  engine::lua::FunctionRef dead = other->GetFunction("f");
  // The reference now outlives its Lua state. Ending must notice this and finish without calling
  // it.
  other.reset();
  Fx().Transition(canvas, panel, TransitionType::Scale, true, 1, dead);
  EXPECT_NO_THROW(Fx().Update(1));
  EXPECT_EQ(Fx().transitionTarget, nullptr);
}

}  // namespace
}  // namespace Pelkar
