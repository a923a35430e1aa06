// The state-machine animator.
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationAssets.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// The pose must go with the old controller, because its bindings are indexed by that controller's
// clips and point to them. Update binds a new one on its next call. Assigning the same controller
// again also restarts its states and parameters.
void Animator::set_runtimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
  m_controller = std::move(controller);
  m_pose = AnimationPose();
  Initialize();
}

// Puts each layer into its default state and each parameter to its default value. Without a
// controller both end up empty, and a layer count of 0 turns Update and the layer queries into
// no-ops.
void Animator::Initialize() {
  m_values.clear();
  std::vector<Layer> layers;
  if (m_controller) {
    for (const AnimatorLayerData& l : m_controller->layers()) {
      Layer layer;
      layer.current = l.defaultState;
      layer.weight = l.weight;
      layer.fresh = true;
      // Lets Update skip the transition check for layers that have none.
      layer.transitions = !l.transitions.empty();
      layers.push_back(layer);
    }
  }
  m_layer_count = static_cast<int>(layers.size());
  if (!layers.empty()) m_first_layer = layers[0];
  // The first layer sits in m_first_layer and only the rest go here; the offset is 0 for an empty
  // list because begin() + 1 would then lie past its end.
  m_more_layers.assign(layers.begin() + (layers.empty() ? 0 : 1), layers.end());
  if (!m_controller) return;
  for (const AnimatorControllerParameter& p : m_controller->parameters()) {
    Value v;
    v.f = p.type == AnimatorControllerParameterType::Float ? p.defaultFloat
          : p.type == AnimatorControllerParameterType::Int ? static_cast<float>(p.defaultInt)
                                                           : (p.defaultBool ? 1.0f : 0.0f);
    // An Int is taken directly rather than through v.f, since a float cannot hold every int:
    // 16777217 would come back as 16777216. A Float of 1.5 gets i = 1.
    v.i = p.type == AnimatorControllerParameterType::Int ? p.defaultInt : static_cast<int>(v.f);
    m_values.push_back(v);
  }
}

// Drops only the bindings. States, times and parameters stay, and the next Update resolves the
// paths again, so children added or renamed since are found.
void Animator::Rebind() { m_pose = AnimationPose(); }

// -- States -------------------------------------------------------------------------------

const AnimatorStateData& Animator::State(int layer, int state) const {
  // Does no checking: callers must have a controller and valid indices, as FindState or a layer's
  // current state gives them.
  return m_controller->layers()[layer].states[state];
}

// A negative clip index marks a state without a clip. Such a state has length 0 and writes nothing
// to the pose.
const AnimationClip* Animator::ClipOf(const AnimatorStateData& s) const {
  return s.clip >= 0 ? m_controller->animationClips()[s.clip].get() : nullptr;
}

// The clip's index serves as the binding index too. This works only because Update binds the
// controller's clips in list order, so a change to one must follow in the other.
Animator::Playing Animator::PlayingOf(int layer, int state) const {
  const AnimatorStateData& s = State(layer, state);
  return {ClipOf(s), s.clip, s.speed};
}

// Looks the state up only when the layer's current state has changed since the last call. The key
// is the state index alone, so the cached entry is good for one controller only; Initialize
// replaces the layers along with it.
const Animator::Playing& Animator::Current(int layer) {
  Layer& l = LayerAt(layer);
  if (l.cached != l.current) {
    l.playing = PlayingOf(layer, l.current);
    l.cached = l.current;
  }
  return l.playing;
}

float Animator::Length(const AnimatorStateData& s) const {
  const AnimationClip* clip = ClipOf(s);
  return clip ? clip->length() : 0;
}

// On entry layer is the one to search, or negative for all; on success it holds the layer found.
// The first match in order wins, by short name or full path. On failure both outputs keep their
// values, and a layer past the end simply finds nothing.
bool Animator::FindState(int hash, int& layer, int& state) const {
  if (!m_controller) return false;
  const auto& layers = m_controller->layers();
  const int first = layer < 0 ? 0 : layer, last = layer < 0 ? static_cast<int>(layers.size()) - 1 : layer;
  for (int li = first; li <= last && li < static_cast<int>(layers.size()); ++li) {
    for (size_t si = 0; si < layers[li].states.size(); ++si) {
      const AnimatorStateData& s = layers[li].states[si];
      if (s.shortNameHash == hash || s.fullPathHash == hash) {
        layer = li;
        state = static_cast<int>(si);
        return true;
      }
    }
  }
  return false;
}

