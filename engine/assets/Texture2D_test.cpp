#include "engine/assets/Texture2D.h"

#include <gtest/gtest.h>

#include <png.h>

#include "engine/assets/AssetsTesting.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using asset_testing::MakePng;

bool Same(Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kClear{0, 0, 0, 0};

TEST(Texture2DTest, DecodesPngWithBottomRowFirstAndEncodesBack) {
  // Top row red, green; bottom row blue, clear.
  const auto png = MakePng(2, 2, {kRed, kGreen, kBlue, kClear});
  Texture2D tex(1, 1, "t");
  ASSERT_TRUE(tex.LoadImage(png));
  EXPECT_EQ(tex.width(), 2);
  EXPECT_EQ(tex.height(), 2);
  EXPECT_TRUE(Same(tex.GetPixel32(0, 0), kBlue));
  EXPECT_TRUE(Same(tex.GetPixel32(1, 0), kClear));
  EXPECT_TRUE(Same(tex.GetPixel32(0, 1), kRed));
  EXPECT_TRUE(Same(tex.GetPixel32(1, 1), kGreen));
  EXPECT_TRUE(Same(tex.GetPixel32(5, -3), kClear));  // clamped to (1, 0)

  Texture2D again(1, 1);
  ASSERT_TRUE(again.LoadImage(tex.EncodeToPNG()));
  EXPECT_EQ(again.pixels(), tex.pixels());
}

TEST(Texture2DTest, GreyPngMadeWithLibpngBecomesOpaqueRgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 3;
  image.height = 1;
  image.format = PNG_FORMAT_GRAY;
  const uint8_t grey[3] = {0, 128, 255};
  std::vector<uint8_t> png(1024);
  png_alloc_size_t size = png.size();
  ASSERT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, grey, 0, nullptr));
  png.resize(size);

  Texture2D tex(1, 1);
  ASSERT_TRUE(tex.LoadImage(png));
  ASSERT_EQ(tex.width(), 3);
  const Color32 mid = tex.GetPixel32(1, 0);
  EXPECT_EQ(mid.r, mid.g);
  EXPECT_EQ(mid.g, mid.b);
  EXPECT_GT(mid.r, 50);
  EXPECT_LT(mid.r, 200);
  EXPECT_EQ(mid.a, 255);
}

TEST(Texture2DTest, BrokenPngIsAnErrorAndKeepsTheOldPixels) {
  const auto good = MakePng(2, 2, {kRed, kGreen, kBlue, kClear});
  std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
  std::vector<uint8_t> bad_data = good;
  bad_data[good.size() - 20] ^= 0x5A;  // inside the image data: its checksum fails
  std::vector<uint8_t> not_png = asset_testing::Bytes("definitely not a picture");
  std::vector<uint8_t> bad_magic = good;
  bad_magic[1] = 'X';

  for (const auto& bytes : {std::vector<uint8_t>{}, truncated, bad_data, not_png, bad_magic}) {
    Texture2D tex(3, 1, "keep");
    tex.SetPixel32(2, 0, kGreen);
    const auto before = tex.pixels();
    ScopedLogCapture capture;
    EXPECT_FALSE(tex.LoadImage(bytes)) << bytes.size();
    EXPECT_EQ(tex.width(), 3);
    EXPECT_EQ(tex.pixels(), before);
    ASSERT_EQ(capture.Lines(LogLevel::Error).size(), 1u);
    EXPECT_NE(capture.Lines(LogLevel::Error)[0].find("Texture2D 'keep'"), std::string::npos);
  }
}

}  // namespace
}  // namespace engine
