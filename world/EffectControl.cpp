// Whole-effect pause and resume, and the trail clearing on reuse.
#include "world/EffectControl.h"

#include "engine/core/ComponentType.h"
#include "world/EffectHelper.h"
#include "world/TrailRendererReset.h"

namespace {
// Gathers the components under an effect's object once and keeps them as handles, so later calls
// need no new search. EffectControl fills its lists on the first Pause or Resume, or whenever Set
// is called; TrailRendererReset fills its own in Start and clears those trails on enable.
template <class T>
std::vector<engine::Handle<T>> Handles(engine::GameObject* go) {
  std::vector<engine::Handle<T>> out;
  for (T* t : ComponentsUnder<T>(go)) out.emplace_back(t);
  return out;
}
}  // namespace

// Rebuilds both lists, so another call picks up children added or activated since; until then
// Pause and Resume pass them by.
void EffectControl::Set() {
  _particleSystem = Handles<engine::ParticleSystem>(gameObject());
  _animators = Handles<engine::Animator>(gameObject());
  inited = true;
}

void EffectControl::Pause() {
  if (!inited) Set();
  for (auto& ps : _particleSystem)
    if (ps.get() != nullptr) ps->Pause();
  for (auto& a : _animators)
    if (a.get() != nullptr) a->set_enabled(false);
}

void EffectControl::Resume() {
  if (!inited) Set();
  for (auto& ps : _particleSystem)
    if (ps.get() != nullptr) ps->Play();
  for (auto& a : _animators)
    if (a.get() != nullptr) a->set_enabled(true);
}

void EffectControl::RegisterComponentType() {
  engine::ComponentType::Register<EffectControl>("EffectControl")
      .Method("Set", &EffectControl::Set)
      .Method("Pause", &EffectControl::Pause)
      .Method("Resume", &EffectControl::Resume);
}

// -- Trails --------------------------------------------------------------------------------

void TrailRendererReset::Start() { renders = Handles<engine::TrailRenderer>(gameObject()); }

// Before Start has run the list is empty and nothing is cleared; the clearing works from the next
// enable on.
void TrailRendererReset::OnEnable() {
  for (auto& t : renders)
    if (t.get() != nullptr) t->Clear();
}

void TrailRendererReset::RegisterComponentType() {
  engine::ComponentType::Register<TrailRendererReset>("TrailRendererReset");
}
