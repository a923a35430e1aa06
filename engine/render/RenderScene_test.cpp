// A known scene read back pixel by pixel, and uploads of every texture format.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/assets/Sprite.h"
#include "engine/core/Record.h"
#include "engine/core/SceneData.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTesting.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

using render_testing::RenderTest;

// Checks rendering from end to end: each test builds a small world in front of MakeCamera's
// orthographic view, calls Step to run a frame, then reads screen pixels, the frame record or the
// written scene data. Put places a mesh at z 5, between the camera's clip planes at 0.1 and 100.
// Materials, textures and sprites are locals handed over by pointer, so they have to outlive the
// Step calls that draw them. Sorting layers and the asset resolver are static, so the tests that
// set them put them back at the end.
class RenderSceneTest : public RenderTest {
 protected:
  // Something drawn with material: mesh at (x, y, 5), scaled by size.
  MeshRenderer* Put(Mesh* mesh, Material* material, float x, float y, float size) {
    // The object takes the material's name, which tells the objects in a scene apart.
    GameObject* go = GameObject::Create(material->name());
    go->transform()->set_position({x, y, 5});
    go->transform()->set_localScale({size, size, size});
    go->AddComponent<MeshFilter>()->set_sharedMesh(mesh);
    auto* r = go->AddComponent<MeshRenderer>();
    r->set_sharedMaterial(material);
    return r;
  }
};

// The test screen is 64 x 64 and the camera sees -1..1: 32 pixels a unit.
TEST_F(RenderSceneTest, AKnownSceneReadsBackAtKnownPlaces) {
  // A half-blue background clears to 0.5 * 255 = 127.5, read back as 128; EXPECT_PIXEL allows 2
  // either way, so the rounding does not matter.
  MakeCamera({0, 0, 0.5f, 1});

  Material red(Shader::Find("Mesh/Unlit"), "red");
  red.SetColor("_Color", {1, 0, 0, 1});
  Put(Mesh::Quad(), &red, -0.5f, 0.5f, 0.5f);            // pixels 8..24 x 40..56

  Texture2D green(4, 4, "green");
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) green.SetPixel32(x, y, {0, 255, 0, 255});
  // Four texels at 8 per unit make a sprite 0.5 units wide. Centred on (0.5, 0.5) it covers
  // 0.25..0.75, which is pixels 40..56 on both axes.
  std::unique_ptr<Sprite> sprite = Sprite::Create(&green, {0, 0, 4, 4}, {0.5f, 0.5f}, 8);
  GameObject* sprite_go = GameObject::Create("sprite");
  sprite_go->transform()->set_position({0.5f, 0.5f, 5});
  sprite_go->AddComponent<SpriteRenderer>()->set_sprite(sprite.get());

  // Set here rather than left to the default, because the lit cube's expected grey is worked out
  // from it.
  RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};
  GameObject* sun = GameObject::Create("sun");   // shines along +z, onto the faces we see
  auto* light = sun->AddComponent<Light>();
  light->type = LightType::Directional;
  light->color = {0.5f, 0.5f, 0.5f, 1};
  Material lit(Shader::Find("World/Lit"), "lit");
  Put(Mesh::Cube(), &lit, -0.5f, -0.5f, 0.5f);

  RenderTexture rt(16, 16, 16, RenderTextureFormat::Default, "rt");
  // Depth -1 puts this camera before the main one at depth 0, so the quad that samples rt shows
  // this frame's picture and not an empty texture.
  Camera* rt_camera = MakeCamera({1, 1, 0, 1}, -1, "RtCamera");
  rt_camera->set_targetTexture(&rt);
  // An empty mask leaves the camera with no objects to draw, so rt holds just its yellow clear
  // colour, and the quad showing rt is not drawn into rt itself.
  rt_camera->cullingMask = 0;
  Material shows_rt(Shader::Find("Mesh/Unlit"), "shows_rt");
  shows_rt.SetTexture("_MainTex", &rt);
  Put(Mesh::Quad(), &shows_rt, 0.5f, -0.5f, 0.5f);

  GameObject* projector_go = GameObject::Create("projector");
  // Stands in line with the red quad but at z 0, so the quad at z 5 falls between the projector's
  // default clip planes, 0.1 and 100.
  projector_go->transform()->set_position({-0.5f, 0.5f, 0});
  auto* projector = projector_go->AddComponent<Projector>();
  projector->orthographic = true;
  // The size is half the frustum's height: 0.125 * 32 = 4 pixels each way from the centre at (16,
  // 48). The aspect ratio of 1 gives the same width.
  projector->orthographicSize = 0.125f;                   // pixels 12..20 x 44..52
  Material shadow(Shader::Find("Fx/ProjectorShadow"), "shadow");
  shadow.SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
  projector->material = &shadow;

  Step();
  EXPECT_PIXEL(ScreenPixel(2, 2), 0, 0, 128, 255);        // the clear colour
  // Column 9 is inside the quad (8..24) but outside the projector's 12..20, so the red is
  // untouched here.
  EXPECT_PIXEL(ScreenPixel(9, 48), 255, 0, 0, 255);       // the unlit quad
  // The shadow colour multiplies what is already there: 255 * 0.5 = 127.5, about 128.
  EXPECT_PIXEL(ScreenPixel(16, 48), 128, 0, 0, 255);      // ... under the projector
  EXPECT_PIXEL(ScreenPixel(48, 48), 0, 255, 0, 255);      // the sprite
  // (0.2 + 0.5) * 255 = 178.5. The light runs along +z and meets the cube's near face head on, so
  // its full 0.5 counts.
  EXPECT_PIXEL(ScreenPixel(16, 16), 179, 179, 179, 255);  // the lit cube: 0.2 ambient + 0.5 light
  EXPECT_PIXEL(ScreenPixel(48, 16), 255, 255, 0, 255);    // the render texture on a quad
  EXPECT_EQ(Graphics::frameRecord().cameraRenders, 2);
  ASSERT_EQ(Graphics::frameRecord().events.size(), 2u);
  EXPECT_EQ(Graphics::frameRecord().events[0].target, "rt");   // depth -1 first
  EXPECT_EQ(Graphics::frameRecord().events[1].target, "screen");
  // Every temporary texture taken during the frame must have gone back to the pool by its end.
  EXPECT_EQ(RenderTexture::poolStats().outstanding, 0);
}

