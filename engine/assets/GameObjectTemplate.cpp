// Templates keep their document as text too, since instantiation reads text.
#include "engine/assets/GameObjectTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneData.h"

namespace engine {

GameObjectTemplate::GameObjectTemplate(std::string name, nlohmann::json document)
    : Object(std::move(name)), m_document(std::move(document)), m_text(m_document.dump()) {}

std::unique_ptr<GameObjectTemplate> GameObjectTemplate::Parse(std::string name,
                                                              std::string_view text,
                                                              std::string& error) {
  nlohmann::json doc;
  error = SceneData::Parse(text, doc);
  if (!error.empty()) return nullptr;
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array() ||
      doc["objects"].empty()) {
    error = "a template needs an \"objects\" list with at least one object";
    return nullptr;
  }
  return std::make_unique<GameObjectTemplate>(std::move(name), std::move(doc));
}

std::string GameObjectTemplate::rootName() const {
  const auto& root = m_document["objects"][0];
  if (root.is_object() && root.contains("name") && root["name"].is_string()) {
    return root["name"].get<std::string>();
  }
  return GameObject::kDefaultName;
}

std::vector<GameObject*> GameObjectTemplate::InstantiateAll(Transform* parent) const {
  std::vector<GameObject*> roots;
  std::string error = SceneData::Instantiate(m_text, parent, roots);
  if (!error.empty()) {
    Log::Error("Template '" + name() + "' couldn't be instantiated: " + error, this);
    return {};
  }
  return roots;
}

GameObject* GameObjectTemplate::Instantiate(Transform* parent) const {
  std::vector<GameObject*> roots = InstantiateAll(parent);
  return roots.empty() ? nullptr : roots.front();
}

}  // namespace engine
