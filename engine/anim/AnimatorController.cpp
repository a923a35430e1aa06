// Reading animator controllers.
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <span>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationData.h"
#include "engine/assets/Crc32.h"

namespace engine {

using anim_detail::OnlyKeys;
using anim_detail::ReadBool;
using anim_detail::ReadList;
using anim_detail::ReadNumber;
using anim_detail::ReadText;

// Hashes the raw bytes, so names are case-sensitive and need no terminating zero. The cast to
// signed makes CRCs from 0x80000000 up negative but keeps equality intact, which is what the
// lookups by hash rely on.
int AnimatorController::StringToHash(std::string_view name) {
  const uint32_t crc = Crc32::Compute(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(name.data()), name.size()));
  return static_cast<int>(static_cast<int32_t>(crc));
}

// Scans in data order and returns the first match, so of two parameters with the same name only
// the earlier one is found. Conditions store this index, so the order of m_parameters must not
// change once they have been read.
int AnimatorController::FindParameter(int hash) const {
  for (size_t i = 0; i < m_parameters.size(); ++i)
    if (m_parameters[i].nameHash == hash) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::Copy() const {
  auto copy = std::make_shared<AnimatorController>();
  CopyTo(*copy);
  return copy;
}

// Layers and parameters are copied by value, but the clip list holds shared pointers: both
// controllers refer to the same clip objects, and a change to one clip shows in both. Layers and
// clips have to be replaced together, because states hold indices into the clip list.
void AnimatorController::CopyTo(AnimatorController& out) const {
  AnimatorController* copy = &out;
  copy->set_name(name());
  copy->m_layers = m_layers;
  copy->m_parameters = m_parameters;
  copy->m_clips = m_clips;
  copy->m_source = m_source;
}

namespace {

// Sets only the defaults that belong to the type and leaves the others at their initial values. On
// false, error holds the message and out may be half filled, so the caller must drop it.
bool ReadParameter(const nlohmann::json& p, AnimatorControllerParameter& out, const std::string& at, std::string& error) {
  std::string type;
  if (!OnlyKeys(p, {"name", "type", "default"}, at, error) || !ReadText(p, "name", out.name, at, error) ||
      !ReadText(p, "type", type, at, error)) {
    return false;
  }
  if (out.name.empty()) {
    error = at + ": \"name\" is missing";
    return false;
  }
  out.nameHash = AnimatorController::StringToHash(out.name);
  // A missing default and an explicit null both become null here; null passes the type checks
  // below and ends as 0 or false.
  const nlohmann::json def = p.value("default", nlohmann::json());
  if (type == "float" || type == "int") {
    out.type = type == "float" ? AnimatorControllerParameterType::Float : AnimatorControllerParameterType::Int;
    if (!def.is_null() && !def.is_number()) {
      error = at + ": \"default\" must be a number";
      return false;
    }
    // Both number forms are filled whether the type is float or int: a default of 2.7 gives 2.7
    // here and 2 in defaultInt, cut towards zero.
    out.defaultFloat = def.is_number() ? def.get<float>() : 0;
    out.defaultInt = def.is_number() ? def.get<int>() : 0;
  } else if (type == "bool" || type == "trigger") {
    out.type = type == "bool" ? AnimatorControllerParameterType::Bool : AnimatorControllerParameterType::Trigger;
    if (!def.is_null() && !def.is_boolean()) {
      error = at + ": \"default\" must be true or false";
      return false;
    }
    out.defaultBool = def.is_boolean() && def.get<bool>();
  } else {
    error = at + ": \"type\" must be \"float\", \"int\", \"bool\" or \"trigger\"";
    return false;
  }
  return true;
}

// Stores the parameter as an index rather than a name, so ctl must already hold its parameters
// when this is called.
bool ReadCondition(const nlohmann::json& c, const AnimatorController& ctl, AnimatorCondition& out,
                   const std::string& at, std::string& error) {
  // The order must match AnimatorConditionMode, because the position found is cast to the enum
  // below: "less" is at index 3, which is Less.
  static constexpr const char* kModes[] = {"if", "ifNot", "greater", "less", "equals", "notEqual"};
  std::string parameter, mode = "if";
  if (!OnlyKeys(c, {"parameter", "mode", "threshold"}, at, error) || !ReadText(c, "parameter", parameter, at, error) ||
      !ReadText(c, "mode", mode, at, error) || !ReadNumber(c, "threshold", out.threshold, at, error)) {
    return false;
  }
  out.parameter = ctl.FindParameter(AnimatorController::StringToHash(parameter));
  if (out.parameter < 0) {
    error = at + ": unknown parameter '" + parameter + "'";
    return false;
  }
  auto m = std::find_if(std::begin(kModes), std::end(kModes), [&](const char* k) { return mode == k; });
  if (m == std::end(kModes)) {
    error = at + ": unknown condition mode '" + mode + "'";
    return false;
  }
  out.mode = static_cast<AnimatorConditionMode>(m - std::begin(kModes));
  return true;
}

}  // namespace

// Reads parameters, then clips, then layers. The order matters: conditions look up parameters and
// states look up clips in the lists filled before them. The first problem ends the read with
// nullptr, and the half-built controller is released along with ctl.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& doc, const std::string& asset,
                                                                 std::string& error) {
  const std::string where = "Animator controller '" + asset + "'";
  auto ctl = std::make_shared<AnimatorController>(asset);
  std::string name = asset;
  nlohmann::json parameters, clips, layers;
  if (!OnlyKeys(doc, {"name", "parameters", "clips", "layers"}, where, error) ||
      !ReadText(doc, "name", name, where, error) || !ReadList(doc, "parameters", parameters, where, error) ||
      !ReadList(doc, "clips", clips, where, error) || !ReadList(doc, "layers", layers, where, error)) {
    return nullptr;
  }
  ctl->set_name(name);
  for (size_t i = 0; i < parameters.size(); ++i) {
    AnimatorControllerParameter p;
    if (!ReadParameter(parameters[i], p, where + " parameter " + std::to_string(i), error)) return nullptr;
    ctl->m_parameters.push_back(std::move(p));
  }
  // Appends the clip, so after success its index is the last one in m_clips. The reader's message
  // goes into a separate string so that the place can be put in front of it, with a general text
  // when the reader gave none.
  auto add_clip = [&](const nlohmann::json& j, const std::string& at) -> bool {
    std::string clip_error;
    auto clip = AnimationAssets::Read<AnimationClip>(j, clip_error);
    if (!clip) {
      error = at + ": " + (clip_error.empty() ? "a clip is needed" : clip_error);
      return false;
    }
    ctl->m_clips.push_back(std::move(clip));
    return true;
  };
  for (size_t i = 0; i < clips.size(); ++i)
    if (!add_clip(clips[i], where + " clip " + std::to_string(i))) return nullptr;
  if (layers.empty()) {
    error = where + ": a controller needs a layer";
    return nullptr;
  }
  for (size_t li = 0; li < layers.size(); ++li) {
    const std::string at = where + " layer " + std::to_string(li);
    const nlohmann::json& l = layers[li];
    AnimatorLayerData layer;
    // Layer 0 starts out as "Base Layer", layer 1 as "Layer 1". The name has to be settled before
    // the states are read, because it goes into every state's fullPathHash.
    layer.name = li == 0 ? "Base Layer" : "Layer " + std::to_string(li);
    std::string default_state;
    nlohmann::json states, transitions;
    if (!OnlyKeys(l, {"name", "weight", "defaultState", "states", "transitions"}, at, error) ||
        !ReadText(l, "name", layer.name, at, error) || !ReadNumber(l, "weight", layer.weight, at, error) ||
        !ReadText(l, "defaultState", default_state, at, error) || !ReadList(l, "states", states, at, error) ||
        !ReadList(l, "transitions", transitions, at, error)) {
      return nullptr;
    }
    for (size_t si = 0; si < states.size(); ++si) {
      const std::string sat = at + " state " + std::to_string(si);
      const nlohmann::json& s = states[si];
      AnimatorStateData state;
      if (!OnlyKeys(s, {"name", "clip", "speed"}, sat, error) || !ReadText(s, "name", state.name, sat, error) ||
          !ReadNumber(s, "speed", state.speed, sat, error)) {
        return nullptr;
      }
      if (state.name.empty()) {
        error = sat + ": \"name\" is missing";
        return nullptr;
      }
      state.shortNameHash = StringToHash(state.name);
      state.fullPathHash = StringToHash(layer.name + "." + state.name);
      // Without a clip, or with null, state.clip keeps -1 and the state is still valid.
      if (s.contains("clip") && !s["clip"].is_null()) {
        const nlohmann::json& c = s["clip"];
        if (c.is_string()) {
          // A clip of the controller's list by name, else an asset of that name.
          auto& list = ctl->m_clips;
          auto found = std::find_if(list.begin(), list.end(), [&](const auto& k) { return k->name() == c.get<std::string>(); });
          // States that name the same listed clip share its one entry instead of loading it again.
          if (found != list.end()) {
            state.clip = static_cast<int>(found - list.begin());
          } else {
            if (!add_clip(c, sat)) return nullptr;
            // list refers to the vector add_clip has just appended to, so the new clip is the
            // last: with three clips before the call, its index is 3.
            state.clip = static_cast<int>(list.size()) - 1;
          }
        } else {
          if (!add_clip(c, sat)) return nullptr;
          state.clip = static_cast<int>(ctl->m_clips.size()) - 1;
        }
      }
      layer.states.push_back(std::move(state));
    }
    if (layer.states.empty()) {
      error = at + ": a layer needs a state";
      return nullptr;
    }
    // Used only once all states of the layer are read, so a transition may name a state that
    // stands anywhere in the list. With duplicate names the first state wins.
    auto state_index = [&](const std::string& n) {
      for (size_t k = 0; k < layer.states.size(); ++k)
        if (layer.states[k].name == n) return static_cast<int>(k);
      return -1;
    };
    // With no default state named, the index stays 0 and the layer starts in its first state.
    if (!default_state.empty()) {
      layer.defaultState = state_index(default_state);
      if (layer.defaultState < 0) {
        error = at + ": unknown state '" + default_state + "'";
        return nullptr;
      }
    }
    std::vector<AnimatorStateTransition> from_any, from_state;
    for (size_t ti = 0; ti < transitions.size(); ++ti) {
      const std::string tat = at + " transition " + std::to_string(ti);
      const nlohmann::json& t = transitions[ti];
      AnimatorStateTransition tr;
      std::string from, to;
      nlohmann::json conditions;
      if (!OnlyKeys(t, {"from", "to", "conditions", "exitTime", "duration"}, tat, error) ||
          !ReadText(t, "from", from, tat, error) || !ReadText(t, "to", to, tat, error) ||
          !ReadList(t, "conditions", conditions, tat, error) || !ReadNumber(t, "duration", tr.duration, tat, error)) {
        return nullptr;
      }
      // The presence of the key is what turns the exit time on; without it hasExitTime stays false
      // and the value 1 in exitTime is just the initial one.
      if (t.contains("exitTime")) {
        tr.hasExitTime = true;
        if (!ReadNumber(t, "exitTime", tr.exitTime, tat, error)) return nullptr;
      }
      // "any" is reserved here: a state with that name can be a target, but as a source the word
      // means every state.
      tr.from = from == "any" ? -1 : state_index(from);
      tr.to = state_index(to);
      // -1 is legal for the source only when it came from "any", and never for the target. When
      // both names are unknown, the message gives the target.
      if ((from != "any" && tr.from < 0) || tr.to < 0) {
        error = tat + ": unknown state '" + (tr.to < 0 ? to : from) + "'";
        return nullptr;
      }
      for (size_t ci = 0; ci < conditions.size(); ++ci) {
        AnimatorCondition cond;
        if (!ReadCondition(conditions[ci], *ctl, cond, tat + " condition " + std::to_string(ci), error)) return nullptr;
        tr.conditions.push_back(cond);
      }
      (tr.from < 0 ? from_any : from_state).push_back(std::move(tr));
    }
    // Any-state transitions go in front, and each group keeps its data order. For A, any-B, C the
    // result is any-B, A, C, so an index into this list need not match the transition number used
    // in error messages.
    layer.transitions = std::move(from_any);
    layer.transitions.insert(layer.transitions.end(), from_state.begin(), from_state.end());
    ctl->m_layers.push_back(std::move(layer));
  }
  // ToJson returns this document as it was given, without the fallback names and defaults filled
  // in above.
  ctl->m_source = doc;
  return ctl;
}

}  // namespace engine
