// Tests of UrlImage against a loopback HTTP server serving PNGs the test makes.
#include "delivery/UrlImage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "delivery/UrlTextureService.h"
#include "engine/assets/AssetsTesting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/net/testing/TestHttpServer.h"
#include "engine/net/testing/WaitUntil.h"
#include "engine/ui/RawImage.h"

namespace {

using engine::GameObject;
using engine::RawImage;
using engine::net::testing::WaitUntil;

// Drives UrlImage through real requests to a local server and tells the pictures apart by their
// width. MakeImage creates a component ready for use, and StepUntilIdle steps the player until its
// download has ended, since the routine advances only with the player. Hit counters on the served
// paths show whether a picture came from the server or from the cache. The cache is shared by the
// whole process, so tests reusing a path rely on textures being freed with their last component.
class UrlImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pictures told apart by width: a.png 2 x 1, b.png 3 x 1.
    Serve("/a.png", engine::asset_testing::MakeSolidPng(2, 1, {255, 0, 0, 255}), m_a_hits);
    Serve("/b.png", engine::asset_testing::MakeSolidPng(3, 1, {0, 255, 0, 255}), m_b_hits);
    Serve("/broken.png", engine::asset_testing::Bytes("not a png"), m_other_hits);
    Serve("/c.jpg", engine::asset_testing::MakeJpeg(4, 1, std::vector<engine::Color32>(4, {0, 0, 255, 255})),
          m_other_hits);
    // Gives an HTTP error, as opposed to /broken.png, which arrives well but cannot be decoded.
    http.server().Get("/missing.png", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
    });
    http.Start();
  }

  void Serve(const std::string& path, std::vector<uint8_t> png, std::atomic<int>& hits) {
    // The handler runs later on the server's thread, so it keeps its own copy of the bytes; hits
    // is held by reference and must outlive the server.
    http.server().Get(path, [png, &hits](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content(std::string(png.begin(), png.end()), "image/png");
    });
  }

  // An object with a raw image and a UrlImage that has had its first update.
  UrlImage* MakeImage(bool with_raw = true) {
    GameObject* go = GameObject::Create("Avatar");
    if (with_raw) go->AddComponent<RawImage>();
    auto* image = go->AddComponent<UrlImage>();
    // The first step runs Start, which finds the raw image; a picture loaded before it would have
    // nowhere to be shown.
    player.Step(0.016f);
    return image;
  }

  bool StepUntilIdle(UrlImage* image) {
    // False means the wait ran out with the download still going, so callers assert on the result.
    return WaitUntil([&] {
      player.Step(0.016f);
      return !image->downloading();
    });
  }

  static int ShownWidth(UrlImage* image) {
    // Needs a component with a raw image; 0 stands for no texture, which no served picture has as
    // its width.
    const engine::Texture* tex = image->rawImage()->texture();
    return tex != nullptr ? tex->width() : 0;
  }

  // Counted by the server's thread, so declared before (and outliving) the server.
  std::atomic<int> m_a_hits{0}, m_b_hits{0}, m_other_hits{0};
  engine::net::testing::TestHttpServer http;
  engine::Player player;
  engine::ScopedLogCapture log;
};

TEST_F(UrlImageTest, DownloadsShowsAndSharesThroughTheCache) {
  const std::string url = http.Url("/a.png");
  UrlImage* first = MakeImage();
  first->LoadUrlTexture(url);
  // The download has only been started here: nothing completes until the player steps.
  EXPECT_TRUE(first->downloading());
  ASSERT_TRUE(StepUntilIdle(first));
  EXPECT_EQ(ShownWidth(first), 2);
  EXPECT_EQ(first->sourceTexture()->GetPixel32(0, 0).r, 255);

  // A second component is served from the cache at once, without a request.
  UrlImage* second = MakeImage();
  second->LoadUrlTexture(url);
  EXPECT_FALSE(second->downloading());
  // The same texture object, not a second copy of the picture.
  EXPECT_EQ(second->rawImage()->texture(), first->sourceTexture());
  EXPECT_EQ(m_a_hits.load(), 1);

  // Shared: it outlives the component that downloaded it, and goes with the last one.
  engine::Handle<engine::Texture2D> shared = first->sourceTexture();
  GameObject::DestroyImmediate(first->gameObject());
  EXPECT_NE(shared, nullptr);
  EXPECT_EQ(ShownWidth(second), 2);
  GameObject::DestroyImmediate(second->gameObject());
  EXPECT_EQ(shared, nullptr);
  // The cache entry ends with the last share, so the third component below has to send a second
  // request.
  EXPECT_EQ(UrlTextureService::GetInstance().GetTexture(url), nullptr);

  UrlImage* third = MakeImage();
  third->LoadUrlTexture(url);
  ASSERT_TRUE(StepUntilIdle(third));
  EXPECT_EQ(ShownWidth(third), 2);
  EXPECT_EQ(m_a_hits.load(), 2);
}

TEST_F(UrlImageTest, JpegPicturesAreShownToo) {
  UrlImage* image = MakeImage();
  image->LoadUrlTexture(http.Url("/c.jpg"));
  ASSERT_TRUE(StepUntilIdle(image));
  EXPECT_EQ(ShownWidth(image), 4);
  // JPEG is lossy, so the blue is checked against a bound and not for exactly 255.
  EXPECT_GT(image->sourceTexture()->GetPixel32(1, 0).b, 200);
  EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
}

