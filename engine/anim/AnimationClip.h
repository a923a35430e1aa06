// An animation clip: curves bound by path to channels of the animated object, and events.
//
//   std::string error;
//   auto clip = engine::AnimationClip::FromJson(
//       {{"name", "Open"}, {"wrapMode", "loop"},
//        {"curves", {{{"path", "Icon"}, {"type", "Transform"}, {"property", "localScale.x"},
//                     {"keys", {{0, 1}, {1, 2}}}}}}},
//       "Open.anim", error);
//   clip->length();               // 1: the last key's time when no "length" is given
//   clip->WrapTime(1.25f);        // 0.25 (loop)
// The data format is in docs/animation.md.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

class GameObject;

// Once: stops at the end; Loop: starts again; PingPong: runs back and forth; Clamp: holds
// the last frame and keeps playing.
enum class WrapMode { Once = 0, Loop = 1, PingPong = 2, Clamp = 3 };

struct AnimationCurveBinding {
  std::string path;      // from the animated object, "" for itself, "A/B" for a descendant
  std::string type;      // "Transform", "GameObject" or a registered component type
  std::string property;  // "localPosition.x", "color.a", "enabled", ...
  AnimationCurve curve;
};

struct AnimationEvent {
  float time = 0;
  std::string functionName;     // a method registered by name on the animated object's components
  std::string stringParameter;  // its text
};

class AnimationClip : public Object {
 public:
  explicit AnimationClip(std::string name = {}) : Object(std::move(name)) {}

  // Reads the format of docs/animation.md; nullptr and error (naming asset) when it is wrong:
  // an unknown key, component type or animatable field.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& doc, const std::string& asset,
                                                 std::string& error);
  nlohmann::json ToJson() const;
  // A shared copy, for components (a bundle owns the clips it loads).
  std::shared_ptr<AnimationClip> Copy() const;
  // The same content into out (which keeps its identity).
  void CopyTo(AnimationClip& out) const;

  float length() const { return m_length; }
  WrapMode wrapMode() const { return m_wrap_mode; }
  bool isLooping() const { return m_wrap_mode == WrapMode::Loop || m_wrap_mode == WrapMode::PingPong; }
  const std::vector<AnimationCurveBinding>& curves() const { return m_curves; }
  const std::vector<AnimationEvent>& events() const { return m_events; }

  void set_length(float length) { m_length = length; }
  void set_wrapMode(WrapMode mode) { m_wrap_mode = mode; }
  void AddCurve(AnimationCurveBinding binding);
  void AddEvent(AnimationEvent event);

  // The time in the clip that a playing time (seconds from the start, any sign) shows.
  float WrapTime(float time) const { return WrapTime(time, m_wrap_mode); }
  float WrapTime(float time, WrapMode mode) const;
  // Calls, on root, the events passed moving from time from to time to (either direction):
  // those in (from, to], or [from, to] when include_from (a play's first step).
  void FireEvents(GameObject* root, float from, float to, bool include_from, WrapMode mode) const;

 private:
  float m_length = 0;
  WrapMode m_wrap_mode = WrapMode::Once;
  std::vector<AnimationCurveBinding> m_curves;
  std::vector<AnimationEvent> m_events;
  nlohmann::json m_source;  // what it was read from, written back by ToJson
};

// Names in data: "once", "loop", "pingPong", "clamp".
bool ParseWrapMode(const nlohmann::json& j, WrapMode& mode);
const char* WrapModeName(WrapMode mode);

}  // namespace engine
