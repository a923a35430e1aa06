// A curve of keyframes evaluated by cubic Hermite pieces, held flat outside its keys.
//
//   auto curve = engine::AnimationCurve::Linear(0, 0, 1, 10);
//   curve.Evaluate(0.25f);   // 2.5
//   curve.Evaluate(-1.0f);   // 0: the first key's value before the curve starts
//   curve.Evaluate(2.0f);    // 10: the last key's value after it ends
//   curve.length();          // 2
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  // Slopes (value per unit of time) arriving at and leaving the key. An infinite slope
  // makes the piece it touches a step that holds the earlier key's value.
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are sorted by time, and a key at a time already taken is dropped.
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(const std::vector<Keyframe>& keys);

  // A straight line from (time_start, value_start) to (time_end, value_end); one key when
  // the two times are equal.
  static AnimationCurve Linear(float time_start, float value_start, float time_end, float value_end);
  // An S-shaped ease between the two points: flat tangents at both ends.
  static AnimationCurve EaseInOut(float time_start, float value_start, float time_end, float value_end);

  // The curve's value at time; 0 for an empty curve, constant beyond the first and last keys.
  float Evaluate(float time) const;
  // The same value, starting from the piece at index segment (the key it begins at), which
  // is updated to the piece used: a player that moves through a curve finds its piece in one
  // comparison instead of a search.
  float EvaluateFrom(float time, uint16_t& segment) const;

  // Inserts the key in time order and returns its index, or -1 when a key already sits at
  // that time (the curve is left as it was).
  int AddKey(const Keyframe& key);
  // A key with smooth tangents: the slope between its neighbours (0 when it has none).
  int AddKey(float time, float value);
  // Replaces key index by key, which may move it; returns its new index, or -1 when its
  // time collides with another key (nothing changes). Throws std::out_of_range on a bad index.
  int MoveKey(int index, const Keyframe& key);
  // Throws std::out_of_range on a bad index.
  void RemoveKey(int index);

  int length() const { return m_count; }
  // The straight line from (0, 0) to (1, 1): Evaluate(t) is t for t in 0..1.
  bool isUnitIdentity() const { return m_identity; }
  const std::vector<Keyframe>& keys() const { return m_keys; }
  // Replaces every key, sorting them as the constructor does.
  void set_keys(const std::vector<Keyframe>& keys);
  const Keyframe& operator[](int index) const;

 private:
  // Short curves (the usual easing curves) are evaluated from a copy of their keys held
  // inline, so a component's curve costs no extra memory read per frame.
  static constexpr int kInline = 3;

  // The Hermite piece from k0 to k1 at a time between them.
  static float Piece(const Keyframe& k0, const Keyframe& k1, float time);
  // The index of the key the piece holding time (inside the keys) starts at.
  int FindPiece(float time) const;
  int InsertSorted(const Keyframe& key);
  // Refreshes the inline copy after every change of m_keys.
  void Mirror();

  Keyframe m_inline[kInline];
  std::vector<Keyframe> m_keys;
  // Last, so a holder that puts its own per-frame state after the curve reads the facts that
  // skip an evaluation from the same cache line.
  int m_count = 0;
  // Two keys whose tangents follow the line between them: evaluated as that line.
  bool m_straight = false;
  bool m_identity = false;  // straight from (0, 0) to (1, 1)
};

// Inline, so a player evaluating several curves a frame has the pieces computed side by side.
inline float AnimationCurve::Piece(const Keyframe& k0, const Keyframe& k1, float time) {
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  const float dt = k1.time - k0.time;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}

inline float AnimationCurve::EvaluateFrom(float time, uint16_t& segment) const {
  if (m_count == 0) return 0.0f;
  const Keyframe* first = m_count <= kInline ? m_inline : m_keys.data();
  const Keyframe* last = first + m_count - 1;
  if (time <= first->time) return first->value;
  if (time >= last->time) return last->value;
  if (m_straight) return first->value + (time - first->time) * first->outTangent;
  // Inside the keys: the piece starting at k0 holds time when k0.time <= time < k1.time,
  // the piece the search finds.
  const Keyframe* k0 = first + (segment < m_count - 1 ? segment : 0);
  if (!(k0->time <= time && time < k0[1].time)) {
    const int index = FindPiece(time);
    k0 = first + index;
    segment = index <= UINT16_MAX ? static_cast<uint16_t>(index) : 0;
  }
  return Piece(*k0, k0[1], time);
}

}  // namespace engine
