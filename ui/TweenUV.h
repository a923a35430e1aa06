// Scrolls the main-texture offset of the material of the renderer on its object.
//
//   auto* scroll = go->AddComponent<Pelkar::UI::TweenUV>();
//   scroll->to = {1, 0}; scroll->style = Style::Loop; scroll->PlayForward();
#pragma once

#include "engine/assets/Material.h"
#include "ui/TweenKind.h"

namespace Pelkar::UI {

class TweenUV : public TweenKind<engine::Vector2, Lerp::Clamped> {
 public:
  TweenUV() : TweenKind(engine::Vector2::zero, engine::Vector2::zero) {}
  void Awake() override { Cache(); }
  void Cache();
  engine::Vector2 value() override;
  void set_value(engine::Vector2 v) override;
  static void RegisterComponentType();
 private:
  bool mCached = false;
  engine::Handle<engine::Material> mMat;
};

}  // namespace Pelkar::UI
