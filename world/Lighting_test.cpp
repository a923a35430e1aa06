// Baked-lighting restore and light-probe placement, in scenes and templates the tests write.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Texture2D.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/SceneData.h"
#include "engine/core/SceneManager.h"
#include "engine/render/LightmapTarget.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTesting.h"
#include "world/LightProbeGroupInfoSave.h"
#include "world/LightmapInfo.h"
#include "world/PrefabLightmapData.h"
#include "world/RegisterLighting.h"

namespace {

using engine::Color32;
using engine::GameObject;
using engine::LightmapData;
using engine::LightmapSettings;
using engine::LogLevel;
using engine::MeshRenderer;
using engine::ScopedLogCapture;
using engine::Texture2D;
using engine::Vector3;
using engine::Vector4;

// A terrain stand-in: the restore reaches terrains through LightmapTarget.
class TestTerrain : public engine::Behaviour, public engine::LightmapTarget {
 public:
  int lightmapIndex() const override { return m_index; }
  void set_lightmapIndex(int index) override { m_index = index; }
  Vector4 lightmapScaleOffset() const override { return m_st; }
  void set_lightmapScaleOffset(Vector4 st) override { m_st = st; }

 private:
  // -1 means no lightmap. SaveTerrains passes over a target that reports it, so a terrain left at
  // this default adds no entry to a saved list.
  int m_index = -1;
  Vector4 m_st{1, 1, 0, 0};
};

// Shared base for the tests below. It owns the mesh and material that the scene's renderers point
// at, and tests hold the textures from Lightmap() in unique_ptrs, since the lightmap list is given
// bare pointers to them.
class LightingTest : public engine::render_testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    world::RegisterLighting();
    // Registered by name so that a scene file can create one with "type": "TestTerrain" and refer
    // to it by component name.
    engine::ComponentType::Register<TestTerrain>("TestTerrain");
    lit.set_shader(engine::Shader::Find("World/Lit"));
    // A private copy of the engine's quad, so that giving it a second UV set leaves the shared
    // mesh unchanged. Reusing the first set there stretches a whole lightmap across the quad when
    // the scale-offset is (1, 1, 0, 0).
    quad = std::make_unique<engine::Mesh>(*engine::Mesh::Quad());
    quad->set_uv2(quad->uv(0));
  }
  // Builds a lit quad at a world position. Without a parent it becomes a root object; with an
  // inactive parent it stays inactive in the hierarchy until the parent is switched on.
  MeshRenderer* Quad(const std::string& name, Vector3 at, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->transform()->set_position(at);
    go->AddComponent<engine::MeshFilter>()->set_sharedMesh(quad.get());
    auto* r = go->AddComponent<MeshRenderer>();
    r->set_sharedMaterial(&lit);
    return r;
  }
  // A one-colour lightmap texture.
  std::unique_ptr<Texture2D> Lightmap(Color32 c, const std::string& name) {
    auto t = std::make_unique<Texture2D>(2, 2, engine::TextureFormat::RGBA32, false, name);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) t->SetPixel32(x, y, c);
    // SetPixel32 changes the CPU copy; Apply uploads it, which the pixel checks on rendered
    // lightmaps depend on.
    t->Apply();
    return t;
  }
  std::unique_ptr<engine::Mesh> quad;
  engine::Material lit{nullptr, "lit"};
};

// -- Lightmap merges and restores ------------------------------------------------------------

