// Activation, hierarchy and clipboard helpers of the tween and animation players.
//
//   Pelkar::UITools::SetActive(panel, true);     // the panel, and its children when none is on
//   Pelkar::UITools::GetHierarchy(button);       // "Canvas\Panel\Button"
//   auto* child = Pelkar::UITools::AddChild(parent);
#pragma once

#include <functional>
#include <string>

namespace engine {
class Behaviour;
class GameObject;
class Transform;
}  // namespace engine

namespace Pelkar {

class UITools {
 public:
  static void SetActive(engine::GameObject* go, bool state);
  // Nothing for an empty or destroyed object.
  static void SetActive(engine::GameObject* go, bool state, bool compatibilityMode);
  static void Activate(engine::Transform* t);
  // With compatibilityMode, stops at the object when one of its direct children is active by
  // its own flag; else activates every direct child the same way.
  static void Activate(engine::Transform* t, bool compatibilityMode);
  static void Deactivate(engine::Transform* t);
  static void SetActiveSelf(engine::GameObject* go, bool state);
  static bool GetActive(const engine::GameObject* go);
  static bool GetActive(const engine::Behaviour* behaviour);

  // A new empty object; under parent (when given) with an identity local placement and the
  // parent's layer. The flag has no effect.
  static engine::GameObject* AddChild(engine::GameObject* parent);
  static engine::GameObject* AddChild(engine::GameObject* parent, bool undo);
  // An instance of the template, placed under parent as above when both exist.
  static engine::GameObject* AddChild(engine::GameObject* parent, engine::GameObject* prefab);

  // The system clipboard text: the engine's clipboard (engine/device/Clipboard.h), unless
  // these two functions are set.
  static std::string clipboard();
  static void set_clipboard(const std::string& text);
  static inline std::function<std::string()> readClipboard;
  static inline std::function<void(const std::string&)> writeClipboard;

  // "" for an empty object; else the names from the root down, joined by "\".
  static std::string GetHierarchy(const engine::GameObject* go);
  static void SetDirty(engine::GameObject*) {}
};

}  // namespace Pelkar
