// The effect tests' install: the device and a 64 x 64 screen (pictures of it on request), the effect types, a camera
// and screen-space-camera canvases with boxes on them, and pixel reads of render textures.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/render/RenderTesting.h"
#include "engine/render/ScreenBuffer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponentTypes.h"
#include "ui/ImageAlphaTransition.h"
#include "ui/ScreenGrey.h"
#include "ui/UIBoxBlur.h"
#include "ui/UISpriteGrey.h"
#include "ui/UITranslucentBg.h"

namespace ui_testing {

class UiEffectTest : public engine::render_testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    engine::UiComponentTypes::RegisterAll();
    Pelkar::Fx::UIBoxBlur::RegisterComponentType();
    UITranslucentBg::RegisterComponentType();
    ScreenGrey::RegisterComponentType();
    UISpriteGrey::RegisterComponentType();
    ImageAlphaTransition::RegisterComponentType();
    engine::RenderTexture::ResetPoolStats();
  }

  // A root canvas drawn by camera, in front of those with a lower order.
  static engine::Canvas* CameraCanvas(engine::Camera* camera, const std::string& name, int order = 0) {
    auto* canvas = engine::GameObject::Create(name)->AddComponent<engine::Canvas>();
    canvas->set_renderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->set_worldCamera(camera);
    canvas->set_planeDistance(10);
    canvas->set_sortingOrder(order);
    return canvas;
  }
  // A w x h child of parent with its bottom-left corner at (x, y) of the parent.
  static engine::GameObject* Box(engine::GameObject* parent, float x, float y, float w, float h,
                                 const char* name = "Box") {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* rt = go->AddComponent<engine::RectTransform>();
    go->transform()->SetParent(parent->transform(), false);
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_pivot({0, 0});
    rt->set_sizeDelta({w, h});
    rt->set_anchoredPosition({x, y});
    return go;
  }
  static engine::Image* Solid(engine::GameObject* parent, float x, float y, float w, float h, engine::Color c) {
    auto* image = Box(parent, x, y, w, h, "Solid")->AddComponent<engine::Image>();
    image->set_color(c);
    return image;
  }
  // With FERRULE_TEST_SCREENSHOTS naming a folder, the screen is written there as NAME.png.
  static void Shoot(const char* name) {
    if (const char* dir = std::getenv("FERRULE_TEST_SCREENSHOTS")) {
      std::string error;
      EXPECT_TRUE(engine::ScreenBuffer::WritePng(std::string(dir) + "/" + name + ".png", error)) << error;
    }
  }
  // Row y of target, from the left.
  static std::vector<engine::Color32> Row(engine::RenderTexture* target, int y) {
    engine::RenderTexture* previous = engine::RenderTexture::active();
    engine::RenderTexture::set_active(target);
    engine::Texture2D read(target->width(), 1, "row");
    EXPECT_TRUE(engine::Graphics::ReadPixels(read, {0, static_cast<float>(y), static_cast<float>(target->width()), 1}, 0, 0));
    engine::RenderTexture::set_active(previous);
    std::vector<engine::Color32> row;
    for (int x = 0; x < target->width(); ++x) row.push_back(read.GetPixel32(x, 0));
    return row;
  }
};

}  // namespace ui_testing
