/*
 * Switches objects on and off, creates children in place, and reads or writes the clipboard
 * through replaceable functions. Object arguments are tested for null and for destroyed() before
 * use, because a pointer can outlive the object's destruction. The short overloads forward to the
 * long ones, and both ways of adding a child to a parent end in the same placement step.
 */
#include "ui/UITools.h"

#include "engine/device/Clipboard.h"
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Pelkar {

// Defaults to compatibility mode, unlike the one-argument Activate, which switches on the object
// alone.
void UITools::SetActive(engine::GameObject* go, bool state) { SetActive(go, state, true); }

void UITools::SetActive(engine::GameObject* go, bool state, bool compatibilityMode) {
  if (go == nullptr || go->destroyed()) return;
  if (state) {
    Activate(go->transform(), compatibilityMode);
  } else {
    // Children keep their own flags, so a later activation finds the same ones on.
    Deactivate(go->transform());
  }
}

void UITools::Activate(engine::Transform* t) { Activate(t, false); }

void UITools::Activate(engine::Transform* t, bool compatibilityMode) {
  if (t == nullptr) return;
  t->gameObject()->SetActive(true);
  if (!compatibilityMode) return;
  // All children are checked before any is switched. With A on and B off, B stays off; with both
  // off, both go on and their own children are treated alike.
  for (int i = 0; i < t->childCount(); ++i)
    if (t->GetChild(i)->gameObject()->activeSelf()) return;
  for (int i = 0; i < t->childCount(); ++i) Activate(t->GetChild(i), true);
}

void UITools::Deactivate(engine::Transform* t) {
  if (t != nullptr) t->gameObject()->SetActive(false);
}

void UITools::SetActiveSelf(engine::GameObject* go, bool state) {
  if (go != nullptr && !go->destroyed()) go->SetActive(state);
}

bool UITools::GetActive(const engine::GameObject* go) {
  return go != nullptr && !go->destroyed() && go->activeInHierarchy();
}

bool UITools::GetActive(const engine::Behaviour* behaviour) {
  return behaviour != nullptr && !behaviour->destroyed() && behaviour->enabled() &&
         behaviour->gameObject()->activeInHierarchy();
}

namespace {
void PlaceUnder(engine::GameObject* child, engine::GameObject* parent) {
  engine::Transform* t = child->transform();
  t->SetParent(parent->transform(), false);
  // Reset after parenting, because local values are relative to the new parent.
  t->set_localPosition(engine::Vector3::zero);
  t->set_localRotation(engine::Quaternion::identity);
  t->set_localScale(engine::Vector3::one);
  child->set_layer(parent->layer());
}
}  // namespace

engine::GameObject* UITools::AddChild(engine::GameObject* parent) { return AddChild(parent, false); }

engine::GameObject* UITools::AddChild(engine::GameObject* parent, bool) {
  engine::GameObject* go = engine::GameObject::Create();
  if (parent != nullptr && !parent->destroyed()) PlaceUnder(go, parent);
  return go;
}

engine::GameObject* UITools::AddChild(engine::GameObject* parent, engine::GameObject* prefab) {
  if (prefab == nullptr || prefab->destroyed()) return nullptr;
  engine::GameObject* go = engine::Object::Instantiate(prefab);
  if (go != nullptr && parent != nullptr && !parent->destroyed()) PlaceUnder(go, parent);
  return go;
}

// Each direction has its own hook: setting only readClipboard still leaves writes going to the
// engine's clipboard.
std::string UITools::clipboard() { return readClipboard ? readClipboard() : engine::Clipboard::text(); }

void UITools::set_clipboard(const std::string& text) {
  if (writeClipboard)
    writeClipboard(text);
  else
    engine::Clipboard::set_text(text);
}

std::string UITools::GetHierarchy(const engine::GameObject* go) {
  if (go == nullptr || go->destroyed()) return "";
  std::vector<const engine::Transform*> chain;
  for (const engine::Transform* t = go->transform(); t != nullptr; t = t->parent()) chain.push_back(t);
  std::string out;
  // The chain was gathered from the object upwards, so it is walked backwards to put the root
  // first.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!out.empty()) out += '\\';
    out += (*it)->gameObject()->name();
  }
  return out;
}

}  // namespace Pelkar
