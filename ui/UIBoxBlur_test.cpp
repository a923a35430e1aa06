// The blurred and the frozen backdrop: real captures of real cameras, read back.
#include "ui/UIBoxBlur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "ui/UITranslucentBg.h"
#include "ui/UiEffectTesting.h"

namespace {

using engine::Color32;
using engine::RenderTexture;
using Pelkar::Fx::UIBoxBlur;

// The scene is two flat halves on a 64 x 64 screen, so each expected pixel follows from its column
// alone. The panel's red box covers columns and rows 24 to 39, which puts it across the middle row
// the tests read: any red there means the panel leaked into its own capture.
class BackdropTest : public ui_testing::UiEffectTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, before cameras and canvases are made.
    UiEffectTest::SetUp();
    main = MakeCamera({0, 0, 0, 1}, 0, "Main");
    // The scene: white on the left half of the screen, black on the right.
    scene = CameraCanvas(main, "Scene");
    Solid(scene->gameObject(), 0, 0, 32, 64, {1, 1, 1, 1});
    // A camera with a texture of its own, which no capture may touch.
    own = std::make_unique<RenderTexture>(16, 16, 0, engine::RenderTextureFormat::Default, "own");
    own_camera = MakeCamera({0, 0, 1, 1}, -1, "Own");
    own_camera->set_targetTexture(own.get());
    // The panel: its raw image over the whole screen and a red box in the middle.
    panel = CameraCanvas(main, "Panel", 5);
    Solid(panel->gameObject(), 24, 24, 16, 16, {1, 0, 0, 1});
    // Draws one frame, so the frame record already counts two camera renders, Main and Own, when a
    // test body starts.
    Step();
  }
  // The fixture owns the material and each call destroys the one before, so a blur holding the
  // earlier pointer must be gone or be given the new one before it is used again.
  engine::Material* BlurMaterial(float max_resolution, float downsample, float blur_size = 0.5f) {
    material = std::make_unique<engine::Material>(engine::Shader::Find("UI/BoxBlur"), "blur");
    material->SetInt("_MaxResolution", static_cast<int>(max_resolution));
    material->SetFloat("_Downsample", downsample);
    material->SetFloat("_BlurSize", blur_size);
    return material.get();
  }

  engine::Camera* main = nullptr;
  engine::Camera* own_camera = nullptr;
  engine::Canvas* scene = nullptr;
  engine::Canvas* panel = nullptr;
  std::unique_ptr<RenderTexture> own;
  std::unique_ptr<engine::Material> material;
};

// No raw image is added by hand here: the blur makes one on its own object and shows the result
// through it.
TEST_F(BackdropTest, TheBlurIsTheSceneSmoothedWithoutThePanel) {
  auto* blur = panel->gameObject()->AddComponent<UIBoxBlur>();
  blur->_blurMaterial = BlurMaterial(720, 1);
  const int live = RenderTexture::liveCount();
  // Taken as a difference because the setup's frame has already been counted.
  const int renders = engine::Graphics::frameRecord().cameraRenders;
  blur->RenderImage();
  EXPECT_EQ(engine::Graphics::frameRecord().cameraRenders - renders, 1);   // Main only, not Own
  RenderTexture* result = blur->_blurredTexture();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->name(), "UI Box Blur Texture");
  EXPECT_EQ(result->width(), 64);
  EXPECT_EQ(result->height(), 64);
  EXPECT_EQ(result->depth(), 0);
  EXPECT_EQ(panel->gameObject()->GetComponent<engine::RawImage>()->texture(), result);
  EXPECT_EQ(RenderTexture::poolStats().outstanding, 0);
  EXPECT_EQ(RenderTexture::active(), nullptr);

  // Two passes: taps half a texel out (a 2 x 2 box), then one texel out. Across the edge
  // between columns 31 and 32 that gives 7/8, 5/8, 3/8 and 1/8 of white.
  const std::vector<Color32> row = Row(result, 32);
  // Columns 29 to 34. The first pass weighs a column and its neighbours 1/4, 1/2, 1/4, so column
  // 31 becomes 3/4 and column 32 becomes 1/4. The second averages the columns on either side:
  // column 31 gets (1 + 1/4) / 2 = 5/8, or 159, and column 32 gets (3/4 + 0) / 2 = 3/8, or 96.
  const int want[6] = {255, 223, 159, 96, 32, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(row[29 + i].r, want[i], 4) << "column " << 29 + i;
    EXPECT_EQ(row[29 + i].r, row[29 + i].g) << "no red from the panel";
  }
  EXPECT_EQ(row[2].r, 255);
  EXPECT_EQ(row[60].r, 0);
  // Whatever the capture redirects or hides has to be back by the time RenderImage returns, or the
  // next frame would miss the screen or the panel.
  EXPECT_EQ(main->targetTexture(), nullptr);
  EXPECT_EQ(own_camera->targetTexture(), own.get());
  EXPECT_TRUE(panel->enabled());
  EXPECT_TRUE(panel->gameObject()->GetComponent<engine::RawImage>()->enabled());

  // Shown behind the panel's box on the screen.
  Step();
  // Row 10 lies outside the red box, so the backdrop itself shows, with the 5/8 white of column
  // 31.
  EXPECT_PIXEL(ScreenPixel(31, 10), 159, 159, 159, 255);
  EXPECT_PIXEL(ScreenPixel(32, 32), 255, 0, 0, 255);
  Shoot("blurred-backdrop");

  // Again: the same texture, new pixels, nothing left over.
  Solid(scene->gameObject(), 32, 0, 32, 64, {1, 1, 1, 1});
  Step();
  blur->RenderImage();
  EXPECT_EQ(blur->_blurredTexture(), result);
  // Growth since the start must be the one kept result plus the textures waiting in the pool; a
  // second capture that made a new result would add one more.
  EXPECT_EQ(RenderTexture::liveCount() - live, 1 + RenderTexture::poolStats().pooled);
  EXPECT_EQ(RenderTexture::poolStats().outstanding, 0);
  EXPECT_EQ(Row(result, 32)[40].r, 255);
}