TEST_F(UrlImageTest, ACachedTextureDestroyedElsewhereIsDownloadedAgain) {
  const std::string url = http.Url("/a.png");
  UrlImage* first = MakeImage();
  first->LoadUrlTexture(url);
  ASSERT_TRUE(StepUntilIdle(first));
  // The first component still holds its share, so the cache can still find the texture; only its
  // destroyed state makes the second component download.
  engine::Object::DestroyImmediate(first->sourceTexture());

  UrlImage* second = MakeImage();
  second->LoadUrlTexture(url);
  EXPECT_TRUE(second->downloading());
  ASSERT_TRUE(StepUntilIdle(second));
  EXPECT_EQ(ShownWidth(second), 2);
  EXPECT_EQ(m_a_hits.load(), 2);
}

TEST_F(UrlImageTest, TheSameUrlDownloadsOnceAnotherUrlReplacesTheDownload) {
  UrlImage* image = MakeImage();
  image->LoadUrlTexture(http.Url("/a.png"));
  // Repeating the URL of a running download is ignored, hence one hit.
  image->LoadUrlTexture(http.Url("/a.png"));
  ASSERT_TRUE(StepUntilIdle(image));
  EXPECT_EQ(m_a_hits.load(), 1);

  // Each other URL stops the running download: only the last request lands.
  UrlImage* other = MakeImage();
  other->LoadUrlTexture(http.Url("/b.png"));
  other->LoadUrlTexture(http.Url("/missing.png"));
  // The first /b.png download was stopped before it could be cached, so this starts a new one.
  other->LoadUrlTexture(http.Url("/b.png"));
  ASSERT_TRUE(StepUntilIdle(other));
  EXPECT_EQ(ShownWidth(other), 3);
  EXPECT_EQ(other->lastUrl(), http.Url("/b.png"));
  // /missing.png would have logged an error had its download run to the end.
  EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
}

TEST_F(UrlImageTest, AFailedDownloadKeepsTheShownTextureAndCachesNothing) {
  // Three ways to fail: an error status, a body that is not a picture, and a connection that
  // nothing accepts.
  const std::vector<std::string> urls = {http.Url("/missing.png"), http.Url("/broken.png"),
                                         "http://127.0.0.1:1/refused.png"};
  UrlImage* image = MakeImage();
  image->LoadUrlTexture(http.Url("/a.png"));
  ASSERT_TRUE(StepUntilIdle(image));
  engine::Texture2D* shown = image->sourceTexture();
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    // Cleared so that the error found below belongs to this URL.
    log.Clear();
    image->LoadUrlTexture(url);
    ASSERT_TRUE(StepUntilIdle(image));
    // Both the image on screen and the component's share must be the old texture; losing the share
    // could free what is still shown.
    EXPECT_EQ(image->rawImage()->texture(), shown);
    EXPECT_EQ(image->sourceTexture(), shown);
    EXPECT_EQ(UrlTextureService::GetInstance().GetTexture(url), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, url));
  }
}

TEST_F(UrlImageTest, OnlyWebUrlsAreFetched) {
  UrlImage* image = MakeImage();
  image->LoadUrlTexture("");
  // An empty URL is ignored silently, while the other refused URLs are logged.
  EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
  for (const char* url : {"file:///etc/hostname", "jar:file:///x.apk!/a.png", "ftp://127.0.0.1/a.png"}) {
    image->LoadUrlTexture(url);
    EXPECT_FALSE(image->downloading()) << url;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, url)) << url;
  }
  // By name, as scene data binds it; schemes ignore case.
  UrlImage::RegisterComponentType();
  image->gameObject()->SendMessage("LoadUrlTexture", "HTTP" + http.Url("/a.png").substr(4));
  ASSERT_TRUE(StepUntilIdle(image));
  EXPECT_EQ(ShownWidth(image), 2);
}

TEST_F(UrlImageTest, DisablingClearsTheDownloadSoALaterRequestStartsAnew) {
  UrlImage* image = MakeImage();
  image->LoadUrlTexture(http.Url("/a.png"));
  // Disabling runs OnDisable, which stops the routine and clears its handle at once, without a
  // step.
  image->set_enabled(false);
  EXPECT_FALSE(image->downloading());
  image->set_enabled(true);
  image->LoadUrlTexture(http.Url("/a.png"));
  // The URL is the same as before, but with no download running it is not taken for a repeat.
  EXPECT_TRUE(image->downloading());
  ASSERT_TRUE(StepUntilIdle(image));
  EXPECT_EQ(ShownWidth(image), 2);

  // Deactivating the object stops it the same way.
  image->LoadUrlTexture(http.Url("/b.png"));
  // /b.png is used because /a.png is cached by now and would be shown without a download to stop.
  image->gameObject()->SetActive(false);
  EXPECT_FALSE(image->downloading());
  image->gameObject()->SetActive(true);
  image->LoadUrlTexture(http.Url("/b.png"));
  ASSERT_TRUE(StepUntilIdle(image));
  EXPECT_EQ(ShownWidth(image), 3);
}

TEST_F(UrlImageTest, WithoutARawImageItComplainsAndShowsNothing) {
  UrlImage* image = MakeImage(/*with_raw=*/false);
  // Logged by Start during the step inside MakeImage, before any URL is asked for.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UIUrlTexture组件缺少UITexture组件"));
  image->LoadUrlTexture(http.Url("/a.png"));
  ASSERT_TRUE(StepUntilIdle(image));
  EXPECT_EQ(image->rawImage(), nullptr);
  ASSERT_NE(image->sourceTexture(), nullptr);  // downloaded and cached all the same
}

}  // namespace
