// Keyframe storage and Hermite evaluation of animation curves.
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

// Among keys at the same time the first one listed stays. Each insertion refreshes the mirrored
// state, and an empty list keeps the member defaults.
AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
  for (const Keyframe& key : keys) InsertSorted(key);
}

// Length and evaluation read m_count, the inline copy and the flags, not m_keys directly, so every
// change to m_keys, tangents included, must end here.
void AnimationCurve::Mirror() {
  m_count = static_cast<int>(m_keys.size());
  // With more than kInline keys the inline copy goes stale, and readers use m_keys instead.
  if (m_count <= kInline) std::copy(m_keys.begin(), m_keys.end(), m_inline);
  m_straight = false;
  if (m_count == 2) {
    const Keyframe& a = m_inline[0];
    const Keyframe& b = m_inline[1];
    const float slope = (b.value - a.value) / (b.time - a.time);
    // The tangents must equal the slope exactly. The quotient can overflow to infinity even though
    // the times differ, and infinite tangents mean a step, not a line.
    m_straight = std::isfinite(slope) && a.outTangent == slope && b.inTangent == slope;
  }
  m_identity = m_straight && m_inline[0].time == 0 && m_inline[0].value == 0 && m_inline[1].time == 1 &&
               m_inline[1].value == 1;
}

AnimationCurve::AnimationCurve(const std::vector<Keyframe>& keys) { set_keys(keys); }

void AnimationCurve::set_keys(const std::vector<Keyframe>& keys) {
  m_keys.clear();
  for (const Keyframe& key : keys) InsertSorted(key);
  // Needed when keys is empty: no insertion runs then, and the old count would remain.
  Mirror();
}

AnimationCurve AnimationCurve::Linear(float time_start, float value_start, float time_end,
                                      float value_end) {
  // Equal times would make the slope below divide by zero.
  if (time_start == time_end) return AnimationCurve{Keyframe{time_start, value_start, 0.0f, 0.0f}};
  const float slope = (value_end - value_start) / (time_end - time_start);
  return AnimationCurve{Keyframe{time_start, value_start, 0.0f, slope},
                        Keyframe{time_end, value_end, slope, 0.0f}};
}

AnimationCurve AnimationCurve::EaseInOut(float time_start, float value_start, float time_end,
                                         float value_end) {
  if (time_start == time_end) return AnimationCurve{Keyframe{time_start, value_start, 0.0f, 0.0f}};
  // From (0, 0) to (1, 1) this gives 0.156 at 0.25 and 0.5 at 0.5.
  return AnimationCurve{Keyframe{time_start, value_start, 0.0f, 0.0f},
                        Keyframe{time_end, value_end, 0.0f, 0.0f}};
}

float AnimationCurve::Evaluate(float time) const {
  // Without a remembered piece: the first is tried, then the search.
  uint16_t segment = 0;
  return EvaluateFrom(time, segment);
}

// Takes the key before the first one later than time: with keys at 0, 1 and 2, time 1 gives index
// 1. The caller must have handled times outside the keys, where no piece exists.
int AnimationCurve::FindPiece(float time) const {
  const Keyframe* first = m_count <= kInline ? m_inline : m_keys.data();
  const Keyframe* next =
      std::upper_bound(first, first + m_count, time, [](float t, const Keyframe& k) { return t < k.time; });
  return static_cast<int>(next - first) - 1;
}

int AnimationCurve::InsertSorted(const Keyframe& key) {
  const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                                   [](const Keyframe& k, float t) { return k.time < t; });
  if (at != m_keys.end() && at->time == key.time) return -1;
  // The index comes from the returned iterator, because insert may reallocate and invalidate at.
  const auto inserted = m_keys.insert(at, key);
  const int index = static_cast<int>(inserted - m_keys.begin());
  Mirror();
  return index;
}

int AnimationCurve::AddKey(const Keyframe& key) { return InsertSorted(key); }

int AnimationCurve::AddKey(float time, float value) {
  const int index = InsertSorted(Keyframe{time, value, 0.0f, 0.0f});
  if (index < 0) return index;
  const int last = length() - 1;
  if (last == 0) return index;
  // At either end the key stands in for its missing neighbour, giving a one-sided slope. Between
  // (0, 0) and (2, 4), a key at time 1 gets 4 / 2 = 2.
  const Keyframe& prev = m_keys[std::max(index - 1, 0)];
  const Keyframe& next = m_keys[std::min(index + 1, last)];
  const float slope = (next.value - prev.value) / (next.time - prev.time);
  m_keys[index].inTangent = slope;
  m_keys[index].outTangent = slope;
  // InsertSorted mirrored the key while its tangents were still 0.
  Mirror();
  return index;
}

const Keyframe& AnimationCurve::operator[](int index) const {
  if (index < 0 || index >= length()) {
    throw std::out_of_range("AnimationCurve key index " + std::to_string(index) + " out of range");
  }
  return m_keys[index];
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  // A copy, since the erase below invalidates the reference; a bad index throws here, before
  // anything changes.
  const Keyframe old = (*this)[index];
  // Erased first, so a key that keeps its time does not collide with itself.
  m_keys.erase(m_keys.begin() + index);
  Mirror();
  const int moved = InsertSorted(key);
  // The old time is free again, so the old key returns to its former index.
  if (moved < 0) InsertSorted(old);
  return moved;
}

void AnimationCurve::RemoveKey(int index) {
  static_cast<void>((*this)[index]);  // range check
  m_keys.erase(m_keys.begin() + index);
  Mirror();
}

}  // namespace engine
