// Canvases drawn on the device, read back pixel by pixel.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderTesting.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawing.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiComponentTypes.h"

namespace engine {
namespace {

using render_testing::RenderTest;

class CanvasDrawTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    UiComponentTypes::RegisterAll();
    MakeCamera({0, 0, 0, 1});
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  }

  // A child of parent with its bottom-left corner at (x, y) of the parent, w x h.
  static GameObject* Box(GameObject* parent, float x, float y, float w, float h, const char* name = "Box") {
    GameObject* go = GameObject::Create(name);
    auto* rt = go->AddComponent<RectTransform>();
    go->transform()->SetParent(parent->transform(), false);
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_pivot({0, 0});
    rt->set_sizeDelta({w, h});
    rt->set_anchoredPosition({x, y});
    return go;
  }

  Image* White(GameObject* parent, float x, float y, float w, float h) {
    return Box(parent, x, y, w, h)->AddComponent<Image>();
  }

  static std::unique_ptr<Texture2D> Tex(int w, int h, std::initializer_list<Color32> pixels) {
    auto t = std::make_unique<Texture2D>(w, h, "T");
    auto it = pixels.begin();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) t->SetPixel32(x, y, *it++);
    t->set_filterMode(FilterMode::Point);
    t->Apply();
    return t;
  }

  // Draws the canvas through a new camera into target; the camera.
  Camera* DrawInto(RenderTexture& target) {
    Camera* capture = MakeCamera({0, 0, 0, 1}, 1, "Capture");
    capture->set_targetTexture(&target);
    canvas->set_renderMode(RenderMode::ScreenSpaceCamera);
    canvas->set_worldCamera(capture);
    return capture;
  }

  // Copies the 64 x 64 target's pixels into read.
  static bool ReadBack(RenderTexture& target, Texture2D& read) {
    RenderTexture::set_active(&target);
    const bool ok = Graphics::ReadPixels(read, {0, 0, 64, 64}, 0, 0);
    RenderTexture::set_active(nullptr);
    return ok;
  }

  Canvas* canvas = nullptr;
};

constexpr Color32 R{255, 0, 0, 255}, G{0, 255, 0, 255}, B{0, 0, 255, 255};

TEST_F(CanvasDrawTest, KnownCanvasReadsBackAtKnownPlaces) {
  GameObject* root = canvas->gameObject();
  White(root, 0, 48, 16, 16)->set_color({1, 0, 0, 1});

  // Sliced: a blue one-pixel frame around green, its border kept at one unit.
  auto frame = Tex(4, 4, {B, B, B, B, B, G, G, B, B, G, G, B, B, B, B, B});
  auto sliced_sprite = Sprite::Create(frame.get(), {0, 0, 4, 4}, {0.5f, 0.5f}, 100);
  sliced_sprite->set_border({1, 1, 1, 1});
  Image* sliced = White(root, 16, 48, 16, 16);
  sliced->set_sprite(sliced_sprite.get());
  sliced->set_type(Image::Type::Sliced);

  Image* half = White(root, 32, 48, 16, 16);
  half->set_type(Image::Type::Filled);
  half->set_fillMethod(Image::FillMethod::Horizontal);
  half->set_fillAmount(0.5f);

  auto two = Tex(2, 1, {R, G});
  auto* raw = Box(root, 48, 48, 16, 16)->AddComponent<RawImage>();
  raw->set_texture(two.get());
  raw->set_uvRect({0.5f, 0, 0.5f, 1});

  GameObject* group = Box(root, 0, 24, 16, 16);
  group->AddComponent<CanvasGroup>()->set_alpha(0.5f);
  White(group, 0, 0, 16, 16);

  GameObject* mask = Box(root, 16, 24, 8, 16);
  mask->AddComponent<RectMask2D>();
  White(mask, 0, 0, 16, 16);

  // A hidden stencil mask: only the part of its child inside it shows.
  GameObject* stencil = Box(root, 32, 24, 16, 16);
  stencil->AddComponent<Image>();
  stencil->AddComponent<Mask>()->set_showMaskGraphic(false);
  White(stencil, 0, 4, 32, 8)->set_color({1, 0, 0, 1});

  Step();
  EXPECT_PIXEL(ScreenPixel(40, 28), 255, 0, 0, 255);
  EXPECT_PIXEL(ScreenPixel(52, 28), 0, 0, 0, 255);     // outside the mask's shape
  EXPECT_PIXEL(ScreenPixel(40, 36), 0, 0, 0, 255);     // the mask graphic itself hidden
  EXPECT_PIXEL(ScreenPixel(8, 56), 255, 0, 0, 255);
  EXPECT_PIXEL(ScreenPixel(16, 48), 0, 0, 255, 255);   // the sliced frame's corner
  EXPECT_PIXEL(ScreenPixel(31, 56), 0, 0, 255, 255);   // its right edge stays one pixel
  EXPECT_PIXEL(ScreenPixel(24, 56), 0, 255, 0, 255);   // its centre stretches
  EXPECT_PIXEL(ScreenPixel(36, 56), 255, 255, 255, 255);
  EXPECT_PIXEL(ScreenPixel(44, 56), 0, 0, 0, 255);     // past the half fill
  EXPECT_PIXEL(ScreenPixel(50, 56), 0, 255, 0, 255);   // the uv rect's right half only
  EXPECT_PIXEL(ScreenPixel(8, 32), 128, 128, 128, 191);
  EXPECT_PIXEL(ScreenPixel(20, 32), 255, 255, 255, 255);
  EXPECT_PIXEL(ScreenPixel(28, 32), 0, 0, 0, 255);     // cut by the rect mask
}

