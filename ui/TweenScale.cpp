/*
 * Gives the shared from-to interpolation its access to the transform's local scale, read and
 * written directly with no copy kept.
 */
#include "ui/TweenScale.h"

#include "engine/core/Transform.h"

namespace Pelkar::UI {

engine::Vector3 TweenScale::value() { return transform()->localScale(); }

void TweenScale::set_value(engine::Vector3 v) { transform()->set_localScale(v); }

void TweenScale::RegisterComponentType() {
  RegisterKind<TweenScale>("Pelkar.UI.TweenScale").Field("updateTable", &TweenScale::updateTable);
}

}  // namespace Pelkar::UI
