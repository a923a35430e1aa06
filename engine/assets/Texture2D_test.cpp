/*
 * Checks how Texture2D takes in PNG and JPEG pictures and what it keeps when one is broken. Most
 * tests build encoded bytes in memory, load them into a small texture and compare size, pixels or
 * log lines with known colours. Pictures are written top row first while the texture counts rows
 * from the bottom, so the expected coordinates are upside down relative to the input lists. The
 * remaining checks cover format, mip count and the shared white texture.
 */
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
  // Blue is third in the list, the start of the bottom row, so it is found at y = 0.
  EXPECT_TRUE(Same(tex.GetPixel32(0, 0), kBlue));
  EXPECT_TRUE(Same(tex.GetPixel32(1, 0), kClear));
  EXPECT_TRUE(Same(tex.GetPixel32(0, 1), kRed));
  EXPECT_TRUE(Same(tex.GetPixel32(1, 1), kGreen));
  EXPECT_TRUE(Same(tex.GetPixel32(5, -3), kClear));  // clamped to (1, 0)

  // Loading the encoded picture must give identical bytes, which holds only if the flip on the way
  // out undoes the one on the way in.
  Texture2D again(1, 1);
  ASSERT_TRUE(again.LoadImage(tex.EncodeToPNG()));
  EXPECT_EQ(again.pixels(), tex.pixels());
}

// Builds the file with libpng directly, since the picture must have a single grey channel and no
// alpha; the decoder has to supply three equal channels and alpha 255.
TEST(Texture2DTest, GreyPngMadeWithLibpngBecomesOpaqueRgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 3;
  image.height = 1;
  image.format = PNG_FORMAT_GRAY;
  const uint8_t grey[3] = {0, 128, 255};
  std::vector<uint8_t> png(1024);
  // Passed in as the room available and set by libpng to the bytes written, which the resize then
  // cuts the buffer to.
  png_alloc_size_t size = png.size();
  ASSERT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, grey, 0, nullptr));
  png.resize(size);

  Texture2D tex(1, 1);
  ASSERT_TRUE(tex.LoadImage(png));
  ASSERT_EQ(tex.width(), 3);
  const Color32 mid = tex.GetPixel32(1, 0);
  EXPECT_EQ(mid.r, mid.g);
  EXPECT_EQ(mid.g, mid.b);
  // The exact level is left open; the middle pixel only has to lie clearly between black and
  // white.
  EXPECT_GT(mid.r, 50);
  EXPECT_LT(mid.r, 200);
  EXPECT_EQ(mid.a, 255);
}

TEST(Texture2DTest, JpegPicturesDecodeToOpaqueRgbaAndBrokenOnesKeepTheOldPixels) {
  // 16 x 16 blocks survive the compression nearly unchanged: top half red, bottom half blue.
  std::vector<Color32> pixels(32 * 32, kRed);
  // 32 * 16 is the first pixel of row 16 from the top, so the lower half turns blue.
  std::fill(pixels.begin() + 32 * 16, pixels.end(), kBlue);
  Texture2D tex(1, 1, "photo");
  ASSERT_EQ(tex.TryLoadImage(asset_testing::MakeJpeg(32, 32, pixels)), "");
  ASSERT_EQ(tex.width(), 32);
  ASSERT_EQ(tex.height(), 32);
  // After the flip y = 4 lies in the blue half and y = 28 in the red one, both well away from the
  // edge between them.
  const Color32 bottom = tex.GetPixel32(4, 4), top = tex.GetPixel32(4, 28);
  // JPEG is lossy, so the channels are held to limits, not exact values.
  EXPECT_GT(bottom.b, 230);
  EXPECT_LT(bottom.r, 25);
  EXPECT_GT(top.r, 230);
  EXPECT_LT(top.b, 25);
  EXPECT_EQ(top.a, 255);

  Texture2D grey(1, 1);
  // The input has 128 in red only, yet the result must be an even grey near 128.
  ASSERT_EQ(grey.TryLoadImage(asset_testing::MakeJpeg(8, 8, std::vector<Color32>(64, {128, 0, 0, 255}), 1)), "");
  const Color32 g = grey.GetPixel32(3, 3);
  EXPECT_EQ(g.r, g.g);
  EXPECT_EQ(g.g, g.b);
  EXPECT_NEAR(g.r, 128, 3);
  EXPECT_EQ(g.a, 255);

  std::vector<uint8_t> cut = asset_testing::MakeJpeg(32, 32, pixels);
  // The first bytes survive the cut, so the data is still recognised as JPEG and the error speaks
  // of a broken JPEG.
  cut.resize(40);
  ScopedLogCapture log;
  EXPECT_FALSE(tex.LoadImage(cut));
  EXPECT_EQ(tex.width(), 32);
  EXPECT_GT(tex.GetPixel32(4, 28).r, 230);
  ASSERT_EQ(log.Lines(LogLevel::Error).size(), 1u);
  EXPECT_NE(log.Lines(LogLevel::Error)[0].find("broken JPEG"), std::string::npos);
}

