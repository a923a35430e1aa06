// Tweens the volume of the audio source on its object, which plays only while its volume is above 0.01; without a source it logs and disables itself.
//
//   auto* fade = go->AddComponent<Pelkar::UI::TweenVolume>();
//   fade->to = 0; fade->PlayForward();
#pragma once

#include "engine/audio/AudioSource.h"
#include "ui/TweenKind.h"

namespace Pelkar::UI {

class TweenVolume : public TweenKind<float, Lerp::Open> {
 public:
  TweenVolume() : TweenKind(1, 1) {}
  float value() override;
  void set_value(float v) override;
  static void RegisterComponentType();
 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  engine::AudioSource* source();
  bool mCached = false;
  engine::Handle<engine::AudioSource> mSource;
};

}  // namespace Pelkar::UI
