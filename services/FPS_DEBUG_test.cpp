// The frame-rate label: the rate over the measuring span, drawn each pass while enabled.
#include "services/FPS_DEBUG.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/ui/ImmediateGui.h"

namespace {

using engine::ImmediateGui;

class FpsDebugTest : public ::testing::Test {
 protected:
  void SetUp() override { ImmediateGui::ResetForTests(); }
  void TearDown() override { ImmediateGui::ResetForTests(); }

  engine::Player m_player;
};

TEST_F(FpsDebugTest, MeasuresOnceTheSpanIsExceededAndDrawsTheLastRate) {
  auto* fps = engine::GameObject::Create("Fps")->AddComponent<FPS_DEBUG>();
  for (int i = 0; i < 4; ++i) m_player.Step(0.25f);  // 1.0 s: not yet past the span
  EXPECT_EQ(fps->m_FPS, 0.0f);
  ASSERT_EQ(ImmediateGui::draws().size(), 1u);
  EXPECT_EQ(ImmediateGui::draws()[0].text, "0");

  m_player.Step(0.25f);  // 5 frames in 1.25 s
  EXPECT_EQ(fps->m_FPS, 4.0f);
  EXPECT_EQ(fps->timePassed, 0.0f);
  EXPECT_EQ(fps->m_FrameCount, 0);
  const ImmediateGui::Draw& label = ImmediateGui::draws().at(0);
  EXPECT_EQ(label.kind, ImmediateGui::Draw::Kind::Label);
  EXPECT_EQ(label.text, "4");
  EXPECT_EQ(label.rect.x, 10);
  EXPECT_EQ(label.rect.y, 10);
  EXPECT_EQ(label.rect.width, 100);
  EXPECT_EQ(label.rect.height, 50);

  fps->set_enabled(false);
  ImmediateGui::RunPass();
  EXPECT_TRUE(ImmediateGui::draws().empty());
}

}  // namespace
