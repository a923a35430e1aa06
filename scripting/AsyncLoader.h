// Access to the persistent root object: its routine host and its four sound-effect sources.
//
//   AsyncLoader::Init();                  // the boot takes over "FerruleApp"; returns 0
//   AsyncLoader::Instance();              // the AppAsyncLoader on "AppGlobalMgr"
//   AsyncLoader::gameSoundEffects[0];     // source of child "gameSoundEffect1", or none
#pragma once

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "scripting/AppAsyncLoader.h"

// Static, main thread only.
class AsyncLoader {
 public:
  // Takes over the persistent root object at the first boot: "FerruleApp" becomes
  // "AppGlobalMgr", kept across scene loads, with an AppAsyncLoader and the sound sources of
  // its children "gameSoundEffect1" to "gameSoundEffect4". At a later boot the newly found
  // "FerruleApp" is destroyed and everything kept stays. Returns 0 in every case.
  static int Init();
  // The routine host; none before the first boot.
  static AppAsyncLoader* Instance() { return appInstance.get(); }

  static engine::Handle<AppAsyncLoader> appInstance;
  // Slot n holds the source of the child whose name ends in the digit n + 1.
  static std::array<engine::Handle<engine::AudioSource>, 4> gameSoundEffects;
  static engine::Handle<engine::GameObject> lastObject;

  // Forgets the root object and the sources (a fresh process, for tests).
  static void ResetForTests();
};
