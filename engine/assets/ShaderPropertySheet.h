// Named shader values by property id: what a material, a property block and the globals
// each hold. One kind per id at a time (setting another kind replaces it).
//
//   engine::ShaderPropertySheet sheet;
//   sheet.SetFloat(engine::Shader::PropertyToID("_Step"), 0.5f);
//   const engine::ShaderValue* v = sheet.Find(id);   // nullptr when never set
#pragma once

#include <map>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {

enum class ShaderValueKind { Float, Int, Color, Vector, Matrix, Texture, FloatArray, VectorArray };

struct ShaderValue {
  ShaderValueKind kind = ShaderValueKind::Float;
  Vector4 vector;                    // Float and Int in x; Color as r, g, b, a
  Matrix4x4 matrix;
  Handle<Texture> texture;           // held weakly: a destroyed texture reads as none
  Vector4 scaleOffset{1, 1, 0, 0};   // the texture's scale (x, y) and offset (z, w)
  std::vector<float> floats;         // FloatArray; VectorArray as four floats each
};

class ShaderPropertySheet {
 public:
  void SetFloat(int id, float value) { Put(id, ShaderValueKind::Float).vector = {value, 0, 0, 0}; }
  void SetInt(int id, int value) {
    Put(id, ShaderValueKind::Int).vector = {static_cast<float>(value), 0, 0, 0};
  }
  void SetColor(int id, Color c) { Put(id, ShaderValueKind::Color).vector = {c.r, c.g, c.b, c.a}; }
  void SetVector(int id, Vector4 v) { Put(id, ShaderValueKind::Vector).vector = v; }
  void SetMatrix(int id, const Matrix4x4& m) { Put(id, ShaderValueKind::Matrix).matrix = m; }
  // Keeps the scale and offset already set for id.
  void SetTexture(int id, Texture* texture) { Put(id, ShaderValueKind::Texture).texture = texture; }
  void SetTextureScale(int id, float x, float y);
  void SetTextureOffset(int id, float x, float y);
  void SetFloatArray(int id, std::vector<float> values) {
    Put(id, ShaderValueKind::FloatArray).floats = std::move(values);
  }
  void SetVectorArray(int id, const std::vector<Vector4>& values);

  const ShaderValue* Find(int id) const {
    auto found = m_values.find(id);
    return found == m_values.end() ? nullptr : &found->second;
  }
  bool Has(int id) const { return m_values.count(id) != 0; }
  bool empty() const { return m_values.empty(); }
  void Clear() { m_values.clear(); }
  const std::map<int, ShaderValue>& values() const { return m_values; }

 private:
  ShaderValue& Put(int id, ShaderValueKind kind) {
    ShaderValue& v = m_values[id];
    if (v.kind != kind && kind != ShaderValueKind::Texture) v.scaleOffset = {1, 1, 0, 0};
    v.kind = kind;
    return v;
  }

  std::map<int, ShaderValue> m_values;
};

inline void ShaderPropertySheet::SetTextureScale(int id, float x, float y) {
  auto found = m_values.find(id);
  ShaderValue& v = found != m_values.end() ? found->second : Put(id, ShaderValueKind::Texture);
  v.scaleOffset.x = x;
  v.scaleOffset.y = y;
}

inline void ShaderPropertySheet::SetTextureOffset(int id, float x, float y) {
  auto found = m_values.find(id);
  ShaderValue& v = found != m_values.end() ? found->second : Put(id, ShaderValueKind::Texture);
  v.scaleOffset.z = x;
  v.scaleOffset.w = y;
}

inline void ShaderPropertySheet::SetVectorArray(int id, const std::vector<Vector4>& values) {
  ShaderValue& v = Put(id, ShaderValueKind::VectorArray);
  v.floats.clear();
  for (const Vector4& e : values) v.floats.insert(v.floats.end(), {e.x, e.y, e.z, e.w});
}

}  // namespace engine
