// The game time each animation sound was last played at, shared by every AnimationSoundCall.
//
//   AnimationSoundCallMgr::GetLastPlayTime("hit");      // 0: never played
//   AnimationSoundCallMgr::UpdateSoundPlayTime("hit");  // now, engine::Time::time()
#pragma once

#include <map>
#include <string>

// Static, main thread only. The record lives for the whole run and is never cleared.
class AnimationSoundCallMgr {
 public:
  AnimationSoundCallMgr() = delete;

  // The recorded game time, or 0 for a name never played.
  static float GetLastPlayTime(const std::string& audioClipName);
  static void UpdateSoundPlayTime(const std::string& audioClipName);

  static std::map<std::string, float> animationSoundCallPlayRecord;
};
