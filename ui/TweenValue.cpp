/*
 * Turns each update into a whole number, stores it, then tells the script function first and the
 * host callback second.
 */
#include "ui/TweenValue.h"

#include <cmath>

namespace Pelkar::UI {

void TweenValue::Init(engine::lua::FunctionRef fn) {
  mFunction.Release();
  mFunction = std::move(fn);
}

void TweenValue::OnUpdate(float factor, bool) {
  // Cuts towards zero: 2.9 gives 2 and -2.9 gives -2.
  mValue = std::trunc(Interpolate(factor));
  if (mFunction.alive()) mFunction.Call(gameObject(), mValue);
  if (updateAction) updateAction(mValue);
}

void TweenValue::RegisterComponentType() { RegisterKind<TweenValue>("Pelkar.UI.TweenValue"); }

}  // namespace Pelkar::UI
