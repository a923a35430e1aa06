// The game time each animation sound was last played at.
#include "services/AnimationSoundCallMgr.h"

#include "engine/core/Time.h"

// Holds one game time per clip name for all components; reading uses find, so asking about an
// unplayed name adds no entry, while recording overwrites the earlier time.
std::map<std::string, float> AnimationSoundCallMgr::animationSoundCallPlayRecord;

float AnimationSoundCallMgr::GetLastPlayTime(const std::string& audioClipName) {
  auto found = animationSoundCallPlayRecord.find(audioClipName);
  return found == animationSoundCallPlayRecord.end() ? 0.0f : found->second;
}

void AnimationSoundCallMgr::UpdateSoundPlayTime(const std::string& audioClipName) {
  animationSoundCallPlayRecord[audioClipName] = engine::Time::time();
}
