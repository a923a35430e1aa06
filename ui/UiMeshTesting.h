// The UI mesh tests' install: a frame player, a canvas and graphics made under it, and the
// rebuilt vertices read back from the canvas renderer.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/UiComponentTypes.h"

namespace ui_testing {

class UiMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::UiComponentTypes::RegisterAll();
    canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
  }

  // A graphic of type T on a w x h rect with a centred pivot under the canvas.
  template <class T>
  T* Make(float w, float h, const std::string& name = "Graphic") {
    engine::GameObject* go = engine::GameObject::Create(name, canvas->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->set_anchorMin({0.5f, 0.5f});
    rt->set_anchorMax({0.5f, 0.5f});
    rt->set_pivot({0.5f, 0.5f});
    rt->set_sizeDelta({w, h});
    return go->AddComponent<T>();
  }
  // Rebuilds what is dirty and answers the graphic's vertices as drawn.
  static const engine::CanvasRenderer& Rebuilt(engine::Component* graphic) {
    engine::Canvas::ForceUpdateCanvases();
    return *graphic->gameObject()->GetComponent<engine::CanvasRenderer>();
  }

  engine::Player player;
  engine::Canvas* canvas = nullptr;
};

}  // namespace ui_testing
