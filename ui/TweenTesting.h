// The tween tests' install: a frame player, the tween component types registered, and a
// probe kind that records what it is given.
//
//   class MyTest : public TweenTest {};
//   auto* probe = Make<Probe>("A");
//   probe->Play(true);
//   Step(0.1f);
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/ui/UiComponentTypes.h"
#include "ui/AnimatedAlpha.h"
#include "ui/AnimatedColor.h"
#include "ui/AnimatedRect.h"
#include "ui/PlayTween.h"
#include "ui/TweenPath.h"
#include "ui/TweenPosition.h"
#include "ui/TweenScale.h"
#include "ui/TweenValue.h"
#include "ui/Tweener.h"

namespace Pelkar::UI::testing {

// Records each OnUpdate and the start/end slots.
class Probe : public Tweener {
 public:
  std::vector<float> updates;
  std::vector<bool> finished;
  int starts = 0;
  float last() const { return updates.empty() ? -1.0f : updates.back(); }
  void SetCurrentValueToStart() override { ++starts; }

 protected:
  void OnUpdate(float factor, bool isFinished) override {
    updates.push_back(factor);
    finished.push_back(isFinished);
  }
};

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::UiComponentTypes::RegisterAll();
    Tweener::RegisterComponentType();
    TweenPosition::RegisterComponentType();
    TweenScale::RegisterComponentType();
    TweenValue::RegisterComponentType();
    TweenPath::RegisterComponentType();
    PlayTween::RegisterComponentType();
    m_sink = engine::Log::AddSink([this](const engine::LogEntry& e) {
      if (e.level >= engine::LogLevel::Info) log.push_back(e.text);
    });
  }
  void TearDown() override {
    engine::Log::RemoveSink(m_sink);
    Tweener::current = nullptr;
    PlayTween::current = nullptr;
    TweenPath::current = nullptr;
  }

  template <class T>
  T* Make(const std::string& name = "Tweened") {
    return engine::GameObject::Create(name)->AddComponent<T>();
  }
  void Step(float dt = 0.1f) { player.Step(dt); }

  engine::Player player;
  std::vector<std::string> log;

 private:
  int m_sink = 0;
};

}  // namespace Pelkar::UI::testing
