// The shader registry, property ids and the global shader values.
#include "engine/assets/Shader.h"

#include <algorithm>

namespace engine {

namespace {

// The transparent comparator std::less<> lets Find search with a string_view without building a
// string.
std::map<std::string, std::unique_ptr<Shader>, std::less<>>& Registry() {
  static std::map<std::string, std::unique_ptr<Shader>, std::less<>> registry;
  return registry;
}

// Two directions of one mapping: names[id] is the name and ids leads back to the index.
// PropertyToID grows both together and nothing is removed, so ids run from 0 without gaps.
struct PropertyIds {
  std::map<std::string, int, std::less<>> ids;
  std::vector<std::string> names;
};

PropertyIds& Ids() {
  static PropertyIds ids;
  return ids;
}

struct Globals {
  ShaderPropertySheet sheet;
  std::vector<std::string> keywords;   // sorted
  int maximum_lod = 0x7fffffff;
};

Globals& GlobalState() {
  static Globals globals;
  return globals;
}

// Reading a name not seen before still gives it an id, so the id table grows while the sheet stays
// as it was.
const ShaderValue* Global(std::string_view name) { return GlobalState().sheet.Find(Shader::PropertyToID(name)); }

}  // namespace

Shader::Shader(ShaderInfo info) : Object(info.name), m_info(std::move(info)) {}

Shader* Shader::Find(std::string_view name) {
  auto found = Registry().find(name);
  return found == Registry().end() ? nullptr : found->second.get();
}

Shader* Shader::Register(ShaderInfo info) {
  if (info.name.empty()) return nullptr;
  auto& registry = Registry();
  auto found = registry.find(info.name);
  if (found != registry.end()) {
    // The object is updated in place so that pointers held by materials stay valid. The support
    // flag and the compiled programs belonged to the old description and are reset; the shader's
    // own maximum level is kept.
    Shader* shader = found->second.get();
    shader->m_info = std::move(info);
    shader->m_supported = true;
    shader->m_device.reset();
    return shader;
  }
  // The key is copied out first, because the next line moves info away.
  std::string key = info.name;
  Shader* shader = new Shader(std::move(info));
  registry.emplace(std::move(key), std::unique_ptr<Shader>(shader));
  return shader;
}

std::vector<Shader*> Shader::All() {
  std::vector<Shader*> out;
  for (auto& [name, shader] : Registry()) out.push_back(shader.get());
  return out;
}

std::string Shader::GetTag(std::string_view tag) const {
  auto found = m_info.tags.find(tag);
  return found == m_info.tags.end() ? std::string() : found->second;
}

const ShaderPropertyInfo* Shader::FindProperty(std::string_view name) const {
  for (const ShaderPropertyInfo& p : m_info.properties)
    if (p.name == name) return &p;
  return nullptr;
}

int Shader::globalMaximumLOD() { return GlobalState().maximum_lod; }
void Shader::set_globalMaximumLOD(int lod) { GlobalState().maximum_lod = lod; }

// The level must be within both limits: a shader of level 100 with its own maximum at 300 is still
// not drawn when the global maximum is 50.
bool Shader::drawable() const {
  return m_supported && m_info.lod <= m_maximum_lod && m_info.lod <= globalMaximumLOD();
}

int Shader::PropertyToID(std::string_view name) {
  PropertyIds& ids = Ids();
  auto found = ids.ids.find(name);
  if (found != ids.ids.end()) return found->second;
  // The next id is the number of names so far: the first name gets 0, the second 1.
  const int id = static_cast<int>(ids.names.size());
  ids.names.emplace_back(name);
  ids.ids.emplace(std::string(name), id);
  return id;
}

const std::string& Shader::IDToName(int id) {
  // The result is a reference, so an id out of range needs an empty string that outlives the call.
  static const std::string none;
  const PropertyIds& ids = Ids();
  return id >= 0 && id < static_cast<int>(ids.names.size()) ? ids.names[id] : none;
}

float Shader::GetGlobalFloat(std::string_view name) {
  const ShaderValue* v = Global(name);
  // The kind is not checked: a global set as a colour answers with its red component.
  return v ? v->vector.x : 0.0f;
}
Color Shader::GetGlobalColor(std::string_view name) {
  const ShaderValue* v = Global(name);
  return v ? Color{v->vector.x, v->vector.y, v->vector.z, v->vector.w} : Color{};
}
Vector4 Shader::GetGlobalVector(std::string_view name) {
  const ShaderValue* v = Global(name);
  return v ? v->vector : Vector4{};
}
Matrix4x4 Shader::GetGlobalMatrix(std::string_view name) {
  const ShaderValue* v = Global(name);
  // Here the kind does matter: a name last set as a float answers identity, not the value's matrix
  // field.
  return v && v->kind == ShaderValueKind::Matrix ? v->matrix : Matrix4x4::identity;
}
Texture* Shader::GetGlobalTexture(std::string_view name) {
  const ShaderValue* v = Global(name);
  return v ? v->texture.get() : nullptr;
}
std::vector<float> Shader::GetGlobalFloatArray(std::string_view name) {
  const ShaderValue* v = Global(name);
  // A vector array comes back flat, four floats to a vector, so two vectors give 8 floats.
  return v ? v->floats : std::vector<float>{};
}

void Shader::EnableKeyword(std::string_view keyword) {
  auto& k = GlobalState().keywords;
  // lower_bound finds either the keyword itself or the place where it keeps the list sorted: B
  // goes between A and C. The binary search in IsKeywordEnabled relies on that order.
  auto at = std::lower_bound(k.begin(), k.end(), keyword);
  if (at == k.end() || *at != keyword) k.insert(at, std::string(keyword));
}
void Shader::DisableKeyword(std::string_view keyword) {
  auto& k = GlobalState().keywords;
  auto at = std::lower_bound(k.begin(), k.end(), keyword);
  if (at != k.end() && *at == keyword) k.erase(at);
}
bool Shader::IsKeywordEnabled(std::string_view keyword) {
  const auto& k = GlobalState().keywords;
  return std::binary_search(k.begin(), k.end(), keyword);
}
const std::vector<std::string>& Shader::globalKeywords() { return GlobalState().keywords; }

ShaderPropertySheet& Shader::globals() { return GlobalState().sheet; }

// Property ids and registered shaders are left alone, so ids that callers have stored keep their
// meaning.
void Shader::ResetGlobals() {
  Globals& g = GlobalState();
  g.sheet.Clear();
  g.keywords.clear();
  g.maximum_lod = 0x7fffffff;
}

}  // namespace engine
