// A frame of followers against its physical limit: a plain loop setting the same world
// positions from the same (cached) target transforms.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "world/FollowTarget.h"

namespace {

using engine::GameObject;
using engine::Transform;

constexpr int kFollowers = 10000;

struct Scene {
  std::vector<FollowTarget*> followers;
  std::vector<Transform*> targets;
  Scene() {
    for (int i = 0; i < kFollowers; ++i) {
      GameObject* t = GameObject::Create("T");
      t->transform()->set_position({static_cast<float>(i), 1, 2});
      auto* f = GameObject::Create("F")->AddComponent<FollowTarget>();
      f->offset = {0, 1, 0};
      f->Follow(t);
      targets.push_back(t->transform());
      followers.push_back(f);
    }
  }
};

// One player frame: every FollowTarget's LateUpdate.
void BM_FollowTargetFrame(benchmark::State& state) {
  engine::Player player;
  Scene scene;
  player.Step(0.016f);
  for (auto _ : state) player.Step(0.016f);
  state.SetItemsProcessed(state.iterations() * kFollowers);
}
BENCHMARK(BM_FollowTargetFrame);

// The same placements in a bare loop.
void BM_PlainFollowLoop(benchmark::State& state) {
  engine::Player player;
  Scene scene;
  player.Step(0.016f);
  for (auto _ : state) {
    for (int i = 0; i < kFollowers; ++i) {
      FollowTarget* f = scene.followers[i];
      f->transform()->set_position(scene.targets[i]->position() + f->offset);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kFollowers);
}
BENCHMARK(BM_PlainFollowLoop);

}  // namespace