TEST_F(LightingTest, TemplateLightmapsMergeIntoTheSceneListAndRemapTheirRenderers) {
  // A, B and C take scene indices 0, 1 and 2. The template brings T0, which the scene lacks, and
  // C, which it already has, so one merge covers both appending and reusing.
  auto a = Lightmap({1, 0, 0, 255}, "A"), b = Lightmap({2, 0, 0, 255}, "B"), c = Lightmap({3, 0, 0, 255}, "C");
  auto t0 = Lightmap({4, 0, 0, 255}, "T0");
  LightmapSettings::lightmaps = {{a.get(), nullptr, nullptr}, {b.get(), nullptr, nullptr}, {c.get(), nullptr, nullptr}};
  LightmapSettings::lightmapsMode = engine::LightmapsMode::CombinedDirectional;

  // The template, inactive so nothing runs until it is copied.
  GameObject* source = GameObject::Create("house");
  source->SetActive(false);
  MeshRenderer* wall = Quad("wall", {0, 0, 5}, source);
  MeshRenderer* roof = Quad("roof", {0, 0, 5}, source);
  MeshRenderer* door = Quad("door", {0, 0, 5}, source);
  MeshRenderer* sign = Quad("sign", {0, 0, 5}, source);
  auto* data = source->AddComponent<PrefabLightmapData>();
  // Template slot 0 is new to the scene and slot 1 is C. The indices in m_RendererInfo count
  // within this two-entry list, not within the scene's.
  data->m_Lightmaps = {{t0.get(), c.get()}};
  // One renderer for each outcome: wall's 0 and roof's 1 are remapped, door's -1 stands for no
  // lightmap, and sign's 7 lies outside the two template slots.
  data->m_RendererInfo = {{{wall, 0, {0.5f, 0.5f, 0, 0}}, {roof, 1, {1, 1, 0, 0}}, {door, -1, {1, 1, 0, 0}},
                           {sign, 7, {1, 1, 0, 0}}}};
  // Starting values chosen to differ from a skipped or overwritten result: door's 2 must become
  // -1, while sign's 1 must survive because its entry is passed over.
  door->set_lightmapIndex(2);
  sign->set_lightmapIndex(1);

  ScopedLogCapture log;
  GameObject* first = engine::Object::Instantiate(source);
  // Activating the copy runs the merge. The log capture begins before this point so that the
  // warning about sign is caught.
  first->SetActive(true);
  auto* merged = first->GetComponent<PrefabLightmapData>();
  // Template slot to scene index: T0 is appended after the three existing entries and gets 3, and
  // C is found at 2. The list therefore grows from three to four.
  EXPECT_EQ(merged->newLightmapIndex, (std::vector<int>{3, 2}));
  ASSERT_EQ(LightmapSettings::lightmaps.size(), 4u);
  EXPECT_EQ(LightmapSettings::lightmaps[3].lightmapColor.get(), t0.get());
  // The merge also sets the global mode: the scene began as CombinedDirectional and must end as
  // NonDirectional.
  EXPECT_EQ(LightmapSettings::lightmapsMode, engine::LightmapsMode::NonDirectional);
  auto renderer_of = [&](GameObject* root, const char* name) {
    return root->transform()->Find(name)->gameObject()->GetComponent<MeshRenderer>();
  };
  // Wall goes from template slot 0 through newLightmapIndex[0] to scene index 3, and its
  // scale-offset is carried over unchanged.
  EXPECT_EQ(renderer_of(first, "wall")->lightmapIndex(), 3);
  EXPECT_EQ(renderer_of(first, "wall")->lightmapScaleOffset(), (Vector4{0.5f, 0.5f, 0, 0}));
  EXPECT_EQ(renderer_of(first, "roof")->lightmapIndex(), 2);
  EXPECT_EQ(renderer_of(first, "door")->lightmapIndex(), -1);
  // An index past the template's lightmaps: skipped, with the object named.
  EXPECT_EQ(renderer_of(first, "sign")->lightmapIndex(), 1);
  ASSERT_EQ(log.Lines(LogLevel::Warning).size(), 1u);
  EXPECT_NE(log.Lines(LogLevel::Warning)[0].find("sign"), std::string::npos);

  // A second copy shares what the first added.
  GameObject* second = engine::Object::Instantiate(source);
  second->SetActive(true);
  // T0 and C are both in the list by now, so nothing is appended and the second wall also resolves
  // to 3.
  EXPECT_EQ(LightmapSettings::lightmaps.size(), 4u);
  EXPECT_EQ(renderer_of(second, "wall")->lightmapIndex(), 3);

  // Only the pre-merge list is searched: one new texture listed twice makes two entries.
  auto t9 = Lightmap({9, 0, 0, 255}, "T9");
  // Changing the source affects copies made from here on; the first two keep what they were
  // instantiated with.
  data->m_Lightmaps = {{t9.get(), t9.get()}};
  engine::Object::Instantiate(source)->SetActive(true);
  // Four entries plus two for T9. Neither slot finds T9 in the list as it stood before the merge,
  // so each appends its own.
  EXPECT_EQ(LightmapSettings::lightmaps.size(), 6u);

  // Absent arrays: nothing happens.
  data->m_Lightmaps.reset();
  engine::Object::Instantiate(source)->SetActive(true);
  EXPECT_EQ(LightmapSettings::lightmaps.size(), 6u);
}

