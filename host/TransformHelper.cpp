// Scene-object placement from plain numbers.
#include "host/TransformHelper.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector3;

// Moves, turns and scales scene objects from plain numbers, and exposes the same functions to Lua.
// Each call first resolves its object through TransformOf or RectOf and acts only on a non-null
// result, so an unsuitable object ends the call quietly. Getters pass the vector they read to
// Write, which spreads it over three output placeholders. No state is kept between calls;
// TransformHelperWrap::Register ties the functions to their script names.
Transform* TransformOf(GameObject* obj) { return obj != nullptr ? obj->transform() : nullptr; }

// The dynamic_cast gives null for an object whose transform is a plain Transform, which is how the
// rectangle functions come to skip it.
RectTransform* RectOf(GameObject* obj) {
  return obj != nullptr ? dynamic_cast<RectTransform*>(obj->transform()) : nullptr;
}

void Write(TransformHelper::Out& x, TransformHelper::Out& y, TransformHelper::Out& z, Vector3 v) {
  x.value = v.x;
  y.value = v.y;
  z.value = v.z;
}

}  // namespace

void TransformHelper::SetRectTransfromSize(GameObject* obj, int width, int height) {
  // The casts are required: brace initialisation refuses to narrow an int variable to float.
  if (RectTransform* rt = RectOf(obj)) rt->set_sizeDelta({static_cast<float>(width), static_cast<float>(height)});
}

void TransformHelper::SetRectTransfromPos(GameObject* obj, int x, int y) {
  if (RectTransform* rt = RectOf(obj)) rt->set_anchoredPosition({static_cast<float>(x), static_cast<float>(y)});
}

void TransformHelper::SetGameObjectPos(GameObject* obj, float x, float y, float z) {
  if (Transform* t = TransformOf(obj)) t->set_position({x, y, z});
}

void TransformHelper::SetAnchoredPosition(GameObject* obj, float x, float y) {
  if (RectTransform* rt = RectOf(obj)) rt->set_anchoredPosition({x, y});
}

void TransformHelper::SetAnchoredPosition3D(GameObject* obj, float x, float y, float z) {
  if (RectTransform* rt = RectOf(obj)) rt->set_anchoredPosition3D({x, y, z});
}

void TransformHelper::GetGameObjectPos(GameObject* obj, Out& x, Out& y, Out& z) {
  // Without an object Write is not reached, so the three outputs keep what they held on entry.
  if (Transform* t = TransformOf(obj)) Write(x, y, z, t->position());
}

void TransformHelper::SetGameObjectLocalPos(GameObject* obj, float x, float y, float z) {
  if (Transform* t = TransformOf(obj)) t->set_localPosition({x, y, z});
}

void TransformHelper::GetGameObjectLocalPos(GameObject* obj, Out& x, Out& y, Out& z) {
  if (Transform* t = TransformOf(obj)) Write(x, y, z, t->localPosition());
}

void TransformHelper::SetGameObjectRotation(GameObject* obj, float x, float y, float z) {
  Transform* t = TransformOf(obj);
  const Vector3 direction{x, y, z};
  // This test has to come before t->up() below, which needs a transform, and before a look
  // direction is built from a vector that has none.
  if (t == nullptr || (x == 0 && y == 0 && z == 0)) return;
  Vector3 up = t->up();
  // For unit vectors the squared cross product is the squared sine of the angle between them, so
  // this catches directions within about 0.00001 radians of the up axis, upward or downward.
  // Normalising keeps the length of the input out of the test. For an unrotated object and (0, 5,
  // 0) the cross product is 0, and (0, 0, -1) becomes the up hint.
  if (Vector3::Cross(up, direction.normalized()).sqrMagnitude() < 1e-10f) up = -t->forward();
  t->set_localRotation(engine::Quaternion::LookRotation(direction, up));
}

