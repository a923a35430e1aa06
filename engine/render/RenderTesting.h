// Test helpers for rendering: a fixture with the device, a fresh world and a 64 x 64 screen,
// and pixel reads.
//
//   class MyTest : public engine::render_testing::RenderTest {};
//   TEST_F(MyTest, X) {
//     Camera* cam = MakeCamera({0, 0, 1, 1});      // orthographic, size 1, looking along +z
//     Step();                                       // one frame: cameras render
//     EXPECT_PIXEL(ScreenPixel(32, 32), 0, 0, 255, 255);
//   }
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/assets/Shader.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenBuffer.h"

namespace engine::render_testing {

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(GraphicsDevice::Initialize(error)) << error;
    RenderPipeline::Install();
    Screen::SetResolution(64, 64);
    Shader::ResetGlobals();
    RenderSettings::Reset();
    player = std::make_unique<Player>();
  }
  void TearDown() override {
    player.reset();
    Screen::SetResolution(1280, 720);
  }

  void Step() { player->Step(1.0f / 60); }

  // An orthographic camera at the origin looking along +z, seeing x and y in -1..1.
  Camera* MakeCamera(Color background, float depth = 0, std::string name = "Camera") {
    GameObject* go = GameObject::Create(std::move(name));
    auto* cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = background;
    cam->orthographic = true;
    cam->orthographicSize = 1;
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 100;
    cam->depth = depth;
    return cam;
  }

  // The screen pixel at (x, y), counted from the bottom left.
  static Color32 ScreenPixel(int x, int y) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba = ScreenBuffer::ReadRGBA(w, h);
    const uint8_t* p = rgba.data() + (static_cast<size_t>(h - 1 - y) * w + x) * 4;
    return Color32{p[0], p[1], p[2], p[3]};
  }

  std::unique_ptr<Player> player;
};

// Within 2/255 on each channel.
inline ::testing::AssertionResult Near(Color32 got, int r, int g, int b, int a) {
  const int want[4] = {r, g, b, a};
  const int have[4] = {got.r, got.g, got.b, got.a};
  for (int i = 0; i < 4; ++i)
    if (std::abs(want[i] - have[i]) > 2)
      return ::testing::AssertionFailure() << "pixel (" << have[0] << ", " << have[1] << ", " << have[2] << ", "
                                           << have[3] << "), expected (" << r << ", " << g << ", " << b << ", " << a << ")";
  return ::testing::AssertionSuccess();
}

#define EXPECT_PIXEL(pixel, r, g, b, a) EXPECT_TRUE(::engine::render_testing::Near((pixel), (r), (g), (b), (a)))

}  // namespace engine::render_testing
