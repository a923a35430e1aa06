// The battle scripts' model and camera operations: reset, show and hide a unit's model parts
// and effect objects, the petrified look, camera shake and timeline audio mutes.
//
//   BattleHelper::ResetHeroModel(unit);          // movers stopped, flash parts on, effects off
//   BattleHelper::ShakeCamera(0.5f, 4, 0.1f, 0.3f);
//
// PlayFlashColorComponent, ResetHeroModel and ShowOnlyMainModel throw std::invalid_argument
// without an object (a script error); the others return quietly.
#pragma once

namespace engine {
class GameObject;
class TimelineAsset;
}  // namespace engine

class BattleHelper {
 public:
  // Enables the stopped flashes on go and its active descendants (a running one goes on).
  static void PlayFlashColorComponent(engine::GameObject* go);
  static void ResetHeroModel(engine::GameObject* go);
  static void HideAllChildren(engine::GameObject* go);
  static void ShowOnlyMainModel(engine::GameObject* go);
  static void ShowAndResetModel(engine::GameObject* go);
  static void ShowStoneEffect(engine::GameObject* go);
  static void HideStoneEffect(engine::GameObject* go);
  static void ShakeCamera(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
  // Tracks of kind "audio" whose name begins with "Audio Track".
  static void TurnTimelineAssetMute(engine::TimelineAsset* timeline, bool mute);
  static void TurnTimelineAssetMuteOfGameObject(engine::GameObject* go, bool mute);
};
