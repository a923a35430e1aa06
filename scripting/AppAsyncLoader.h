// The empty component on the persistent root object that hosts every long-running routine.
//
//   AsyncLoader::Instance()->StartCoroutine(LoadSound(name));   // survives scene loads
#pragma once

#include "engine/core/Behaviour.h"

// No fields and no behaviour of its own: routines started on it run once per frame on the
// persistent root object and so keep running across scene loads.
class AppAsyncLoader : public engine::Behaviour {};
