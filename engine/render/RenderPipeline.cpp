// The frame hook that draws, and registration of the rendering components.
#include "engine/render/RenderPipeline.h"

#include <map>

#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// Drives each frame's drawing: Install adds one render hook, and RenderFrame then steps particles,
// draws the cameras and calls the overlay passes. Passes keeps the overlay callbacks by id; ids
// count up from 1, so the map's key order is the order they were added, and a removed id is not
// handed out again.
struct Passes {
  int next = 1;
  std::map<int, std::function<void()>> overlay;
};

Passes& ThePasses() {
  static Passes passes;
  return passes;
}

long g_frames = 0;

}  // namespace

void RenderPipeline::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  ShaderLibrary::EnsureBuiltins();
  RegisterComponentTypes();
  Player::AddHook(FrameHook::Render, [] { RenderFrame(); });
}

void RenderPipeline::RenderFrame() {
  ParticleSystem::SimulateAll(Time::deltaTime());
  Graphics::BeginFrameRecord();
  ++g_frames;
  // Without a device the particles have still moved and the frame has been counted, but cameras,
  // overlays and the ageing of pooled textures are skipped.
  if (!GraphicsDevice::initialized()) return;
  Camera::RenderAll();
  // Works from a copy, so a pass may add or remove passes while it runs; the change shows from the
  // next frame.
  std::vector<std::function<void()>> passes;
  for (auto& [id, p] : ThePasses().overlay) passes.push_back(p);
  for (auto& p : passes) p();
  RenderTexture::PoolFrameEnd();
}

long RenderPipeline::frameCount() { return g_frames; }

int RenderPipeline::AddOverlayPass(std::function<void()> pass) {
  const int id = ThePasses().next++;
  ThePasses().overlay[id] = std::move(pass);
  return id;
}

void RenderPipeline::RemoveOverlayPass(int id) { ThePasses().overlay.erase(id); }

void RenderPipeline::RegisterComponentTypes() {
  // This guard is separate from Install's, so the types can be registered alone first and Install
  // can still follow.
  static bool done = false;
  if (done) return;
  done = true;
  Camera::RegisterComponentType();
  Light::RegisterComponentType();
  Projector::RegisterComponentType();
  MeshFilter::RegisterComponentType();
  Renderer::RegisterComponentType();
  MeshRenderer::RegisterComponentType();
  SpriteRenderer::RegisterComponentType();
  ParticleSystem::RegisterComponentType();
  TrailRenderer::RegisterComponentType();
}

}  // namespace engine
