// Clip data: reading, wrapping and events.
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/AnimationData.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

namespace engine {

using anim_detail::OnlyKeys;
using anim_detail::ReadList;
using anim_detail::ReadNumber;
using anim_detail::ReadText;

namespace {

// The order must match the values of WrapMode: ParseWrapMode casts an index into this table to the
// enum, and WrapModeName indexes it with the enum.
constexpr const char* kWrapNames[] = {"once", "loop", "pingPong", "clamp"};

// A key is [time, value] (smooth tangents), [time, value, in, out] or an object.
bool ReadKeys(const nlohmann::json& keys, AnimationCurve& curve, const std::string& where, std::string& error) {
  // Two-number keys are set aside because they carry no tangents; they join the curve through
  // AddKey once the explicit keys are in it.
  std::vector<std::pair<float, float>> smooth;
  std::vector<Keyframe> explicit_keys;
  for (const auto& k : keys) {
    Keyframe key;
    if (k.is_array() && (k.size() == 2 || k.size() == 4) &&
        std::all_of(k.begin(), k.end(), [](const nlohmann::json& n) { return n.is_number(); })) {
      key.time = k[0].get<float>();
      key.value = k[1].get<float>();
      if (k.size() == 2) {
        smooth.emplace_back(key.time, key.value);
        continue;
      }
      key.inTangent = k[2].get<float>();
      key.outTangent = k[3].get<float>();
    } else if (k.is_object()) {
      // Fields left out of an object key keep Keyframe's defaults, since ReadNumber leaves its
      // target alone when the key is absent.
      if (!OnlyKeys(k, {"time", "value", "inTangent", "outTangent"}, where + " key", error) ||
          !ReadNumber(k, "time", key.time, where, error) || !ReadNumber(k, "value", key.value, where, error) ||
          !ReadNumber(k, "inTangent", key.inTangent, where, error) ||
          !ReadNumber(k, "outTangent", key.outTangent, where, error)) {
        return false;
      }
    } else {
      error = where + ": a key is [time, value], [time, value, in, out] or an object";
      return false;
    }
    explicit_keys.push_back(key);
  }
  // This assignment replaces the whole curve, so it has to come before the AddKey calls. On an
  // error above, the caller's curve is still unchanged.
  curve = AnimationCurve(explicit_keys);
  for (auto [t, v] : smooth) curve.AddKey(t, v);
  return true;
}

// Whether the channel exists for the type: the load fails on a typing mistake.
bool CheckChannel(const AnimationCurveBinding& b, const std::string& where, std::string& error) {
  // Transform channels are recognised by ParseTransform and not through the property registry, so
  // they are settled before the lookups below.
  if (b.type == "Transform" || b.type == "RectTransform") {
    int component = 0;
    if (AnimatedProperties::ParseTransform(b.property, component) != TransformChannel::None) return true;
    error = where + ": unknown animatable field '" + b.type + "." + b.property + "'";
    return false;
  }
  // GameObject is not looked up as a component type, so it skips this check; its property must
  // still be registered.
  if (b.type != AnimatedProperties::kGameObject && ComponentType::Find(b.type) == nullptr) {
    error = where + ": unknown component type '" + b.type + "'";
    return false;
  }
  if (AnimatedProperties::Find(b.type, b.property) == nullptr) {
    error = where + ": unknown animatable field '" + b.type + "." + b.property + "'";
    return false;
  }
  return true;
}

}  // namespace

// The match is exact, case included, and mode changes only on success. "pingPong" is found at
// index 2, which is WrapMode::PingPong.
bool ParseWrapMode(const nlohmann::json& j, WrapMode& mode) {
  if (!j.is_string()) return false;
  for (int i = 0; i < 4; ++i) {
    if (j.get_ref<const std::string&>() == kWrapNames[i]) {
      mode = static_cast<WrapMode>(i);
      return true;
    }
  }
  return false;
}

const char* WrapModeName(WrapMode mode) { return kWrapNames[static_cast<int>(mode)]; }

// Stops at the first problem and returns nullptr, dropping the half-built clip. Curve and event
// errors also carry the index in their list.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& doc, const std::string& asset,
                                                       std::string& error) {
  const std::string where = "Animation clip '" + asset + "'";
  // Comes first because it also checks that doc is an object, which the readers below do not
  // report themselves.
  if (!OnlyKeys(doc, {"name", "length", "wrapMode", "curves", "events"}, where, error)) return nullptr;
  std::string name = asset;
  auto clip = std::make_shared<AnimationClip>();
  nlohmann::json curves, events;
  // Negative means "not given": the length is then taken from the data at the end. An explicit 0
  // is kept as 0.
  float length = -1;
  if (!ReadText(doc, "name", name, where, error) || !ReadNumber(doc, "length", length, where, error) ||
      !ReadList(doc, "curves", curves, where, error) || !ReadList(doc, "events", events, where, error)) {
    return nullptr;
  }
  clip->set_name(name);
  if (doc.contains("wrapMode") && !ParseWrapMode(doc["wrapMode"], clip->m_wrap_mode)) {
    error = where + ": \"wrapMode\" must be \"once\", \"loop\", \"pingPong\" or \"clamp\"";
    return nullptr;
  }
  // Latest key or event time so far. Starting at 0 keeps a derived length from being negative when
  // all times are.
  float last = 0;
  for (size_t i = 0; i < curves.size(); ++i) {
    const std::string at = where + " curve " + std::to_string(i);
    const nlohmann::json& c = curves[i];
    AnimationCurveBinding b;
    nlohmann::json keys;
    // The order matters: the object check comes first, and CheckChannel last because it needs the
    // type and property just read.
    if (!OnlyKeys(c, {"path", "type", "property", "keys"}, at, error) || !ReadText(c, "path", b.path, at, error) ||
        !ReadText(c, "type", b.type, at, error) || !ReadText(c, "property", b.property, at, error) ||
        !ReadList(c, "keys", keys, at, error) || !ReadKeys(keys, b.curve, at, error) ||
        !CheckChannel(b, at, error)) {
      return nullptr;
    }
    // An empty key list is accepted, so the length test has to guard back().
    if (b.curve.length() > 0) last = std::max(last, b.curve.keys().back().time);
    clip->m_curves.push_back(std::move(b));
  }
  for (size_t i = 0; i < events.size(); ++i) {
    const std::string at = where + " event " + std::to_string(i);
    AnimationEvent e;
    if (!OnlyKeys(events[i], {"time", "method", "text"}, at, error) ||
        !ReadNumber(events[i], "time", e.time, at, error) || !ReadText(events[i], "method", e.functionName, at, error) ||
        !ReadText(events[i], "text", e.stringParameter, at, error)) {
      return nullptr;
    }
    if (e.functionName.empty()) {
      error = at + ": \"method\" is missing";
      return nullptr;
    }
    last = std::max(last, e.time);
    clip->m_events.push_back(std::move(e));
  }
  // AddEvent's binary search needs the events in time order.
  std::sort(clip->m_events.begin(), clip->m_events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  // With no "length", a last key at 1 and an event at 1.5 give 1.5, so the event lies within the
  // clip.
  clip->m_length = length >= 0 ? length : last;
  clip->m_source = doc;
  return clip;
}

nlohmann::json AnimationClip::ToJson() const {
  // The kept document is returned as it was read. It is null for a clip built in code and after
  // AddCurve or AddEvent; then the data is written out from the members.
  if (!m_source.is_null()) return m_source;
  nlohmann::json doc = {{"name", name()}, {"length", m_length}, {"wrapMode", WrapModeName(m_wrap_mode)}};
  nlohmann::json curves = nlohmann::json::array();
  for (const auto& b : m_curves) {
    nlohmann::json keys = nlohmann::json::array();
    // Writes the four-number form, which ReadKeys takes as explicit, so the tangents are stored
    // rather than worked out again.
    for (const Keyframe& k : b.curve.keys()) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    curves.push_back({{"path", b.path}, {"type", b.type}, {"property", b.property}, {"keys", keys}});
  }
  nlohmann::json events = nlohmann::json::array();
  for (const auto& e : m_events)
    events.push_back({{"time", e.time}, {"method", e.functionName}, {"text", e.stringParameter}});
  doc["curves"] = curves;
  doc["events"] = events;
  return doc;
}

std::shared_ptr<AnimationClip> AnimationClip::Copy() const {
  auto copy = std::make_shared<AnimationClip>();
  CopyTo(*copy);
  return copy;
}

// Curves and events are copied by value, so later changes to one clip don't reach the other. The
// source document goes along, so both give the same ToJson.
void AnimationClip::CopyTo(AnimationClip& out) const {
  AnimationClip* copy = &out;
  copy->set_name(name());
  copy->m_length = m_length;
  copy->m_wrap_mode = m_wrap_mode;
  copy->m_curves = m_curves;
  copy->m_events = m_events;
  copy->m_source = m_source;
}

void AnimationClip::AddCurve(AnimationCurveBinding binding) {
  // The kept document no longer describes the clip, and ToJson would return it without the new
  // curve. m_length is not extended: a clip built in code needs set_length, as WrapTime gives 0
  // while the length is 0.
  m_source = nullptr;
  m_curves.push_back(std::move(binding));
}

void AnimationClip::AddEvent(AnimationEvent event) {
  m_source = nullptr;
  // upper_bound finds the place after events of equal time, so those stay in the order they were
  // added: with events at 0.5 and 1, another at 0.5 goes to index 1.
  auto at = std::upper_bound(m_events.begin(), m_events.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  m_events.insert(at, std::move(event));
}

namespace {

// std::floor without its library call (the build targets plain x86-64, which has no
// rounding instruction); the same value, signed zero included.
float Floor(float x) {
  // Written as a negated "less than" so that NaN is caught too. It also keeps the value within the
  // range of the int32_t cast below.
  if (!(std::fabs(x) < 8388608.0f)) return std::floor(x);  // already whole, or not finite
  const float t = static_cast<float>(static_cast<int32_t>(x));
  // The cast cuts towards zero, which is one too high for negative fractions: -1.25 becomes -1, so
  // -2 is returned.
  if (t > x) return t - 1.0f;
  // Returning x itself keeps -0.0, which the trip through an integer would turn into +0.0.
  return t == x ? x : t;
}

}  // namespace

float AnimationClip::WrapTime(float time, WrapMode mode) const {
  const float len = m_length;
  // Avoids dividing by zero below; an empty clip shows its start at any time.
  if (len <= 0) return 0;
  switch (mode) {
    // floor, not fmod: a playing time grows without bound, and fmod's cost grows with it.
    case WrapMode::Loop: {
      // With length 1, a time of 1.25 gives 0.25, and -0.25 gives -0.25 + 1 = 0.75.
      const float t = time - len * Floor(time / len);
      // Rounding can land exactly on len or just below 0, for example with a tiny negative time;
      // both are the start of a cycle.
      return t >= len || t < 0 ? 0.0f : t;
    }
    case WrapMode::PingPong: {
      // One period is there and back, 2 * len. With length 1, a time of 1.25 lies on the way back
      // and gives 0.75; -0.25 becomes 1.75 and gives 0.25.
      float t = time - 2 * len * Floor(time / (2 * len));
      if (t >= 2 * len || t < 0) t = 0;
      return t > len ? 2 * len - t : t;
    }
    default:
      return std::clamp(time, 0.0f, len);
  }
}

void AnimationClip::FireEvents(GameObject* root, float from, float to, bool include_from, WrapMode mode) const {
  // A step of no length passes nothing, unless include_from asks for the events exactly at its
  // start.
  if (m_events.empty() || root == nullptr || (from == to && !include_from)) return;
  const bool forward = to >= from;
  const float lo = forward ? from : to, hi = forward ? to : from;
  // In (lo, hi] moving forward, [lo, hi) moving back; both ends with include_from.
  auto inside = [&](float t) {
    // One end is open so that adjoining steps don't fire an event twice: going 0 to 0.5 and then
    // 0.5 to 1, an event at 0.5 belongs to the first step. Moving back the open end swaps, so the
    // end just reached still counts.
    const bool after_lo = t > lo || (t == lo && (!forward || include_from));
    const bool before_hi = t < hi || (t == hi && (forward || include_from));
    return after_lo && before_hi;
  };
  // Event times as playing times: one per cycle for looping clips (a long step crosses
  // several; at most kMaxCycles are dispatched, so a huge step cannot stall the frame).
  constexpr int kMaxCycles = 16;
  const bool looping = (mode == WrapMode::Loop || mode == WrapMode::PingPong) && m_length > 0;
  const float period = mode == WrapMode::PingPong ? 2 * m_length : m_length;
  std::vector<std::pair<float, const AnimationEvent*>> due;
  if (!looping) {
    for (const auto& e : m_events)
      if (inside(e.time)) due.emplace_back(e.time, &e);
  } else {
    // from and to are unwrapped playing times, so the cycles touched follow from dividing by the
    // period. With length 1 and an event at 0.25, a looping step from 0.5 to 2.5 tries 0.25, 1.25
    // and 2.25 and keeps the last two.
    const int first = static_cast<int>(std::floor(lo / period));
    const int last = std::min(static_cast<int>(std::floor(hi / period)), first + kMaxCycles);
    for (int k = first; k <= last; ++k) {
      for (const auto& e : m_events) {
        const float base = static_cast<float>(k) * period;
        if (inside(base + e.time)) due.emplace_back(base + e.time, &e);
        // The way back passes the event again at period - time: with length 1, an event at 0.25
        // comes again at 1.75. An event at the turning point is left out here because the line
        // above has added it.
        if (mode == WrapMode::PingPong && e.time < m_length && inside(base + period - e.time))
          due.emplace_back(base + period - e.time, &e);
      }
    }
  }
  // Events were collected cycle by cycle and, for PingPong, with both passes mixed, so they are
  // put in the order the step meets them. A stable sort keeps the list order for equal times.
  std::stable_sort(due.begin(), due.end(), [forward](const auto& a, const auto& b) {
    return forward ? a.first < b.first : a.first > b.first;
  });
  // A called method may destroy the object, so it is held by a handle and checked before each
  // message. due points into m_events, so the clip's events must not change during the loop.
  Handle<GameObject> target(root);
  for (const auto& [t, e] : due) {
    if (!target) return;
    target->SendMessage(e->functionName, e->stringParameter);
  }
}

}  // namespace engine
