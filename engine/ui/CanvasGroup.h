// Alpha and input switches shared by everything under an object.
//
//   auto* group = panel->AddComponent<engine::CanvasGroup>();
//   group->set_alpha(0.5f);
//   group->set_interactable(false);
//   engine::CanvasGroup::GroupAlpha(button_object);         // 0.5 for anything under panel
//   engine::CanvasGroup::GroupsAllowInteraction(button_object);   // false
//
// Groups multiply down the hierarchy; a group with ignoreParentGroups stops the walk at
// itself. Disabled groups and groups on inactive objects count for nothing.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TreeChanges.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
 public:
  // Clamped to 0..1.
  float alpha() const { return m_alpha; }
  void set_alpha(float alpha);
  bool interactable() const { return m_interactable; }
  void set_interactable(bool value) { m_interactable = value; }
  bool blocksRaycasts() const { return m_blocks_raycasts; }
  void set_blocksRaycasts(bool value) {
    m_blocks_raycasts = value;
    TreeChanges::Note();
  }
  bool ignoreParentGroups() const { return m_ignore_parent_groups; }
  void set_ignoreParentGroups(bool value) { m_ignore_parent_groups = value; }

  // The product of the alphas of the groups on go and above it (1 without groups).
  static float GroupAlpha(const GameObject* go);
  // False when any of those groups is not interactable.
  static bool GroupsAllowInteraction(const GameObject* go);
  // False when any of those groups does not block raycasts.
  static bool GroupsBlockRaycasts(const GameObject* go);

  static void RegisterComponentType();

 private:
  float m_alpha = 1.0f;
  bool m_interactable = true;
  bool m_blocks_raycasts = true;
  bool m_ignore_parent_groups = false;
};

}  // namespace engine