TEST_F(CanvasDrawTest, AGraphicIsDrawnAgainWhenItsRectOrItsParentsChangesSize) {
  GameObject* root = canvas->gameObject();
  Image* alone = White(root, 0, 0, 8, 8);
  GameObject* parent = Box(root, 0, 32, 8, 8);
  Image* stretched = White(parent, 0, 0, 0, 0);
  auto* rt = static_cast<RectTransform*>(stretched->transform());
  rt->set_anchorMax({1, 1});
  Step();
  EXPECT_PIXEL(ScreenPixel(4, 4), 255, 255, 255, 255);
  EXPECT_PIXEL(ScreenPixel(12, 4), 0, 0, 0, 255);
  EXPECT_PIXEL(ScreenPixel(12, 36), 0, 0, 0, 255);

  static_cast<RectTransform*>(alone->transform())->set_sizeDelta({16, 8});
  static_cast<RectTransform*>(parent->transform())->set_sizeDelta({16, 8});
  Step();
  EXPECT_PIXEL(ScreenPixel(12, 4), 255, 255, 255, 255);
  EXPECT_PIXEL(ScreenPixel(12, 36), 255, 255, 255, 255);
  // A move alone keeps the vertices: only the place changes.
  static_cast<RectTransform*>(alone->transform())->set_anchoredPosition({0, 16});
  Step();
  EXPECT_PIXEL(ScreenPixel(12, 20), 255, 255, 255, 255);
  EXPECT_PIXEL(ScreenPixel(12, 4), 0, 0, 0, 255);
}

TEST_F(CanvasDrawTest, NeighboursBatchAndAnUnchangedFrameUploadsNothing) {
  GameObject* root = canvas->gameObject();
  for (int i = 0; i < 3; ++i) White(root, i * 8.0f, 0, 8, 8);
  Step();
  EXPECT_EQ(CanvasDrawing::lastBatchCount(), 1);
  const long uploads = CanvasDrawing::uploadCount();
  Step();
  EXPECT_EQ(CanvasDrawing::uploadCount(), uploads);

  // A different texture between them splits the run.
  auto red = Tex(1, 1, {R});
  auto* raw = Box(root, 40, 0, 8, 8)->AddComponent<RawImage>();
  raw->set_texture(red.get());
  raw->transform()->SetSiblingIndex(1);
  Step();
  EXPECT_EQ(CanvasDrawing::lastBatchCount(), 3);
  EXPECT_PIXEL(ScreenPixel(44, 4), 255, 0, 0, 255);
}

TEST_F(CanvasDrawTest, DisabledPiecesDrawNothingAndSortingOrderStacks) {
  Image* under = White(canvas->gameObject(), 0, 0, 32, 32);
  under->set_color({1, 0, 0, 1});
  Canvas* top = GameObject::Create("Top")->AddComponent<Canvas>();
  top->set_sortingOrder(1);
  canvas->set_sortingOrder(2);  // now the red canvas is on top
  White(top->gameObject(), 0, 0, 32, 32)->set_color({0, 0, 1, 1});
  Image* hidden = White(canvas->gameObject(), 40, 40, 8, 8);
  hidden->gameObject()->GetComponent<CanvasRenderer>()->set_cull(true);
  Image* off = White(canvas->gameObject(), 40, 0, 8, 8);
  off->set_enabled(false);
  Step();
  EXPECT_PIXEL(ScreenPixel(16, 16), 255, 0, 0, 255);
  EXPECT_PIXEL(ScreenPixel(44, 44), 0, 0, 0, 255);
  EXPECT_PIXEL(ScreenPixel(44, 4), 0, 0, 0, 255);
  canvas->set_enabled(false);
  Step();
  EXPECT_PIXEL(ScreenPixel(16, 16), 0, 0, 255, 255);
}