// Values above one must survive the upload. The tint of 0.25 brings them back into the screen's
// range: 2 * 0.25 = 0.5, read as 128, whereas a texture clamped to 1 would give 64 in red.
TEST_F(RenderSceneTest, FloatAndHalfUploadsKeepValuesAboveOne) {
  MakeCamera({0, 0, 0, 1});
  Texture2D full(1, 1, TextureFormat::RGBAFloat, false, true, "float");
  const float f[4] = {2.0f, 1.0f, 0.5f, 1.0f};
  std::vector<uint8_t> bytes(16);
  std::memcpy(bytes.data(), f, 16);
  ASSERT_TRUE(full.LoadRawTextureData(bytes));
  full.set_filterMode(FilterMode::Point);
  // The second argument gives up the CPU copy, so from here on the texture is not readable and
  // GetPixel throws. The half texture below passes false and keeps its copy.
  full.Apply(false, true);
  EXPECT_FALSE(full.isReadable());
  EXPECT_THROW(full.GetPixel(0, 0), std::logic_error);

  Texture2D half(1, 1, TextureFormat::RGBAHalf, false, true, "half");
  // A half float has a 5-bit exponent with a bias of 15: 0x4000 holds exponent 16 and a zero
  // fraction, so it is 2 to the power 1. 0x3c00 holds 15 and gives 1; 0x3800 holds 14 and gives
  // 0.5.
  const uint16_t h[4] = {0x4000, 0x3c00, 0x3800, 0x3c00};   // 2, 1, 0.5, 1
  std::vector<uint8_t> half_bytes(8);
  std::memcpy(half_bytes.data(), h, 8);
  ASSERT_TRUE(half.LoadRawTextureData(half_bytes));
  EXPECT_EQ(half.GetPixel(0, 0), (Color{2, 1, 0.5f, 1}));
  half.set_filterMode(FilterMode::Point);
  half.Apply(false, false);

  Material a(Shader::Find("Mesh/Unlit"), "a");
  a.SetTexture("_MainTex", &full);
  a.SetColor("_Color", {0.25f, 0.25f, 0.25f, 1});
  // The copy brings the 0.25 tint along, so one set of expected values serves both quads.
  Material b(a);
  b.SetTexture("_MainTex", &half);
  Put(Mesh::Quad(), &a, -0.5f, 0, 0.5f);
  Put(Mesh::Quad(), &b, 0.5f, 0, 0.5f);
  Step();
  // Green is 1 * 0.25 * 255, about 64, and blue is 0.5 * 0.25 * 255, about 32. Each quad spans 16
  // pixels, so both reads land at a quad's centre.
  EXPECT_PIXEL(ScreenPixel(16, 32), 128, 64, 32, 255);
  EXPECT_PIXEL(ScreenPixel(48, 32), 128, 64, 32, 255);
  EXPECT_TRUE(full.pixels().empty());   // the CPU copy went after the upload
}

