// The OpenGL ES 3.0 device: an EGL context on the surfaceless Mesa platform.
//
//   std::string error;
//   if (!engine::GraphicsDevice::Initialize(error)) { fprintf(stderr, "%s\n", error.c_str()); }
//   engine::GraphicsDevice::generation();   // bumps when the device is lost and made again
//   engine::GraphicsDevice::Shutdown();     // at quit; also run at process exit
//
// Surfaceless needs no display: Mesa picks a GPU render node when there is one, else the
// llvmpipe software rasteriser. Every GL call happens on the thread that initialised the
// device; the device is current there for its whole life.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class GraphicsDevice {
 public:
  // Starts EGL and a GLES 3.0 context (again is harmless). On failure returns false with the
  // reason in error; nothing is left half-made.
  static bool Initialize(std::string& error);
  // Initialize, or a clear error at error level; for code that only wants to know.
  static bool EnsureInitialized();
  static bool initialized();
  // Ends the context and EGL. Device resources still alive become stale (generation moves on).
  static void Shutdown();

  // A counter identifying the current context; a resource made under another one is stale.
  static uint32_t generation();

  // The driver's names ("llvmpipe (LLVM ...)", "OpenGL ES 3.2 Mesa ...").
  static std::string renderer();
  static std::string version();
  static bool supportsFloatTargets();

  // Test hook: the context is thrown away and made again, as when a phone's GPU resets.
  // Render textures read as not created; textures and meshes upload again on next use.
  static void SimulateDeviceLoss();

  // Aborts with a message when called off the device's thread (a programming error).
  static void AssertMainThread(const char* function);
};

// GL names made under one context: freed only while that context is still the current one
// (a lost context's names mean nothing, or something else, in the next).
struct GlNames {
  uint32_t generation = 0;
  bool live() const { return generation != 0 && generation == GraphicsDevice::generation(); }
};

}  // namespace engine