// Moves every vertex right by 8 and makes one of them non-finite.
class Shift : public BaseMeshEffect {
 public:
  bool poison = false;
  void ModifyMesh(VertexHelper& vh) override {
    for (int i = 0; i < vh.currentVertCount(); ++i) vh.vertex(i).position.x += 8;
    if (poison) vh.vertex(0).position.x = std::numeric_limits<float>::infinity();
  }
};

TEST_F(CanvasDrawTest, MeshEffectsChangeTheMeshAndNonFiniteTrianglesAreDropped) {
  Image* image = White(canvas->gameObject(), 0, 0, 8, 8);
  auto* shift = image->gameObject()->AddComponent<Shift>();
  Step();
  EXPECT_PIXEL(ScreenPixel(4, 4), 0, 0, 0, 255);
  EXPECT_PIXEL(ScreenPixel(12, 4), 255, 255, 255, 255);
  shift->poison = true;
  image->SetVerticesDirty();
  Step();
  // The triangle without the bad corner is still drawn: (2, 3, 0) loses, (0, 1, 2) too.
  EXPECT_PIXEL(ScreenPixel(12, 4), 0, 0, 0, 255);
}

TEST_F(CanvasDrawTest, GivenMeshAndCameraCanvasIntoARenderTexture) {
  // A canvas renderer given its mesh draws it instead of the graphic's own vertices.
  Image* image = White(canvas->gameObject(), 0, 0, 8, 8);
  Mesh mesh;
  mesh.set_vertices({{20, 20, 0}, {20, 30, 0}, {30, 30, 0}, {30, 20, 0}});
  mesh.set_colors({Color{0, 1, 0, 1}, Color{0, 1, 0, 1}, Color{0, 1, 0, 1}, Color{0, 1, 0, 1}});
  mesh.set_triangles({0, 1, 2, 2, 3, 0});
  Step();
  image->gameObject()->GetComponent<CanvasRenderer>()->SetMesh(&mesh);
  Step();
  EXPECT_PIXEL(ScreenPixel(25, 25), 0, 255, 0, 255);
  EXPECT_PIXEL(ScreenPixel(4, 4), 0, 0, 0, 255);

  // Redirected to a capture camera: drawn into its texture, not on the screen.
  RenderTexture target(64, 64, 0);
  Camera* capture = DrawInto(target);
  Step();
  EXPECT_PIXEL(ScreenPixel(25, 25), 0, 0, 0, 255);
  Texture2D read(64, 64, "read");
  ASSERT_TRUE(ReadBack(target, read));
  const Color32 p = read.GetPixel32(25, 25);
  EXPECT_PIXEL(p, 0, 255, 0, 255);

  // The capture texture has no stencil of its own: a mask clips there as on the screen.
  GameObject* masked = Box(canvas->gameObject(), 40, 40, 8, 8);
  masked->AddComponent<Image>();
  masked->AddComponent<Mask>()->set_showMaskGraphic(false);
  White(masked, 0, 0, 20, 8)->set_color({1, 0, 0, 1});
  Step();
  ASSERT_TRUE(ReadBack(target, read));
  EXPECT_PIXEL(read.GetPixel32(44, 44), 255, 0, 0, 255);
  EXPECT_PIXEL(read.GetPixel32(54, 44), 0, 0, 0, 255);
  Object::DestroyImmediate(masked);

  // Its camera gone, the canvas is an overlay again.
  capture->set_enabled(false);
  Object::DestroyImmediate(capture->gameObject());
  Step();
  EXPECT_PIXEL(ScreenPixel(25, 25), 0, 255, 0, 255);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(CanvasDrawTest, FillMethodsCoverTheirShare) {
  struct Case {
    const char* what;
    Image::FillMethod method;
    int origin;
    int in_x, in_y, out_x, out_y;
  } cases[] = {
      {"vertical from the bottom", Image::FillMethod::Vertical, 0, 8, 4, 8, 12},
      {"radial 360 from the bottom, clockwise", Image::FillMethod::Radial360, 0, 4, 8, 12, 8},
      {"radial 90 from the bottom left, clockwise", Image::FillMethod::Radial90, 0, 2, 13, 13, 2},
  };
  Image* image = White(canvas->gameObject(), 0, 0, 16, 16);
  image->set_type(Image::Type::Filled);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    image->set_fillMethod(c.method);
    image->set_fillOrigin(c.origin);
    image->set_fillAmount(0.5f);
    Step();
    EXPECT_PIXEL(ScreenPixel(c.in_x, c.in_y), 255, 255, 255, 255);
    EXPECT_PIXEL(ScreenPixel(c.out_x, c.out_y), 0, 0, 0, 255);
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(CanvasDrawTest, TheImmediateGuiDrawsOverTheCanvasesFromTheTopLeft) {
  ImmediateGui::ResetForTests();
  White(canvas->gameObject(), 0, 0, 64, 64)->set_color({0, 0, 1, 1});
  const int id = ImmediateGui::AddHandler(canvas, [] {
    ImmediateGui::DrawTexture({0, 0, 8, 8}, Graphic::whiteTexture());
    ImmediateGui::set_color({1, 0, 0, 1});
    ImmediateGui::Label({0, 20, 64, 30}, "WWW");
  });
  Step();
  ASSERT_EQ(ImmediateGui::draws().size(), 2u);
  EXPECT_PIXEL(ScreenPixel(4, 60), 255, 255, 255, 255);
  EXPECT_PIXEL(ScreenPixel(4, 50), 0, 0, 255, 255);
  int red = 0;
  for (int y = 14; y < 44; ++y)
    for (int x = 0; x < 64; ++x) red += ScreenPixel(x, y).r > 200 ? 1 : 0;
  EXPECT_GT(red, 10);  // the label's glyphs
  ImmediateGui::RemoveHandler(id);
  ImmediateGui::ResetForTests();
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(CanvasDrawTest, PixelPerfectSnapsVerticesToPixels) {
  // Black then white, sampled smoothly: off the pixel grid, the second pixel is a blend.
  auto ramp = Tex(2, 1, {{0, 0, 0, 255}, {255, 255, 255, 255}});
  ramp->set_filterMode(FilterMode::Bilinear);
  ramp->set_wrapMode(TextureWrapMode::Clamp);
  auto* raw = Box(canvas->gameObject(), 10.3f, 10.3f, 2, 2)->AddComponent<RawImage>();
  raw->set_texture(ramp.get());
  Step();
  const int blended = ScreenPixel(11, 11).r;
  EXPECT_GT(blended, 120);
  EXPECT_LT(blended, 230);
  canvas->set_pixelPerfect(true);
  Step();
  EXPECT_PIXEL(ScreenPixel(10, 11), 0, 0, 0, 255);
  EXPECT_PIXEL(ScreenPixel(11, 11), 255, 255, 255, 255);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(CanvasDrawTest, TiledImagesKeepTheirBordersAndTileTheRest) {
  constexpr Color32 Y{255, 255, 0, 255}, W{255, 255, 255, 255};
  // Rows from the bottom: a blue frame whose bottom edge is yellow-white, around green-red.
  auto tex = Tex(4, 4, {B, Y, W, B, B, G, R, B, B, G, R, B, B, B, B, B});
  auto sprite = Sprite::Create(tex.get(), {0, 0, 4, 4}, {0.5f, 0.5f}, 100);
  sprite->set_border({1, 1, 1, 1});
  Image* image = White(canvas->gameObject(), 0, 0, 9, 9);
  image->set_sprite(sprite.get());
  image->set_type(Image::Type::Tiled);
  Step();
  struct Probe {
    int x, y;
    Color32 want;
  } probes[] = {
      {0, 0, B}, {8, 8, B}, {0, 8, B}, {8, 4, B},   // corners and an edge one unit wide
      {1, 4, G}, {2, 4, R}, {3, 4, G}, {6, 4, R},   // the centre tiles every two units
      {7, 4, G},                                     // the last tile cut short
      {1, 0, Y}, {2, 0, W}, {3, 0, Y}, {7, 0, Y},   // the bottom edge tiles along its length
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_PIXEL(ScreenPixel(p.x, p.y), p.want.r, p.want.g, p.want.b, 255);
  }
  image->set_fillCenter(false);
  Step();
  EXPECT_PIXEL(ScreenPixel(4, 4), 0, 0, 0, 255);
  EXPECT_PIXEL(ScreenPixel(2, 0), 255, 255, 255, 255);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(CanvasDrawTest, MasksClipByTheirPicturesAlphaAlsoInADepthOnlyTarget) {
  // The mask's picture: opaque on the left, transparent on the right.
  auto shape = Tex(2, 1, {{255, 255, 255, 255}, {255, 255, 255, 0}});
  auto sprite = Sprite::Create(shape.get(), {0, 0, 2, 1}, {0.5f, 0.5f}, 100);
  GameObject* masked = Box(canvas->gameObject(), 0, 0, 16, 8);
  masked->AddComponent<Image>()->set_sprite(sprite.get());
  masked->AddComponent<Mask>()->set_showMaskGraphic(false);
  White(masked, 0, 0, 16, 8)->set_color({1, 0, 0, 1});
  Step();
  EXPECT_PIXEL(ScreenPixel(4, 4), 255, 0, 0, 255);
  EXPECT_PIXEL(ScreenPixel(12, 4), 0, 0, 0, 255);

  // A target with a 16-bit depth buffer and no stencil clips the same, and keeps its depth.
  RenderTexture target(64, 64, 16);
  Camera* capture = DrawInto(target);
  Step();
  Texture2D read(64, 64, "read");
  ASSERT_TRUE(ReadBack(target, read));
  EXPECT_PIXEL(read.GetPixel32(4, 4), 255, 0, 0, 255);
  EXPECT_PIXEL(read.GetPixel32(12, 4), 0, 0, 0, 255);
  ASSERT_TRUE(target.BindForDrawing());
  GLint depth = GL_NONE, stencil = GL_NONE;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                        &depth);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                        &stencil);
  EXPECT_EQ(depth, GL_RENDERBUFFER);
  EXPECT_EQ(stencil, GL_NONE);
  int w = 0, h = 0;
  Graphics::BindTarget(nullptr, w, h);
  capture->set_enabled(false);
  canvas->set_worldCamera(nullptr);
  Object::DestroyImmediate(capture->gameObject());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(CanvasDrawTest, ARawImageShowsWhatACameraDrewIntoItsRenderTexture) {
  RenderTexture target(16, 16, 0);
  Camera* model = MakeCamera({0, 1, 0, 1}, 1, "Model");
  model->set_targetTexture(&target);
  auto* raw = Box(canvas->gameObject(), 8, 8, 16, 16)->AddComponent<RawImage>();
  raw->set_texture(&target);
  raw->SetNativeSize();
  Step();
  EXPECT_PIXEL(ScreenPixel(16, 16), 0, 255, 0, 255);
  EXPECT_PIXEL(ScreenPixel(4, 4), 0, 0, 0, 255);
  EXPECT_FLOAT_EQ(raw->rectTransform()->sizeDelta().x, 16);
  raw->set_texture(nullptr);  // back to white
  Step();
  EXPECT_PIXEL(ScreenPixel(16, 16), 255, 255, 255, 255);
  model->set_enabled(false);
  Object::DestroyImmediate(model->gameObject());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(CanvasDrawTest, AnUnchangedBatchIsReusedButEveryChangeToItsRenderersShows) {
  GameObject* root = canvas->gameObject();
  Image* first = White(root, 0, 0, 8, 8);
  White(root, 8, 0, 8, 8);
  Step();
  const long uploads = CanvasDrawing::uploadCount();
  Step();
  EXPECT_EQ(CanvasDrawing::uploadCount(), uploads);
  struct Change {
    const char* what;
    std::function<void()> apply;
    int x, y;
    Color32 want;
  } changes[] = {
      {"renderer colour", [&] { first->canvasRenderer()->SetColor({1, 0, 0, 1}); }, 4, 4, R},
      {"moved", [&] { first->rectTransform()->set_anchoredPosition({0, 16}); }, 4, 20, R},
      {"replaced in place",
       [&] {
         Object::DestroyImmediate(first->gameObject());
         first = White(root, 0, 16, 8, 8);
         first->transform()->SetSiblingIndex(0);
         first->set_color({0, 1, 0, 1});
       },
       4, 20, G},
      {"snapped", [&] { canvas->set_pixelPerfect(true); }, 4, 20, G},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    Step();
    EXPECT_PIXEL(ScreenPixel(c.x, c.y), c.want.r, c.want.g, c.want.b, 255);
  }
  EXPECT_PIXEL(ScreenPixel(12, 4), 255, 255, 255, 255);
}

}  // namespace
}  // namespace engine