// A negative state, such as the next state when no fade runs, gives a default info. normalizedTime
// is not wrapped: 5 s into a 2 s loop it is 2.5, two full passes and a half.
AnimatorStateInfo Animator::Info(int layer, int state, float time) const {
  AnimatorStateInfo info;
  if (state < 0) return info;
  const AnimatorStateData& s = State(layer, state);
  const AnimationClip* clip = ClipOf(s);
  info.fullPathHash = s.fullPathHash;
  info.shortNameHash = s.shortNameHash;
  info.length = clip ? clip->length() : 0;
  info.speed = s.speed;
  info.loop = clip && clip->isLooping();
  // A state without length has always run through.
  info.normalizedTime = info.length > 0 ? time / info.length : (time >= 0 ? 1.0f : 0.0f);
  return info;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  int li = layer, si = -1;
  if (!FindState(StringToHash(state), li, si)) {
    Log::Warning("Animator.Play: state '" + std::string(state) + "' could not be found", this);
    return;
  }
  Play(State(li, si).shortNameHash, li, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  int li = layer, si = -1;
  if (!FindState(stateHash, li, si)) {
    Log::Warning("Animator.Play: state " + std::to_string(stateHash) + " could not be found", this);
    return;
  }
  Layer& l = LayerAt(li);
  const float len = Length(State(li, si));
  // Keeps the time if the state is already playing and starts from 0 if it is not. NaN needs its
  // own test because it compares unequal to everything, itself included.
  if (normalizedTime == kKeepTime || std::isnan(normalizedTime)) {
    if (l.current != si) l.time = 0;
  } else {
    l.time = normalizedTime * len;
  }
  // Must be worked out before l.current changes. A fresh state also fires events lying exactly on
  // its starting time in the next step.
  l.fresh = l.current != si || l.time == 0;
  l.current = si;
  // Playing a state cancels any fade on the layer.
  l.next = -1;
}

void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
  int li = layer, si = -1;
  if (!FindState(StringToHash(state), li, si)) {
    Log::Warning("Animator.CrossFade: state '" + std::string(state) + "' could not be found", this);
    return;
  }
  StartTransition(li, si, seconds, normalizedTime);
}

void Animator::CrossFade(int stateHash, float seconds, int layer, float normalizedTime) {
  int li = layer, si = -1;
  if (!FindState(stateHash, li, si)) {
    Log::Warning("Animator.CrossFade: state " + std::to_string(stateHash) + " could not be found", this);
    return;
  }
  StartTransition(li, si, seconds, normalizedTime);
}

// Starts at normalized × length, so 0.5 into a 2 s clip is 1 s; an infinite or NaN start counts as
// 0. With no duration, or nothing to fade from, it switches at once, which also keeps zero and
// negative values out of l.fade, the divisor in ApplyLayers.
void Animator::StartTransition(int li, int to, float seconds, float normalized) {
  Layer& l = LayerAt(li);
  const float start = (std::isfinite(normalized) ? normalized : 0) * Length(State(li, to));
  if (seconds <= 0 || l.current < 0) {
    l.current = to;
    l.time = start;
    l.next = -1;
    l.fresh = true;
    return;
  }
  // A fade already running hands over from its source.
  l.next = to;
  l.next_time = start;
  l.fade = seconds;
  // Zero also tells Update that the target takes its first step, so events on its starting time
  // are included.
  l.elapsed = 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= m_layer_count) return {};
  return Info(layer, LayerAt(layer).current, LayerAt(layer).time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= m_layer_count) return {};
  return Info(layer, LayerAt(layer).next, LayerAt(layer).next_time);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < m_layer_count && LayerAt(layer).next >= 0;
}

// A negative layer is refused here, because FindState would take it as a search of all layers.
bool Animator::HasState(int layer, int stateHash) const {
  int li = layer, si = -1;
  return layer >= 0 && FindState(stateHash, li, si);
}

int Animator::layerCount() const { return m_layer_count; }

