// How each kind of component field reads from and writes to scene data (JSON).
//
//   engine::FieldTraits<engine::Vector3>::ToJson({1, 2, 3}, ctx);         // [1, 2, 3]
//   std::string error = engine::FieldTraits<int>::FromJson(2.5, v, ctx);  // "integer expected"
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

namespace engine {

class Component;
class GameObject;

// Names object references in scene data; the scene data reader and writer implement it
// (references by id within the tree, or by path; copies keep references to outside objects).
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  virtual nlohmann::json WriteReference(const Object* object) = 0;
  // The referenced object, nullptr for a null reference; sets error when the value does not
  // name an object of the tree.
  virtual Object* ReadReference(const nlohmann::json& value, std::string& error) = 0;
};

// Primary template: no conversion (a compile error names the field type).
template <class T, class Enable = void>
struct FieldTraits;

namespace detail {

inline std::string ReadFloats(const nlohmann::json& j, float* out, size_t min_count,
                              size_t max_count) {
  if (!j.is_array() || j.size() < min_count || j.size() > max_count)
    return "array of " + std::to_string(min_count) +
           (min_count == max_count ? "" : " to " + std::to_string(max_count)) + " numbers expected";
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return "array of numbers expected";
    out[i] = j[i].get<float>();
  }
  return {};
}

}  // namespace detail

template <>
struct FieldTraits<bool> {
  static nlohmann::json ToJson(bool v, FieldContext&) { return v; }
  static std::string FromJson(const nlohmann::json& j, bool& v, FieldContext&) {
    if (!j.is_boolean()) return "boolean expected";
    v = j.get<bool>();
    return {};
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static nlohmann::json ToJson(T v, FieldContext&) { return v; }
  static std::string FromJson(const nlohmann::json& j, T& v, FieldContext&) {
    if (j.is_number_integer()) {
      v = j.get<T>();
      return {};
    }
    // 3.0 is an integer written by a tool that only knows doubles.
    if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
      v = static_cast<T>(j.get<double>());
      return {};
    }
    return "integer expected";
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  using U = std::underlying_type_t<T>;
  static nlohmann::json ToJson(T v, FieldContext&) { return static_cast<U>(v); }
  static std::string FromJson(const nlohmann::json& j, T& v, FieldContext& ctx) {
    U u{};
    std::string error = FieldTraits<U>::FromJson(j, u, ctx);
    if (error.empty()) v = static_cast<T>(u);
    return error;
  }
};

template <>
struct FieldTraits<float> {
  static nlohmann::json ToJson(float v, FieldContext&) { return v; }
  static std::string FromJson(const nlohmann::json& j, float& v, FieldContext&) {
    if (!j.is_number()) return "number expected";
    v = j.get<float>();
    return {};
  }
};

template <>
struct FieldTraits<double> {
  static nlohmann::json ToJson(double v, FieldContext&) { return v; }
  static std::string FromJson(const nlohmann::json& j, double& v, FieldContext&) {
    if (!j.is_number()) return "number expected";
    v = j.get<double>();
    return {};
  }
};

template <>
struct FieldTraits<std::string> {
  static nlohmann::json ToJson(const std::string& v, FieldContext&) { return v; }
  static std::string FromJson(const nlohmann::json& j, std::string& v, FieldContext&) {
    if (!j.is_string()) return "string expected";
    v = j.get<std::string>();
    return {};
  }
};

template <>
struct FieldTraits<Vector2> {
  static nlohmann::json ToJson(Vector2 v, FieldContext&) { return {v.x, v.y}; }
  static std::string FromJson(const nlohmann::json& j, Vector2& v, FieldContext&) {
    float f[2] = {};
    std::string error = detail::ReadFloats(j, f, 2, 2);
    if (error.empty()) v = {f[0], f[1]};
    return error;
  }
};

template <>
struct FieldTraits<Vector3> {
  static nlohmann::json ToJson(Vector3 v, FieldContext&) { return {v.x, v.y, v.z}; }
  static std::string FromJson(const nlohmann::json& j, Vector3& v, FieldContext&) {
    float f[3] = {};
    std::string error = detail::ReadFloats(j, f, 3, 3);
    if (error.empty()) v = {f[0], f[1], f[2]};
    return error;
  }
};

template <>
struct FieldTraits<Vector4> {
  static nlohmann::json ToJson(Vector4 v, FieldContext&) { return {v.x, v.y, v.z, v.w}; }
  static std::string FromJson(const nlohmann::json& j, Vector4& v, FieldContext&) {
    float f[4] = {};
    std::string error = detail::ReadFloats(j, f, 4, 4);
    if (error.empty()) v = {f[0], f[1], f[2], f[3]};
    return error;
  }
};

template <>
struct FieldTraits<Quaternion> {
  static nlohmann::json ToJson(Quaternion q, FieldContext&) { return {q.x, q.y, q.z, q.w}; }
  static std::string FromJson(const nlohmann::json& j, Quaternion& q, FieldContext&) {
    float f[4] = {};
    std::string error = detail::ReadFloats(j, f, 4, 4);
    if (error.empty()) q = {f[0], f[1], f[2], f[3]};
    return error;
  }
};

// Colours: [r, g, b] or [r, g, b, a], alpha 1 when left out.
template <>
struct FieldTraits<Color> {
  static nlohmann::json ToJson(Color c, FieldContext&) { return {c.r, c.g, c.b, c.a}; }
  static std::string FromJson(const nlohmann::json& j, Color& c, FieldContext&) {
    float f[4] = {0, 0, 0, 1};
    std::string error = detail::ReadFloats(j, f, 3, 4);
    if (error.empty()) c = {f[0], f[1], f[2], f[3]};
    return error;
  }
};

template <>
struct FieldTraits<Rect> {
  static nlohmann::json ToJson(Rect r, FieldContext&) { return {r.x, r.y, r.width, r.height}; }
  static std::string FromJson(const nlohmann::json& j, Rect& r, FieldContext&) {
    float f[4] = {};
    std::string error = detail::ReadFloats(j, f, 4, 4);
    if (error.empty()) r = {f[0], f[1], f[2], f[3]};
    return error;
  }
};

// Curves: a list of keys, each [time, value, inTangent, outTangent] (tangents 0 when left out).
template <>
struct FieldTraits<AnimationCurve> {
  static nlohmann::json ToJson(const AnimationCurve& curve, FieldContext&) {
    nlohmann::json j = nlohmann::json::array();
    for (const Keyframe& k : curve.keys()) j.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return j;
  }
  static std::string FromJson(const nlohmann::json& j, AnimationCurve& curve, FieldContext&) {
    if (!j.is_array()) return "array of keys expected";
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < j.size(); ++i) {
      float f[4] = {};
      std::string error = detail::ReadFloats(j[i], f, 2, 4);
      if (!error.empty()) return "key " + std::to_string(i) + ": " + error;
      keys.push_back({f[0], f[1], f[2], f[3]});
    }
    curve.set_keys(keys);
    return {};
  }
};

