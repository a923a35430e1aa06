// The shader registry: one object per name, kept for the process.
#include "engine/assets/Shader.h"

#include <map>
#include <memory>

namespace engine {

namespace {
std::map<std::string, std::unique_ptr<Shader>, std::less<>>& Registry() {
  static std::map<std::string, std::unique_ptr<Shader>, std::less<>> registry;
  return registry;
}
}  // namespace

Shader* Shader::Find(std::string_view name) {
  auto found = Registry().find(name);
  return found == Registry().end() ? nullptr : found->second.get();
}

Shader* Shader::Register(std::string_view name) {
  if (name.empty()) return nullptr;
  auto& registry = Registry();
  auto found = registry.find(name);
  if (found != registry.end()) return found->second.get();
  std::string key(name);
  Shader* shader = new Shader(key);
  registry.emplace(std::move(key), std::unique_ptr<Shader>(shader));
  return shader;
}

}  // namespace engine