TEST_F(LightingTest, LightmapListHelpersCompareAndRebuild) {
  auto l1 = Lightmap({1, 0, 0, 255}, "L1"), l2 = Lightmap({2, 0, 0, 255}, "L2"), l3 = Lightmap({3, 0, 0, 255}, "L3");
  const LightmapData e{};
  const std::vector<LightmapData> entries = {e, {l1.get(), nullptr, nullptr}, e, {l2.get(), nullptr, nullptr}, e};
  // Five entries, three of them empty, become four: L1, one empty, L2, L3. The empty entry between
  // L1 and L2 survives, L2 is not repeated although it is also requested, and L3 comes last.
  PrefabBaseLightmap::UpdateLightmaps(entries, {l2.get(), l3.get()});
  ASSERT_EQ(LightmapSettings::lightmaps.size(), 4u);
  const engine::Texture* want[] = {l1.get(), nullptr, l2.get(), l3.get()};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(LightmapSettings::lightmaps[i].lightmapColor.get(), want[i]) << i;

  const std::vector<LightmapData> two = {{l1.get(), nullptr, nullptr}, {l2.get(), nullptr, nullptr}};
  // Order counts: the same two textures swapped still call for an update, as does a list of
  // another length. An exact match, including two empty lists, does not.
  EXPECT_TRUE(PrefabBaseLightmap::ShouldUpdateLightmap(two, {l2.get(), l1.get()}));
  EXPECT_FALSE(PrefabBaseLightmap::ShouldUpdateLightmap(two, {l1.get(), l2.get()}));
  EXPECT_TRUE(PrefabBaseLightmap::ShouldUpdateLightmap(two, {l1.get()}));
  EXPECT_FALSE(PrefabBaseLightmap::ShouldUpdateLightmap({}, {}));
  EXPECT_TRUE(PrefabBaseLightmap::LightmapDatasHasTex(two, l2.get()));
  EXPECT_FALSE(PrefabBaseLightmap::LightmapDatasHasTex(two, l3.get()));
}

