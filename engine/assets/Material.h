// A material: its shader, property values by id (numbers, colours, vectors, matrices,
// textures with scale and offset) and keywords.
//
//   engine::Material mat(engine::Shader::Find("UITransition/Dissolve"));
//   mat.SetFloat("_Step", 0.5f);
//   mat.EnableKeyword("ALPHA_FADE");
//   mat.IsKeywordEnabled("ALPHA_FADE");    // true
//   mat.GetFloat("_Missing");              // 0 (or the shader's default)
//   engine::Material copy(mat);            // a copy with the same shader and properties
//   engine::Material named("No/Such", "m");  // keeps the name; the shader is none (logged once)
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Shader.h"
#include "engine/assets/ShaderPropertySheet.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

// Object flags the scripts set on materials they make; kept, not acted on.
enum HideFlags { HideFlagsNone = 0, HideInHierarchy = 1, DontSaveInEditor = 4, NotEditable = 8,
                 DontSaveInBuild = 16, DontUnloadUnusedAsset = 32, DontSave = 52, HideAndDontSave = 61 };

class Material : public Object {
 public:
  explicit Material(Shader* shader, std::string name = {});
  // By shader name: an unknown name is kept (shaderName) and logged once per name; the
  // shader is found when it is registered later.
  Material(std::string_view shader_name, std::string name);
  // A copy of source's shader, properties and keywords (a new object, its own name).
  explicit Material(const Material& source);
  void CopyPropertiesFromMaterial(const Material& source);

  Shader* shader() const;
  void set_shader(Shader* shader);
  const std::string& shaderName() const { return m_shader_name; }
  int passCount() const;

  // Getters answer what was set, else the shader's default, else 0, clear or none.
  void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
  void SetFloat(int id, float value) { m_values.SetFloat(id, value); }
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  float GetFloat(int id) const;
  void SetInt(std::string_view name, int value) { m_values.SetInt(Shader::PropertyToID(name), value); }
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  void SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
  void SetColor(int id, Color value) { m_values.SetColor(id, value); }
  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  Color GetColor(int id) const;
  void SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
  void SetVector(int id, Vector4 value) { m_values.SetVector(id, value); }
  Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
  Vector4 GetVector(int id) const;
  void SetMatrix(std::string_view name, const Matrix4x4& value) { m_values.SetMatrix(Shader::PropertyToID(name), value); }
  Matrix4x4 GetMatrix(std::string_view name) const;
  void SetTexture(std::string_view name, Texture* texture) { SetTexture(Shader::PropertyToID(name), texture); }
  void SetTexture(int id, Texture* texture) { m_values.SetTexture(id, texture); }
  Texture* GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
  Texture* GetTexture(int id) const;
  void SetTextureScale(std::string_view name, Vector2 scale) {
    m_values.SetTextureScale(Shader::PropertyToID(name), scale.x, scale.y);
  }
  Vector2 GetTextureScale(std::string_view name) const;
  void SetTextureOffset(std::string_view name, Vector2 offset) {
    m_values.SetTextureOffset(Shader::PropertyToID(name), offset.x, offset.y);
  }
  Vector2 GetTextureOffset(std::string_view name) const;
  // The main texture and colour ("_MainTex", "_Color").
  Texture* mainTexture() const { return GetTexture("_MainTex"); }
  void set_mainTexture(Texture* texture) { SetTexture("_MainTex", texture); }
  Color color() const { return GetColor("_Color"); }
  void set_color(Color c) { SetColor("_Color", c); }

  // Set here, or declared by the shader.
  bool HasProperty(std::string_view name) const;
  bool HasProperty(int id) const;

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  // The enabled keywords, sorted.
  const std::vector<std::string>& shaderKeywords() const { return m_keywords; }
  void set_shaderKeywords(std::vector<std::string> keywords);

  int hideFlags() const { return m_hide_flags; }
  void set_hideFlags(int flags) { m_hide_flags = flags; }

  const ShaderPropertySheet& values() const { return m_values; }

 private:
  const ShaderValue* Value(int id) const { return m_values.Find(id); }
  const ShaderPropertyInfo* Default(int id) const;

  mutable Handle<Shader> m_shader;
  std::string m_shader_name;
  ShaderPropertySheet m_values;
  std::vector<std::string> m_keywords;
  int m_hide_flags = 0;
};

}  // namespace engine
