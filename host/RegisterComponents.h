// Registers the script host's component types with the engine, so scene data can name them.
//
//   host::RegisterComponents();   // once, before the first scene loads
//   scene data: {"type": "GameMain"}, {"type": "TimelineLuaBridge"}, {"type": "AudioSource"}
#pragma once

namespace host {

// GameMain, AppAsyncLoader, TimelineLuaBridge (with its "CallLuaFunc"), LuaFunctionHandler,
// and the engine's AudioSource, Camera, Animation, Animator and PlayableDirector. Idempotent.
void RegisterComponents();

}  // namespace host
