// The fog components.
#include "world/FogArea.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Shader.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace Pelkar::Environment {

// Turns a camera position and a few settings into fog parameters, for one volume's material or for
// the shader globals. FogArea does this as its renderer is about to be drawn, using the camera
// then rendering, whereas FogSetting does it on each update with the main camera. Both go through
// the two free functions here, but only FogArea clamps the distance at 0. Without an end point,
// startDistance itself is the distance.
float FogDistance(engine::Vector3 c, const engine::Transform* endPoint, float startDistance) {
  if (endPoint == nullptr) return startDistance;
  return engine::Vector3::Distance(c, endPoint->position()) - startDistance;
}

// A camera exactly at the fog height counts as below it. For example, y 0 with height 3 and
// density 10 gives (3, -3, 1, 5).
engine::Vector4 FogHeightParams(engine::Vector3 c, float height, float heightDensity) {
  const float above = c.y - height;
  return {height, above, above <= 0 ? 1.0f : 0.0f, heightDensity * 0.5f};
}

// -- The fog volume -------------------------------------------------------------------------

void FogArea::set_heightDensity(float v) { m_heightDensity = std::clamp(v, 0.001f, 10.0f); }

// The shared material is cached once, so parameters written later reach every renderer using it,
// and a material assigned to the renderer afterwards is not picked up.
void FogArea::Start() {
  _fogRenderer = gameObject()->GetComponent<engine::Renderer>();
  if (_fogRenderer) _fogMaterial = _fogRenderer->sharedMaterial();
}

void FogArea::OnWillRenderObject() {
  engine::Camera* cam = engine::Camera::current();
  // Leaving early keeps the material's last parameters rather than resetting them.
  if (!enabled() || !_fogRenderer || !_fogMaterial || !_fogRenderer->enabled() || cam == nullptr) return;
  const engine::Vector3 c = cam->transform()->position();
  const float d = FogDistance(c, endPoint.get(), startDistance);
  engine::Material* m = _fogMaterial.get();
  m->SetVector("_HeightParams", FogHeightParams(c, height, m_heightDensity));
  m->SetVector("_DistanceParams", {-std::max(d, 0.0f), 0, 0, 0});
  using engine::RenderSettings;
  const bool linear = RenderSettings::fogMode == engine::FogMode::Linear;
  const float rho = RenderSettings::fogDensity;
  const float diff = linear ? RenderSettings::fogEndDistance - RenderSettings::fogStartDistance : 0.0f;
  // A near-zero range gives 0 instead of a huge or infinite factor. With start 10 and end 60, inv
  // is 0.02, so z is -0.02 and w is 1.2, and distance * z + w runs from 1 at 10 down to 0 at 60.
  const float inv = std::fabs(diff) > 0.0001f ? 1.0f / diff : 0.0f;
  m->SetVector("_SceneFogParams", {rho * 1.2011224f, rho * 1.442695f, linear ? -inv : 0.0f,
                                   linear ? RenderSettings::fogEndDistance * inv : 0.0f});
  m->SetVector("_SceneFogMode", {static_cast<float>(static_cast<int>(RenderSettings::fogMode)),
                                 useRadialDistance ? 1.0f : 0.0f, 0, 0});
}

// The density is registered through its setter, so values set by way of the registered property
// are clamped too.
void FogArea::RegisterComponentType() {
  engine::ComponentType::Register<FogArea>("Pelkar.Environment.FogArea")
      .Field("useRadialDistance", &FogArea::useRadialDistance)
      .Field("height", &FogArea::height)
      .Property<float>("heightDensity", [](const engine::Component& c) { return static_cast<const FogArea&>(c).heightDensity(); },
                       [](engine::Component& c, float v) { static_cast<FogArea&>(c).set_heightDensity(v); })
      .Field("startDistance", &FogArea::startDistance)
      .Field("endPoint", &FogArea::endPoint);
}

// -- Depth for the camera --------------------------------------------------------------------

void FogAreaDepth::Start() {
  // Every platform here has image effects and a depth format.
  if (auto* cam = gameObject()->GetComponent<engine::Camera>()) cam->depthTextureMode |= 1;
}

// -- The global height fog --------------------------------------------------------------------

void FogSetting::set_heightDensity(float v) { m_heightDensity = std::clamp(v, 0.001f, 10.0f); }

void FogSetting::Start() {
  // The ids are static and shared by all instances. A negative value means not looked up yet,
  // which Update also checks.
  if (s_startDistanceId < 0) {
    s_startDistanceId = engine::Shader::PropertyToID("Pelkar_fogStartDistance");
    s_heightParamsId = engine::Shader::PropertyToID("Pelkar_fogHeightParams");
  }
}

void FogSetting::Update() {
  engine::Camera* cam = engine::Camera::main();
  if (cam == nullptr || s_startDistanceId < 0) return;
  const engine::Vector3 c = cam->transform()->position();
  // The sign may go either way: an end point 10 away with startDistance 12 stores +2.
  engine::Shader::SetGlobalFloat(s_startDistanceId, -FogDistance(c, endPoint.get(), startDistance));
  // The globals are shared, so with several of these components the last to update wins.
  engine::Shader::globals().SetVector(s_heightParamsId, FogHeightParams(c, height, m_heightDensity));
}

void FogSetting::RegisterComponentType() {
  engine::ComponentType::Register<FogSetting>("Pelkar.Environment.FogSetting")
      .Field("height", &FogSetting::height)
      .Property<float>("heightDensity",
                       [](const engine::Component& c) { return static_cast<const FogSetting&>(c).heightDensity(); },
                       [](engine::Component& c, float v) { static_cast<FogSetting&>(c).set_heightDensity(v); })
      .Field("startDistance", &FogSetting::startDistance)
      .Field("endPoint", &FogSetting::endPoint);
}

}  // namespace Pelkar::Environment
