#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTesting.h"

namespace engine {
namespace {

using render_testing::RenderTest;

class RenderTextureTest : public RenderTest {
 protected:
  // The pixel (x, y) of target, through ReadPixels.
  static Color32 Pixel(RenderTexture* target, int x, int y) {
    RenderTexture* previous = RenderTexture::active();
    RenderTexture::set_active(target);
    Texture2D read(1, 1);
    EXPECT_TRUE(Graphics::ReadPixels(read, Rect{static_cast<float>(x), static_cast<float>(y), 1, 1}, 0, 0));
    RenderTexture::set_active(previous);
    return read.GetPixel32(0, 0);
  }
  static std::unique_ptr<Texture2D> Solid(int w, int h, Color32 c) {
    auto t = std::make_unique<Texture2D>(w, h, "solid");
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) t->SetPixel32(x, y, c);
    return t;
  }
};

TEST_F(RenderTextureTest, SizesOutsideTheLimitAreRefusedAndDepthBitsPickABuffer) {
  ScopedLogCapture capture;
  for (auto [w, h] : {std::pair{0, 10}, std::pair{10, 8193}, std::pair{-1, -1}}) {
    RenderTexture rt(w, h);
    EXPECT_FALSE(rt.Create());
    EXPECT_FALSE(rt.IsCreated());
  }
  EXPECT_EQ(capture.Lines(LogLevel::Error).size(), 3u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "is outside 1..8192"));
  for (int bits : {0, 1, 16, 24, 32}) {
    RenderTexture rt(8192, 1, bits);
    EXPECT_TRUE(rt.Create()) << bits;
  }
  RenderTexture aa(8, 8, 24);
  aa.set_antiAliasing(3);
  EXPECT_EQ(aa.antiAliasing(), 2);
  EXPECT_TRUE(aa.Create());
  const int live = RenderTexture::liveCount();
  aa.Release();
  EXPECT_FALSE(aa.IsCreated());
  EXPECT_EQ(RenderTexture::liveCount(), live);
}

TEST_F(RenderTextureTest, BlitsCopiesAndReadsBetweenTargets) {
  std::unique_ptr<Texture2D> red = Solid(4, 4, {255, 0, 0, 255});
  RenderTexture a(4, 4, 0, RenderTextureFormat::Default, "a");
  RenderTexture b(4, 4, 0, RenderTextureFormat::ARGBHalf, "b");
  Graphics::BeginFrameRecord();
  Graphics::Blit(red.get(), &a);
  EXPECT_PIXEL(Pixel(&a, 1, 1), 255, 0, 0, 255);
  Material grade(Shader::Find("Fx/ColorEffect"), "grade");
  grade.SetFloat("_Brightness", 0.5f);
  Graphics::Blit(&a, &b, &grade, 0);
  EXPECT_PIXEL(Pixel(&b, 2, 2), 128, 0, 0, 255);
  RenderTexture c(4, 4, 0, RenderTextureFormat::Default, "c");
  ASSERT_TRUE(Graphics::CopyTexture(&b, &c));
  EXPECT_PIXEL(Pixel(&c, 3, 3), 128, 0, 0, 255);
  const auto& events = Graphics::frameRecord().events;
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].material, "grade");
  EXPECT_EQ(events[1].pass, 0);
  EXPECT_EQ(events[1].source, "a");
  EXPECT_EQ(events[1].target, "b");
  EXPECT_EQ(events[2].kind, RenderEvent::Kind::Copy);

  RenderTexture small(2, 2);
  ScopedLogCapture capture;
  EXPECT_FALSE(Graphics::CopyTexture(&a, &small));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "differ in size"));
}

TEST_F(RenderTextureTest, MultiTapBlitsAverageFourOffsetTaps) {
  // Columns 0 and 1 black, 2 and 3 white: taps one texel left and right of column 1 see both.
  Texture2D stripes(4, 1, "stripes");
  for (int x = 0; x < 4; ++x) stripes.SetPixel32(x, 0, x < 2 ? Color32{0, 0, 0, 255} : Color32{255, 255, 255, 255});
  stripes.set_filterMode(FilterMode::Point);
  stripes.set_wrapMode(TextureWrapMode::Clamp);
  RenderTexture out(4, 1, 0, RenderTextureFormat::Default, "out");
  Material blur(Shader::Find("Fx/Bloom"), "blur");
  Graphics::BlitMultiTap(&stripes, &out, &blur, {{-1, 0}, {1, 0}, {-1, 0}, {1, 0}}, 1);   // the blur pass
  EXPECT_PIXEL(Pixel(&out, 1, 0), 128, 128, 128, 255);
}

