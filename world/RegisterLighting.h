// Registers the component types of the baked-lighting restore, light probes, custom lights and
// shadows, and post effects, for scene data and templates.
//
//   world::RegisterLighting();   // once, at set-up (host::RegisterComponents)
#pragma once

namespace world {
void RegisterLighting();
}  // namespace world