std::string Animator::GetLayerName(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return m_controller->layers()[layer].name;
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? LayerAt(layer).weight : 0;
}

// Ignores an unknown layer without a warning. The weight of layer 0 is stored and reported, but
// ApplyLayers blends that layer in fully regardless.
void Animator::SetLayerWeight(int layer, float weight) {
  if (layer >= 0 && layer < layerCount()) LayerAt(layer).weight = weight;
}

// -- Parameters -----------------------------------------------------------------------------

std::vector<AnimatorControllerParameter> Animator::parameters() const {
  return m_controller ? m_controller->parameters() : std::vector<AnimatorControllerParameter>{};
}

// Turns a parameter hash into an index into m_values, or warns and returns -1, which the setters
// below ignore and ValueAt answers with a default value. The message shows the name if the caller
// had one, otherwise the hash.
int Animator::Param(int hash, const char* what, std::string_view name) const {
  const int p = m_controller ? m_controller->FindParameter(hash) : -1;
  if (p < 0 || p >= static_cast<int>(m_values.size())) {
    const std::string which = name.empty() ? std::to_string(hash) : "'" + std::string(name) + "'";
    Log::Warning(std::string("Animator.") + what + ": parameter " + which + " does not exist", this);
    return -1;
  }
  return p;
}

void Animator::SetTriggerAt(int p) {
  if (p >= 0) m_values[p] = {1, 1};
}
void Animator::ResetTriggerAt(int p) {
  if (p >= 0) m_values[p] = {0, 0};
}
void Animator::SetValueAt(int p, float f, int i) {
  if (p >= 0) m_values[p] = {f, i};
}
Animator::Value Animator::ValueAt(int p) const { return p >= 0 ? m_values[p] : Value{}; }

