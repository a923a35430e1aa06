// Sprites by png name through the game library, against a real atlas bundle and loose pngs.
#include <gtest/gtest.h>

#include "delivery/GameSpriteTesting.h"
#include "delivery/ImageOrder.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "host/LuaHelper.h"

namespace {

class LuaHelperSpritesTest : public delivery_testing::SpriteTest {};

TEST_F(LuaHelperSpritesTest, ResizeFollowsOnlyTheSpriteTheImageShows) {
  Start();
  engine::GameObject* go = ImageObject();
  auto* rt = static_cast<engine::RectTransform*>(go->transform());
  EXPECT_EQ(LuaHelper::SetImageComponentAndResize(go, "gold.png", 0.5f, false), 0);
  ASSERT_TRUE(Until([&] { return go->GetComponent<engine::Image>()->sprite() != nullptr; }));
  Settle();
  EXPECT_EQ(rt->sizeDelta(), engine::Vector2(100, 50));  // 200 x 100 at half size

  // A later request overtakes the loose png: its resize leaves the size and warns.
  engine::ScopedLogCapture log;
  rt->set_sizeDelta({7, 7});
  LuaHelper::SetImageComponentAndResize(go, "loose.png", 2, false);
  LuaHelper::SetImageComponent(go, "gold.png", false);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(go->GetComponent<ImageOrder>()->GetImageName(), "gold.png");
  EXPECT_EQ(rt->sizeDelta(), engine::Vector2(7, 7));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Icon")) << "the warning names the object";
  EXPECT_EQ(LuaHelper::SetImageComponentAndResize(nullptr, "gold.png", 1, false), -1);
}

}  // namespace
