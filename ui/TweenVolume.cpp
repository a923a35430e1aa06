/*
 * Drives the volume of an audio source found on first use, and switches the source on or off to
 * match after each update.
 */
#include "ui/TweenVolume.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Pelkar::UI {

engine::AudioSource* TweenVolume::source() {
  if (!mCached) {
    // Set before the search, so a missing source is logged once and not looked for again.
    mCached = true;
    mSource = GetComponent<engine::AudioSource>();
    if (mSource.get() == nullptr) {
      engine::Log::Error("TweenVolume needs an AudioSource to work with on '" + gameObject()->name() + "'", this);
      set_enabled(false);
    }
  }
  return mSource.get();
}

float TweenVolume::value() {
  engine::AudioSource* s = source();
  return s ? s->volume() : 0.0f;
}

void TweenVolume::set_value(float v) {
  if (engine::AudioSource* s = source()) s->set_volume(v);
}

void TweenVolume::OnUpdate(float factor, bool isFinished) {
  // Has to run first: the check below reads the volume this call has just written.
  TweenKind::OnUpdate(factor, isFinished);
  // A silent source does not play.
  if (engine::AudioSource* s = source()) s->set_enabled(s->volume() > 0.01f);
}

void TweenVolume::RegisterComponentType() { RegisterKind<TweenVolume>("Pelkar.UI.TweenVolume"); }

}  // namespace Pelkar::UI
