// Components whose plain fields (driven by animation clips) are copied after every frame's
// updates: into a rect's size, a UI graphic's alpha, a UI graphic's colour.
//
//   auto* a = go->AddComponent<Pelkar::UI::AnimatedAlpha>();
//   a->alpha = 0.5f;                  // the graphic shows it after this frame's updates
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

namespace Pelkar::UI {

class AnimatedRect : public engine::Behaviour {
 public:
  float width = 1;
  float height = 1;
  static void RegisterComponentType();

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  engine::Handle<engine::RectTransform> mRect;
};

class AnimatedAlpha : public engine::Behaviour {
 public:
  float alpha = 1;
  static void RegisterComponentType();

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  engine::Handle<engine::Graphic> mWidget;
};

class AnimatedColor : public engine::Behaviour {
 public:
  engine::Color color = engine::Color::white;
  static void RegisterComponentType();

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  engine::Handle<engine::Graphic> mWidget;
};

}  // namespace Pelkar::UI
