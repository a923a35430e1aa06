// The scale-tween track kind.
#include "ui/ScaleTweenTrack.h"

#include <string>

#include <nlohmann/json.hpp>

// The behaviour gets its own copy of the scale, so changing the asset later does not alter a
// playable already made from it.
std::unique_ptr<engine::PlayableBehaviour> ScaleTweenAsset::CreatePlayable(engine::GameObject*) const {
  auto b = std::make_unique<ScaleTweenBehaviour>();
  b->scale = scale;
  return b;
}

// The weights are used as they come, not normalised. Scales 1 and 2 at weight 0.5 each give 1.5,
// while a lone clip of scale 2 at weight 0.25 gives 0.5, with nothing mixed in from the
// transform's earlier scale.
void ScaleTweenMixerBehaviour::ProcessFrame(engine::Playable& playable, const engine::FrameData&, engine::Object* bound) {
  auto* t = dynamic_cast<engine::Transform*>(bound);
  // A null binding also ends here, because dynamic_cast of null yields null.
  if (t == nullptr) return;
  engine::Vector3 sum{0, 0, 0};
  for (int i = 0; i < playable.GetInputCount(); ++i) {
    const float w = playable.GetInputWeight(i);
    auto* input = playable.GetInput(i).GetBehaviour<ScaleTweenBehaviour>();
    if (input == nullptr || w <= 0) continue;
    input->transform = t;
    sum = sum + input->scale * w;
  }
  t->set_localScale(sum);
}

void ScaleTweenTrack::Register() {
  engine::TrackKinds::Register(
      kKind,
      {[](const nlohmann::json& data, std::string& error) -> std::shared_ptr<engine::PlayableAsset> {
         auto asset = std::make_shared<ScaleTweenAsset>();
         if (data.is_null()) return asset;
         // An empty object passes this test and, like null, keeps the default scale of 1 on every
         // axis. A single key is accepted only if it is "scale".
         if (!data.is_object() || data.size() > 1 || (data.size() == 1 && !data.contains("scale"))) {
           error = "a scale tween clip's asset is {\"scale\": [x, y, z]}";
           return nullptr;
         }
         if (data.contains("scale")) {
           const auto& s = data["scale"];
           // The size has to be tested before the elements, since nlohmann's operator[] does no
           // bounds check on a const array.
           if (!s.is_array() || s.size() != 3 || !s[0].is_number() || !s[1].is_number() || !s[2].is_number()) {
             error = "\"scale\" must be [x, y, z]";
             return nullptr;
           }
           asset->scale = {s[0].get<float>(), s[1].get<float>(), s[2].get<float>()};
         }
         return asset;
       },
       [](const engine::TrackAsset&) { return std::make_unique<ScaleTweenMixerBehaviour>(); }});
}
