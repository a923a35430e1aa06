/*
 * Checks the scaler at two levels. The first two tests pass explicit sizes to ComputeScaleFactor,
 * so their results do not depend on the current screen. The last one puts a scaler beside a real
 * canvas, sets the resolution and reads back the canvas's factor and rect, stepping the player
 * where the change has to arrive through a frame.
 */
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

using Mode = CanvasScaler::ScaleMode;
using Match = CanvasScaler::ScreenMatchMode;

// Resets the application on both sides of a test, so a resolution set in one does not reach the
// next.
class CanvasScalerTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::ResetForTests(); }
  void TearDown() override { Application::ResetForTests(); }
  Player player;
};

struct FactorCase {
  const char* what;
  Match match_mode;
  float match;
  int width, height;
  float factor;
};

TEST_F(CanvasScalerTest, ScaleWithScreenSizeAgainstTheDesignScreen) {
  // The match value matters only in the MatchWidthOrHeight rows. 2048 x 1536 gives the ratios 1.6
  // and 2.133, so Expand takes 1.6 and Shrink 2.133; 2960 x 1440 gives 2.3125 and 2, so Expand
  // takes 2.
  const FactorCase cases[] = {
      {"design screen", Match::Expand, 0, 1280, 720, 1.0f},
      {"full HD", Match::Expand, 0, 1920, 1080, 1.5f},
      // Narrower than 16:9 scales by width, wider ones by height.
      {"4:3 fits by width", Match::Expand, 0, 2048, 1536, 1.6f},
      {"2.06:1 fits by height", Match::Expand, 0, 2960, 1440, 2.0f},
      {"4:3 covered", Match::Shrink, 0, 2048, 1536, 1536.0f / 720},
      {"match width", Match::MatchWidthOrHeight, 0, 2048, 1536, 1.6f},
      {"match height", Match::MatchWidthOrHeight, 1, 2048, 1536, 1536.0f / 720},
      // log blend: twice as wide, half as high, halfway between: 2^0 = 1.
      {"log blend", Match::MatchWidthOrHeight, 0.5f, 2560, 360, 1.0f},
  };
  GameObject* go = GameObject::Create("Canvas");
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->set_uiScaleMode(Mode::ScaleWithScreenSize);
  for (const FactorCase& c : cases) {
    SCOPED_TRACE(c.what);
    scaler->set_screenMatchMode(c.match_mode);
    scaler->set_matchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler->ComputeScaleFactor(c.width, c.height), c.factor, 1e-4f);
  }
}

TEST_F(CanvasScalerTest, OtherModesAndBrokenSettings) {
  GameObject* go = GameObject::Create("Canvas");
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->set_scaleFactor(2.5f);
  EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor(1920, 1080), 2.5f);  // constant pixel size
  scaler->set_uiScaleMode(Mode::ConstantPhysicalSize);
  EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor(1920, 1080), 1.0f);  // 96 / 96
  scaler->set_matchWidthOrHeight(3);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 1.0f);
  scaler->set_uiScaleMode(Mode::ScaleWithScreenSize);
  // Both components are raised to 0.00001. Match is 1 from the clamp above, so the height decides:
  // 720 / 0.00001 is about 7.2e7, huge but finite.
  scaler->set_referenceResolution({0, 0});
  EXPECT_GT(scaler->ComputeScaleFactor(1280, 720), 0.0f);  // no division by zero
}

TEST_F(CanvasScalerTest, DrivesItsCanvasAndFollowsTheScreen) {
  Screen::SetResolution(1920, 1080);
  GameObject* go = GameObject::Create("Canvas");
  auto* canvas = go->AddComponent<Canvas>();
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->set_uiScaleMode(Mode::ScaleWithScreenSize);
  scaler->set_screenMatchMode(Match::Expand);
  // No frame has run yet: the setters apply at once. 1920 / 1280 and 1080 / 720 are both 1.5, and
  // the rect is the screen divided by that.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
  auto* rt = canvas->rectTransform();
  ASSERT_NE(rt, nullptr);
  EXPECT_FLOAT_EQ(rt->rect().width, 1280);
  EXPECT_FLOAT_EQ(rt->rect().height, 720);

  // A 4:3 screen: the design width fits, the height grows (the bands above and below).
  Screen::SetResolution(2048, 1536);
  // The step runs the scaler's Update, which sees the new size: min(1.6, 2.133) = 1.6, and 1536 /
  // 1.6 = 960.
  player.Step(0.016f);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.6f);
  EXPECT_FLOAT_EQ(rt->rect().width, 1280);
  EXPECT_FLOAT_EQ(rt->rect().height, 960);

  // Disabling runs OnDisable, which sets the factor back to 1.
  scaler->set_enabled(false);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
}

}  // namespace
}  // namespace engine
