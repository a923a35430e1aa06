// Registers the world presentation's component and data-asset types (and the engine's
// tile-map kinds they build on).
//
//   RegisterWorldTypes();   // once at set-up, from host::RegisterComponents
#pragma once

void RegisterWorldTypes();
