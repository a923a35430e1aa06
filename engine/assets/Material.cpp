// Material values, their fall-back to the shader's defaults, and keywords.
#include "engine/assets/Material.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace engine {

// Number, colour and vector reads take the value stored on the material first, then the default
// declared by the shader, then zero; matrix and texture reads look only at stored values. Names
// are turned into ids by Shader::PropertyToID before any lookup. The shader is kept beside its
// name, so a name with no shader yet can be looked up again later. Keywords stay in one sorted
// list without duplicates, which the binary searches depend on.
Material::Material(Shader* shader, std::string name)
    : Object(std::move(name)), m_shader(shader), m_shader_name(shader ? shader->name() : std::string()) {}

Material::Material(std::string_view shader_name, std::string name)
    : Object(std::move(name)), m_shader(Shader::Find(shader_name)), m_shader_name(shader_name) {
  if (!m_shader && !m_shader_name.empty()) {
    // One set serves all materials, so two materials naming the same unknown shader log one line
    // between them.
    static std::set<std::string, std::less<>> logged;
    if (logged.insert(m_shader_name).second)
      Log::Warning("Material '" + this->name() + "': shader '" + m_shader_name + "' is not known; it draws nothing");
  }
}

// The name is copied beside the handle, so a copy of a material whose shader is still unknown can
// find it later too.
Material::Material(const Material& source)
    : Object(source.name()),
      m_shader(source.m_shader),
      m_shader_name(source.m_shader_name),
      m_values(source.m_values),
      m_keywords(source.m_keywords),
      m_hide_flags(source.m_hide_flags) {}

// Replaces the whole sets, so a value or keyword present only here is lost; shader, name and hide
// flags stay.
void Material::CopyPropertiesFromMaterial(const Material& source) {
  m_values = source.m_values;
  m_keywords = source.m_keywords;
}

Shader* Material::shader() const {
  // A failed lookup is tried again at each call; m_shader is mutable so this const getter can
  // store the result.
  if (!m_shader && !m_shader_name.empty()) m_shader = Shader::Find(m_shader_name);
  return m_shader.get();
}

void Material::set_shader(Shader* shader) {
  m_shader = shader;
  // Clearing the name with a null shader matters: shader() would otherwise look the old one up
  // again.
  m_shader_name = shader ? shader->name() : std::string();
}

int Material::passCount() const {
  Shader* s = shader();
  return s ? s->passCount() : 0;
}

const ShaderPropertyInfo* Material::Default(int id) const {
  Shader* s = shader();
  return s ? s->FindProperty(Shader::IDToName(id)) : nullptr;
}

float Material::GetFloat(int id) const {
  if (const ShaderValue* v = Value(id)) return v->vector.x;
  const ShaderPropertyInfo* d = Default(id);
  return d ? d->value.x : 0.0f;
}

Color Material::GetColor(int id) const {
  Vector4 v = GetVector(id);
  return Color{v.x, v.y, v.z, v.w};
}

Vector4 Material::GetVector(int id) const {
  if (const ShaderValue* v = Value(id)) return v->vector;
  const ShaderPropertyInfo* d = Default(id);
  return d ? d->value : Vector4{};
}

Matrix4x4 Material::GetMatrix(std::string_view name) const {
  const ShaderValue* v = Value(Shader::PropertyToID(name));
  // A value of another kind stored under this id reads as identity.
  return v && v->kind == ShaderValueKind::Matrix ? v->matrix : Matrix4x4::identity;
}

Texture* Material::GetTexture(int id) const {
  const ShaderValue* v = Value(id);
  return v ? v->texture.get() : nullptr;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
  const ShaderValue* v = Value(Shader::PropertyToID(name));
  // scaleOffset holds the scale in x and y and the offset in z and w.
  return v ? Vector2{v->scaleOffset.x, v->scaleOffset.y} : Vector2{1, 1};
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  const ShaderValue* v = Value(Shader::PropertyToID(name));
  return v ? Vector2{v->scaleOffset.z, v->scaleOffset.w} : Vector2{0, 0};
}

bool Material::HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

bool Material::HasProperty(int id) const { return m_values.Has(id) || Default(id) != nullptr; }

void Material::EnableKeyword(std::string_view keyword) {
  // The insertion point keeps the order: enabling "B" in {"A", "C"} lands on "C" and inserts
  // before it.
  auto at = std::lower_bound(m_keywords.begin(), m_keywords.end(), keyword);
  if (at == m_keywords.end() || *at != keyword) m_keywords.insert(at, std::string(keyword));
}

void Material::DisableKeyword(std::string_view keyword) {
  auto at = std::lower_bound(m_keywords.begin(), m_keywords.end(), keyword);
  if (at != m_keywords.end() && *at == keyword) m_keywords.erase(at);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::binary_search(m_keywords.begin(), m_keywords.end(), keyword);
}

void Material::set_shaderKeywords(std::vector<std::string> keywords) {
  std::sort(keywords.begin(), keywords.end());
  // unique drops only neighbouring repeats, so the sort must come first: {"B", "A", "B"} ends as
  // {"A", "B"}.
  keywords.erase(std::unique(keywords.begin(), keywords.end()), keywords.end());
  m_keywords = std::move(keywords);
}

}  // namespace engine
