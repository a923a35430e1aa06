// Loose png sprites: the list, one shared load per png, the patch folder first, and a queue
// that goes on through failures and failing callbacks.
#include "delivery/SingleSpriteLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "delivery/GameSpriteTesting.h"
#include "delivery/LoadSpriteReqMgr.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "services/PathUtil.h"

namespace {

using engine::LogLevel;
using Lines = std::vector<std::string>;

class SingleSpriteLoaderTest : public delivery_testing::SpriteTest {};

TEST_F(SingleSpriteLoaderTest, ListRecordsFollowTheLineRules) {
  engine::ScopedLogCapture log;
  // Parse adds to the map without clearing it, so the count below is right only if the map starts
  // empty.
  SingleSpriteLoader::ResetForTests();
  SingleSpriteLoader::Parse(
      "a.png /x/a.png\r\n"       // trailing white space of the path goes
      "lonely\n"                 // no space
      "b.png /b.png extra\n"     // pieces after the second are ignored
      "a.png /y/a.png\n"         // replaces the first record
      "c.png c.png\n"            // not rooted
      "d.png /../d.png\n"        // leaves the folder
      "e.png /e/other.png\n"     // file name is not the png name
      "\n"
      "f.png /f.png");           // no line feed: no record
  // Of the nine lines, just the three for a.png and b.png are accepted, and the two for a.png
  // share one entry.
  EXPECT_EQ(SingleSpriteLoader::count(), 2u);
  // The fourth line replaced the path from the first. There is no patched copy, so the packaged
  // location is returned.
  EXPECT_EQ(SingleSpriteLoader::GetPngPath("a.png"), PathUtil::GetStreamingAssetPath("/y/a.png"));
  EXPECT_EQ(SingleSpriteLoader::GetPngPath("b.png"), PathUtil::GetStreamingAssetPath("/b.png"));
  EXPECT_EQ(SingleSpriteLoader::GetPngPath("f.png"), std::nullopt);
  const Lines warnings = log.Lines(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 4u);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // check.
  EXPECT_EQ(warnings[0].rfind("pnglist.txt:2: ", 0), 0u) << warnings[0];
  EXPECT_EQ(warnings[1].rfind("pnglist.txt:5: ", 0), 0u) << warnings[1];
  EXPECT_EQ(warnings[2].rfind("pnglist.txt:6: ", 0), 0u) << warnings[2];
  EXPECT_EQ(warnings[3].rfind("pnglist.txt:7: ", 0), 0u) << warnings[3];
}

TEST_F(SingleSpriteLoaderTest, RequestsForOnePngShareOneLoad) {
  Start();
  // The number shows the order in which the callbacks ran, the pointer whether they were given the
  // same sprite.
  std::vector<std::pair<int, engine::Sprite*>> got;
  SingleSpriteLoader::LoadSprite("loose.png", [&](engine::Sprite* s) { got.push_back({1, s}); });
  SingleSpriteLoader::LoadSprite("loose.png", [&](engine::Sprite* s) { got.push_back({2, s}); });
  // The first request stays queued under its name while its load runs, so the second joins that
  // entry instead of adding one.
  EXPECT_EQ(LoadSpriteReqMgr::count(), 1u);
  ASSERT_TRUE(Settle());
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].first, 1);
  EXPECT_EQ(got[1].first, 2);
  ASSERT_NE(got[0].second, nullptr);
  EXPECT_EQ(got[0].second, got[1].second);
  const engine::Sprite& s = *got[0].second;
  EXPECT_EQ(s.rect().width, 8);
  EXPECT_EQ(s.rect().height, 4);
  // The pivot is read in pixels: the middle (0.5, 0.5) of an 8 by 4 picture is (4, 2).
  EXPECT_EQ(s.pivot().x, 4);
  EXPECT_EQ(s.pivot().y, 2);
  EXPECT_EQ(s.pixelsPerUnit(), 100);
  ASSERT_NE(s.texture(), nullptr);
  EXPECT_EQ(s.texture()->wrapMode(), engine::TextureWrapMode::Clamp);
  EXPECT_EQ(s.texture()->filterMode(), engine::FilterMode::Bilinear);
  EXPECT_EQ(s.texture()->format(), engine::TextureFormat::ARGB32);
  EXPECT_EQ(s.texture()->mipmapCount(), 1);
  EXPECT_EQ(s.texture()->GetPixel32(0, 0).r, 255);

  // Not cached: a later request reads the file again.
  engine::Sprite* again = nullptr;
  // The name left the queue before the earlier callbacks ran, so this request starts its own load
  // and MakeSprite builds a second sprite.
  SingleSpriteLoader::LoadSprite("loose.png", [&](engine::Sprite* s2) { again = s2; });
  ASSERT_TRUE(Settle());
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, got[0].second);
}

