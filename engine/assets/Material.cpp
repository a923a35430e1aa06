// Material properties live in ordered maps, so copies and listings are deterministic.
#include "engine/assets/Material.h"

namespace engine {

namespace {
template <class Map, class V>
void Put(Map& map, std::string_view name, V value) {
  auto found = map.find(name);
  if (found != map.end()) {
    found->second = value;
  } else {
    map.emplace(std::string(name), value);
  }
}
}  // namespace

Material::Material(Shader* shader, std::string name) : Object(std::move(name)), m_shader(shader) {}

Material::Material(const Material& source)
    : Object(source.name()),
      m_shader(source.m_shader),
      m_floats(source.m_floats),
      m_colors(source.m_colors),
      m_vectors(source.m_vectors),
      m_textures(source.m_textures),
      m_keywords(source.m_keywords) {}

void Material::SetFloat(std::string_view name, float value) { Put(m_floats, name, value); }
float Material::GetFloat(std::string_view name) const {
  auto f = m_floats.find(name);
  return f == m_floats.end() ? 0.0f : f->second;
}
void Material::SetColor(std::string_view name, Color value) { Put(m_colors, name, value); }
Color Material::GetColor(std::string_view name) const {
  auto f = m_colors.find(name);
  return f == m_colors.end() ? Color{} : f->second;
}
void Material::SetVector(std::string_view name, Vector4 value) { Put(m_vectors, name, value); }
Vector4 Material::GetVector(std::string_view name) const {
  auto f = m_vectors.find(name);
  return f == m_vectors.end() ? Vector4{} : f->second;
}
void Material::SetTexture(std::string_view name, Texture2D* texture) {
  Put(m_textures, name, Handle<Texture2D>(texture));
}
Texture2D* Material::GetTexture(std::string_view name) const {
  auto f = m_textures.find(name);
  return f == m_textures.end() ? nullptr : f->second.get();
}
bool Material::HasProperty(std::string_view name) const {
  return m_floats.count(name) || m_colors.count(name) || m_vectors.count(name) ||
         m_textures.count(name);
}

void Material::EnableKeyword(std::string_view keyword) { Put(m_keywords, keyword, true); }
void Material::DisableKeyword(std::string_view keyword) {
  auto f = m_keywords.find(keyword);
  if (f != m_keywords.end()) m_keywords.erase(f);
}
bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return m_keywords.find(keyword) != m_keywords.end();
}
std::vector<std::string> Material::shaderKeywords() const {
  std::vector<std::string> out;
  for (const auto& [k, on] : m_keywords) out.push_back(k);
  return out;
}

}  // namespace engine
