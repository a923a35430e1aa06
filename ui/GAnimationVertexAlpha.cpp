// The vertex-alpha pulse.
#include "ui/GAnimationVertexAlpha.h"

#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/MeshFilter.h"

// Each Update advances passTime, turns it into an alpha through the curve and writes that alpha
// into the mesh's vertex colours. The mesh is looked up once: the flag is set before the search,
// so a missing filter is not searched for again and Update then leaves the colours alone.
engine::Mesh* GAnimationVertexAlpha::mesh() {
  if (!m_looked_up) {
    m_looked_up = true;
    if (auto* filter = GetComponent<engine::MeshFilter>()) m_mesh = filter->mesh();
  }
  return m_mesh.get();
}

void GAnimationVertexAlpha::Start() {
  // Overwrites a passTime from scene data in either case, with 0 when no random start applies.
  passTime = randomStartValue && duration > 0 ? engine::Random::Shared().Range(0.0f, duration) : 0.0f;
}

void GAnimationVertexAlpha::Update() {
  passTime += engine::Time::deltaTime();
  // A duration of 0 or below stays at the curve's end and never wraps.
  const float v = duration > 0 ? curve.Evaluate(passTime / duration) : curve.Evaluate(1);
  const float alpha = engine::Mathf::Lerp(from, to, v);
  // Subtracting keeps the overshoot: with a duration of 1.5, a passTime of 1.6 goes on from 0.1.
  if (duration > 0 && passTime > duration) passTime -= duration;
  engine::Mesh* m = mesh();
  if (m == nullptr) return;
  std::vector<engine::Color> colors = m->colors();
  for (engine::Color& c : colors) c.a = alpha;
  m->set_colors(std::move(colors));
}

void GAnimationVertexAlpha::RegisterComponentType() {
  engine::ComponentType::Register<GAnimationVertexAlpha>("GAnimationVertexAlpha")
      .Field("from", &GAnimationVertexAlpha::from)
      .Field("to", &GAnimationVertexAlpha::to)
      .Field("duration", &GAnimationVertexAlpha::duration)
      .Field("passTime", &GAnimationVertexAlpha::passTime)
      .Field("curve", &GAnimationVertexAlpha::curve)
      .Field("randomStartValue", &GAnimationVertexAlpha::randomStartValue);
}