TEST_F(RenderSceneTest, RawDataMustCoverTheWholeTexture) {
  Texture2D t(4, 4, TextureFormat::RGBAFloat, true, "params");   // 4x4, 2x2, 1x1 levels
  EXPECT_EQ(t.rawDataSize(), (16u + 4u + 1u) * 16u);
  // A marker written before the refused load, to show afterwards that the load changed nothing.
  t.SetPixel(0, 0, {0.5f, 0, 0, 1});
  ScopedLogCapture capture;
  // 256 bytes fill the 4x4 level alone. The load wants all 21 texels of the three levels, 21 * 16
  // = 336 bytes, and refuses as a whole instead of filling part of them.
  EXPECT_FALSE(t.LoadRawTextureData(std::vector<uint8_t>(16 * 16, 0)));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "needs 336 bytes, got 256"));
  EXPECT_EQ(t.GetPixel(0, 0), (Color{0.5f, 0, 0, 1}));   // unchanged

  Texture2D argb(1, 1, TextureFormat::ARGB32, false, "argb");
  // ARGB32 raw data starts with alpha, while Color32 lists it last, so the bytes are reordered on
  // the way in and put back on the way out.
  ASSERT_TRUE(argb.LoadRawTextureData(std::vector<uint8_t>{255, 10, 20, 30}));
  EXPECT_EQ(argb.GetPixel32(0, 0), (Color32{10, 20, 30, 255}));
  EXPECT_EQ(argb.GetRawTextureData(), (std::vector<uint8_t>{255, 10, 20, 30}));
}

TEST_F(RenderSceneTest, TransparentDrawsSortByLayerThenOrderThenDistance) {
  // The place in this list sets the drawing order, not the number beside each name: "Front" has
  // the number 7, yet its layer value below is 2, its index.
  SortingLayer::SetLayers({{"Back", 3}, {"Default", 0}, {"Front", 7}});
  MakeCamera({0, 0, 0, 1});
  Texture2D white(1, 1, "w");
  white.SetPixel32(0, 0, {255, 255, 255, 255});
  // One texel at one per unit gives a sprite one unit wide, pixels 16..48, so both sprites cover
  // the centre pixel and it shows whichever was drawn last.
  std::unique_ptr<Sprite> sprite = Sprite::Create(&white, {0, 0, 1, 1}, {0.5f, 0.5f}, 1);
  auto make = [&](Color c, float z) {
    GameObject* go = GameObject::Create("s");
    go->transform()->set_position({0, 0, z});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->set_sprite(sprite.get());
    r->set_color(c);
    return r;
  };
  SpriteRenderer* red = make({1, 0, 0, 1}, 5);
  SpriteRenderer* blue = make({0, 0, 1, 1}, 6);   // farther: drawn first by distance
  Step();
  EXPECT_PIXEL(ScreenPixel(32, 32), 255, 0, 0, 255);
  // Blue still lies farther away at z 6 and now covers red, so the sort decides what shows and not
  // the depth buffer.
  blue->set_sortingOrder(1);                       // a higher order draws later
  Step();
  EXPECT_PIXEL(ScreenPixel(32, 32), 0, 0, 255, 255);
  red->set_sortingLayerName("Front");              // a later layer beats any order
  Step();
  EXPECT_PIXEL(ScreenPixel(32, 32), 255, 0, 0, 255);
  ScopedLogCapture capture;
  blue->set_sortingLayerName("Nowhere");           // unknown: as "Default", one warning
  // Two frames meet the unknown name, and the single warning expected below shows that it is not
  // repeated each frame.
  Step();
  Step();
  EXPECT_EQ(capture.Lines(LogLevel::Warning).size(), 1u);
  EXPECT_EQ(SortingLayer::GetLayerValueFromName("Front"), 2);
  // The layers are static and would otherwise carry over into later tests.
  SortingLayer::SetLayers({});
}

