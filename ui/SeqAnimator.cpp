#include "ui/SeqAnimator.h"

#include <random>
#include <stdexcept>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

engine::Random& SeqAnimator::random() {
  static engine::Random rng(static_cast<int>(std::random_device{}()));
  return rng;
}

void SeqAnimator::SetCurSeqAnimation(const std::string& name, SeqAnimStyle newStyle) {
  style = newStyle;
  if (name == _curSaName) return;
  _curSaName = name;
  SetSeqAnimation();
}

void SeqAnimator::SetAnimationTrans(const std::string& srcName, const std::string& destName, SeqAnimStyle destStyle) {
  dictTrans[srcName] = SeqAnimationState{destName, destStyle};
}

void SeqAnimator::SetSeqAnimation() {
  try {
    const SingleSeqAnimationSprites* sprites = config ? config->Find(_curSaName) : nullptr;
    if (sprites == nullptr || sprites->sprites.empty()) {
      engine::Log::Error("unexpected seq animation name " + _curSaName + " " + gameObject()->name(), this);
      set_enabled(false);
      return;
    }
    _curAnimationSprites = *sprites;
    _timeCount = 0;
    const int count = static_cast<int>(_curAnimationSprites.sprites.size());
    // The upper bound is exclusive: the last sprite is never the random start.
    _curSASpIndex = randomStartIndex ? random().Range(0, count - 1) : 0;
    Show(_curSASpIndex);
  } catch (const std::exception& e) {
    engine::Log::Error("sequence animator exception " + gameObject()->name() + " " + e.what(), this);
    set_enabled(false);
  }
}

void SeqAnimator::Show(int index) {
  if (!_render) _render = GetComponent<engine::SpriteRenderer>();
  if (!_render) throw std::runtime_error("no SpriteRenderer on the object");
  _render->set_sprite(_curAnimationSprites.sprites.at(static_cast<size_t>(index)).get());
}

void SeqAnimator::Start() {
  if (!config) {
    set_enabled(false);
    return;
  }
  if (_curSaName.empty()) _curSaName = config->GetDefaultSeqStateName();
  SetSeqAnimation();
}

void SeqAnimator::Update() {
  const int count = static_cast<int>(_curAnimationSprites.sprites.size());
  if (count > 0 && _timeCount >= chgSpriteInterval) {
    bool switched = false;
    switch (style) {
      case SeqAnimStyle::Loop:
        // Taken into 0..count-1 also when order is still -1 from a ping-pong sequence.
        _curSASpIndex = ((_curSASpIndex + order) % count + count) % count;
        break;
      case SeqAnimStyle::PingPong:
        _curSASpIndex += order;
        if (_curSASpIndex >= count) {
          order = -order;
          _curSASpIndex = count - 1;
        } else if (_curSASpIndex < 0) {
          _curSASpIndex = 0;
          order = -order;
        }
        break;
      default:
        if (_curSASpIndex < count - 1) {
          ++_curSASpIndex;
        } else if (auto next = dictTrans.find(_curSaName); next != dictTrans.end()) {
          const SeqAnimationState follow = next->second;
          _curSaName = follow.stateName;
          style = follow.style;
          SetSeqAnimation();
          switched = true;
        }
        break;
    }
    if (enabled()) {
      if (!switched) {
        try {
          Show(_curSASpIndex);
        } catch (const std::exception& e) {
          engine::Log::Error("sequence animator exception " + gameObject()->name() + " " + e.what(), this);
          set_enabled(false);
        }
      }
      _timeCount -= chgSpriteInterval;
    }
  }
  _timeCount += engine::Time::deltaTime();
}

void SeqAnimator::RegisterComponentType() {
  engine::ComponentType::Register<SeqAnimator>("SeqAnimator")
      .Field("_curSaName", &SeqAnimator::_curSaName)
      .Field("chgSpriteInterval", &SeqAnimator::chgSpriteInterval)
      .Field("style", &SeqAnimator::style)
      .Field("randomStartIndex", &SeqAnimator::randomStartIndex)
      .Field("config", &SeqAnimator::config);
}
