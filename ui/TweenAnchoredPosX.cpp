/*
 * Registers the x tween for scene data, adding worldSpace to the shared fields.
 */
#include "ui/TweenAnchoredPosX.h"

namespace Pelkar::UI {

void TweenAnchoredPosX::RegisterComponentType() {
  RegisterKind<TweenAnchoredPosX>("Pelkar.UI.TweenAnchoredPosX").Field("worldSpace", &TweenAnchoredPosX::worldSpace);
}

}  // namespace Pelkar::UI