TEST(Texture2DTest, BrokenPngIsAnErrorAndKeepsTheOldPixels) {
  const auto good = MakePng(2, 2, {kRed, kGreen, kBlue, kClear});
  std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
  std::vector<uint8_t> bad_data = good;
  bad_data[good.size() - 20] ^= 0x5A;  // inside the image data: its checksum fails
  std::vector<uint8_t> not_png = asset_testing::Bytes("definitely not a picture");
  std::vector<uint8_t> bad_magic = good;
  // Damages the second byte of the PNG signature. Since the data isn't JPEG either, it ends up in
  // the PNG decoder and is refused there.
  bad_magic[1] = 'X';

  for (const auto& bytes : {std::vector<uint8_t>{}, truncated, bad_data, not_png, bad_magic}) {
    Texture2D tex(3, 1, "keep");
    // A fresh texture is all zeros; one green pixel makes sure that wiping the pixels would show
    // up as a difference.
    tex.SetPixel32(2, 0, kGreen);
    const auto before = tex.pixels();
    ScopedLogCapture capture;
    EXPECT_FALSE(tex.LoadImage(bytes)) << bytes.size();
    EXPECT_EQ(tex.width(), 3);
    EXPECT_EQ(tex.pixels(), before);
    // Each kind of damage, the empty input included, gives exactly one error line.
    ASSERT_EQ(capture.Lines(LogLevel::Error).size(), 1u);
    EXPECT_NE(capture.Lines(LogLevel::Error)[0].find("Texture2D 'keep'"), std::string::npos);
  }
}

TEST(Texture2DTest, FormatAndMipChainSurviveLoadImageAndPixelsStayRgba) {
  // The loose-png loader's way: 1 x 1 ARGB32 without mips, then the picture's size.
  Texture2D loose(1, 1, TextureFormat::ARGB32, false, "icon");
  EXPECT_EQ(loose.name(), "icon");
  EXPECT_EQ(loose.format(), TextureFormat::ARGB32);
  EXPECT_EQ(loose.mipmapCount(), 1);
  ASSERT_TRUE(loose.LoadImage(MakePng(2, 1, {kRed, kBlue})));
  EXPECT_EQ(loose.format(), TextureFormat::ARGB32);
  EXPECT_EQ(loose.pixels(), (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));  // RGBA order

  Texture2D mipped(5, 3, TextureFormat::RGBA32, true);
  EXPECT_EQ(mipped.format(), TextureFormat::RGBA32);
  EXPECT_EQ(mipped.mipmapCount(), 3);  // 5x3, 2x1, 1x1
  // The chain flag survives loading, but the count follows the new size: 2 x 1 and 1 x 1 make two
  // levels.
  ASSERT_TRUE(mipped.LoadImage(MakePng(2, 1, {kRed, kBlue})));
  EXPECT_EQ(mipped.mipmapCount(), 2);
  EXPECT_EQ(Texture2D(1, 1, TextureFormat::RGBA32, true).mipmapCount(), 1);
  EXPECT_EQ(Texture2D(0, -4, TextureFormat::ARGB32, true).width(), 1);
}

TEST(Texture2DTest, WhiteTextureIsSharedAndWhite) {
  Texture2D* white = Texture2D::whiteTexture();
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(white, Texture2D::whiteTexture());
  EXPECT_EQ(white->name(), "White");
  EXPECT_EQ(white->width(), 4);
  EXPECT_EQ(white->height(), 4);
  // 4 x 4 pixels of 4 bytes, alpha included, all at 255.
  EXPECT_EQ(white->pixels(), std::vector<uint8_t>(4 * 4 * 4, 255));
}

}  // namespace
}  // namespace engine
