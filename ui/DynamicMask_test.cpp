// The mask's mesh, vertex by vertex: the frame around the hole and the border inside it.
#include "ui/DynamicMask.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/UiMeshTesting.h"

namespace {

// Checks the mask's mesh against coordinates worked out by hand, and its texture and scale against
// a sprite. SetUp registers the component type before a test makes a mask. The tests make one with
// a given rect size, set its fields and read the vertices from the renderer that Rebuilt returns.
// Plain field writes mark nothing dirty, so SetVerticesDirty has to come between a write and the
// rebuild meant to show it.
class DynamicMaskTest : public ui_testing::UiMeshTest {
 protected:
  void SetUp() override {
    UiMeshTest::SetUp();
    DynamicMask::RegisterComponentType();
  }
};

TEST_F(DynamicMaskTest, TheFrameLeavesTheHoleOpenAndTheBorderRingsItsInside) {
  auto* mask = Make<DynamicMask>(400, 300);
  mask->set_color({0, 0, 0, 0.5f});
  mask->center = {0, 0};
  mask->size = {200, 100};
  mask->borderSize = 30;
  mask->SetVerticesDirty();
  const engine::CanvasRenderer& cr = Rebuilt(mask);
  const std::vector<engine::UIVertex>& v = cr.vertices();
  // The frame shares its 12 corners between strips, while the border quads share none: 12 + 36 =
  // 48 vertices.
  ASSERT_EQ(v.size(), 12u + 9 * 4);
  // Eight frame triangles give 24 indices and nine quads of two triangles give 54, 78 together.
  ASSERT_EQ(cr.indices().size(), 8u * 3 + 9 * 6);

  const float frame[12][2] = {{-200, -150}, {-200, 150}, {-100, 150}, {-100, 50},  {-100, -50}, {-100, -150},
                              {100, -150},  {100, -50},  {100, 50},   {100, 150},  {200, 150},  {200, -150}};
  for (int i = 0; i < 12; ++i) {
    EXPECT_FLOAT_EQ(v[i].position.x, frame[i][0]) << i;
    EXPECT_FLOAT_EQ(v[i].position.y, frame[i][1]) << i;
    // An alpha of 0.5 turns into the byte 128.
    EXPECT_EQ(v[i].color, (engine::Color32{0, 0, 0, 128})) << i;
    EXPECT_EQ(v[i].uv0, (engine::Vector4{0, 0, 0, 0})) << i;
  }
  const std::vector<uint32_t> frame_triangles = {0, 1, 2, 0, 2, 5, 2, 3, 9, 3, 8, 9,
                                                 6, 9, 10, 6, 10, 11, 4, 5, 7, 5, 6, 7};
  EXPECT_EQ(std::vector<uint32_t>(cr.indices().begin(), cr.indices().begin() + 24), frame_triangles);

  // Each border quad: lower-left, lower-right, upper-right, upper-left.
  const float u = 30.0f / 256, w = 1 - u;
  // The default source image is square, 256 by 256, so u serves for both axes here. The quads
  // follow the slice order of OnPopulateMesh, with the centre last.
  struct Quad {
    float x0, x1, y0, y1, u0, u1, v0, v1;
  } quads[9] = {{-100, -70, -50, -20, 0, u, 0, u}, {-70, 70, -50, -20, u, w, 0, u}, {70, 100, -50, -20, w, 1, 0, u},
                {70, 100, -20, 20, w, 1, u, w},    {70, 100, 20, 50, w, 1, w, 1},   {-70, 70, 20, 50, u, w, w, 1},
                {-100, -70, 20, 50, 0, u, w, 1},   {-100, -70, -20, 20, 0, u, u, w}, {-70, 70, -20, 20, u, w, u, w}};
  for (int q = 0; q < 9; ++q) {
    const Quad& e = quads[q];
    const float corners[4][4] = {{e.x0, e.y0, e.u0, e.v0}, {e.x1, e.y0, e.u1, e.v0},
                                 {e.x1, e.y1, e.u1, e.v1}, {e.x0, e.y1, e.u0, e.v1}};
    // Quads start after the 12 frame vertices: quad 2 begins at vertex 20.
    const int base = 12 + q * 4;
    for (int k = 0; k < 4; ++k) {
      const engine::UIVertex& got = v[base + k];
      EXPECT_FLOAT_EQ(got.position.x, corners[k][0]) << q << "/" << k;
      EXPECT_FLOAT_EQ(got.position.y, corners[k][1]) << q << "/" << k;
      EXPECT_FLOAT_EQ(got.uv0.x, corners[k][2]) << q << "/" << k;
      EXPECT_FLOAT_EQ(got.uv0.y, corners[k][3]) << q << "/" << k;
      EXPECT_EQ(got.color, q == 8 ? (engine::Color32{1, 1, 1, 1}) : (engine::Color32{0, 0, 0, 128}));
    }
    const uint32_t b = static_cast<uint32_t>(base);
    // Six indices per quad follow the frame's 24, so quad 2 owns indices 36 to 41.
    const std::vector<uint32_t> tris(cr.indices().begin() + 24 + q * 6, cr.indices().begin() + 30 + q * 6);
    EXPECT_EQ(tris, (std::vector<uint32_t>{b, b + 1, b + 2, b + 2, b + 3, b}));
  }
}

TEST_F(DynamicMaskTest, FieldsWaitForTheNextRebuildAndAWideHoleIsNotClipped) {
  auto* mask = Make<DynamicMask>(100, 100);
  const engine::CanvasRenderer& first = Rebuilt(mask);
  // Vertex 2 is the frame corner at the hole's left edge and the rect's top, so its x equals
  // center.x - size.x / 2.
  EXPECT_FLOAT_EQ(first.vertices()[2].position.x, -5);   // the default 10 x 100 hole
  mask->size = {300, 40};
  // The new size is already stored, but without a dirty mark the rebuild keeps the old mesh.
  EXPECT_FLOAT_EQ(Rebuilt(mask).vertices()[2].position.x, -5);
  mask->SetVerticesDirty();
  const engine::CanvasRenderer& wide = Rebuilt(mask);
  EXPECT_FLOAT_EQ(wide.vertices()[2].position.x, -150);   // beyond the rect's left at -50
  EXPECT_FLOAT_EQ(wide.vertices()[6].position.x, 150);
}

TEST_F(DynamicMaskTest, TextureAndPixelsPerUnitComeFromTheSprite) {
  auto* mask = Make<DynamicMask>(100, 100);
  EXPECT_EQ(mask->mainTexture(), engine::Graphic::whiteTexture());
  // Without a sprite, 100 over a canvas reference of 100 gives 1.
  EXPECT_FLOAT_EQ(mask->pixelsPerUnit(), 1);
  engine::Texture2D sheet(64, 64, "border");
  std::unique_ptr<engine::Sprite> sprite = engine::Sprite::Create(&sheet, {0, 0, 32, 32}, {0.5f, 0.5f}, 200, "b");
  canvas->set_referencePixelsPerUnit(50);
  // This rebuild uses up the pending dirty mark, so the check of verticesDirty below can only pass
  // through set_sprite.
  Rebuilt(mask);
  mask->set_sprite(sprite.get());
  EXPECT_TRUE(mask->verticesDirty());
  EXPECT_EQ(mask->mainTexture(), &sheet);
  EXPECT_FLOAT_EQ(mask->pixelsPerUnit(), 4);
}

}  // namespace
