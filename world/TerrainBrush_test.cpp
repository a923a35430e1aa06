// Terrain brushes over a small alpha map: the block they paint and save, the edges, and the
// terrain's pixels before and after.
#include "world/TerrainBrush.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/assets/AssetDecoder.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTesting.h"
#include "world/WorldTypes.h"

namespace {

using engine::GameObject;

// Drives both brushes over a 16 x 16 cell alpha map with four layers, checking the stored weights
// and, in the last test, the rendered pixels. The fixture gives layer 2 the blue texture and the
// others red, so painting layer 2 shows as a change of colour. The brush tests build a brush on an
// inactive object, fill in its fields and then activate the object, so that OnEnable paints with
// the finished settings. Disabling must then bring the old weights back. One test uses no brush
// and checks the bounds of the alpha map itself and the decoding of malformed records.
class TerrainBrushTest : public engine::render_testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    RegisterWorldTypes();
    red.SetPixel(0, 0, {1, 0, 0, 1});
    red.Apply();
    blue.SetPixel(0, 0, {0, 0, 1, 1});
    blue.Apply();
    for (int i = 0; i < 4; ++i) {
      auto layer = std::make_shared<engine::SplatLayer>();
      layer->texture = i == 2 ? &blue : &red;
      data.splatLayers.push_back(layer);
    }
    // A size of 16 units over 16 cells makes one cell one unit wide, so a marker at x = 8 stands
    // at cell 8. The 4 passed to Resize matches the four layers pushed above.
    data.size = {16, 1, 16};
    std::string error;
    ASSERT_TRUE(data.Resize(16, 4, error)) << error;
    GameObject* go = GameObject::Create("terrain");
    terrain = go->AddComponent<engine::Terrain>();
    terrain->terrainData = &data;
  }
  // A brush marker at cell (x, z) of the 16-unit, 16-cell terrain.
  template <class B>
  B* Brush(float x, float z) {
    GameObject* go = GameObject::Create("brush");
    // Deactivated before the component is added, because enabling paints at once: the caller still
    // has to set the terrain, layer and size.
    go->SetActive(false);
    go->transform()->set_position({x, 0, z});
    return go->AddComponent<B>();
  }

  // Declared before data, so they are destroyed after the layers that refer to them.
  engine::Texture2D red{1, 1, "red"}, blue{1, 1, "blue"};
  engine::TerrainData data;
  engine::Terrain* terrain = nullptr;
};

TEST_F(TerrainBrushTest, ABrushPaintsItsLayerAndRestoresTheOldWeights) {
  auto* brush = Brush<TerrainBrush>(8, 8);
  brush->TargetTerrain = terrain;
  brush->set_TextureLayer(2);
  brush->set_BrushSize(4);
  // The setter clamps 300 to 100, so the paint below is at full strength and the weights come out
  // as exactly 1 and 0.
  brush->set_Opacity(300);
  EXPECT_EQ(brush->Opacity(), 100);
  brush->gameObject()->SetActive(true);  // enabling paints
  // Size 4 around cell 8 covers cells 6 to 9 on both axes, so (6, 6) and (9, 9) are opposite
  // corners of the block.
  EXPECT_FLOAT_EQ(data.Weight(6, 6, 2), 1);
  EXPECT_FLOAT_EQ(data.Weight(6, 6, 0), 0);
  EXPECT_FLOAT_EQ(data.Weight(9, 9, 2), 1);
  EXPECT_FLOAT_EQ(data.Weight(10, 10, 2), 0);  // outside the 4 x 4 block
  brush->set_enabled(false);
  EXPECT_FLOAT_EQ(data.Weight(6, 6, 0), 1);
  EXPECT_FLOAT_EQ(data.Weight(6, 6, 2), 0);

  // At the map's edge the block is clipped; restoring writes exactly there.
  brush->gameObject()->transform()->set_position({0.5f, 0, 15.5f});
  // OnEnable runs Execute again, so the brush paints at the position it has now and not where it
  // painted first.
  brush->set_enabled(true);
  EXPECT_FLOAT_EQ(data.Weight(0, 15, 2), 1);
  EXPECT_FLOAT_EQ(data.Weight(1, 14, 2), 1);
  brush->set_enabled(false);
  EXPECT_FLOAT_EQ(data.Weight(0, 15, 0), 1);
  // Wholly outside: nothing painted, nothing saved.
  const std::vector<float> before = data.GetAlphamaps(0, 0, 16, 16);
  brush->gameObject()->transform()->set_position({-50, 0, -50});
  brush->set_enabled(true);
  EXPECT_EQ(data.GetAlphamaps(0, 0, 16, 16), before);
  brush->set_enabled(false);
  EXPECT_EQ(data.GetAlphamaps(0, 0, 16, 16), before);

  engine::ScopedLogCapture log;
  // The setter only raises negative values to 0, so 7 is stored as it is. With layers 0 to 3 on
  // the terrain it is Execute that refuses it, by logging a warning instead of throwing. The brush
  // is still disabled here, since Execute can be called directly.
  brush->set_TextureLayer(7);
  brush->Execute();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "TerrainBrush.Execute on TerrainBrush(brush) occurred error: TextureLayer7 is invalid!"));
}

