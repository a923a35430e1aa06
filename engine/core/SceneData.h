// The object-tree format of scenes and object templates (JSON, docs/scene-format.md): reading
// it into objects, writing objects into it, and deep copies made through it.
//
//   std::vector<GameObject*> made;
//   std::string error = engine::SceneData::Instantiate(text, parent, made);  // a template
//   nlohmann::json doc = engine::SceneData::Write({root});                   // for a builder
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Scene;
class Transform;

class SceneData {
 public:
  // Parses text into out; an empty result, or the parser's complaint.
  static std::string Parse(std::string_view text, nlohmann::json& out);

  // Builds the document's objects as roots of scene, running no callbacks (the caller
  // activates them). All or nothing: on error, the text says what and where, and nothing
  // built stays.
  static std::string Build(const nlohmann::json& doc, Scene& scene, std::vector<GameObject*>& roots);

  // A template: builds the document under parent (keeping the local placement written in it)
  // or at the root of the active scene, then runs Awake and OnEnable.
  static std::string Instantiate(std::string_view text, Transform* parent, std::vector<GameObject*>& roots);

  // The document of these trees. References to objects outside them are written as null.
  static nlohmann::json Write(const std::vector<const GameObject*>& roots);

  // Object::Instantiate of a game object.
  static GameObject* Clone(const GameObject& original, Transform* parent, bool world_position_stays);
};

}  // namespace engine
