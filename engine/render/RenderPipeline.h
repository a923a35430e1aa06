// The rendering layer's place in the frame, and its component types.
//
//   engine::RenderPipeline::Install();   // once: shaders registered, the frame hook added
//   player.Step(dt);                     // ... LateUpdate, cameras render, overlays, ...
//   engine::RenderPipeline::AddOverlayPass([] { /* screen-overlay canvases */ });
//
// Each frame (FrameHook::Render): particles step, the frame record starts, every enabled
// camera renders (Camera::allCameras order), then the overlay passes in the order added;
// unused pooled render textures are freed after a few frames.
#pragma once

#include <functional>

namespace engine {

class RenderPipeline {
 public:
  // Idempotent. Works without a device: nothing is drawn until one is initialised.
  static void Install();
  static int AddOverlayPass(std::function<void()> pass);
  static void RemoveOverlayPass(int id);
  // Registers Camera, Light, Projector, MeshFilter and the renderers for scene data.
  static void RegisterComponentTypes();
  // The frame's render, as the hook runs it.
  static void RenderFrame();
  // Frames drawn since start.
  static long frameCount();
};

}  // namespace engine
