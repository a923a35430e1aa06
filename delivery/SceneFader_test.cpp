// The shared black fade: steps per GUI pass, clamps only when drawing, draws at depth -1000.
#include "delivery/SceneFader.h"

#include <gtest/gtest.h>

#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/ui/ImmediateGui.h"

namespace {

using engine::ImmediateGui;

class SceneFaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneFader::ResetForTests();
    ImmediateGui::ResetForTests();
    engine::GameObject::Create("Fader")->AddComponent<SceneFader>();
  }
  void TearDown() override {
    SceneFader::ResetForTests();
    ImmediateGui::ResetForTests();
  }
  float DrawnAlpha() {
    const auto& draws = ImmediateGui::draws();
    return draws.empty() ? -1 : draws.back().color.a;
  }

  engine::Player m_player;
};

TEST_F(SceneFaderTest, DrawsNothingUntilAFadeStarts) {
  m_player.Step(0.1f);
  EXPECT_TRUE(ImmediateGui::draws().empty());
}

TEST_F(SceneFaderTest, FadeOutDarkensToBlackOverItsTimeAndStaysBlack) {
  SceneFader::StartFadeOut(0.5f);
  m_player.Step(0.1f);
  ASSERT_EQ(ImmediateGui::draws().size(), 1u);
  const ImmediateGui::Draw& draw = ImmediateGui::draws()[0];
  EXPECT_EQ(draw.kind, ImmediateGui::Draw::Kind::Texture);
  EXPECT_EQ(draw.depth, SceneFader::kGuiDepth);
  EXPECT_FLOAT_EQ(draw.rect.width, 1280);
  EXPECT_FLOAT_EQ(draw.rect.height, 720);
  EXPECT_EQ(draw.texture->width(), 1);
  EXPECT_EQ(draw.texture->GetPixel32(0, 0).a, 255);
  EXPECT_FLOAT_EQ(draw.color.a, 0.2f);
  // Another pass in the same frame steps again.
  ImmediateGui::RunPass();
  EXPECT_FLOAT_EQ(DrawnAlpha(), 0.4f);
  for (int i = 0; i < 10; ++i) m_player.Step(0.1f);
  EXPECT_FLOAT_EQ(DrawnAlpha(), 1.0f);
  EXPECT_GT(SceneFader::alpha, 2.0f);  // not limited between passes
}

TEST_F(SceneFaderTest, FadeInAfterAFinishedFadeOutStartsFromFullBlack) {
  SceneFader::StartFadeOut(0.1f);
  for (int i = 0; i < 5; ++i) m_player.Step(0.1f);
  SceneFader::StartFadeIn(0.4f);
  EXPECT_FLOAT_EQ(SceneFader::alpha, 1.0f);
  m_player.Step(0.1f);
  EXPECT_FLOAT_EQ(DrawnAlpha(), 0.75f);
  for (int i = 0; i < 5; ++i) m_player.Step(0.1f);
  EXPECT_FLOAT_EQ(DrawnAlpha(), 0.0f);  // still drawn, invisible
}

TEST_F(SceneFaderTest, ACutToBlackWhilePausedWaitsForFrameTime) {
  engine::Time::set_timeScale(0);
  SceneFader::StartFadeOut(0);
  m_player.Step(0.1f);
  EXPECT_FLOAT_EQ(DrawnAlpha(), 0.0f);
  engine::Time::set_timeScale(1);
  m_player.Step(0.1f);
  EXPECT_FLOAT_EQ(DrawnAlpha(), 1.0f);
  SceneFader::StartFadeIn(0.2f);
  m_player.Step(0.1f);
  EXPECT_FLOAT_EQ(DrawnAlpha(), 0.5f);
}

TEST_F(SceneFaderTest, TheOverlayNeedsAnEnabledFaderButTheStateIsShared) {
  SceneFader::StartFadeOut(1.0f);
  engine::GameObject::Find("Fader")->GetComponent<SceneFader>()->set_enabled(false);
  m_player.Step(0.1f);
  EXPECT_TRUE(ImmediateGui::draws().empty());
  EXPECT_FLOAT_EQ(SceneFader::alpha, 0.0f);
}

}  // namespace
