/*
 * Resolves scene paths to objects, folding a null parent, an empty path and a missing child into
 * one null result.
 */
#include "tools/tower/TowerEditorGlobal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Tower {

engine::GameObject* TowerEditorGlobal::GetChild(engine::GameObject* parent, std::string_view path) {
  if (parent == nullptr || path.empty()) return nullptr;
  engine::Transform* t = parent->transform()->Find(path);
  return t != nullptr ? t->gameObject() : nullptr;
}

}  // namespace Tower
