// Flips the sprite of the sprite renderer on its object through a named sequence of a
// SeqAnimationConfig: once, looping or back and forth, one sprite every chgSpriteInterval
// seconds of game time, with follow-up sequences after a once-sequence.
//
//   auto* anim = go->AddComponent<SeqAnimator>();
//   anim->config = config;                         // "idle", "attack", ...
//   anim->SetAnimationTrans("attack", "idle", SeqAnimStyle::Loop);
//   anim->SetCurSeqAnimation("attack", SeqAnimStyle::Once);   // then "idle" for ever
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Random.h"
#include "ui/SeqAnimStyle.h"
#include "ui/SeqAnimationConfig.h"

namespace engine {
class SpriteRenderer;
}

class SeqAnimator : public engine::Behaviour {
 public:
  std::string _curSaName;
  float chgSpriteInterval = 0.13f;
  SeqAnimStyle style = SeqAnimStyle::Loop;
  bool randomStartIndex = false;
  std::shared_ptr<SeqAnimationConfig> config;

  SingleSeqAnimationSprites _curAnimationSprites;
  int _curSASpIndex = 0;
  float _timeCount = 0;
  // Kept across sequence switches.
  int order = 1;
  std::map<std::string, SeqAnimationState> dictTrans;

  // One generator for the process, for random starts.
  static engine::Random& random();

  void SetCurSeqAnimation(const std::string& name, SeqAnimStyle newStyle);
  void SetAnimationTrans(const std::string& srcName, const std::string& destName, SeqAnimStyle destStyle);
  // Starts the current sequence; logs and disables itself when it cannot.
  void SetSeqAnimation();

  static void RegisterComponentType();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Show(int index);
  engine::Handle<engine::SpriteRenderer> _render;
};
