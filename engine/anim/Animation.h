// The legacy animation component: clips by name played as states on its object.
//
//   auto* anim = go->AddComponent<engine::Animation>();
//   anim->AddClip(open_clip, "Open");     // a 1 s clip
//   anim->Play("Open");
//   player.Step(0.25f);                   // the state's time is 0.25, its curves applied
//   anim->IsPlaying("Open");              // true
//   anim->GetState("Open")->speed = -1;   // runs back
// Scene data: "clip" (the default, inline or an asset name), "clips" (a list of the same),
// "playAutomatically" (play the default clip when enabled).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPose.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AnimationState {
  // What a frame reads comes first; the name last.
 private:
  friend class Animation;
  int binding = -1;
  bool fresh = false;  // just played: its first step fires the events at its start

 public:
  float time = 0;   // seconds into the clip (wrapped when applied)
  float speed = 1;  // a negative speed runs back
  bool enabled = false;  // playing
  float weight = 1;
  WrapMode wrapMode = WrapMode::Once;
  std::shared_ptr<AnimationClip> clip;
  std::string name;

  float length() const { return clip ? clip->length() : 0; }
  float normalizedTime() const { return length() > 0 ? time / length() : 0; }
  void set_normalizedTime(float t) { time = t * length(); }
};

// An animation's states, contiguous, the first held inline (most animations have one clip):
// a frame then reads it from the component's own cache lines.
class AnimationStateList {
 public:
  AnimationState* begin() { return data(); }
  AnimationState* end() { return data() + m_count; }
  const AnimationState* begin() const { return data(); }
  const AnimationState* end() const { return data() + m_count; }
  size_t size() const { return static_cast<size_t>(m_count); }
  bool empty() const { return m_count == 0; }
  AnimationState& back() { return data()[m_count - 1]; }
  // Like a vector's: references to the states taken before may no longer hold.
  AnimationState& emplace_back() {
    if (m_count == 1) {
      m_rest.clear();
      m_rest.push_back(std::move(m_first));
    }
    if (m_count >= 1) m_rest.emplace_back();
    m_first = AnimationState();
    ++m_count;
    return back();
  }
  void clear() {
    m_first = AnimationState();
    m_rest.clear();
    m_count = 0;
  }

 private:
  AnimationState* data() { return m_count <= 1 ? &m_first : m_rest.data(); }
  const AnimationState* data() const { return m_count <= 1 ? &m_first : m_rest.data(); }

  AnimationState m_first;
  int m_count = 0;
  std::vector<AnimationState> m_rest;  // all of them, once there are two or more
};

class Animation : public Behaviour {
 public:
  bool playAutomatically = true;

  // The default clip; setting it adds it as a state when missing.
  AnimationClip* clip() const { return m_clip.get(); }
  void set_clip(std::shared_ptr<AnimationClip> clip);
  void AddClip(std::shared_ptr<AnimationClip> clip, std::string name);
  void AddClip(std::shared_ptr<AnimationClip> clip) {
    const std::string n = clip ? clip->name() : std::string();
    AddClip(std::move(clip), n);
  }
  int GetClipCount() const { return static_cast<int>(m_states.size()); }

  // Plays the default clip, or the named one, from its start, stopping the others; false
  // (with a warning) when there is no such clip.
  bool Play();
  bool Play(std::string_view name);
  // Every state, or the named one, stops and goes back to time 0.
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;
  // Applies every playing state at its time now (also while disabled).
  void Sample();

  AnimationState* GetState(std::string_view name);
  // The states, in the order their clips were added (iterable from scripts).
  AnimationStateList& states() { return m_states; }

  static void RegisterComponentType();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void EnsurePose();
  void ApplyStates();
  // only: the one playing state when playing is 1.
  void ApplyStates(const AnimationState* only, int playing);
  std::vector<std::shared_ptr<AnimationClip>> clipList() const;
  void set_clipList(std::vector<std::shared_ptr<AnimationClip>> clips);

  // What a frame reads first, after the behaviour's own fields: the states and the head of
  // the pose (inline, bound on the first step).
  AnimationStateList m_states;
  AnimationPose m_pose;
  std::shared_ptr<AnimationClip> m_clip;
};

}  // namespace engine
