// The environment components: the properties they set, read back from the materials and the
// global store, and pixels where the world shows them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/Shader.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTesting.h"
#include "world/FogArea.h"
#include "world/GrassTexture.h"
#include "world/RainManager.h"
#include "world/WaterSurfaces.h"
#include "world/WorldTypes.h"

namespace {

using engine::GameObject;
using engine::Material;
using engine::Vector3;

// Drives the world components through single frames of a headless-style player and checks what
// they leave behind: material properties, shader globals, logged errors, mesh data and screen
// pixels. The fixture registers the world's component types once the base set-up has run, and its
// Put helper builds the quad that a component is then attached to. Tests set a component's fields
// first and then step the player, because starting and updating happen inside the step. A step of
// 0 lets components start or react without time passing, while a step of 1 makes a per-second
// speed equal to the change.
class EnvironmentTest : public engine::render_testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    RegisterWorldTypes();
  }
  // A quad with material at (x, y, z), scaled by size.
  engine::MeshRenderer* Put(Material* material, Vector3 at, float size, const char* name = "quad") {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(at);
    go->transform()->set_localScale({size, size, size});
    go->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::Mesh::Quad());
    auto* r = go->AddComponent<engine::MeshRenderer>();
    // The caller's material goes in as the shared one, so the test can read it directly. Going
    // through r->material() gives the renderer its own copy, a difference that several tests rely
    // on.
    r->set_sharedMaterial(material);
    return r;
  }
};

TEST_F(EnvironmentTest, TheCityWaterWrapsItsTilingAndRestartsItsOffset) {
  Material water(engine::Shader::Find("World/Water"), "water");
  auto* w = Put(&water, {0, 0, 5}, 1)->gameObject()->AddComponent<CityInWater>();
  w->tailingYRange = {0, 1};
  w->OffsetYRange = {0, 1};
  w->tailingYSpeed = 0.3f;
  w->offsetYSpeed = 0.3f;
  player->Step(0);  // Start
  // Both values grow by 0.3 a step and pass the upper limit of 1 on the fourth. The tiling carries
  // its excess over, so 1.2 becomes 0.2, while the offset drops back to exactly 0.
  const float tiling[] = {0.3f, 0.6f, 0.9f, 0.2f};
  const float offset[] = {0.3f, 0.6f, 0.9f, 0.0f};
  for (int i = 0; i < 4; ++i) {
    player->Step(1.0f);
    EXPECT_NEAR(water.GetTextureScale("_MainTex").y, tiling[i], 1e-5) << i;
    EXPECT_NEAR(water.GetTextureOffset("_MainTex").y, offset[i], 1e-5) << i;
  }
}

TEST_F(EnvironmentTest, TheOutskirtsWaterScrollsItsOwnCopyWithoutWrapping) {
  Material water(engine::Shader::Find("World/Water"), "water");
  engine::MeshRenderer* r = Put(&water, {0, 0, 5}, 1);
  auto* w = r->gameObject()->AddComponent<CityOutWater>();
  w->offsetSpeed = {0.75f, 0};
  player->Step(0);
  player->Step(1.0f);
  player->Step(1.0f);
  // Two one-second steps at 0.75 give 1.5. A wrap at 1 would have left 0.5.
  EXPECT_FLOAT_EQ(r->material()->GetTextureOffset("_MainTex").x, 1.5f);
  EXPECT_FLOAT_EQ(water.GetTextureOffset("_MainTex").x, 0);  // the shared one is untouched

  engine::ScopedLogCapture log;
  GameObject* bare = GameObject::Create("bare");
  auto* lonely = bare->AddComponent<CityOutWater>();
  // This object has no renderer to scroll, so its first step logs an error naming the object and
  // switches the component off.
  player->Step(0);
  EXPECT_FALSE(lonely->enabled());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CityOutWater on 'bare'"));
}