TEST_F(LightingTest, ASceneFileRestoresRenderersAndTerrainsThenBatchesIntoFewerDraws) {
  auto red = Lightmap({255, 0, 0, 255}, "red"), blue = Lightmap({0, 0, 255, 255}, "blue");
  LightmapSettings::lightmaps = {{red.get(), nullptr, nullptr}, {blue.get(), nullptr, nullptr}};
  MakeCamera({0, 0, 0, 1});
  // Refs name objects by id, and the entries point at children that appear later in the text. The
  // last entry has neither renderer nor terrain, so the restore must step over it without touching
  // anything.
  const char* scene = R"({"objects": [{"name": "piece", "id": 1, "components": [
      {"type": "LightmapInfo", "fields": {"infoList": [
          {"renderer": {"ref": 2}, "lightmapIndex": 1, "lightmapScaleOffset": [1, 1, 0, 0]},
          {"renderer": {"ref": 3}, "lightmapIndex": 1, "lightmapScaleOffset": [1, 1, 0, 0]},
          {"terrain": {"ref": 4, "component": "TestTerrain"}, "lightmapIndex": 0, "lightmapScaleOffset": [2, 2, 0.5, 0.5]},
          {"lightmapIndex": 0}]}},
      {"type": "CustomLightmapInfo", "fields": {"infoList": [
          {"renderer": {"ref": 5}, "lightmapIndex": 0, "lightmapScaleOffset": [1, 1, 0, 0]}]}}],
    "children": [
      {"name": "left", "id": 2, "isStatic": true, "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}]},
      {"name": "right", "id": 3, "isStatic": true, "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}]},
      {"name": "ground", "id": 4, "components": [{"type": "TestTerrain"}]},
      {"name": "mark", "id": 5, "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}]}]}]})";
  std::vector<GameObject*> roots;
  // Instantiate returns an error text, so an empty string means success. The assertion stops the
  // test before roots[0] could be read from an empty vector.
  ASSERT_EQ(engine::SceneData::Instantiate(scene, nullptr, roots), "");
  GameObject* piece = roots[0];
  // CustomLightmapInfo restores when created, before any first update.
  MeshRenderer* mark = piece->transform()->Find("mark")->gameObject()->GetComponent<MeshRenderer>();
  EXPECT_EQ(mark->lightmapIndex(), 0);
  // Centres one unit apart, placing the left and right pieces on either side of the middle of the
  // view, where the two pixel checks look.
  const float xs[] = {-0.5f, 0.5f};
  int i = 0;
  for (const char* name : {"left", "right"}) {
    GameObject* go = piece->transform()->Find(name)->gameObject();
    // The scene file creates the filters and renderers without mesh or material. They are filled
    // in before Step() so that the batching in Start has geometry to combine.
    go->GetComponent<engine::MeshFilter>()->set_sharedMesh(quad.get());
    go->GetComponent<MeshRenderer>()->set_sharedMaterial(&lit);
    go->transform()->set_position({xs[i++], 0, 5});
  }
  // Mark is switched off so that its own draw does not add to the count below.
  mark->gameObject()->SetActive(false);
  Step();  // first update: restore, then batching; then the render
  auto* terrain = piece->transform()->Find("ground")->gameObject()->GetComponent<TestTerrain>();
  EXPECT_EQ(terrain->lightmapIndex(), 0);
  EXPECT_EQ(terrain->lightmapScaleOffset(), (Vector4{2, 2, 0.5f, 0.5f}));
  // A combined piece has its own renderer disabled because the batch draws in its place. That is
  // how left and right come to cost one draw together.
  EXPECT_FALSE(piece->transform()->Find("left")->gameObject()->GetComponent<MeshRenderer>()->enabled());
  EXPECT_EQ(engine::Graphics::frameRecord().draws, 1);
  // Blue is lightmap 1, the index both pieces are given. Red here would mean that the index had
  // been lost and lightmap 0 was used.
  EXPECT_PIXEL(ScreenPixel(16, 32), 0, 0, 255, 255);
  EXPECT_PIXEL(ScreenPixel(48, 32), 0, 0, 255, 255);

  // Saving reads the lightmapped renderers, then the terrains.
  auto* info = piece->GetComponent<LightmapInfo>();
  info->SaveInfo();
  ASSERT_FALSE(info->infoList.empty());
  // The ground is the last entry because SaveInfo appends terrains after renderers. The check
  // above it keeps back() from being called on an empty vector.
  EXPECT_EQ(info->infoList.back().terrain.get(), terrain);
}

TEST_F(LightingTest, LightmapAssetReplacesTheListOnEveryEnableAndInstallsNoProbes) {
  auto far0 = Lightmap({1, 0, 0, 255}, "far0"), far1 = Lightmap({2, 0, 0, 255}, "far1");
  auto near0 = Lightmap({3, 0, 0, 255}, "near0");
  engine::LightProbes probes;
  // Entry 0 has a colour and a directional texture, entry 1 only a colour, so both kinds pass
  // through the saved asset.
  LightmapSettings::lightmaps = {{far0.get(), near0.get(), nullptr}, {far1.get(), nullptr, nullptr}};
  LightmapSettings::lightmapsMode = engine::LightmapsMode::CombinedDirectional;
  LightmapSettings::lightProbes = &probes;
  GameObject* go = GameObject::Create("lighting");
  // Kept inactive until the current settings have been saved into the asset; enabling it installs
  // what it holds.
  go->SetActive(false);
  auto* asset = go->AddComponent<LightmapAsset>();
  // Copies the global settings into the asset: the textures, the mode as an integer
  // (CombinedDirectional is 1) and the probes.
  asset->SaveAsset();
  EXPECT_EQ(asset->lightmapsMode, 1);
  EXPECT_EQ(asset->lightProbes.get(), &probes);
  asset->lightmapsNear.resize(1);  // shorter than far: the rest have no directional lightmap

  // The globals are emptied so that whatever is found after enabling must have come from the
  // asset.
  LightmapSettings::lightmaps.clear();
  LightmapSettings::lightProbes = nullptr;
  MeshRenderer* merged = Quad("merged", {0, 0, 5});
  // Index 5 lies beyond the two entries the asset is about to install. Replacing the list under
  // such a renderer is expected to log one warning.
  merged->set_lightmapIndex(5);
  ScopedLogCapture log;
  go->SetActive(true);
  ASSERT_EQ(LightmapSettings::lightmaps.size(), 2u);
  EXPECT_EQ(LightmapSettings::lightmaps[0].lightmapDir.get(), near0.get());
  EXPECT_EQ(LightmapSettings::lightmaps[1].lightmapDir.get(), nullptr);
  EXPECT_EQ(LightmapSettings::lightmapsMode, engine::LightmapsMode::CombinedDirectional);
  // The asset holds probes, as checked after saving, yet enabling it must leave the global probes
  // null.
  EXPECT_EQ(LightmapSettings::lightProbes.get(), nullptr);
  EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 1u);
  // Again on the next enable.
  LightmapSettings::lightmaps.clear();
  // Turning the component off and on runs its enable step again while the object stays active, and
  // the cleared list must be filled once more.
  asset->set_enabled(false);
  asset->set_enabled(true);
  EXPECT_EQ(LightmapSettings::lightmaps.size(), 2u);
}

// -- Light probes ----------------------------------------------------------------------------

class ProbePlacementTest : public LightingTest {
 protected:
  void SetUp() override {
    LightingTest::SetUp();
    // Records each sample's template name and point, so tests can check placement without reading
    // shader values. The hook is static and captures this fixture.
    LightProbeGroupInfoSave::onSample = [this](const std::string& name, Vector3 p) { samples.push_back({name, p}); };
  }
  void TearDown() override {
    // Cleared before the fixture goes away; otherwise later sampling would call a lambda holding a
    // dangling pointer.
    LightProbeGroupInfoSave::onSample = nullptr;
    LightingTest::TearDown();
  }
  // A store knowing "house" at (100, 0, 0) and "tower" at (200, 0, 0), over a probe lattice
  // whose red constant term is the probe's x.
  LightProbeGroupInfoSave* Store() {
    std::vector<Vector3> pos;
    std::vector<engine::SphericalHarmonicsL2> sh;
    for (float x : {90.0f, 230.0f})
      for (float y : {-10.0f, 10.0f})
        for (float z : {-10.0f, 30.0f}) {
          pos.push_back({x, y, z});
          engine::SphericalHarmonicsL2 s;
          // With red equal to x, linear interpolation inside the lattice returns the sample
          // point's own x, for example 102 at x = 102. The eight probes span x 90 to 230, y -10 to
          // 10 and z -10 to 30, which encloses the points used below.
          s(0, 0) = x;
          sh.push_back(s);
        }
    probes = std::make_unique<engine::LightProbes>();
    probes->Set(pos, sh);
    GameObject* go = GameObject::Create("store");
    // Inactive until the probes and the group list are set, because the store reads them when it
    // is activated.
    go->SetActive(false);
    auto* store = go->AddComponent<LightProbeGroupInfoSave>();
    store->lightProbes = probes.get();
    store->lightProbeGroupInfos = {{{"house", {100, 0, 0}}, {"tower", {200, 0, 0}}}};
    go->SetActive(true);
    return store;
  }
  // A placed copy with renderers at the given world positions.
  LightProbeInfoRecover* Copy(const std::vector<Vector3>& at) {
    // Inactive while the parts are added, so the recover component starts with its renderers
    // already beneath it.
    GameObject* root = GameObject::Create("copy");
    root->SetActive(false);
    for (Vector3 p : at) Quad("part", p, root);
    auto* recover = root->AddComponent<LightProbeInfoRecover>();
    root->SetActive(true);
    return recover;
  }
  struct Sample {
    std::string name;
    Vector3 point;
  };
  std::vector<Sample> samples;
  std::unique_ptr<engine::LightProbes> probes;
};

void ExpectNear(Vector3 got, Vector3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.z, want.z, 1e-3f);
}

TEST_F(ProbePlacementTest, EachPlacementSamplesItsTemplateWherePartsStand) {
  Store();
  const Vector3 origin{10, 0, 20};
  struct Case {
    const char* what;
    Vector3 size;
    int angle;
    Vector3 part;
    std::string name;
    Vector3 want;
  };
  // Expected points follow from the offset to the corner (10, 0, 20), scaled so that a 9-unit side
  // counts one to one. Turned 90, the part is (8.5, 4.5) from the corner, or (4, 0) from the
  // centre; turning back gives (0, 4), hence (4.5, 8.5) in the template and x 104.5, z 8.5. At
  // size 18, (4, 8) is halved to (2, 4).
  const std::vector<Case> cases = {
      // Angle 0: template position plus the offset from the copy's corner (y stays world y).
      {"unturned", {9, 2, 9}, 0, {12, 1.5f, 27}, "house", {102, 1.5f, 7}},
      {"other template", {9, 2, 9}, 0, {12, 1.5f, 27}, "tower", {202, 1.5f, 7}},
      // At the centre whatever the angle: offset 0.5 on x and z.
      {"centre, turned 90", {9, 2, 9}, 90, {14.5f, 1, 24.5f}, "house", {104.5f, 1, 4.5f}},
      // Turned 90: the inverse turn (270 about up) maps the copy's +x side to the template's +z.
      {"turned 90", {9, 2, 9}, 90, {18.5f, 1, 24.5f}, "house", {104.5f, 1, 8.5f}},
      // Twice the size: half the distance from the corner.
      {"twice the size", {18, 2, 18}, 0, {14, 1, 28}, "house", {102, 1, 4}},
  };
  for (const Case& c : cases) {
    LightProbeInfoRecover* recover = Copy({c.part});
    // Drops anything recorded while the copy was being activated, so the count of one belongs to
    // the placement call alone.
    samples.clear();
    recover->SetBaseContainerInfo(c.name, origin, c.size, c.angle);
    ASSERT_EQ(samples.size(), 1u) << c.what;
    EXPECT_EQ(samples[0].name, c.name);
    SCOPED_TRACE(c.what);
    ExpectNear(samples[0].point, c.want);
  }
}

TEST_F(ProbePlacementTest, TheSampleReachesTheBlockKeepingItsOtherProperties) {
  Store();
  // The part is (2, 4) from the corner (10, 0, 20), so with "house" at x = 100 it samples at x =
  // 102.
  LightProbeInfoRecover* recover = Copy({{12, 0, 24}});
  MeshRenderer* part = recover->GetComponentInChildren<MeshRenderer>();
  engine::MaterialPropertyBlock block;
  // A property unrelated to lighting. It would be lost if the component wrote a fresh block
  // instead of adding to the renderer's existing one.
  block.SetColor("_Color", {0, 1, 0, 1});
  part->SetPropertyBlock(block);
  recover->SetBaseContainerInfo("house", {10, 0, 20}, {9, 2, 9}, 0);
  part->GetPropertyBlock(block);
  EXPECT_EQ(block.GetColor("_Color"), (engine::Color{0, 1, 0, 1}));
  // The red constant term interpolates x linearly: 102 at the sample point.
  engine::SphericalHarmonicsL2 want;
  want(0, 0) = 102;
  // The expected coefficients go through the same Pack() as the sampled ones, so the test does not
  // repeat the conversion factors. Red's constant term ends up in w.
  EXPECT_NEAR(block.GetVector("_SHAr").w, want.Pack().shAr.w, 1e-2f);
}

TEST_F(ProbePlacementTest, StoreAndPlacementErrorsAreReportedOnce) {
  ScopedLogCapture log;
  // No store yet: one warning per component, however often it samples.
  LightProbeInfoRecover* early = Copy({{12, 0, 24}});
  // Sampling every frame gives three chances to warn: the placement call and the two steps. One
  // line is expected in total.
  early->updatePerFrame = true;
  early->SetBaseContainerInfo("house", {10, 0, 20}, {9, 2, 9}, 0);
  Step();
  Step();
  EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 1u);

  LightProbeGroupInfoSave* store = Store();
  EXPECT_EQ(LightProbeGroupInfoSave::Instance(), store);
  // Activating the store both makes it the instance and installs its probes as the global ones.
  EXPECT_EQ(LightmapSettings::lightProbes.get(), probes.get());
  log.Clear();
  // An unknown name: one line per placement, not per renderer or frame.
  LightProbeInfoRecover* copy = Copy({{12, 0, 24}, {13, 0, 25}});
  copy->updatePerFrame = true;
  copy->SetBaseContainerInfo("castle", {10, 0, 20}, {9, 2, 9}, 0);
  Step();
  Step();
  // Two renderers over one placement and two frames would give six lines if each sample reported
  // the unknown name.
  EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{"invalid name castle"});
  // Placing again with the same unknown name is a new placement, so it reports once more.
  copy->SetBaseContainerInfo("castle", {10, 0, 20}, {9, 2, 9}, 0);
  EXPECT_EQ(log.Lines(LogLevel::Error).size(), 2u);
  // A zero side: an error, and the placement stays as it was.
  copy->SetBaseContainerInfo("house", {1, 2, 3}, {9, 0, 9}, 0);
  EXPECT_EQ(log.Lines(LogLevel::Error).size(), 3u);
  EXPECT_EQ(copy->containerName, "castle");

  // A duplicate name keeps the first entry; no group list at all is an error.
  log.Clear();
  GameObject* go = GameObject::Create("store2");
  go->SetActive(false);
  auto* dup = go->AddComponent<LightProbeGroupInfoSave>();
  // Three entries share one name: the map keeps index 0 and the two later ones each cause a
  // warning.
  dup->lightProbeGroupInfos = {{{"a", {1, 0, 0}}, {"a", {2, 0, 0}}, {"a", {3, 0, 0}}}};
  go->SetActive(true);
  EXPECT_EQ(dup->LightProbeGroupInfo_name2Index.at("a"), 0);
  EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 2u);
  GameObject* empty = GameObject::Create("store3");
  empty->SetActive(false);
  empty->AddComponent<LightProbeGroupInfoSave>();
  empty->SetActive(true);
  EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{"light probe group info is null"});
  engine::Object::DestroyImmediate(empty);
  // The most recently activated store was the instance. Destroying it leaves none, even though the
  // two earlier stores still exist.
  EXPECT_EQ(LightProbeGroupInfoSave::Instance(), nullptr);
}