// Integer vectors and boxes: [x, y], [x, y, z]; a box is {"position": [..], "size": [..]}.
namespace detail {
inline std::string ReadInts(const nlohmann::json& j, int* out, size_t count) {
  if (!j.is_array() || j.size() != count) return "array of " + std::to_string(count) + " integers expected";
  for (size_t i = 0; i < count; ++i) {
    if (j[i].is_number_integer() && j[i].get<int64_t>() >= INT32_MIN && j[i].get<int64_t>() <= INT32_MAX) {
      out[i] = j[i].get<int>();
    } else if (j[i].is_number_float() && std::floor(j[i].get<double>()) == j[i].get<double>() &&
               std::fabs(j[i].get<double>()) <= 2147483647.0) {
      out[i] = static_cast<int>(j[i].get<double>());
    } else {
      return "array of " + std::to_string(count) + " integers expected";
    }
  }
  return {};
}
}  // namespace detail

template <>
struct FieldTraits<Vector2Int> {
  static nlohmann::json ToJson(Vector2Int v, FieldContext&) { return {v.x, v.y}; }
  static std::string FromJson(const nlohmann::json& j, Vector2Int& v, FieldContext&) {
    int f[2] = {};
    std::string error = detail::ReadInts(j, f, 2);
    if (error.empty()) v = {f[0], f[1]};
    return error;
  }
};

template <>
struct FieldTraits<Vector3Int> {
  static nlohmann::json ToJson(Vector3Int v, FieldContext&) { return {v.x, v.y, v.z}; }
  static std::string FromJson(const nlohmann::json& j, Vector3Int& v, FieldContext&) {
    int f[3] = {};
    std::string error = detail::ReadInts(j, f, 3);
    if (error.empty()) v = {f[0], f[1], f[2]};
    return error;
  }
};

template <>
struct FieldTraits<BoundsInt> {
  static nlohmann::json ToJson(const BoundsInt& b, FieldContext& ctx) {
    return {{"position", FieldTraits<Vector3Int>::ToJson(b.position, ctx)},
            {"size", FieldTraits<Vector3Int>::ToJson(b.size, ctx)}};
  }
  static std::string FromJson(const nlohmann::json& j, BoundsInt& b, FieldContext& ctx) {
    if (!j.is_object() || !j.contains("position") || !j.contains("size") || j.size() != 2)
      return "object with position and size expected";
    BoundsInt out;
    std::string error = FieldTraits<Vector3Int>::FromJson(j["position"], out.position, ctx);
    if (error.empty()) error = FieldTraits<Vector3Int>::FromJson(j["size"], out.size, ctx);
    if (error.empty()) b = out;
    return error;
  }
};

// Marks asset types that scene data names by entry name (engine/core/Record.h reads them)
// rather than by reference into the document.
struct SceneAsset {};

// References to engine objects. A reference to a game object read into a component field
// takes that object's first component of the field's type.
template <class T>
struct FieldTraits<Handle<T>, std::enable_if_t<std::is_base_of_v<Object, T> && !std::is_base_of_v<SceneAsset, T>>> {
  static nlohmann::json ToJson(const Handle<T>& h, FieldContext& ctx) {
    return ctx.WriteReference(h.get());
  }
  // Defined at the end of GameObject.h, which knows both kinds of object.
  static std::string FromJson(const nlohmann::json& j, Handle<T>& h, FieldContext& ctx);
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static nlohmann::json ToJson(const std::vector<T>& list, FieldContext& ctx) {
    nlohmann::json j = nlohmann::json::array();
    for (const T& v : list) j.push_back(FieldTraits<T>::ToJson(v, ctx));
    return j;
  }
  static std::string FromJson(const nlohmann::json& j, std::vector<T>& list, FieldContext& ctx) {
    if (!j.is_array()) return "array expected";
    std::vector<T> out(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      T v{};
      std::string error = FieldTraits<T>::FromJson(j[i], v, ctx);
      if (!error.empty()) return "element " + std::to_string(i) + ": " + error;
      out[i] = std::move(v);
    }
    list = std::move(out);
    return {};
  }
};

}  // namespace engine
