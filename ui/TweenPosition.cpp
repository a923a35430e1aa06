/*
 * Reads the position in the space that set_value writes, so values taken from the object fit from
 * and to.
 */
#include "ui/TweenPosition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Pelkar::UI {

engine::Vector3 TweenPosition::value() {
  return worldSpace ? transform()->position() : transform()->localPosition();
}

void TweenPosition::RegisterComponentType() {
  RegisterKind<TweenPosition>("Pelkar.UI.TweenPosition").Field("worldSpace", &TweenPosition::worldSpace);
}

}  // namespace Pelkar::UI
