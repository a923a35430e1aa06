// A material: its shader, named float, colour, vector and texture properties, and keywords.
//
//   engine::Material mat(engine::Shader::Register("UITransition/Dissolve"));
//   mat.SetFloat("_Cutoff", 0.5f);
//   mat.EnableKeyword("DISSOLVE_ON");
//   mat.IsKeywordEnabled("DISSOLVE_ON");   // true
//   mat.GetFloat("_Missing");              // 0
//   engine::Material copy(mat);            // a copy with the same shader and properties
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Shader.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

class Material : public Object {
 public:
  explicit Material(Shader* shader, std::string name = {});
  // A copy of source's shader, properties and keywords (a new object, its own name).
  explicit Material(const Material& source);

  Shader* shader() const { return m_shader.get(); }
  void set_shader(Shader* shader) { m_shader = shader; }

  // Getters answer 0, clear or none for a property never set.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetColor(std::string_view name, Color value);
  Color GetColor(std::string_view name) const;
  void SetVector(std::string_view name, Vector4 value);
  Vector4 GetVector(std::string_view name) const;
  void SetTexture(std::string_view name, Texture2D* texture);
  Texture2D* GetTexture(std::string_view name) const;
  // Set with any of the setters above.
  bool HasProperty(std::string_view name) const;

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  // The enabled keywords, sorted.
  std::vector<std::string> shaderKeywords() const;

 private:
  Handle<Shader> m_shader;
  std::map<std::string, float, std::less<>> m_floats;
  std::map<std::string, Color, std::less<>> m_colors;
  std::map<std::string, Vector4, std::less<>> m_vectors;
  std::map<std::string, Handle<Texture2D>, std::less<>> m_textures;
  std::map<std::string, bool, std::less<>> m_keywords;
};

}  // namespace engine
