// The counter of scene switches.
#include "delivery/SceneVersion.h"

void SceneVersion::Update() {
  // Unsigned arithmetic: the wrap from the largest value to the smallest is defined.
  version = static_cast<int32_t>(static_cast<uint32_t>(version) + 1u);
}
