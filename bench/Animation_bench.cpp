// What a frame of animation costs against its physical limit: 1,000 animators (and 1,000
// legacy animations) each playing a clip of nine transform curves, against a plain loop
// evaluating the same 9,000 curves and setting the same transforms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"

namespace {

using engine::AnimationCurve;
using engine::GameObject;
using engine::Player;

constexpr int kObjects = 1000;
constexpr float kDt = 1.0f / 60;
const char* const kProperties[9] = {"localPosition.x",    "localPosition.y",    "localPosition.z",
                                    "localEulerAngles.x", "localEulerAngles.y", "localEulerAngles.z",
                                    "localScale.x",       "localScale.y",       "localScale.z"};

// Four keys per curve over two seconds, different per channel.
nlohmann::json ClipJson() {
  nlohmann::json curves = nlohmann::json::array();
  for (int i = 0; i < 9; ++i) {
    const float a = 1.0f + static_cast<float>(i);
    curves.push_back({{"type", "Transform"},
                      {"property", kProperties[i]},
                      {"keys", {{0, 0}, {0.5, a}, {1.25, -a}, {2, 0.5 * a}}}});
  }
  return {{"name", "Bob"}, {"wrapMode", "loop"}, {"curves", curves}};
}

std::shared_ptr<engine::AnimationClip> Clip() {
  std::string error;
  return engine::AnimationClip::FromJson(ClipJson(), "Bob", error);
}

// One frame of the player with the animators as its only behaviours.
void BM_Animators(benchmark::State& state) {
  engine::AnimationAssets::Install();
  Player player;
  std::string error;
  auto controller = engine::AnimatorController::FromJson(
      {{"clips", {ClipJson()}}, {"layers", {{{"states", {{{"name", "bob"}, {"clip", "Bob"}}}}}}}}, "Bob", error);
  for (int i = 0; i < kObjects; ++i)
    GameObject::Create("A")->AddComponent<engine::Animator>()->set_runtimeAnimatorController(controller);
  player.Step(kDt);
  for (auto _ : state) player.Step(kDt);
  state.SetItemsProcessed(state.iterations() * kObjects * 9);
}
BENCHMARK(BM_Animators);

void BM_LegacyAnimations(benchmark::State& state) {
  engine::AnimationAssets::Install();
  Player player;
  auto clip = Clip();
  for (int i = 0; i < kObjects; ++i) {
    auto* anim = GameObject::Create("L")->AddComponent<engine::Animation>();
    anim->AddClip(clip);
    anim->Play("Bob");
  }
  player.Step(kDt);
  for (auto _ : state) player.Step(kDt);
  state.SetItemsProcessed(state.iterations() * kObjects * 9);
}
BENCHMARK(BM_LegacyAnimations);

// The same curves evaluated and the same transforms set, with nothing around them.
void BM_PlainCurveLoop(benchmark::State& state) {
  Player player;
  auto clip = Clip();
  std::vector<AnimationCurve> curves;
  for (const auto& c : clip->curves()) curves.push_back(c.curve);
  std::vector<engine::Transform*> transforms;
  for (int i = 0; i < kObjects; ++i) transforms.push_back(GameObject::Create("P")->transform());
  std::vector<float> times(kObjects, 0.0f);
  for (auto _ : state) {
    for (int i = 0; i < kObjects; ++i) {
      times[i] = std::fmod(times[i] + kDt, 2.0f);
      const float t = times[i];
      engine::Transform* tr = transforms[i];
      tr->set_localPosition({curves[0].Evaluate(t), curves[1].Evaluate(t), curves[2].Evaluate(t)});
      tr->set_localEulerAngles({curves[3].Evaluate(t), curves[4].Evaluate(t), curves[5].Evaluate(t)});
      tr->set_localScale({curves[6].Evaluate(t), curves[7].Evaluate(t), curves[8].Evaluate(t)});
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects * 9);
}
BENCHMARK(BM_PlainCurveLoop);

}  // namespace
