// What the tweens reach of the renderer's side: camera lenses, lights, particle and mesh
// renderers. The rendering layer installs these; until then each is empty and the tweens
// that need one find no target (and change nothing).
//
//   Pelkar::UI::RenderLookups::Get().findLight = [](engine::GameObject* go) { ... };
//   auto& r = Pelkar::UI::RenderLookups::Get();
//   if (r.fieldOfView) r.set_fieldOfView(*camera, 60);
#pragma once

#include <functional>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/render/Camera.h"
#include "engine/math/Color.h"

namespace engine {
class Component;
class GameObject;
class Renderer;
}  // namespace engine

namespace Pelkar::UI {

struct RenderLookups {
  static RenderLookups& Get() {
    static RenderLookups lookups;
    return lookups;
  }

  // Cameras: field of view (degrees) and orthographic size.
  std::function<float(const engine::Camera&)> fieldOfView;
  std::function<void(engine::Camera&, float)> set_fieldOfView;
  std::function<float(const engine::Camera&)> orthographicSize;
  std::function<void(engine::Camera&, float)> set_orthographicSize;

  // Lights: the one on an object (nullptr for none), its colour and its enabled flag.
  std::function<engine::Component*(engine::GameObject*)> findLight;
  std::function<engine::Color(const engine::Component&)> lightColor;
  std::function<void(engine::Component&, engine::Color)> set_lightColor;
  std::function<void(engine::Component&, bool)> set_lightEnabled;

  // Particle-system and mesh renderers among an object's active children (itself included),
  // and a particle renderer's trail material.
  std::function<std::vector<engine::Renderer*>(engine::GameObject*)> particleRenderers;
  std::function<std::vector<engine::Renderer*>(engine::GameObject*)> meshRenderers;
  std::function<void(engine::Renderer&, engine::Material*)> set_trailMaterial;
};

// A material's main colour and main-texture offset, as the renderer's shaders name them.
inline constexpr const char* kMainColor = "_Color";
inline constexpr const char* kMainTexST = "_MainTex_ST";

}  // namespace Pelkar::UI
