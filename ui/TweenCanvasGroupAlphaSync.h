// Lets particle and mesh effects below a canvas-group alpha tween fade with it: their
// materials are copied once and every copy takes the tween's alpha.
//
//   effect->AddComponent<Pelkar::UI::TweenCanvasGroupAlphaSync>();   // under the fading panel
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "scripting/TypedCallback.h"
#include "ui/OnCanvasGroupAlphaChged.h"

namespace Pelkar::UI {

class TweenCanvasGroupAlpha;

class TweenCanvasGroupAlphaSync : public engine::Behaviour {
 public:
  bool m_inited = false;
  engine::Handle<TweenCanvasGroupAlpha> tweenCanvasGroupAlpha;
  std::vector<engine::Handle<engine::Material>> mats;
  std::vector<engine::Color> matColors;

  void OnCanvasGroupAlphaChanged(float alpha);

  static void RegisterComponentType();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SetUp();
  // Our entry in the tween's onCanvasGroupAlphaChged, so that it can be taken out again.
  scripting::TypedCallback<OnCanvasGroupAlphaChged> m_listener;
  std::vector<std::unique_ptr<engine::Material>> m_owned;
};

}  // namespace Pelkar::UI
