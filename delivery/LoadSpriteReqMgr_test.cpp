// The loose png request queue: one entry per name, callbacks in arrival order.
#include "delivery/LoadSpriteReqMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LoadSpriteReqMgrTest, NamesQueueOnceAndLeaveWithTheirCallbacks) {
  LoadSpriteReqMgr::Clear();
  std::vector<int> order;
  EXPECT_FALSE(LoadSpriteReqMgr::Add("a.png", [&](engine::Sprite*) { order.push_back(1); }));
  EXPECT_FALSE(LoadSpriteReqMgr::Add("b.png", [&](engine::Sprite*) { order.push_back(3); }));
  EXPECT_TRUE(LoadSpriteReqMgr::Add("a.png", [&](engine::Sprite*) { order.push_back(2); }));
  ASSERT_NE(LoadSpriteReqMgr::TopSprite(), nullptr);
  EXPECT_EQ(*LoadSpriteReqMgr::TopSprite(), "a.png");
  ASSERT_NE(LoadSpriteReqMgr::Find("a.png"), nullptr);
  for (const auto& callback : *LoadSpriteReqMgr::Find("a.png")) callback(nullptr);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));

  LoadSpriteReqMgr::Remove("b.png");  // not the oldest: the queue keeps its order
  LoadSpriteReqMgr::Remove("nope.png");
  EXPECT_EQ(LoadSpriteReqMgr::Find("b.png"), nullptr);
  EXPECT_EQ(LoadSpriteReqMgr::count(), 1u);
  LoadSpriteReqMgr::Remove("a.png");
  EXPECT_EQ(LoadSpriteReqMgr::TopSprite(), nullptr);
  EXPECT_EQ(LoadSpriteReqMgr::Find("a.png"), nullptr);
  // Queued again after leaving: a new entry.
  EXPECT_FALSE(LoadSpriteReqMgr::Add("a.png", nullptr));
  LoadSpriteReqMgr::Clear();
}

}  // namespace
