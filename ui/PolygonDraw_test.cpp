// The radar polygon: targets, the fixed-step animation and the two-pass mesh.
#include "ui/PolygonDraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "ui/UiMeshTesting.h"

namespace {

class PolygonDrawTest : public ui_testing::UiMeshTest {
 protected:
  // The base fixture is set up first, then the component type is registered, before a test body
  // makes its chart.
  void SetUp() override {
    UiMeshTest::SetUp();
    PolygonDraw::RegisterComponentType();
  }
  // Frames until the animation has reached its targets.
  int Settle(PolygonDraw* p) {
    int frames = 0;
    // The cap turns an animation that never settles into a wrong frame count instead of an endless
    // loop.
    while (!p->loadFini && frames < 1000) {
      player.Step(1.0f / 30);
      ++frames;
    }
    return frames;
  }
};

TEST_F(PolygonDrawTest, SixDistancesDrawSixCornersInAFillAndABorderPass) {
  auto* chart = Make<PolygonDraw>(200, 300);
  chart->thickness = 4;
  chart->sideColor = {255, 0, 0, 255};
  // The shorter side of the 200 x 300 rect becomes the size.
  EXPECT_FLOAT_EQ(chart->size, 200);
  EXPECT_FLOAT_EQ(chart->vertices2CenterDistance[0], 0.1f);
  chart->SetVertices2CenterLength({1, 0.5f, 1, 0.5f, 1, 0.5f});
  EXPECT_EQ(chart->verticesNum, 7);
  // Slot 6 is the closing point and repeats the first distance, 1.
  EXPECT_FLOAT_EQ(chart->_vertices2CenterDistance[6], 1);
  EXPECT_EQ(Settle(chart), 9);   // 0.1 to 1 by 0.1 a frame, whatever the frame's time

  const std::vector<engine::UIVertex>& v = Rebuilt(chart).vertices();
  // Seven points, four vertices per quad, two passes: 56 vertices, the fill in 0 to 27 and the
  // border from 28 on.
  ASSERT_EQ(v.size(), 7u * 4 * 2);
  // Point i at angle 60 i, radius -(0.5 x 200 x d): the first corner is left of the centre.
  auto at = [](int i, float r) {
    const float t = static_cast<float>(i) * 60 * 3.14159265f / 180;
    return engine::Vector2{r * std::cos(t), r * std::sin(t)};
  };
  const float d[7] = {1, 0.5f, 1, 0.5f, 1, 0.5f, 1};
  for (int i = 0; i < 7; ++i) {
    // Distance 1 gives o = -100 and n = -96; distance 0.5 gives -50 and -46.
    const float o = -100 * d[i], n = o + 4;
    // The first quad of either pass has no previous point and starts from the centre.
    const engine::Vector2 prev_n = i == 0 ? engine::Vector2{0, 0} : at(i - 1, -100 * d[i - 1] + 4);
    const engine::Vector2 prev_o = i == 0 ? engine::Vector2{0, 0} : at(i - 1, -100 * d[i - 1]);
    const engine::Vector2 fill[4] = {prev_n, at(i, n), {0, 0}, {0, 0}};
    const engine::Vector2 border[4] = {prev_o, at(i, o), at(i, n), prev_n};
    const engine::Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int k = 0; k < 4; ++k) {
      const engine::UIVertex& f = v[i * 4 + k];
      const engine::UIVertex& b = v[28 + i * 4 + k];
      EXPECT_NEAR(f.position.x, fill[k].x, 1e-3f) << i << "/" << k;
      EXPECT_NEAR(f.position.y, fill[k].y, 1e-3f) << i << "/" << k;
      EXPECT_NEAR(b.position.x, border[k].x, 1e-3f) << i << "/" << k;
      EXPECT_NEAR(b.position.y, border[k].y, 1e-3f) << i << "/" << k;
      // The fill colour was not set in this test, so white is what the chart starts with; only the
      // border was given red.
      EXPECT_EQ(f.color, (engine::Color32{255, 255, 255, 255}));
      EXPECT_EQ(b.color, (engine::Color32{255, 0, 0, 255}));
      EXPECT_FLOAT_EQ(f.uv0.x, uv[k].x);
      EXPECT_FLOAT_EQ(f.uv0.y, uv[k].y);
    }
  }
  EXPECT_FLOAT_EQ(v[28 + 1].position.x, -100);   // the first corner, outer edge
  // Finished: no more rebuilds.
  player.Step(1.0f / 30);
  // With loadFini set, Update returns before it marks the vertices dirty.
  EXPECT_FALSE(chart->verticesDirty());
}

// Thirteen distances plus the closing point need 14 slots, more than the default 12, so both
// arrays are replaced.
TEST_F(PolygonDrawTest, ThirteenDistancesGrowTheArraysFromTheCentre) {
  auto* chart = Make<PolygonDraw>(100, 100);
  chart->SetVertices2CenterLength(std::vector<float>(13, 0.5f));
  EXPECT_EQ(chart->verticesNum, 14);
  ASSERT_EQ(chart->vertices2CenterDistance.size(), 14u);
  // Checked before any frame runs: the current distances are all 0 while the targets already hold
  // 0.5.
  EXPECT_EQ(chart->vertices2CenterDistance, std::vector<float>(14, 0.0f));
  EXPECT_EQ(chart->_vertices2CenterDistance, std::vector<float>(14, 0.5f));
  player.Step(1.0f / 30);
  EXPECT_FLOAT_EQ(chart->vertices2CenterDistance[3], 0.1f);
  // The single step above reached 0.1, so 0.2, 0.3, 0.4 and 0.5 remain: four frames.
  EXPECT_EQ(Settle(chart), 4);
}

TEST_F(PolygonDrawTest, BadDistanceListsAreLoggedAndChangeNothing) {
  auto* chart = Make<PolygonDraw>(100, 100);
  chart->SetVertices2CenterLength({0.3f, 0.6f, 0.9f});
  Settle(chart);
  // Copied, so the mesh from before the rejected calls can be compared with a later rebuild.
  const std::vector<engine::UIVertex> before = Rebuilt(chart).vertices();
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // One case per reason to reject: empty, one below the minimum, one above the maximum, a NaN and
  // an infinity.
  const std::vector<std::vector<float>> bad = {{}, {0.5f}, std::vector<float>(361, 0.5f), {0.5f, nan}, {inf, 0.5f}};
  for (const std::vector<float>& list : bad) {
    // A new capture for each list keeps an earlier list's error from satisfying this check.
    engine::ScopedLogCapture log;
    chart->SetVertices2CenterLength(list);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SetVertices2CenterLength")) << list.size();
    EXPECT_EQ(chart->verticesNum, 4);
    EXPECT_FLOAT_EQ(chart->_vertices2CenterDistance[1], 0.6f);
    // Still finished, so the rejected list did not restart the animation.
    EXPECT_TRUE(chart->loadFini);
  }
  const std::vector<engine::UIVertex>& after = Rebuilt(chart).vertices();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].position, before[i].position);
  // 360 distances are still a polygon.
  chart->SetVertices2CenterLength(std::vector<float>(360, 0.5f));
  // The upper limit itself is accepted, and the closing point makes it 361.
  EXPECT_EQ(chart->verticesNum, 361);
}

}  // namespace