TEST_F(BackdropTest, APanelNestedUnderTheSceneCanvasIsLeftOutToo) {
  engine::GameObject* nested = Box(scene->gameObject(), 0, 0, 64, 64, "Nested");
  Solid(nested, 40, 24, 16, 16, {1, 0, 0, 1});
  // Fully transparent, so the backdrop component has its raw image while nothing of it shows on
  // the screen.
  nested->AddComponent<engine::RawImage>()->set_color({1, 1, 1, 0});
  auto* bg = nested->AddComponent<UITranslucentBg>();
  Step();
  EXPECT_PIXEL(ScreenPixel(48, 32), 255, 0, 0, 255);
  bg->RenderImage();
  // Column 48 is in the black half of the scene, so black proves that the nested red box was
  // hidden although its parent canvas was drawn.
  EXPECT_EQ(Row(bg->_renderTexture(), 32)[48], (Color32{0, 0, 0, 255}));
  Step();
  EXPECT_PIXEL(ScreenPixel(48, 32), 255, 0, 0, 255);   // shown again after the capture
}

// The limit applies to the shorter side, then the downsample divides. 2400 x 1080 at 720 becomes
// 1600 x 720, and a downsample of 4 gives 400 x 180. In portrait, 720 x 1280 at 360 becomes 360 x
// 640, and 2.9 counts as 2, giving 180 x 320. A downsample below one ends at 1600 / 32 = 50 by 720
// / 32 = 22, rounded down. A zero limit or a non-finite setting leaves both sizes at zero.
TEST_F(BackdropTest, CaptureSizesFollowTheScreenAndTheMaterial) {
  struct Case {
    int screen_w, screen_h;
    float max_resolution, downsample, blur_size;
    int want_w, want_h;
    bool captured;
  } cases[] = {
      {2400, 1080, 720, 4, 0.5f, 400, 180, true},
      {2400, 1080, 720, 0, 0.5f, 50, 22, true},
      {2400, 1080, 720, 0.5f, 0.5f, 50, 22, true},
      {1280, 720, 720, 1, 0.5f, 1280, 720, true},
      {720, 1280, 360, 2.9f, 1, 180, 320, true},
      {1280, 720, 720, 1, 0, 1280, 720, false},   // no spread: sized, never captured
      {1280, 720, 0, 1, 0.5f, 0, 0, false},
      {1280, 720, 720, std::numeric_limits<float>::quiet_NaN(), 0.5f, 0, 0, false},
      {1280, 720, 720, 1, std::numeric_limits<float>::infinity(), 0, 0, false},
  };
  for (const Case& c : cases) {
    engine::Screen::SetResolution(c.screen_w, c.screen_h);
    // A new component for each case, so no size or texture carries over from the one before.
    auto* blur = Box(panel->gameObject(), 0, 0, 8, 8, "Blur")->AddComponent<UIBoxBlur>();
    blur->_blurMaterial = BlurMaterial(c.max_resolution, c.downsample, c.blur_size);
    blur->RenderImage();
    EXPECT_EQ(blur->_sampleWidth, c.want_w) << c.screen_w << " " << c.downsample;
    EXPECT_EQ(blur->_sampleHeight, c.want_h) << c.screen_w << " " << c.downsample;
    RenderTexture* result = blur->_blurredTexture();
    EXPECT_EQ(result != nullptr, c.captured);
    if (result != nullptr) EXPECT_EQ(result->width(), c.want_w);
    // Destroyed at once, since the next round replaces the material this blur points to.
    engine::Object::DestroyImmediate(blur->gameObject());
  }
  // The frozen backdrop takes no material, yet its shorter side is held to 720 as well: 2400 x
  // 1080 gives 1600 x 720.
  engine::Screen::SetResolution(2400, 1080);
  auto* bg = Box(panel->gameObject(), 0, 0, 8, 8, "Bg")->AddComponent<engine::RawImage>()->gameObject()
                 ->AddComponent<UITranslucentBg>();
  bg->RenderImage();
  EXPECT_EQ(bg->_sampleWidth, 1600);
  EXPECT_EQ(bg->_sampleHeight, 720);
  EXPECT_EQ(RenderTexture::poolStats().outstanding, 0);
  // The other tests' pixel coordinates count on this size.
  engine::Screen::SetResolution(64, 64);
}

