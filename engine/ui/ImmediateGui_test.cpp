// GUI passes: handlers in order, depth and colour per handler, a throwing handler contained.
#include "engine/ui/ImmediateGui.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Player.h"

namespace engine {
namespace {

class ImmediateGuiTest : public ::testing::Test {
 protected:
  void SetUp() override { ImmediateGui::ResetForTests(); }
  void TearDown() override { ImmediateGui::ResetForTests(); }
  Player m_player;
};

TEST_F(ImmediateGuiTest, EachHandlerStartsAtDepthZeroWhiteAndItsDrawsAreRecorded) {
  const int fps = ImmediateGui::AddHandler(nullptr, [] { ImmediateGui::Label({10, 10, 100, 50}, "60"); });
  ImmediateGui::AddHandler(nullptr, [] {
    ImmediateGui::set_depth(-1000);
    ImmediateGui::set_color({0, 0, 0, 0.5f});
    ImmediateGui::DrawTexture({0, 0, 4, 4}, nullptr);  // no texture: nothing drawn
    ImmediateGui::Label({1, 2, 3, 4}, "over");
  });
  ImmediateGui::AddHandler(nullptr, [] { ImmediateGui::Label({}, "after"); });
  m_player.Step(0.016f);
  const auto& draws = ImmediateGui::draws();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].text, "60");
  EXPECT_EQ(draws[0].depth, 0);
  EXPECT_FLOAT_EQ(draws[0].rect.width, 100);
  EXPECT_EQ(draws[1].depth, -1000);
  EXPECT_FLOAT_EQ(draws[1].color.a, 0.5f);
  EXPECT_EQ(draws[2].depth, 0);
  EXPECT_TRUE(draws[2].color.Equals(Color::white));

  ImmediateGui::RemoveHandler(fps);
  ImmediateGui::RunPass();
  EXPECT_EQ(ImmediateGui::draws().size(), 2u);  // the pass starts afresh
}

TEST_F(ImmediateGuiTest, AThrowingHandlerIsLoggedAndThePassGoesOn) {
  ScopedLogCapture capture;
  ImmediateGui::AddHandler(nullptr, [] { throw std::runtime_error("bad layout"); });
  ImmediateGui::AddHandler(nullptr, [] { ImmediateGui::Label({}, "still"); });
  ImmediateGui::RunPass();
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "bad layout"));
  ASSERT_EQ(ImmediateGui::draws().size(), 1u);
  EXPECT_EQ(ImmediateGui::draws()[0].text, "still");
}

TEST_F(ImmediateGuiTest, AHandlerRemovedDuringAPassDoesNotRunInIt) {
  int later_runs = 0;
  int later = 0;
  int self = 0;
  self = ImmediateGui::AddHandler(nullptr, [&] {
    ImmediateGui::RemoveHandler(later);  // as when its owner is destroyed
    ImmediateGui::RemoveHandler(self);
    ImmediateGui::Label({}, "first");
  });
  later = ImmediateGui::AddHandler(nullptr, [&] { ++later_runs; });
  ImmediateGui::RunPass();
  EXPECT_EQ(later_runs, 0);
  ASSERT_EQ(ImmediateGui::draws().size(), 1u);
  ImmediateGui::RunPass();
  EXPECT_TRUE(ImmediateGui::draws().empty());
}

}  // namespace
}  // namespace engine