TEST_F(ProbePlacementTest, LightProbSetFoldsXAndZIntoSixUnits) {
  struct Case {
    Vector3 at, want;
  };
  // The expected values are remainders that keep the sign of the input, as std::fmod gives: 6
  // becomes 0, 13 becomes 1, -0.5 stays and -7 becomes -1. A remainder wrapped into 0 to 6 would
  // give 5 for -7.
  const Case cases[] = {{{6, 0, 5}, {0, 0, 5}}, {{-0.5f, 0, 0}, {-0.5f, 0, 0}}, {{-7, 0, 13}, {-1, 0, 1}}};
  for (const Case& c : cases) {
    MeshRenderer* r = Quad("probed", {0, 0, 5});
    auto* set = r->gameObject()->AddComponent<CustomLightProb::LightProbSet>();
    r->transform()->set_position(c.at);
    // Calling the callback directly avoids needing a camera and a rendered frame; the sample point
    // is computed from the position set just before.
    static_cast<engine::RenderCallbacks*>(set)->OnWillRenderObject();  // as a camera about to draw it
    ExpectNear(set->lastSamplePoint(), c.want);
    EXPECT_TRUE(r->HasPropertyBlock());
    engine::Object::DestroyImmediate(r->gameObject());
  }
}

TEST_F(LightingTest, CubemapBakeRendersAndLeavesNothingBehind) {
  GameObject* go = GameObject::Create("probe");
  auto* baker = go->AddComponent<Pelkar::LightCubemapProbe>();
  baker->areaSize = 4;
  ScopedLogCapture log;
  // A null target must give exactly one error and leave no helper object in the scene.
  baker->Bake(nullptr);
  EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{"Please set the cube map!"});
  EXPECT_EQ(GameObject::Find("CubemapCube"), nullptr);
  engine::Cubemap cube(8, engine::TextureFormat::RGBA32, false, "cube");
  baker->Bake(&cube);
  // After a bake with a real target, neither the helper cube nor the helper camera may still be
  // found by name.
  EXPECT_EQ(GameObject::Find("CubemapCube"), nullptr);
  EXPECT_EQ(GameObject::Find("CubemapCamera"), nullptr);
}

}  // namespace