void TransformHelper::SetGameObjectRotationByEuler(GameObject* obj, float x, float y, float z) {
  if (Transform* t = TransformOf(obj)) t->set_localEulerAngles({x, y, z});
}

void TransformHelper::GetGameObjectLocalAngles(GameObject* obj, Out& x, Out& y, Out& z) {
  if (Transform* t = TransformOf(obj)) Write(x, y, z, t->localEulerAngles());
}

void TransformHelper::SetGameObjectLocalScale(GameObject* obj, float x, float y, float z) {
  if (Transform* t = TransformOf(obj)) t->set_localScale({x, y, z});
}

// The scale the object had is not stored anywhere, so hiding loses it.
void TransformHelper::HideGameObject(GameObject* obj) { SetGameObjectLocalScaleUniform(obj, 0); }

// Gives scale 1 whatever the scale was before hiding: an object at 2 that is hidden and shown
// again ends at 1. Callers that need another scale must set it themselves.
void TransformHelper::ShowGameObject(GameObject* obj) { SetGameObjectLocalScaleUniform(obj, 1); }

void TransformHelper::SetRectTransformHeight(GameObject* obj, float height) {
  // Reads the current width back so that only the height changes: (100, 50) with height 80 becomes
  // (100, 80).
  if (RectTransform* rt = RectOf(obj)) rt->set_sizeDelta({rt->sizeDelta().x, height});
}

void TransformHelper::SetRectTransformWidth(GameObject* obj, float width) {
  // The mirror case keeps the height: (100, 50) with width 80 becomes (80, 50).
  if (RectTransform* rt = RectOf(obj)) rt->set_sizeDelta({width, rt->sizeDelta().y});
}

void TransformHelper::SetGameObjectLocalScaleUniform(GameObject* obj, float size) {
  if (Transform* t = TransformOf(obj)) t->set_localScale({size, size, size});
}

void TransformHelperWrap::Register(const engine::lua::ModuleBuilder& module) {
  // The chain works on a local copy because the parameter is const.
  engine::lua::ModuleBuilder m = module;
  // The strings are what scripts call by and are independent of the C++ names, so changing one
  // breaks the scripts that use it, spelling included. A new helper stays out of reach of scripts
  // until it has an entry here.
  m.Library("TransformHelper")
      .Func<&TransformHelper::SetRectTransfromSize>("SetRectTransfromSize")
      .Func<&TransformHelper::SetRectTransfromPos>("SetRectTransfromPos")
      .Func<&TransformHelper::SetGameObjectPos>("SetGameObjectPos")
      .Func<&TransformHelper::SetAnchoredPosition>("SetAnchoredPosition")
      .Func<&TransformHelper::SetAnchoredPosition3D>("SetAnchoredPosition3D")
      .Func<&TransformHelper::GetGameObjectPos>("GetGameObjectPos")
      .Func<&TransformHelper::SetGameObjectLocalPos>("SetGameObjectLocalPos")
      .Func<&TransformHelper::GetGameObjectLocalPos>("GetGameObjectLocalPos")
      .Func<&TransformHelper::SetGameObjectRotation>("SetGameObjectRotation")
      .Func<&TransformHelper::SetGameObjectRotationByEuler>("SetGameObjectRotationByEuler")
      .Func<&TransformHelper::GetGameObjectLocalAngles>("GetGameObjectLocalAngles")
      .Func<&TransformHelper::SetGameObjectLocalScale>("SetGameObjectLocalScale")
      .Func<&TransformHelper::HideGameObject>("HideGameObject")
      .Func<&TransformHelper::ShowGameObject>("ShowGameObject")
      .Func<&TransformHelper::SetRectTransformHeight>("SetRectTransformHeight")
      .Func<&TransformHelper::SetRectTransformWidth>("SetRectTransformWidth")
      .Func<&TransformHelper::SetGameObjectLocalScaleUniform>("SetGameObjectLocalScaleUniform")
      .End();
}
