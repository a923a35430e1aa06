// The custom lights' globals, frame by frame.
#include "world/CustomPointLight.h"

#include <cmath>

#include "engine/assets/Shader.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace {

// Publishes light positions and parameters as global shader values. The two animators never touch
// a global: they write into the CustomLightFogDissolve on their own object, whose Update sends the
// result. The looping one writes x, y and z and the one-shot one w, so both can drive the same
// light. This resting value fills an indexed light's parameter whenever no light is feeding it:
// from the manager's Awake, at a light's Start and when it is disabled.
const engine::Vector4 kResting{1, 1, 1, 0};

engine::Vector4 PositionOf(const engine::Transform* t) {
  const engine::Vector3 p = t->position();
  return {p.x, p.y, p.z, 0};
}

// A zero or negative duration makes no time span: the looping animator stays at its start and
// the one-shot one at its end, so no NaN reaches a global.
float LoopTime(float elapsed, float duration) { return duration > 0 ? std::fmod(elapsed, duration) : 0.0f; }
// Returns a fraction, whereas LoopTime returns seconds: with a duration of 2, an elapsed time of 3
// gives 1 here and 1 s there, but 1 gives 0.5 here and 1 s there. The one-shot curve is therefore
// read over 0 to 1 and the looping curve over 0 to duration.
float OnceTime(float elapsed, float duration) {
  return duration > 0 ? engine::Mathf::Clamp01(elapsed / duration) : 1.0f;
}

}  // namespace

// -- CustomPointLight ------------------------------------------------------------------------

void CustomPointLight::Awake() { engine::Shader::EnableKeyword("POINT_LIGHT_ON"); }

// The first one destroyed switches the keyword off for all, as the shaders expect one light.
void CustomPointLight::OnDestroy() { engine::Shader::DisableKeyword("POINT_LIGHT_ON"); }

// The names carry no index, so with several instances the last one updated in a frame decides what
// the shaders see.
void CustomPointLight::Update() {
  engine::Shader::SetGlobalVector("_PointLightPosition", PositionOf(transform()));
  engine::Shader::SetGlobalVector("_PointLightAttenParam", _PointLightAttenParam);
  const engine::Color c = _PointLightColor;
  engine::Shader::SetGlobalVector("_PointLightColor", {c.r, c.g, c.b, c.a});
}

// -- CustomLightFogDissolve ------------------------------------------------------------------

void CustomLightFogDissolve::BuildNames() {
  m_position_name = "_PointLightPosition" + std::to_string(pointLightIndex);
  m_atten_name = "_PointLightAttenParam" + std::to_string(pointLightIndex);
  // Remembered so that Update can tell when pointLightIndex has been changed and the names no
  // longer fit.
  m_built_index = pointLightIndex;
  ++namesBuilt;
}

void CustomLightFogDissolve::Start() {
  BuildNames();
  engine::Shader::SetGlobalVector(m_atten_name, kResting);
}

void CustomLightFogDissolve::Update() {
  // m_built_index starts at 1, the same as the default index, so the comparison alone would not
  // notice that no names exist yet; the empty test covers that. Otherwise the strings are reused,
  // which spares building them every frame.
  if (m_position_name.empty() || pointLightIndex != m_built_index) BuildNames();
  engine::Shader::SetGlobalVector(m_position_name, PositionOf(transform()));
  engine::Shader::SetGlobalVector(m_atten_name, pointLightAttenParam);
}

void CustomLightFogDissolve::OnDisable() {
  // Without this the global would keep the light's last values after it is switched off. The name
  // is still empty if the component is disabled before any names were built, and then there is
  // nothing to reset.
  if (!m_atten_name.empty()) engine::Shader::SetGlobalVector(m_atten_name, kResting);
}

// -- The animators ---------------------------------------------------------------------------

void CustomLightFogDissolveAnim::Update() {
  // Looked up again as long as the handle is empty, so a light added later is still found. The
  // clock below runs on meanwhile, and the animation then joins in at the elapsed time rather than
  // at its start.
  if (!m_light) m_light = GetComponent<CustomLightFogDissolve>();
  m_elapsed += engine::Time::deltaTime();
  CustomLightFogDissolve* light = m_light.get();
  if (light == nullptr) return;
  // Clamping the curve's value keeps the result between the two end points even if the curve
  // overshoots. With x going from 2 to 6, a curve value of 0.25 gives 3, and 1.3 gives 6.
  const float k = engine::Mathf::Clamp01(curve.Evaluate(LoopTime(m_elapsed, duration)));
  const engine::Vector3 a = pointLightAttenParam1, b = pointLightAttenParam2;
  light->pointLightAttenParam.x = a.x + (b.x - a.x) * k;
  light->pointLightAttenParam.y = a.y + (b.y - a.y) * k;
  light->pointLightAttenParam.z = a.z + (b.z - a.z) * k;
}