// Two calls must log a single warning, and without a material the blur must not add its raw image
// either. The frozen backdrop differs: it needs a raw image that is already there.
TEST_F(BackdropTest, WithoutAMaterialOrARawImageNothingIsCaptured) {
  engine::ScopedLogCapture log;
  auto* blur = panel->gameObject()->AddComponent<UIBoxBlur>();
  blur->RenderImage();
  blur->RenderImage();
  EXPECT_EQ(log.Lines(engine::LogLevel::Warning),
            (std::vector<std::string>{"The Blur Material is empty, please set it!"}));
  EXPECT_EQ(log.entries().front().context, "Panel");
  EXPECT_EQ(blur->_blurredTexture(), nullptr);
  EXPECT_EQ(panel->gameObject()->GetComponent<engine::RawImage>(), nullptr);
  EXPECT_EQ(engine::Graphics::frameRecord().cameraRenders, 2);   // the frame's, none more

  auto* bg = engine::GameObject::Create("NoRaw")->AddComponent<UITranslucentBg>();
  bg->RenderImage();
  EXPECT_EQ(bg->_renderTexture(), nullptr);
  EXPECT_EQ(engine::Graphics::frameRecord().cameraRenders, 2);
}

TEST_F(BackdropTest, TheFrozenBackdropIsTheScreenAsItWasWithoutThePanel) {
  auto* raw = panel->gameObject()->AddComponent<engine::RawImage>();
  auto* bg = panel->gameObject()->AddComponent<UITranslucentBg>();
  bg->RenderImage();
  RenderTexture* result = bg->_renderTexture();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->name(), "translucren Texture");
  EXPECT_EQ(raw->texture(), result);
  EXPECT_EQ(RenderTexture::active(), nullptr);
  EXPECT_EQ(RenderTexture::poolStats().outstanding, 0);
  const std::vector<Color32> row = Row(result, 32);
  // Nothing is smoothed here, so the edge between columns 31 and 32 stays sharp and the colours
  // are compared exactly.
  for (int x = 0; x < 64; ++x) EXPECT_EQ(row[x], x < 32 ? (Color32{255, 255, 255, 255}) : (Color32{0, 0, 0, 255})) << x;

  // Frozen: the scene changes, the backdrop does not until the next capture.
  Solid(scene->gameObject(), 32, 0, 32, 64, {0, 1, 0, 1});
  Step();
  EXPECT_EQ(Row(result, 32)[40], (Color32{0, 0, 0, 255}));
  // Column 40 is just right of the red box, where the old black backdrop covers the scene's new
  // green.
  EXPECT_PIXEL(ScreenPixel(40, 10), 0, 0, 0, 255);
  Shoot("frozen-backdrop");
  bg->RenderImage();
  EXPECT_EQ(bg->_renderTexture(), result);
  EXPECT_EQ(Row(result, 32)[40], (Color32{0, 255, 0, 255}));

  // Counted after the last capture, so the only texture that can go is the component's own;
  // immediate destruction makes the drop visible on the next line.
  const int live = RenderTexture::liveCount();
  engine::Object::DestroyImmediate(bg);
  EXPECT_EQ(RenderTexture::liveCount(), live - 1);
}

}  // namespace