TEST_F(EnvironmentTest, FogParametersFollowTheCameraAndThickenWithDistance) {
  engine::Camera* cam = MakeCamera({0, 0, 0, 1});
  Material near_fog(engine::Shader::Find("World/FogVolume"), "near");
  Material far_fog(engine::Shader::Find("World/FogVolume"), "far");
  near_fog.SetFloat("_Density", 0.05f);
  far_fog.SetFloat("_Density", 0.05f);
  engine::MeshRenderer* near_quad = Put(&near_fog, {-0.5f, 0, 5}, 1, "near");
  Put(&far_fog, {0.5f, 0, 60}, 1, "far");
  GameObject* end = GameObject::Create("end");
  end->transform()->set_position({0, 0, 10});
  // Only the near quad carries the component, so the far material keeps the parameters its shader
  // gives it.
  auto* fog = near_quad->gameObject()->AddComponent<Pelkar::Environment::FogArea>();
  fog->endPoint = end->transform();
  fog->startDistance = 4;
  fog->height = 3;
  fog->set_heightDensity(40);  // kept at 10
  engine::RenderSettings::fogMode = engine::FogMode::Linear;
  engine::RenderSettings::fogStartDistance = 10;
  // Equal start and end distances make the linear range zero, the case in which a plain division
  // would fail. The z and w factors must come out as 0 instead.
  engine::RenderSettings::fogEndDistance = 10;
  Step();
  // The end point is 10 from the camera and startDistance is 4, so the distance is 6, stored
  // negated.
  EXPECT_FLOAT_EQ(near_fog.GetVector("_DistanceParams").x, -6);
  // With the camera at y 0 and the height at 3, y is -3 and the below-height flag z is 1. The
  // density was clamped from 40 to 10, and w holds half of that, 5.
  const engine::Vector4 h = near_fog.GetVector("_HeightParams");
  EXPECT_FLOAT_EQ(h.y, -3);
  EXPECT_FLOAT_EQ(h.z, 1);
  EXPECT_FLOAT_EQ(h.w, 5);
  EXPECT_FLOAT_EQ(near_fog.GetVector("_SceneFogParams").z, 0);
  EXPECT_FLOAT_EQ(near_fog.GetVector("_SceneFogParams").w, 0);
  EXPECT_FLOAT_EQ(near_fog.GetVector("_SceneFogMode").x, 1);
  // The far volume is thicker: brighter over the black background.
  const int near_px = ScreenPixel(16, 32).r, far_px = ScreenPixel(48, 32).r;
  EXPECT_GT(far_px, near_px + 40);

  fog->startDistance = 12;
  Step();
  // Here 10 - 12 gives -2, which the volume clamps to 0.
  EXPECT_FLOAT_EQ(near_fog.GetVector("_DistanceParams").x, 0);

  // The global setter does not clamp at 0; it needs the main camera.
  cam->gameObject()->set_tag("MainCamera");
  auto* setting = GameObject::Create("fog")->AddComponent<Pelkar::Environment::FogSetting>();
  setting->endPoint = end->transform();
  setting->startDistance = 12;
  Step();
  Step();
  // The same -2 is negated without clamping, giving 2. The x of the height vector is the
  // component's default height of 1.
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("Pelkar_fogStartDistance"), 2);
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalVector("Pelkar_fogHeightParams").x, 1);
}

