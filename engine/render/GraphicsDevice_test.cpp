/*
 * Checks the graphics device by what it leaves behind: version strings, pixels read back from the
 * screen, a PNG on disk and a render texture after device loss. The tests that read pixels first
 * make a camera with a known clear colour, then call Step to render the frame they inspect. They
 * add nothing else to the scene, so the expected pixel is the clear colour scaled to bytes.
 */
#include "engine/render/GraphicsDevice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetsTesting.h"
#include "engine/assets/PngCodec.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTesting.h"

namespace engine {
namespace {

using render_testing::RenderTest;

class GraphicsDeviceTest : public RenderTest {};

TEST_F(GraphicsDeviceTest, TheSoftwareDeviceSpeaksOpenGlEs3) {
  EXPECT_TRUE(GraphicsDevice::initialized());
  EXPECT_NE(GraphicsDevice::version().find("OpenGL ES 3"), std::string::npos) << GraphicsDevice::version();
  EXPECT_FALSE(GraphicsDevice::renderer().empty());
}

TEST_F(GraphicsDeviceTest, TheClearColourReadsBackFromTheScreen) {
  MakeCamera({0.2f, 0.4f, 0.6f, 1});
  Step();
  // 0.2, 0.4 and 0.6 times 255 give 51, 102 and 153, read at opposite corners of the 64 by 64
  // screen.
  EXPECT_PIXEL(ScreenPixel(0, 0), 51, 102, 153, 255);
  EXPECT_PIXEL(ScreenPixel(63, 63), 51, 102, 153, 255);
  EXPECT_EQ(Graphics::frameRecord().cameraRenders, 1);
}

TEST_F(GraphicsDeviceTest, TheScreenFollowsSetResolution) {
  Screen::SetResolution(40, 20);
  MakeCamera({1, 0, 0, 1});
  Step();
  int w = 0, h = 0;
  EXPECT_EQ(ScreenBuffer::ReadRGBA(w, h).size(), 40u * 20u * 4u);
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 20);
}

TEST_F(GraphicsDeviceTest, ScreenshotsArePngsWrittenWholeOrNotAtAll) {
  MakeCamera({0, 1, 0, 1});
  Step();
  asset_testing::TempFolder dir;
  const std::string path = dir.Path("shot.png");
  std::string error;
  ASSERT_TRUE(ScreenBuffer::WritePng(path, error)) << error;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  // Decode returns an error text, so an empty string means success.
  ASSERT_EQ(PngCodec::Decode(bytes, w, h, rgba), "");
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 64);
  EXPECT_EQ(rgba[1], 255);

  // Nothing creates the folder "missing", so this write has to fail.
  const std::string bad = dir.Path("missing/shot.png");
  EXPECT_FALSE(ScreenBuffer::WritePng(bad, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(bad));
}

TEST_F(GraphicsDeviceTest, DeviceLossLeavesRenderTexturesUncreatedAndDrawingWorksAgain) {
  RenderTexture rt(8, 8, 16);
  ASSERT_TRUE(rt.Create());
  const uint32_t before = GraphicsDevice::generation();
  GraphicsDevice::SimulateDeviceLoss();
  EXPECT_NE(GraphicsDevice::generation(), before);
  EXPECT_FALSE(rt.IsCreated());
  // The same object can be created again after the loss; it need not be rebuilt.
  EXPECT_TRUE(rt.Create());
  MakeCamera({0, 0, 1, 1});
  Step();
  EXPECT_PIXEL(ScreenPixel(10, 10), 0, 0, 255, 255);
}

}  // namespace
}  // namespace engine
