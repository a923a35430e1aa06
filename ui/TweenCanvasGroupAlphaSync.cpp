/*
 * Passes a parent tween's alpha on to particle and mesh materials. Awake builds the listener,
 * finds the tween and gives the renderers material copies; OnEnable subscribes and OnDisable
 * unsubscribes. While subscribed, each report from the tween rewrites the alpha of the copies,
 * which this component owns until OnDestroy.
 */
#include "ui/TweenCanvasGroupAlphaSync.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "ui/ColorTarget.h"
#include "ui/TweenCanvasGroupAlpha.h"

namespace Pelkar::UI {

void TweenCanvasGroupAlphaSync::Awake() {
  m_listener = scripting::TypedCallback<OnCanvasGroupAlphaChged>(
      [self = engine::Handle<TweenCanvasGroupAlphaSync>(this)](float alpha) {
        if (auto* s = self.get()) s->OnCanvasGroupAlphaChanged(alpha);
      });
  SetUp();
}

void TweenCanvasGroupAlphaSync::SetUp() {
  if (m_inited) return;
  // Set before the search, so a missing parent tween is not looked for again.
  m_inited = true;
  tweenCanvasGroupAlpha = GetComponentInParent<TweenCanvasGroupAlpha>();
  if (tweenCanvasGroupAlpha.get() == nullptr) return;
  auto copy_all = [&]<class R>(const std::vector<R*>& renderers) {
    for (R* renderer : renderers) {
      engine::Material* shared = renderer->sharedMaterial();
      if (shared == nullptr) continue;
      auto copy = std::make_unique<engine::Material>(*shared);
      renderer->set_sharedMaterial(copy.get());
      // Trails have a material slot of their own and must share the copy to fade too.
      if constexpr (std::is_same_v<R, engine::ParticleSystem>) renderer->trailMaterial = copy.get();
      mats.emplace_back(copy.get());
      matColors.push_back(copy->GetColor(kMainColor));
      m_owned.push_back(std::move(copy));
    }
  };
  copy_all(gameObject()->GetComponentsInChildren<engine::ParticleSystem>());
  copy_all(gameObject()->GetComponentsInChildren<engine::MeshRenderer>());
}

void TweenCanvasGroupAlphaSync::OnEnable() {
  TweenCanvasGroupAlpha* tween = tweenCanvasGroupAlpha.get();
  // Without materials or a tween there is nothing to drive.
  if (mats.empty() || tween == nullptr) {
    set_enabled(false);
    return;
  }
  tween->onCanvasGroupAlphaChged += m_listener;
}

void TweenCanvasGroupAlphaSync::OnDisable() {
  if (TweenCanvasGroupAlpha* tween = tweenCanvasGroupAlpha.get()) tween->onCanvasGroupAlphaChged.Remove(m_listener);
}

void TweenCanvasGroupAlphaSync::OnCanvasGroupAlphaChanged(float alpha) {
  for (const engine::Handle<engine::Material>& h : mats) {
    if (engine::Material* m = h.get()) {
      engine::Color c = m->GetColor(kMainColor);
      // The alpha is replaced, not multiplied: a material that began at 0.5 stands at 1 when the
      // tween reports 1.
      m->SetColor(kMainColor, {c.r, c.g, c.b, alpha});
    }
  }
}

void TweenCanvasGroupAlphaSync::OnDestroy() {
  mats.clear();
  m_owned.clear();
}

void TweenCanvasGroupAlphaSync::RegisterComponentType() {
  engine::ComponentType::Register<TweenCanvasGroupAlphaSync>("Pelkar.UI.TweenCanvasGroupAlphaSync");
}

}  // namespace Pelkar::UI
