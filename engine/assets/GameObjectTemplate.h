// An object template: a scene-data object tree held as an asset and built on request.
//
//   auto* tmpl = bundle->LoadAsset<engine::GameObjectTemplate>("LoginPanel.prefab");
//   engine::GameObject* panel = tmpl->Instantiate(canvas->transform());  // Awake/OnEnable ran
//   tmpl->rootName();   // "LoginPanel"
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class GameObjectTemplate : public Object {
 public:
  // document must already be a parsed scene-data document (see Parse).
  GameObjectTemplate(std::string name, nlohmann::json document);

  // Parses and checks text as a template with one root object; nullptr and the reason in
  // error when it is not one.
  static std::unique_ptr<GameObjectTemplate> Parse(std::string name, std::string_view text,
                                                   std::string& error);

  const nlohmann::json& document() const { return m_document; }
  // The root object's name in the document ("New Game Object" when it names none).
  std::string rootName() const;

  // Builds the tree under parent (keeping its local placement) or at the root of the active
  // scene and wakes it. nullptr with an error line when the document does not build.
  GameObject* Instantiate(Transform* parent = nullptr) const;
  // All roots, for documents holding several.
  std::vector<GameObject*> InstantiateAll(Transform* parent = nullptr) const;

 private:
  nlohmann::json m_document;
  std::string m_text;  // the document as text, the form SceneData::Instantiate reads
};

}  // namespace engine
