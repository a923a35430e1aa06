// One frame of 10,000 running position tweens on the frame player, against the physical
// limit: a plain loop over the same transforms computing the same eased factor (easing and
// curve) and setting the same local positions. Once with the defaults (linear, the identity
// curve), once with EaseInOut and a three-key curve on both sides.
// Arguments: eased (0 or 1), tweens (10,000, and 500 that fit the caches).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "ui/TweenPosition.h"

namespace {

using Pelkar::UI::Tweener;
using Pelkar::UI::TweenPosition;

constexpr float kFrame = 0.016f;

engine::AnimationCurve ThreeKeys() { return engine::AnimationCurve({{0, 0, 0, 2}, {0.5f, 0.7f, 1, 1}, {1, 1, 0.5f, 0}}); }

std::vector<TweenPosition*> MakeTweens(int n, bool eased) {
  std::vector<TweenPosition*> out;
  out.reserve(n);
  for (int i = 0; i < n; ++i) {
    auto* t = engine::GameObject::Create("T")->AddComponent<TweenPosition>();
    t->from = {0, 0, 0};
    t->to = {static_cast<float>(i), 10, 0};
    t->duration = 1e6f;
    if (eased) {
      t->method = Tweener::Method::EaseInOut;
      t->animationCurve = ThreeKeys();
    }
    out.push_back(t);
  }
  return out;
}

void BM_TweenPositionFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(1));
  engine::Player player;
  MakeTweens(n, state.range(0) != 0);
  player.Step(kFrame);  // first updates
  for (auto _ : state) player.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenPositionFrame)->Args({0, 10000})->Args({1, 10000})->Args({0, 500});

// The same arithmetic per transform, without components or a frame.
void BM_PlainTweenLoop(benchmark::State& state) {
  const int n = static_cast<int>(state.range(1));
  engine::Player player;
  const bool eased = state.range(0) != 0;
  struct Item {
    engine::Transform* transform;
    engine::Vector3 from, to;
    float factor;
  };
  std::vector<Item> items;
  items.reserve(n);
  for (int i = 0; i < n; ++i)
    items.push_back({engine::GameObject::Create("T")->transform(), {0, 0, 0}, {static_cast<float>(i), 10, 0}, 0});
  const engine::AnimationCurve curve = eased ? ThreeKeys() : engine::AnimationCurve({{0, 0, 0, 1}, {1, 1, 1, 0}});
  const float amount = 1.0f / 1e6f;
  float delta = kFrame;
  benchmark::DoNotOptimize(delta);
  for (auto _ : state) {
    for (Item& it : items) {
      it.factor += amount * delta;
      float v = std::clamp(it.factor, 0.0f, 1.0f);
      if (eased) v = v - std::sin(v * 6.2831855f) / 6.2831855f;
      v = curve.Evaluate(v);
      it.transform->set_localPosition(it.from * (1 - v) + it.to * v);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PlainTweenLoop)->Args({0, 10000})->Args({1, 10000})->Args({0, 500});

}  // namespace
