/*
 * Registers the y tween for scene data, adding worldSpace to the shared fields.
 */
#include "ui/TweenAnchoredPosY.h"

namespace Pelkar::UI {

void TweenAnchoredPosY::RegisterComponentType() {
  RegisterKind<TweenAnchoredPosY>("Pelkar.UI.TweenAnchoredPosY").Field("worldSpace", &TweenAnchoredPosY::worldSpace);
}

}  // namespace Pelkar::UI
