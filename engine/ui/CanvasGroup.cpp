// Canvas groups and the walk that combines them up the hierarchy.
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Calls f on every group that counts for go, nearest first, until f returns false.
template <class F>
void ForEachGroup(const GameObject* go, F&& f) {
  // A null go makes no steps, so callers keep their starting value of 1 or true. The walk starts
  // at go itself, so a group on the object counts along with those above it.
  for (const Transform* t = go != nullptr ? go->transform() : nullptr; t != nullptr; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->isActiveAndEnabled()) continue;
      if (!f(*g)) return;
      // The walk ends only after the inner loop, so other groups on this same object still count;
      // only the parents are cut off.
      if (g->ignoreParentGroups()) stop = true;
    }
    if (stop) return;
  }
}

}  // namespace

void CanvasGroup::set_alpha(float alpha) { m_alpha = Mathf::Clamp01(alpha); }

float CanvasGroup::GroupAlpha(const GameObject* go) {
  float alpha = 1.0f;
  ForEachGroup(go, [&](const CanvasGroup& g) {
    // Two nested groups of 0.5 give 1 * 0.5 * 0.5 = 0.25. The callback always returns true because
    // a factor from higher up can still change the product.
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* go) {
  bool allow = true;
  // The assignment is also the return value: the first group that is not interactable sets the
  // result to false and ends the walk.
  ForEachGroup(go, [&](const CanvasGroup& g) { return allow = g.interactable(); });
  return allow;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject* go) {
  bool block = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { return block = g.blocksRaycasts(); });
  return block;
}

void CanvasGroup::RegisterComponentType() {
  ComponentType::Register<CanvasGroup>("CanvasGroup")
      .Property<float>(
          "alpha", [](const Component& c) { return static_cast<const CanvasGroup&>(c).alpha(); },
          [](Component& c, float v) { static_cast<CanvasGroup&>(c).set_alpha(v); })
      .Field("interactable", &CanvasGroup::m_interactable)
      .Field("blocksRaycasts", &CanvasGroup::m_blocks_raycasts)
      .Field("ignoreParentGroups", &CanvasGroup::m_ignore_parent_groups);
}

}  // namespace engine
