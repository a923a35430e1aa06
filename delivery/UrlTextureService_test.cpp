// Tests of the URL texture cache's list: exchange to the top, last match wins, the full list.
#include "delivery/UrlTextureService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace {

std::vector<std::string> Urls(const UrlTextureService& cache) {
  std::vector<std::string> out;
  for (const UrlTextureData& d : cache.cacheList()) out.push_back(d.Url);
  return out;
}

std::shared_ptr<engine::Texture2D> Tex(const std::string& name) {
  return std::make_shared<engine::Texture2D>(1, 1, name);
}

TEST(UrlTextureServiceTest, InsertsAndHitsExchangeWithTheTop) {
  engine::ScopedLogCapture log;
  UrlTextureService cache;
  std::vector<std::shared_ptr<engine::Texture2D>> keep = {Tex("a"), Tex("b"), Tex("c"), Tex("d")};
  cache.AddTexture("a", keep[0]);
  cache.AddTexture("b", keep[1]);
  cache.AddTexture("c", keep[2]);
  // Each new entry is appended, then exchanged with position 0 (not moved to the front).
  EXPECT_EQ(Urls(cache), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(cache.GetTexture("b"), keep[1]);
  EXPECT_EQ(Urls(cache), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "UrlTextureService 缓存中已存在"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "UrlTextureService 新加入缓存中"));

  // A URL is not looked for when added, so it can appear twice; the last entry wins.
  cache.AddTexture("a", keep[3]);
  EXPECT_EQ(Urls(cache), (std::vector<std::string>{"a", "a", "c", "b"}));
  EXPECT_EQ(cache.GetTexture("a"), keep[0]);  // the entry at position 1
  EXPECT_EQ(Urls(cache), (std::vector<std::string>{"a", "a", "c", "b"}));

  EXPECT_EQ(cache.GetTexture("zzz"), nullptr);
  EXPECT_EQ(cache.GetTexture(""), nullptr);
  cache.AddTexture("", keep[0]);
  cache.AddTexture("e", nullptr);
  EXPECT_EQ(cache.cacheList().size(), 4u);
}

TEST(UrlTextureServiceTest, The65thUrlReplacesTheLastPosition) {
  engine::ScopedLogCapture log;
  UrlTextureService cache;
  std::vector<std::shared_ptr<engine::Texture2D>> keep;
  for (int i = 0; i < UrlTextureService::MaxCacheCount; ++i) {
    keep.push_back(Tex(std::to_string(i)));
    cache.AddTexture("u" + std::to_string(i), keep.back());
  }
  ASSERT_EQ(cache.cacheList().size(), 64u);
  const std::string last = cache.cacheList()[63].Url;
  const std::string top = cache.cacheList()[0].Url;
  keep.push_back(Tex("new"));
  cache.AddTexture("new", keep.back());
  ASSERT_EQ(cache.cacheList().size(), 64u);
  EXPECT_EQ(cache.cacheList()[0].Url, "new");
  EXPECT_EQ(cache.cacheList()[63].Url, top);  // the old top took the freed place
  EXPECT_EQ(cache.GetTexture(last), nullptr);
  EXPECT_EQ(cache.GetTexture("new"), keep.back());
}

TEST(UrlTextureServiceTest, EntriesDoNotKeepTheirTextures) {
  engine::ScopedLogCapture log;
  UrlTextureService cache;
  auto freed = Tex("freed");
  auto destroyed = Tex("destroyed");
  cache.AddTexture("freed", freed);
  cache.AddTexture("destroyed", destroyed);
  freed.reset();
  EXPECT_EQ(cache.GetTexture("freed"), nullptr);
  // Destroyed elsewhere but still held: returned, and the caller sees it is gone.
  engine::Object::DestroyImmediate(destroyed.get());
  auto got = cache.GetTexture("destroyed");
  ASSERT_NE(got, nullptr);
  EXPECT_TRUE(got->destroyed());
}

}  // namespace
