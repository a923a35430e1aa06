// The material-driven effects: flash, dissolve and colour table.
#include "world/MaterialFlashColor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "world/DissolveControl.h"
#include "world/EffectHelper.h"
#include "world/MaterialColor.h"

namespace {

// The renderer's own copy, taken once and kept (freed with the renderer).
engine::Material* OwnMaterial(engine::Component& c, engine::Handle<engine::Material>& kept) {
  // An empty handle is looked up again on each call, so a renderer added later is still found;
  // without one the result is null and callers must check.
  if (kept.get() == nullptr)
    if (auto* r = c.GetComponent<engine::Renderer>()) kept = r->material();
  return kept.get();
}

// Progress through a run of the given length; a run of no length is over at once.
float Progress(float elapsed, float duration) { return duration > 0 ? elapsed / duration : INFINITY; }

float Blend(const engine::AnimationCurve& curve, float from, float to, float t) {
  return engine::Mathf::Lerp(from, to, engine::Mathf::Clamp01(curve.Evaluate(t)));
}

}  // namespace

// -- Flash ---------------------------------------------------------------------------------

engine::Material* MaterialFlashColor::material() { return OwnMaterial(*this, m_Material); }

void MaterialFlashColor::Update() {
  passTime += engine::Time::deltaTime();
  const float t = Progress(passTime, duration);
  engine::Material* m = material();
  // Strictly above 1, so a frame landing exactly on the end still shows the end value. With a
  // duration of 0 the progress is infinite and the first update goes straight to the reset.
  if (t > 1) {
    if (m != nullptr) m->SetFloat("_FlashColorRange", 0);
    // Being disabled is also what marks the flash as finished: PlayOn starts just the disabled
    // ones, and the next enable sets passTime back to 0.
    set_enabled(false);
  } else if (m != nullptr) {
    m->SetFloat("_FlashColorRange", Blend(curve, beginFlashColorRange, endFlashColorRange, t));
  }
}

void MaterialFlashColor::PlayOn(engine::GameObject* obj, float duration) {
  for (MaterialFlashColor* f : ComponentsUnder<MaterialFlashColor>(obj)) {
    // Skipped before duration is written, since a new duration would make a running flash jump in
    // its progress.
    if (f->enabled()) continue;
    f->duration = duration;
    f->set_enabled(true);
  }
}

void MaterialFlashColor::RegisterComponentType() {
  engine::ComponentType::Register<MaterialFlashColor>("MaterialFlashColor")
      .Field("beginFlashColorRange", &MaterialFlashColor::beginFlashColorRange)
      .Field("endFlashColorRange", &MaterialFlashColor::endFlashColorRange)
      .Field("duration", &MaterialFlashColor::duration)
      .Field("curve", &MaterialFlashColor::curve)
      .Method("Run", &MaterialFlashColor::Run);
}

// -- Dissolve ------------------------------------------------------------------------------

engine::Material* DissolveControl::material() { return OwnMaterial(*this, _material); }

// Doesn't write "_Step" itself; the next Update does. It also restarts a run in progress, because
// the time is zeroed here and not in an enable hook.
void DissolveControl::ResetToBeginning() {
  if (engine::Material* m = material()) m->EnableKeyword("DISSOLVE_ON");
  timePassed = 0;
  set_enabled(true);
}

void DissolveControl::Update() {
  timePassed += engine::Time::deltaTime();
  // Past the end reads the curve at its end, so no length gives the end value at once.
  const float t = std::min(Progress(timePassed, duration), 1.0f);
  if (engine::Material* m = material()) m->SetFloat("_Step", Blend(curve, beginValue, endValue, t));
  // Unlike the flash, nothing is set back: "_Step" stays at the end value and the keyword stays on
  // after the run.
  if (t >= 1) set_enabled(false);
}

// Running dissolves are restarted with the new values as well, where PlayOn leaves a running flash
// alone.
void DissolveControl::ReplayOn(engine::GameObject* obj, float beginValue, float endValue, float duration) {
  for (DissolveControl* d : ComponentsUnder<DissolveControl>(obj)) {
    d->beginValue = beginValue;
    d->endValue = endValue;
    d->duration = duration;
    d->ResetToBeginning();
  }
}

void DissolveControl::RegisterComponentType() {
  engine::ComponentType::Register<DissolveControl>("DissolveControl")
      .Field("curve", &DissolveControl::curve)
      .Field("duration", &DissolveControl::duration)
      .Field("beginValue", &DissolveControl::beginValue)
      .Field("endValue", &DissolveControl::endValue)
      .Method("ResetToBeginning", &DissolveControl::ResetToBeginning);
}

// -- Colour table --------------------------------------------------------------------------

void MaterialColor::SetColorIndex(int colorIndex) {
  // The size is cast to int so that a negative index isn't compared as a huge unsigned number.
  // With an empty table every index returns here.
  if (colorIndex < 0 || colorIndex >= static_cast<int>(colors.size())) return;
  // Empty handles and renderers without a material are passed over, and the rest are still
  // coloured.
  for (auto& r : renders)
    if (engine::Renderer* renderer = r.get())
      if (engine::Material* m = renderer->material()) m->SetColor("_Color", colors[colorIndex]);
}

// Looks at obj itself and not at the objects under it, unlike PlayOn and ReplayOn.
void MaterialColor::ChangeMaterialColor(engine::GameObject* obj, int colorIndex) {
  if (obj == nullptr) return;
  if (auto* mc = obj->GetComponent<MaterialColor>()) mc->SetColorIndex(colorIndex);
}

void MaterialColor::RegisterComponentType() {
  engine::ComponentType::Register<MaterialColor>("MaterialColor")
      .Field("colors", &MaterialColor::colors)
      .Field("renders", &MaterialColor::renders);
}