// All conditions must hold, so a transition without conditions passes. An Int is compared by its
// integer value turned into float, other types by v.f, while If and IfNot test v.i.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
  const auto& params = m_controller->parameters();
  for (const AnimatorCondition& c : t.conditions) {
    const Value& v = m_values[c.parameter];
    const bool is_int = params[c.parameter].type == AnimatorControllerParameterType::Int;
    const float x = is_int ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = v.i != 0; break;
      case AnimatorConditionMode::IfNot: ok = v.i == 0; break;
      case AnimatorConditionMode::Greater: ok = x > c.threshold; break;
      case AnimatorConditionMode::Less: ok = x < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = x == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = x != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Starts the first transition, in the controller's order, that is allowed, and then stops, so a
// layer takes at most one per step.
void Animator::CheckTransitions(int li) {
  Layer& l = LayerAt(li);
  const auto& params = m_controller->parameters();
  for (const AnimatorStateTransition& t : m_controller->layers()[li].transitions) {
    // A transition with a source applies only in that state. A negative source means any state,
    // except the target itself, which would otherwise be restarted for as long as the conditions
    // hold.
    if (t.from >= 0 ? t.from != l.current : t.to == l.current) continue;
    // Since normalizedTime keeps growing over loops, an exit time of 0.75 on a 2 s clip is reached
    // at 1.5 s and stays reached in later passes.
    if (t.hasExitTime && Info(li, l.current, l.time).normalizedTime < t.exitTime) continue;
    if (!ConditionsHold(t)) continue;
    // Triggers are used up only once the whole transition is accepted; a failed condition leaves
    // them set for a later step. Layers checked afterwards in the same step already see them
    // cleared.
    for (const AnimatorCondition& c : t.conditions)
      if (params[c.parameter].type == AnimatorControllerParameterType::Trigger) m_values[c.parameter] = {0, 0};
    StartTransition(li, t.to, t.duration, 0);
    return;
  }
}

// -- Stepping -------------------------------------------------------------------------------

void Animator::Update() { Update(Time::deltaTime()); }

// Advances every layer, then writes the pose, then fires events, so event methods see the object
// already in this frame's pose.
void Animator::Update(float delta) {
  if (m_layer_count == 0) return;
  if (!m_pose.bound()) {
    m_pose = AnimationPose(gameObject());
    // Every clip is bound in list order, even those of states not yet played, so that binding
    // index and clip index agree as PlayingOf assumes.
    for (const auto& clip : m_controller->animationClips()) m_pose.Bind(*clip);
  }
  struct Due {
    const AnimationClip* clip;
    float from, to;
    bool include_from;
  };
  // Holds 16 entries without a heap allocation; a clip stepped after it is full still advances but
  // queues no events.
  Due due[16];
  int due_count = 0;
  // Notes the range of time passed for the events. The range includes its start only on a fresh
  // step, so an event on the border between two steps is not fired twice.
  auto step = [&](const Playing& p, float& time, bool& fresh) {
    const float from = time;
    time += delta * p.speed;
    if (p.clip && !p.clip->events().empty() && due_count < 16) due[due_count++] = {p.clip, from, time, fresh};
    fresh = false;
  };
  for (int li = 0; li < layerCount(); ++li) {
    Layer& l = LayerAt(li);
    if (l.current < 0) continue;
    step(Current(li), l.time, l.fresh);
    if (l.next >= 0) {
      bool next_fresh = l.elapsed == 0;
      step(PlayingOf(li, l.next), l.next_time, next_fresh);
      // Counts the size of the step, so a fade also finishes when time runs backwards.
      l.elapsed += std::fabs(delta);
      // The target carries on from the time it reached during the fade instead of starting over.
      if (l.elapsed >= l.fade) {
        l.current = l.next;
        l.time = l.next_time;
        l.next = -1;
      }
    }
    // Comes after the handover, so a fade that ended in this step can be followed at once by the
    // next transition; while one is running, none is checked.
    if (l.next < 0 && l.transitions) CheckTransitions(li);
  }
  const Layer& first = LayerAt(0);
  // One layer without a fade needs no blending. The state is read again here because the
  // transition check may just have switched it.
  if (layerCount() == 1 && first.next < 0 && first.current >= 0) {
    const Playing& p = Current(0);
    if (const AnimationClip* clip = p.clip) {
      // A clip that does not loop is held on its last frame rather than ended.
      const WrapMode mode = clip->isLooping() ? clip->wrapMode() : WrapMode::Clamp;
      m_pose.ApplyOne(p.binding, clip->WrapTime(first.time, mode));
    }
  } else {
    ApplyLayers();
  }
  if (due_count == 0) return;
  // The animator may go with its game object, so the loop uses only locals and ends when self
  // turns null.
  Handle<GameObject> self(gameObject());  // events may destroy it
  for (int i = 0; i < due_count && self; ++i) {
    const Due& d = due[i];
    d.clip->FireEvents(self.get(), d.from, d.to, d.include_from,
                       d.clip->isLooping() ? d.clip->wrapMode() : WrapMode::Clamp);
  }
}

void Animator::ApplyLayers() {
  m_pose.Begin();
  for (int li = 0; li < layerCount(); ++li) {
    const Layer& l = LayerAt(li);
    if (l.current < 0) continue;
    // 0.1 s into a 0.4 s fade gives f = 0.25: the source is added with weight 0.75 and the target
    // with 0.25.
    const float f = l.next >= 0 ? std::clamp(l.elapsed / l.fade, 0.0f, 1.0f) : 0.0f;
    auto add = [&](int state, float time, float weight) {
      const Playing p = PlayingOf(li, state);
      if (p.clip == nullptr) return;
      const WrapMode mode = p.clip->isLooping() ? p.clip->wrapMode() : WrapMode::Clamp;
      m_pose.Add(p.binding, p.clip->WrapTime(time, mode), weight);
    };
    add(l.current, l.time, 1 - f);
    if (l.next >= 0) add(l.next, l.next_time, f);
    // The lowest layer is the base and takes full weight whatever its setting; the others blend
    // over it by their own.
    m_pose.EndLayer(li == 0 ? 1.0f : l.weight);
  }
  m_pose.Apply();
}

void Animator::RegisterComponentType() {
  ComponentType::Register<Animator>("Animator")
      .Property<std::shared_ptr<AnimatorController>>(
          "runtimeAnimatorController", [](const Component& c) { return static_cast<const Animator&>(c).m_controller; },
          [](Component& c, std::shared_ptr<AnimatorController> v) {
            // Goes through the setter rather than the member, so that a loaded value also resets
            // the pose, states and parameters.
            static_cast<Animator&>(c).set_runtimeAnimatorController(std::move(v));
          });
}

}  // namespace engine