TEST_F(TerrainBrushTest, TheAdvancedBrushBlendsByDistanceWithinItsClippedBlock) {
  auto* brush = Brush<TerrainAdvancedBrush>(10.5f, 10.5f);
  brush->targetTerrain = terrain;
  brush->textureLayer = 1;
  brush->brushSize = 5;
  brush->gameObject()->SetActive(true);
  // Block 8..11 on both axes: full strength near the centre, fading out.
  EXPECT_FLOAT_EQ(data.Weight(10, 10, 1), 1);
  // The distance is measured from cell (10, 10): two cells on each axis give 2.828. The default
  // opacities fade from 100 to 0, so the weight left is 1 - 0.798 = 0.202.
  EXPECT_NEAR(data.Weight(8, 8, 1), 0.2019624f, 1e-5);  // dist 2.828: t (2.828 - 0.833) / 2.5 = 0.798
  // Cell (12, 12) is just as far from (10, 10) as (8, 8) is, so a weight of 0 here shows that the
  // block's edge cut it off and not the fade. The next check does the same for the low side.
  EXPECT_FLOAT_EQ(data.Weight(12, 12, 1), 0);
  EXPECT_FLOAT_EQ(data.Weight(7, 10, 1), 0);
  brush->set_enabled(false);
  EXPECT_FLOAT_EQ(data.Weight(10, 10, 1), 0);
  brush->gameObject()->transform()->set_position({1.5f, 0, 1.5f});
  brush->set_enabled(true);
  EXPECT_GT(data.Weight(0, 0, 1), 0);
  EXPECT_FLOAT_EQ(data.Weight(3, 3, 1), 0);  // block 0..2
}

TEST_F(TerrainBrushTest, BlocksOutsideTheMapAreRefusedAndBadAssetsFail) {
  // Columns 14 to 17 would be needed, but the map ends at 15.
  EXPECT_THROW(data.GetAlphamaps(14, 0, 4, 4), std::out_of_range);
  // A 2 x 2 block with four layers takes 16 weights, so 3 are refused for their count although the
  // position is valid.
  EXPECT_THROW(data.SetAlphamaps(0, 0, 2, 2, std::vector<float>(3)), std::invalid_argument);
  // Four weights are the right count for one cell, which leaves the negative x as the only reason
  // to throw.
  EXPECT_THROW(data.SetAlphamaps(-1, 0, 1, 1, std::vector<float>(4)), std::out_of_range);
  for (const std::string bad : {R"({"type": "TerrainData", "record": {"alphamapResolution": 0}})",
                                R"({"type": "TerrainData", "record": {"alphamapTextures": ["missing"]}})",
                                R"({"type": "TerrainData", "record": {"size": 3}})"}) {
    std::string error;
    // A record that cannot be used gives a null asset and a message in error, not an exception.
    EXPECT_EQ(engine::AssetDecoder::Decode(engine::BundleEntryKind::ScriptableObject, engine::AssetType::Any, "t",
                                           std::vector<uint8_t>(bad.begin(), bad.end()), nullptr, error),
              nullptr)
        << bad;
    EXPECT_NE(error.find("TerrainData"), std::string::npos) << error;
  }
}

TEST_F(TerrainBrushTest, TheTerrainShowsTheBrushedLayerAndTheOldOneOnceDisabled) {
  // Looking down at the terrain: x right, z up the screen.
  engine::Camera* cam = MakeCamera({0, 0, 0, 1});
  cam->orthographicSize = 8;
  // The camera hangs above the middle of the terrain, where the brush will also stand, so the
  // centre pixel changes colour while the one near the corner stays outside the 4 x 4 block.
  cam->transform()->set_position({8, 10, 8});
  cam->transform()->set_rotation(engine::Quaternion::Euler(90, 0, 0));
  Step();
  EXPECT_PIXEL(ScreenPixel(32, 32), 255, 0, 0, 255);
  auto* brush = Brush<TerrainBrush>(8, 8);
  brush->TargetTerrain = terrain;
  brush->set_TextureLayer(2);
  brush->set_BrushSize(4);
  brush->gameObject()->SetActive(true);
  Step();
  EXPECT_PIXEL(ScreenPixel(32, 32), 0, 0, 255, 255);
  EXPECT_PIXEL(ScreenPixel(4, 4), 255, 0, 0, 255);
  brush->set_enabled(false);
  Step();
  EXPECT_PIXEL(ScreenPixel(32, 32), 255, 0, 0, 255);
}

}  // namespace
