/*
 * Switches a unit's parts and effects on and off for the battle scripts, using which components an
 * object carries to tell them apart. An object with MaterialFlashColor counts as a model part, and
 * one with EffectControl as an effect. Nothing is stored between calls: each one searches the
 * hierarchy again, so parts added later are found. Showing a model builds on the reset, and both
 * stone calls share one routine. Camera shakes and timeline mutes pass straight to the engine.
 */
#include "world/BattleHelper.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/PlayableDirector.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/camerarig/CameraShake.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "ui/TweenPath.h"
#include "ui/TweenPosition.h"
#include "world/EffectControl.h"
#include "world/MaterialFlashColor.h"

namespace {

// The function name goes into the message so that a script error names its call, as in
// "BattleHelper.ResetHeroModel: the object is nil".
void Require(engine::GameObject* go, const char* function) {
  if (go == nullptr) throw std::invalid_argument(std::string("BattleHelper.") + function + ": the object is nil");
}

// Only go's own movers: children keep theirs.
void StopMovers(engine::GameObject* go) {
  if (auto* path = go->GetComponent<Pelkar::UI::TweenPath>()) path->set_enabled(false);
  if (auto* tween = go->GetComponent<Pelkar::UI::TweenPosition>()) tween->set_enabled(false);
}

// Passing true takes in inactive objects too, which is how hidden parts can be found and shown
// again. The list is complete before callers start switching objects.
template <class T>
std::vector<T*> AllUnder(engine::GameObject* go) {
  std::vector<T*> out;
  go->GetComponentsInChildren(out, true);
  return out;
}

void SetStone(engine::GameObject* go, bool on) {
  if (go == nullptr) return;
  for (MaterialFlashColor* flash : AllUnder<MaterialFlashColor>(go)) {
    engine::GameObject* part = flash->gameObject();
    // Runs for on and off alike, so removing the stone look also shows parts that were hidden.
    part->SetActive(true);
    if (auto* renderer = part->GetComponent<engine::Renderer>())
      if (engine::Material* m = renderer->material()) {
        // The keyword goes on the renderer's own material; units drawn with the same shared
        // material keep their look.
        if (on) m->EnableKeyword("STONE_ON");
        else m->DisableKeyword("STONE_ON");
      }
  }
}

}  // namespace

void BattleHelper::PlayFlashColorComponent(engine::GameObject* go) {
  Require(go, "PlayFlashColorComponent");
  // Enabling an enabled flash would fire nothing, so only stopped ones start.
  for (MaterialFlashColor* flash : go->GetComponentsInChildren<MaterialFlashColor>(false))
    if (!flash->enabled()) flash->set_enabled(true);
}

void BattleHelper::ResetHeroModel(engine::GameObject* go) {
  Require(go, "ResetHeroModel");
  StopMovers(go);
  for (MaterialFlashColor* flash : AllUnder<MaterialFlashColor>(go)) flash->gameObject()->SetActive(true);
  // Effects go last, so an object carrying both a flash and an effect ends up hidden.
  for (EffectControl* effect : AllUnder<EffectControl>(go)) effect->gameObject()->SetActive(false);
}

void BattleHelper::HideAllChildren(engine::GameObject* go) {
  if (go == nullptr) return;
  StopMovers(go);
  engine::Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(false);
}

void BattleHelper::ShowOnlyMainModel(engine::GameObject* go) {
  Require(go, "ShowOnlyMainModel");
  engine::Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    engine::GameObject* child = t->GetChild(i)->gameObject();
    // Only the child itself is checked, not its descendants. A child with a flash keeps its state,
    // so a hidden one stays hidden.
    if (child->GetComponent<MaterialFlashColor>() == nullptr) child->SetActive(false);
  }
}

void BattleHelper::ShowAndResetModel(engine::GameObject* go) {
  if (go == nullptr) return;
  engine::Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(true);
  // The reset must follow the loop, which has just switched the effects on as well; the other way
  // round they would stay visible.
  ResetHeroModel(go);
}

void BattleHelper::ShowStoneEffect(engine::GameObject* go) { SetStone(go, true); }
void BattleHelper::HideStoneEffect(engine::GameObject* go) { SetStone(go, false); }

void BattleHelper::ShakeCamera(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
  if (engine::CameraShake* shake = engine::CameraShake::Instance())
    shake->Shake(magnitude, roughness, fadeInTime, fadeOutTime);
}

void BattleHelper::TurnTimelineAssetMute(engine::TimelineAsset* timeline, bool mute) {
  if (timeline == nullptr) return;
  static const std::string kPrefix = "Audio Track";
  // Both tests must hold: "Audio Track (2)" of kind "audio" matches, while "Audio Track Lights" of
  // kind "activation" does not.
  for (engine::TrackAsset& track : timeline->GetOutputTracks())
    if (!track.name.empty() && track.name.starts_with(kPrefix) && track.kind == "audio") track.muted = mute;
}

void BattleHelper::TurnTimelineAssetMuteOfGameObject(engine::GameObject* go, bool mute) {
  if (go == nullptr) return;
  auto* director = go->GetComponent<engine::PlayableDirector>();
  if (director == nullptr) return;
  // An asset of another type, or none, casts to null, which the callee ignores.
  TurnTimelineAssetMute(dynamic_cast<engine::TimelineAsset*>(director->playableAsset()), mute);
}