TEST_F(RenderSceneTest, SceneDataNamesASpriteRenderersMaterialAndRefusesAnUnknownOne) {
  Material water(std::string_view("Sprite/Default"), "water");
  // The resolver holds water by reference, so it has to be cleared before this test returns.
  SceneAssets::SetResolver([&](std::string_view name) -> Object* { return name == "water.mat" ? &water : nullptr; });
  std::vector<GameObject*> roots;
  // Instantiate returns its error as text, and an empty string means success.
  ASSERT_EQ(SceneData::Instantiate(R"({"objects": [{"name": "pond", "components": [
      {"type": "SpriteRenderer", "fields": {"sharedMaterial": "water.mat", "sortingOrder": 2}}]}]})",
                                   nullptr, roots),
            "");
  auto* renderer = roots[0]->GetComponent<SpriteRenderer>();
  EXPECT_EQ(renderer->sharedMaterial(), &water);
  EXPECT_EQ(renderer->sortingOrder(), 2);
  GameObject* copy = Object::Instantiate(roots[0]);
  ASSERT_NE(copy, nullptr);
  // A copied object refers to the same material; the material itself is not duplicated.
  EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->sharedMaterial(), &water);
  EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->sortingOrder(), 2);
  std::vector<GameObject*> none;
  EXPECT_NE(SceneData::Instantiate(R"({"objects": [{"components": [
      {"type": "SpriteRenderer", "fields": {"sharedMaterial": "lava.mat"}}]}]})", nullptr, none),
            "");
  // Drops the lambda before the local material it refers to goes away.
  SceneAssets::SetResolver(nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Scene data names a renderer's material and a mesh filter's mesh; a copy keeps both, and a
// written document names only what its name finds again.
TEST_F(RenderSceneTest, SceneDataNamesMaterialsAndMeshesAndCopiesKeepThem) {
  MakeCamera({0, 0, 0, 1});
  Material green(Shader::Find("Mesh/Unlit"), "green");
  green.SetColor("_Color", {0, 1, 0, 1});
  SceneAssets::SetResolver([&](std::string_view name) -> Object* { return name == "green" ? &green : nullptr; });
  std::vector<GameObject*> roots;
  ASSERT_EQ(SceneData::Instantiate(R"({"objects": [{"name": "Box", "components": [
      {"type": "Transform", "fields": {"localPosition": [-0.5, 0, 5], "localScale": [0.5, 0.5, 0.5]}},
      {"type": "MeshFilter", "fields": {"sharedMesh": "Cube"}},
      {"type": "MeshRenderer", "fields": {"sharedMaterial": "green"}}]}]})",
                                   nullptr, roots),
            "");
  ASSERT_EQ(roots.size(), 1u);
  // The resolver above answers only to "green", so "Cube" is found as a built-in mesh, and as the
  // same one that Mesh::Cube returns.
  EXPECT_EQ(roots[0]->GetComponent<MeshFilter>()->sharedMesh(), Mesh::Cube());
  GameObject* copy = Object::Instantiate(roots[0]);
  copy->transform()->set_position({0.5f, 0, 5});
  Step();
  EXPECT_PIXEL(ScreenPixel(16, 32), 0, 255, 0, 255);
  EXPECT_PIXEL(ScreenPixel(48, 32), 0, 255, 0, 255);
  EXPECT_EQ(copy->GetComponent<MeshRenderer>()->sharedMaterial(), &green);

  // The resolver does not know this name, so writing it out would give a document that could not
  // be read back.
  Material unnamed(Shader::Find("Mesh/Unlit"), "unnamed");
  copy->GetComponent<MeshRenderer>()->set_sharedMaterial(&unnamed);
  const nlohmann::json doc = SceneData::Write({roots[0], copy});
  // Two different fallbacks, so that a failed check tells a field left out from a component that
  // is missing.
  auto field = [&](int object, const char* type, const char* name) {
    for (const nlohmann::json& c : doc["objects"][object]["components"])
      if (c["type"] == type) return c["fields"].value(name, nlohmann::json("absent"));
    return nlohmann::json("no component");
  };
  EXPECT_EQ(field(0, "MeshRenderer", "sharedMaterial"), "green");
  EXPECT_EQ(field(0, "MeshFilter", "sharedMesh"), "Cube");
  const nlohmann::json unnamed_field = field(1, "MeshRenderer", "sharedMaterial");
  // Either form will do, null or no field at all, as long as the unusable name is not written.
  EXPECT_TRUE(unnamed_field.is_null() || unnamed_field == "absent") << unnamed_field;

  struct Case {
    const char* fields;
    const char* error;
  };
  // Two ways to fail: a well-formed name that finds nothing, and a value of the wrong JSON type.
  const Case cases[] = {{R"("sharedMesh": "Teapot")", "no asset 'Teapot'"},
                        {R"("sharedMesh": 3)", "asset name (text) or null expected"}};
  for (const Case& c : cases) {
    roots.clear();
    // The case's text is spliced between the braces of "fields", so each case must be a complete
    // key and value.
    const std::string error = SceneData::Instantiate(
        std::string(R"({"objects": [{"components": [{"type": "MeshFilter", "fields": {)") + c.fields + "}}]}]}",
        nullptr, roots);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  SceneAssets::SetResolver(nullptr);
}

}  // namespace
}  // namespace engine