void CustomLightFogDissolveIntensityAnim::Update() {
  if (!m_light) m_light = GetComponent<CustomLightFogDissolve>();
  m_elapsed += engine::Time::deltaTime();
  CustomLightFogDissolve* light = m_light.get();
  if (light == nullptr) return;
  // Once the duration has passed the time stays at 1, so w holds the value of the curve's end and
  // is still written each frame.
  const float k = engine::Mathf::Clamp01(curve.Evaluate(OnceTime(m_elapsed, duration)));
  light->pointLightAttenParam.w = beginIntensity + (endIntensity - beginIntensity) * k;
}

void CustomLightFogDissolveMgr::Awake() {
  // Indices count from 1, like the default pointLightIndex: a maxLightNum of 3 covers 1, 2 and 3.
  // Lights that exist overwrite their entry in their own Update.
  for (int i = 1; i <= maxLightNum; ++i)
    engine::Shader::SetGlobalVector("_PointLightAttenParam" + std::to_string(i), kResting);
}

void FxLightPositionUpdate::Update() { engine::Shader::SetGlobalVector("_FxLightPosition", PositionOf(transform())); }

void GlobalShaderTexture::Start() {
  // With no list at all the object stays alive; an empty list still leads to its destruction
  // below.
  if (!settings) return;
  for (const auto& entry : *settings)
    if (entry && !entry->name.empty() && entry->texture) engine::Shader::SetGlobalTexture(entry->name, entry->texture.get());
  // The whole game object goes once the textures are set, so it must not carry anything that is
  // needed later.
  engine::Object::Destroy(gameObject());
}

// -- Registration ----------------------------------------------------------------------------

void CustomPointLight::RegisterComponentType() {
  engine::ComponentType::Register<CustomPointLight>("CustomPointLight")
      .Field("_PointLightAttenParam", &CustomPointLight::_PointLightAttenParam)
      .Field("_PointLightColor", &CustomPointLight::_PointLightColor);
}

void CustomLightFogDissolve::RegisterComponentType() {
  engine::ComponentType::Register<CustomLightFogDissolve>("CustomLightFogDissolve")
      .Field("pointLightIndex", &CustomLightFogDissolve::pointLightIndex)
      .Field("pointLightAttenParam", &CustomLightFogDissolve::pointLightAttenParam);
}

void CustomLightFogDissolveAnim::RegisterComponentType() {
  engine::ComponentType::Register<CustomLightFogDissolveAnim>("CustomLightFogDissolveAnim")
      .Field("pointLightAttenParam1", &CustomLightFogDissolveAnim::pointLightAttenParam1)
      .Field("pointLightAttenParam2", &CustomLightFogDissolveAnim::pointLightAttenParam2)
      .Field("duration", &CustomLightFogDissolveAnim::duration)
      .Field("curve", &CustomLightFogDissolveAnim::curve);
}

void CustomLightFogDissolveIntensityAnim::RegisterComponentType() {
  engine::ComponentType::Register<CustomLightFogDissolveIntensityAnim>("CustomLightFogDissolveIntensityAnim")
      .Field("beginIntensity", &CustomLightFogDissolveIntensityAnim::beginIntensity)
      .Field("endIntensity", &CustomLightFogDissolveIntensityAnim::endIntensity)
      .Field("duration", &CustomLightFogDissolveIntensityAnim::duration)
      .Field("curve", &CustomLightFogDissolveIntensityAnim::curve);
}

void CustomLightFogDissolveMgr::RegisterComponentType() {
  engine::ComponentType::Register<CustomLightFogDissolveMgr>("CustomLightFogDissolveMgr")
      .Field("maxLightNum", &CustomLightFogDissolveMgr::maxLightNum);
}

void FxLightPositionUpdate::RegisterComponentType() {
  engine::ComponentType::Register<FxLightPositionUpdate>("FxLightPositionUpdate");
}

void GlobalShaderTexture::RegisterComponentType() {
  engine::ComponentType::Register<GlobalShaderTexture>("GlobalShaderTexture")
      .Field("settings", &GlobalShaderTexture::settings);
}
