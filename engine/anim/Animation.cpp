// The legacy animation component.
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationAssets.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// A state already under the clip's name is kept as it is, even if it holds another clip. Null
// clears the default and leaves the states alone.
void Animation::set_clip(std::shared_ptr<AnimationClip> clip) {
  if (clip && GetState(clip->name()) == nullptr) AddClip(clip, clip->name());
  m_clip = std::move(clip);
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
  if (!clip) return;
  AnimationState* state = GetState(name);
  if (state == nullptr) {
    // May move the existing states, so pointers taken earlier from GetState must be fetched again.
    state = &m_states.emplace_back();
    state->name = std::move(name);
  }
  // For a known name only the clip, wrap mode and binding change; time, speed, weight and whether
  // it is playing carry over.
  state->clip = std::move(clip);
  state->wrapMode = state->clip->wrapMode();
  state->binding = -1;
  m_pose = AnimationPose();  // bound again on the next step
}

AnimationState* Animation::GetState(std::string_view name) {
  for (AnimationState& s : m_states)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animation::Play() {
  if (!m_clip) {
    Log::Warning("Animation.Play: there is no default clip", this);
    return false;
  }
  return Play(m_clip->name());
}

bool Animation::Play(std::string_view name) {
  AnimationState* target = GetState(name);
  if (target == nullptr) {
    Log::Warning("The animation state " + std::string(name) + " could not be played because it couldn't be found!",
                 this);
    return false;
  }
  // The target restarts from 0 even if it was already playing, while its speed and weight are
  // kept. To run a once state backwards, set its time after Play: from 0 a negative speed ends it
  // on the first step.
  for (AnimationState& s : m_states) {
    if (&s == target) continue;
    s.enabled = false;
    s.time = 0;
  }
  target->enabled = true;
  target->time = 0;
  // Makes the next Update include the start time itself when it fires events; later steps leave it
  // out, as the step before has covered it.
  target->fresh = true;
  return true;
}

void Animation::Stop() {
  for (AnimationState& s : m_states) {
    s.enabled = false;
    s.time = 0;
  }
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = GetState(name)) {
    s->enabled = false;
    s->time = 0;
  }
}

bool Animation::IsPlaying(std::string_view name) const {
  for (const AnimationState& s : m_states)
    if (s.name == name) return s.enabled;
  return false;
}

bool Animation::isPlaying() const {
  for (const AnimationState& s : m_states)
    if (s.enabled) return true;
  return false;
}

void Animation::EnsurePose() {
  // A bound pose is taken as current, so whatever changes the clips must reset m_pose. Bindings
  // belong to one pose, which is why every state is bound again with the new one.
  if (m_pose.bound()) return;
  m_pose = AnimationPose(gameObject());
  for (AnimationState& s : m_states) s.binding = s.clip ? m_pose.Bind(*s.clip) : -1;
}

void Animation::ApplyStates() {
  const AnimationState* only = nullptr;
  int playing = 0;
  for (const AnimationState& s : m_states) {
    if (s.enabled && s.clip) {
      only = &s;
      ++playing;
    }
  }
  ApplyStates(only, playing);
}

void Animation::ApplyStates(const AnimationState* only, int playing) {
  EnsurePose();
  // A single state at full weight needs no blending and is written directly. The count is tested
  // first because only is null when nothing plays, which Sample can reach.
  if (playing == 1 && only->weight == 1) {
    m_pose.ApplyOne(only->binding, only->clip->WrapTime(only->time, only->wrapMode));
    return;
  }
  m_pose.Begin();
  for (const AnimationState& s : m_states)
    if (s.enabled && s.clip) m_pose.Add(s.binding, s.clip->WrapTime(s.time, s.wrapMode), s.weight);
  m_pose.EndLayer(1.0f);
  m_pose.Apply();
}

// Moves no time, fires no events and stops no state.
void Animation::Sample() { ApplyStates(); }

void Animation::OnEnable() {
  if (playAutomatically && m_clip) Play();
}

// The order matters: times advance, the pose is applied, finished states stop, and events fire
// last.
void Animation::Update() {
  if (m_states.empty()) return;
  const float dt = Time::deltaTime();
  // Events run scripts that may play or stop states: each is dispatched after the step.
  struct Due {
    std::shared_ptr<AnimationClip> clip;
    float from, to;
    bool include_from;
    WrapMode mode;
  };
  // Holds its own references to the clips and copies of the times, so a handler may replace clips
  // or clear the states while the list is being walked.
  std::vector<Due> due;
  // The states applied are the ones stepped: counted on the way, as ApplyStates counts them.
  const AnimationState* only = nullptr;
  int playing = 0;
  for (AnimationState& s : m_states) {
    if (!s.enabled || !s.clip) continue;
    only = &s;
    ++playing;
    const float from = s.time;
    // Time is left unwrapped here and wrapped only when applied, so looping states simply keep
    // counting.
    s.time += dt * s.speed;
    if (!s.clip->events().empty()) due.push_back({s.clip, from, s.time, s.fresh, s.wrapMode});
    s.fresh = false;
  }
  if (playing == 0) return;
  // Must come before the loop below, which resets finished states to time 0 and would make the
  // first frame show instead of the last.
  ApplyStates(only, playing);
  // A once state that has run out stops after showing its last frame.
  for (AnimationState& s : m_states) {
    if (!s.enabled || s.wrapMode != WrapMode::Once) continue;
    // With a 1 s clip at speed 1, a step of 0.25 from 0.9 reaches 1.15, so the state stops and
    // returns to 0. Running back, it ends at 0 or below.
    if ((s.speed >= 0 && s.time >= s.length()) || (s.speed < 0 && s.time <= 0)) {
      s.enabled = false;
      s.time = 0;
    }
  }
  if (due.empty()) return;
  Handle<GameObject> self(gameObject());  // events may destroy it
  for (const Due& d : due) {
    // A handler may have destroyed the object and this component with it, so from here on only
    // locals are used, not members.
    if (!self) break;
    d.clip->FireEvents(self.get(), d.from, d.to, d.include_from, d.mode);
  }
}

std::vector<std::shared_ptr<AnimationClip>> Animation::clipList() const {
  std::vector<std::shared_ptr<AnimationClip>> out;
  for (const AnimationState& s : m_states) out.push_back(s.clip);
  return out;
}

void Animation::set_clipList(std::vector<std::shared_ptr<AnimationClip>> clips) {
  // Drops every state along with its time, weight and playing flag.
  m_states.clear();
  m_pose = AnimationPose();
  for (auto& c : clips) AddClip(c);
  // Keeps the default clip playable by name when the new list lacks it, so "clip" and "clips" can
  // be set in either order.
  if (m_clip && GetState(m_clip->name()) == nullptr) AddClip(m_clip);
}

void Animation::RegisterComponentType() {
  using Clip = std::shared_ptr<AnimationClip>;
  ComponentType::Register<Animation>("Animation")
      .Property<std::vector<Clip>>(
          "clips", [](const Component& c) { return static_cast<const Animation&>(c).clipList(); },
          [](Component& c, std::vector<Clip> v) { static_cast<Animation&>(c).set_clipList(std::move(v)); })
      .Property<Clip>(
          "clip", [](const Component& c) { return static_cast<const Animation&>(c).m_clip; },
          [](Component& c, Clip v) { static_cast<Animation&>(c).set_clip(std::move(v)); })
      .Field("playAutomatically", &Animation::playAutomatically);
}

}  // namespace engine
