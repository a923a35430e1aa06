// The water components.
#include "world/WaterSurfaces.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Pelkar::Environment {

// Three behaviours animate water by writing material properties each frame. The far water finds
// its surface once, two levels down the hierarchy, and computes its wave offset from absolute
// time, while the two city waters add speed times frame time to counters they keep. The far and
// inner waters write to a shared material, so other users of it move too; the outskirts' water
// writes to its renderer's own copy.
void WaterFarAway::Awake() {
  engine::Transform* t = transform();
  // Both child counts are tested before the nested GetChild calls; without a grandchild _water
  // stays empty and Update does nothing.
  if (t->childCount() > 0 && t->GetChild(0)->childCount() > 0) _water = t->GetChild(0)->GetChild(0);
}

void WaterFarAway::Update() {
  if (!_water) return;
  auto* r = _water->gameObject()->GetComponent<engine::Renderer>();
  engine::Material* m = r ? r->sharedMaterial() : nullptr;
  if (m == nullptr) return;
  const float k = m->GetFloat("_WaveScale") * (engine::Time::time() / 20.0f) * 0.03f;
  const engine::Vector4 v = m->GetVector("WaveSpeed") * k;
  // Keeps the fractional part, in [0, 1): 1.25 gives 0.25 and -0.25 gives 0.75.
  auto wrap = [](float x) { return x - std::floor(x); };
  m->SetVector("_WaveOffset", {wrap(v.x), wrap(v.y), wrap(v.z), wrap(v.w)});
}

void WaterFarAway::RegisterComponentType() {
  engine::ComponentType::Register<WaterFarAway>("Pelkar.Environment.WaterFarAway");
}

}  // namespace Pelkar::Environment

// -- The city's inner water -------------------------------------------------------------------

void CityInWater::Start() {
  if (auto* r = gameObject()->GetComponent<engine::Renderer>()) material = r->sharedMaterial();
  m_tailingY = tailingYRange.x;
  m_offsetY = OffsetYRange.x;
}

void CityInWater::Update() {
  const float dt = engine::Time::deltaTime();
  m_tailingY += tailingYSpeed * dt;
  // The overshoot is carried into the next round: with a range of 1 to 2, reaching 2.25 continues
  // from 1.25.
  if (m_tailingY >= tailingYRange.y) m_tailingY = m_tailingY - tailingYRange.y + tailingYRange.x;
  m_offsetY += offsetYSpeed * dt;
  // Unlike the tiling, the offset drops its overshoot: with a range of 0 to 1, reaching 1.25
  // restarts at 0.
  if (m_offsetY >= OffsetYRange.y) m_offsetY = OffsetYRange.x;
  // Tested after the counters move, so tailingY() and offsetY() advance even without a material.
  if (!material) return;
  material->SetTextureScale("_MainTex", {tailingX, m_tailingY});
  material->SetTextureOffset("_MainTex", {offsetX, m_offsetY});
}

void CityInWater::RegisterComponentType() {
  engine::ComponentType::Register<CityInWater>("CityInWater")
      .Field("tailingYSpeed", &CityInWater::tailingYSpeed)
      .Field("offsetYSpeed", &CityInWater::offsetYSpeed)
      .Field("tailingX", &CityInWater::tailingX)
      .Field("offsetX", &CityInWater::offsetX)
      .Field("tailingYRange", &CityInWater::tailingYRange)
      .Field("OffsetYRange", &CityInWater::OffsetYRange);
}

// -- The outskirts' water ---------------------------------------------------------------------

void CityOutWater::Start() {
  m_renderer = gameObject()->GetComponent<engine::Renderer>();
  material = m_renderer ? m_renderer->material() : nullptr;
  if (material == nullptr) {
    engine::Log::Error("CityOutWater on '" + gameObject()->name() + "': the renderer has no material to copy", this);
    set_enabled(false);
  }
}

void CityOutWater::Update() {
  // The renderer is tested first because material is a raw pointer to a copy that is freed with
  // it; a non-null pointer alone would not prove the copy still exists.
  if (!m_renderer || material == nullptr) return;
  const float dt = engine::Time::deltaTime();
  m_offsetVal = m_offsetVal + offsetSpeed * dt;
  material->SetTextureOffset("_MainTex", m_offsetVal);
}

void CityOutWater::RegisterComponentType() {
  engine::ComponentType::Register<CityOutWater>("CityOutWater").Field("offsetSpeed", &CityOutWater::offsetSpeed);
}
