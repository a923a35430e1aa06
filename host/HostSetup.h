// The client's set-up: what joins the subsystems, done once per process before the first
// scene loads.
//
//   host::Install();   // component types, the binding table, the asset layer's hooks
#pragma once

namespace host {

// Registers every component type (RegisterComponents), installs the binding table as the
// binder of every new script state, and the asset layer's functions that the services call.
// Idempotent.
void Install();

}  // namespace host
