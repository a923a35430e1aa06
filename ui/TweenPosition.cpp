#include "ui/TweenPosition.h"

#include "engine/core/Transform.h"

namespace Pelkar::UI {

engine::Vector3 TweenPosition::value() {
  return worldSpace ? transform()->position() : transform()->localPosition();
}

void TweenPosition::set_value(engine::Vector3 v) {
  if (worldSpace) {
    transform()->set_position(v);
  } else {
    transform()->set_localPosition(v);
  }
}

void TweenPosition::RegisterComponentType() {
  RegisterKind<TweenPosition>("Pelkar.UI.TweenPosition").Field("worldSpace", &TweenPosition::worldSpace);
}

}  // namespace Pelkar::UI
