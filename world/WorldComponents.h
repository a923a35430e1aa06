// Registers the world presentation's component types (and the camera rig's) with the engine.
//
//   RegisterWorldComponents();   // once at set-up, before scene data names them
#pragma once

void RegisterWorldComponents();