TEST_F(RenderTextureTest, ThePoolHandsBackReleasedTexturesOfTheSameDescription) {
  RenderTexture::ResetPoolStats();
  RenderTexture* a = RenderTexture::GetTemporary(32, 16, 24);
  RenderTexture* b = RenderTexture::GetTemporary(32, 16, 24);
  EXPECT_NE(a, b);
  EXPECT_EQ(RenderTexture::poolStats().outstanding, 2);
  RenderTexture::ReleaseTemporary(a);
  EXPECT_EQ(RenderTexture::GetTemporary(32, 16, 20), a);   // 20 bits: the same 24-bit class
  EXPECT_NE(RenderTexture::GetTemporary(32, 16, 16), a);
  const RenderTexture::PoolStats s = RenderTexture::poolStats();
  EXPECT_EQ(s.allocated, 3);
  EXPECT_EQ(s.reused, 1);
  EXPECT_EQ(s.outstanding, 3);
  ScopedLogCapture capture;
  RenderTexture stranger(4, 4);
  RenderTexture::ReleaseTemporary(&stranger);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "is not a temporary"));
  RenderTexture::ResetPoolStats();
}

TEST_F(RenderTextureTest, OwnCopiesAreMadeOnFirstAccessAndGoWithTheirOwner) {
  Material shared(Shader::Find("Mesh/Unlit"), "shared");
  GameObject* go = GameObject::Create("thing");
  auto* filter = go->AddComponent<MeshFilter>();
  filter->set_sharedMesh(Mesh::Quad());
  auto* renderer = go->AddComponent<MeshRenderer>();
  renderer->set_sharedMaterials({&shared, &shared});
  EXPECT_EQ(renderer->sharedMaterial(), &shared);
  Material* own = renderer->material();
  EXPECT_NE(own, &shared);
  EXPECT_EQ(own->name(), "shared (Instance)");
  EXPECT_EQ(renderer->material(), own);
  EXPECT_EQ(renderer->materials().size(), 2u);
  Handle<Material> own_handle(own);
  Mesh* mesh = filter->mesh();
  EXPECT_NE(mesh, Mesh::Quad());
  EXPECT_EQ(mesh->vertices(), Mesh::Quad()->vertices());
  Handle<Mesh> mesh_handle(mesh);
  Object::DestroyImmediate(go);
  EXPECT_FALSE(own_handle);
  EXPECT_FALSE(mesh_handle);
}

TEST_F(RenderTextureTest, MeshesCheckTheirTrianglesAndKeepBounds) {
  Mesh m("m");
  m.set_vertices({{0, 0, 0}, {2, 0, 0}, {0, 4, -2}});
  EXPECT_EQ(m.bounds().center, (Vector3{1, 2, -1}));
  EXPECT_EQ(m.bounds().size(), (Vector3{2, 4, 2}));
  ScopedLogCapture capture;
  EXPECT_FALSE(m.set_triangles({0, 1, 3}));
  EXPECT_TRUE(m.triangles().empty());
  EXPECT_TRUE(m.set_triangles({0, 1, 2}));
  m.set_colors32({{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}});
  EXPECT_EQ(m.colors32()[1], (Color32{0, 255, 0, 255}));
  m.SetUVs(2, std::vector<Vector4>{{1, 2, 3, 4}, {0, 0, 0, 0}, {0, 0, 0, 0}});
  EXPECT_EQ(m.uvs4(2)[0], (Vector4{1, 2, 3, 4}));
  m.set_indexFormat(IndexFormat::UInt32);
  EXPECT_TRUE(m.Bind());
  EXPECT_EQ(Mesh::Sphere()->bounds().size(), (Vector3{1, 1, 1}));
  EXPECT_EQ(Mesh::Cube()->vertexCount(), 24);
}

}  // namespace
}  // namespace engine