// GetPngPath looks at the disk on each call, so a patch written after the list was read is picked
// up without another Init.
TEST_F(SingleSpriteLoaderTest, ThePatchedCopyIsReadFirst) {
  Start();
  EXPECT_EQ(SingleSpriteLoader::GetPngPath("loose.png"), PathUtil::GetStreamingAssetPath("/pics/loose.png"));
  EXPECT_EQ(SingleSpriteLoader::GetPngPath("unlisted.png"), std::nullopt);
  // The size differs from the packaged picture's 8 by 4, so the sprite's rect tells which copy was
  // read.
  persistent.Write("patches/pics/loose.png", engine::asset_testing::MakeSolidPng(3, 5, {0, 0, 255, 255}));
  EXPECT_EQ(SingleSpriteLoader::GetPngPath("loose.png"), "file://" + PathUtil::GetPatchPath("/pics/loose.png"));
  engine::Sprite* got = nullptr;
  SingleSpriteLoader::LoadSprite("loose.png", [&](engine::Sprite* s) { got = s; });
  ASSERT_TRUE(Settle());
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->rect().width, 3);
  EXPECT_EQ(got->rect().height, 5);
}

TEST_F(SingleSpriteLoaderTest, FailuresAreLoggedAndTheQueueGoesOn) {
  Start();
  engine::ScopedLogCapture log;
  std::vector<std::string> filled;
  std::vector<engine::GameObject*> objects;
  // Requested together: each next png starts on its own once the one before ends or drops.
  for (const char* png : {"absent.png", "unlisted.png", "broken.png", "other.png"}) {
    engine::GameObject* go = ImageObject(png);
    objects.push_back(go);
    GameSprite::SetImageComponent(go, png, [&filled, png](engine::GameObject*) { filled.push_back(png); }, false);
  }
  ASSERT_TRUE(Settle());
  // A png without a path is dropped uncalled; unreadable ones still tell their objects.
  EXPECT_EQ(filled, (Lines{"absent.png", "broken.png", "other.png"}));
  // A failed load logs its own line before the callbacks run, and the "Sprite is null" line
  // follows for the waiting object. The unlisted png has just one line because its request is
  // dropped without a callback, and other.png loads without an error.
  EXPECT_EQ(log.Lines(LogLevel::Error),
            (Lines{"Cannot find png absent.png", "Sprite is null for png absent.png", "Cannot find png unlisted.png",
                   "Cannot find png broken.png", "Sprite is null for png broken.png"}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(objects[i]->GetComponent<engine::Image>()->sprite(), nullptr) << i;
  ASSERT_NE(objects[3]->GetComponent<engine::Image>()->sprite(), nullptr);
  // The sprite is named after the file without its extension.
  EXPECT_EQ(objects[3]->GetComponent<engine::Image>()->sprite()->name(), "other");
  EXPECT_FALSE(SingleSpriteLoader::loading());
}

// The first callback throws and Deliver logs it, then the second runs and asks for the same png
// again. The loader is still marked busy at that point, so the new request only queues, behind
// other.png. Once the routine has freed the loader, it starts other.png, and loose.png follows
// when that load ends.
TEST_F(SingleSpriteLoaderTest, AFailingCallbackNeitherStopsTheOthersNorTheLoader) {
  Start();
  engine::ScopedLogCapture log;
  engine::Sprite* second = nullptr;
  engine::Sprite* reloaded = nullptr;
  engine::Sprite* other = nullptr;
  SingleSpriteLoader::LoadSprite("loose.png", [](engine::Sprite*) { throw std::runtime_error("script broke"); });
  SingleSpriteLoader::LoadSprite("loose.png", [&](engine::Sprite* s) {
    second = s;
    // Asked again from inside: a fresh load, not the finished one.
    SingleSpriteLoader::LoadSprite("loose.png", [&](engine::Sprite* s2) { reloaded = s2; });
  });
  SingleSpriteLoader::LoadSprite("other.png", [&](engine::Sprite* s) { other = s; });
  ASSERT_TRUE(Settle());
  ASSERT_NE(second, nullptr);
  ASSERT_NE(other, nullptr);
  ASSERT_NE(reloaded, nullptr);
  // Had the inner request joined the finished load, it would have been lost or given the same
  // sprite.
  EXPECT_NE(reloaded, second);
  EXPECT_EQ(log.Lines(LogLevel::Error), (Lines{"sprite callback failed: script broke"}));
}

TEST_F(SingleSpriteLoaderTest, RequestsBeforeTheRootObjectWaitForIt) {
  BuildSpriteInstall();
  GameSprite::Init();
  engine::Sprite* got = nullptr;
  SingleSpriteLoader::LoadSprite("other.png", [&](engine::Sprite* s) { got = s; });
  Step();
  // With no root object to run the routine on, TryLoadSprite leaves the loop before marking the
  // loader busy, and the request keeps its place in the queue.
  EXPECT_FALSE(SingleSpriteLoader::loading());
  EXPECT_EQ(LoadSpriteReqMgr::count(), 1u);
  engine::GameObject::Create("FerruleApp");
  AsyncLoader::Init();
  // Creating the root object does not wake the queue by itself; the waiting request needs this
  // call or another LoadSprite.
  SingleSpriteLoader::StartLoadSprite();
  ASSERT_TRUE(Settle());
  EXPECT_NE(got, nullptr);
}

}  // namespace