TEST_F(EnvironmentTest, GrassPicksTexturesByIdAndMarksItsOwnMesh) {
  Material grass_mat(engine::Shader::Find("World/Grass"), "grass");
  engine::MeshRenderer* r = Put(&grass_mat, {0, 0, 5}, 1);
  auto* grass = r->gameObject()->AddComponent<GrassTexture>();
  engine::Texture2D a(2, 2, "a"), b(2, 2, "b");
  grass->grassArray = {&a, &b};
  grass->maskArray = {&a};
  engine::ScopedLogCapture log;
  // With two grass textures and one mask, id 2 and mask id 1 are the first values past the end of
  // their arrays, so these two calls probe the upper bounds.
  grass->SetGrassTexture(2, 1, 1);
  grass->SetGrassAndMask(0, 1, 1, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "INVALID GRASS ID 2"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "INVALID MASK ID 1"));
  grass->SetGrassAndMask(1, 0, 4, 2);
  EXPECT_EQ(r->material()->GetTexture("_MainTex"), &b);
  EXPECT_EQ(r->material()->GetTexture("_AlphaTex"), &a);
  EXPECT_FLOAT_EQ(r->material()->GetTextureScale("_MainTex").x, 4);
  // The mask went to the renderer's own copy, so the shared material still has none.
  EXPECT_EQ(grass_mat.GetTexture("_AlphaTex"), nullptr);

  grass->SetGrassAndMask2Shader(99, 0.25f, 0.5f, 7, 7);
  auto* filter = r->gameObject()->GetComponent<engine::MeshFilter>();
  // The blend position is written to the second UV channel with the same pair on every vertex.
  for (const engine::Vector2& uv : filter->mesh()->uv(1)) {
    EXPECT_FLOAT_EQ(uv.x, 0.25f);
    EXPECT_FLOAT_EQ(uv.y, 0.5f);
  }
  // The built-in quad is shared by whoever asks for it. Its second channel must stay empty, which
  // shows that the values above went into the filter's own mesh.
  EXPECT_TRUE(engine::Mesh::Quad()->uv(1).empty());
  GameObject::Create("none")->AddComponent<GrassTexture>()->SetGrassMask(0, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CANNOT FIND MESH FILTER"));
}

TEST_F(EnvironmentTest, RainChunksTakeMeshesInTurnAndFallAndWrap) {
  GameObject* parent = GameObject::Create("rain");
  auto* manager = parent->AddComponent<RainManager>();
  engine::ScopedLogCapture log;
  // With no meshes in the list, the call returns null and logs an error.
  EXPECT_EQ(manager->GetPreGennedMesh(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no pre-generated meshes"));
  std::vector<std::unique_ptr<engine::Mesh>> meshes;
  for (int i = 0; i < 3; ++i) {
    // CreateMesh hands ownership to the caller. The manager's list holds plain pointers, so the
    // vector here keeps the meshes alive while they are handed out.
    meshes.push_back(std::unique_ptr<engine::Mesh>(manager->CreateMesh()));
    manager->preGennedMeshes.push_back(meshes.back().get());
  }
  EXPECT_EQ(meshes[0]->vertexCount(), 1600);
  // Five requests over three meshes show the turn going back to the first after the last.
  const int order[] = {0, 1, 2, 0, 1};
  for (int i : order) EXPECT_EQ(manager->GetPreGennedMesh(), meshes[static_cast<size_t>(i)].get());

  // A chunk falls by fallingSpeed a second (a quarter unit a frame here) and jumps 30 up
  // below -15.
  MakeCamera({0, 0, 0, 1});
  Material rain_mat(engine::Shader::Find("World/Rain"), "rain");
  engine::MeshRenderer* chunk = Put(&rain_mat, {0, 0.5f, 5}, 0.5f, "chunk");
  chunk->transform()->SetParent(parent->transform(), true);
  chunk->gameObject()->AddComponent<Rain>();
  manager->fallingSpeed = 15;
  player->Step(0);
  // The quad is put in after the starting step, so it replaces whatever mesh the chunk holds by
  // then and gives the pixel checks known edges.
  chunk->gameObject()->GetComponent<engine::MeshFilter>()->set_sharedMesh(engine::Mesh::Quad());
  Step();  // y 0.25: the quad covers pixels 32..48
  // Row 44 lies inside 32..48 but outside 24..40, so it must darken after the next frame. Row 30
  // is the reverse and must light up.
  const int before = ScreenPixel(32, 44).r;
  EXPECT_GT(before, 0);
  Step();  // y 0: pixels 24..40
  EXPECT_LT(static_cast<int>(ScreenPixel(32, 44).r), before);
  EXPECT_GT(static_cast<int>(ScreenPixel(32, 30).r), 0);
  chunk->transform()->set_position({0, -15.01f, 5});
  // No time passes, so only the jump acts: -15.01 + 30 = 14.99.
  player->Step(0);
  EXPECT_NEAR(chunk->transform()->position().y, 14.99f, 1e-3);
}

}  // namespace
