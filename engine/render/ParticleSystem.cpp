// Particle simulation (ageing, motion, emission in a cone along the object's up) and its quads.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
// Steps particles over game time and turns them into one mesh of quads. Constructor and destructor
// keep each system in a live list, which SimulateAll walks to step the enabled, active ones.
// Simulate moves and ages particles before it emits new ones, and CollectDraws builds quads facing
// the given camera. Particles live in world space, so a moving object leaves them behind.
// TrailRenderer stands apart and keeps timed points.
std::vector<ParticleSystem*>& Live() {
  static std::vector<ParticleSystem*> live;
  return live;
}
}  // namespace

ParticleSystem::ParticleSystem() { Live().push_back(this); }
ParticleSystem::~ParticleSystem() { std::erase(Live(), this); }

void ParticleSystem::Play() {
  // Resuming from a pause keeps the clock; only a stopped system starts from 0.
  if (!m_playing) m_time = 0;
  m_playing = true;
  m_paused = false;
  m_started = true;
}

void ParticleSystem::Stop() {
  m_playing = false;
  m_paused = false;
}

void ParticleSystem::Pause() {
  if (m_playing) m_paused = true;
}

float ParticleSystem::Random01() {
  m_seed = m_seed * 1664525u + 1013904223u;
  // The top 24 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>(m_seed >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Simulate(float dt) {
  if (!m_started && playOnAwake) Play();
  if (m_paused) return;
  for (Particle& p : m_particles) {
    p.position += p.velocity * dt;
    p.remainingLifetime -= dt;
  }
  std::erase_if(m_particles, [](const Particle& p) { return p.remainingLifetime <= 0; });
  // Tested after the ageing, so a stopped system's particles still fly on and die.
  if (!m_playing) return;
  m_time += dt;
  if (m_time > duration && !loop) {
    m_playing = false;
    return;
  }
  // Fractions carry over: rate 10 with dt 0.25 gives 2.5, so two are emitted and 0.5 waits.
  m_emit_debt += rateOverTime * dt;
  const Vector3 origin = transform()->position();
  const Vector3 up = transform()->up();
  while (m_emit_debt >= 1 && static_cast<int>(m_particles.size()) < maxParticles) {
    m_emit_debt -= 1;
    // Local x and z fall in -0.5..0.5 and are halved below, so the sideways push is at most 0.25
    // per axis.
    const Vector3 spread{Random01() - 0.5f, 0, Random01() - 0.5f};
    const Vector3 dir = (up + transform()->TransformDirection(spread) * 0.5f).normalized();
    m_particles.push_back({origin, dir * startSpeed, startColor, startSize, startLifetime});
  }
  // At the cap the debt is dropped, or it would burst out once particles die.
  if (static_cast<int>(m_particles.size()) >= maxParticles) m_emit_debt = 0;
}

void ParticleSystem::SimulateAll(float dt) {
  // Creating or destroying a system changes Live(), so the loop runs on a copy made of handles and
  // skips those that give null.
  std::vector<Handle<ParticleSystem>> systems(Live().begin(), Live().end());
  for (Handle<ParticleSystem>& h : systems)
    if (ParticleSystem* ps = h.get(); ps && ps->enabled() && ps->gameObject()->activeInHierarchy()) ps->Simulate(dt);
}

void ParticleSystem::CollectDraws(const Camera& camera, std::vector<DrawRequest>& out) {
  if (m_particles.empty() || sharedMaterial() == nullptr) return;
  if (!m_mesh) m_mesh = std::make_unique<Mesh>("Particles");
  const Vector3 right = camera.transform()->right(), up = camera.transform()->up();
  std::vector<Vector3> v;
  std::vector<Color> c;
  std::vector<Vector2> uv;
  std::vector<uint32_t> t;
  for (const Particle& p : m_particles) {
    const uint32_t base = static_cast<uint32_t>(v.size());
    const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
    v.insert(v.end(), {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u});
    c.insert(c.end(), {p.color, p.color, p.color, p.color});
    uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    t.insert(t.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
  }
  m_mesh->set_triangles({});
  m_mesh->set_vertices(std::move(v));
  m_mesh->set_colors(std::move(c));
  m_mesh->set_uv(std::move(uv));
  // Comes after set_vertices because indices are checked against the vertices present; earlier, a
  // grown particle count would be refused.
  m_mesh->set_triangles(std::move(t));
  const ShaderPropertySheet* block = HasPropertyBlock() ? &propertyBlock().sheet() : nullptr;
  // Corners are already in world space, hence the identity matrix. The request points at m_mesh,
  // which the next CollectDraws refills.
  out.push_back({m_mesh.get(), Matrix4x4::identity, sharedMaterial(), block});
}

void ParticleSystem::RegisterComponentType() {
  ComponentType::Register<ParticleSystem>("ParticleSystem")
      .Base<Renderer>()
      .Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("maxParticles", &ParticleSystem::maxParticles);
}

void TrailRenderer::AddPosition(Vector3 p, float now) {
  m_points.push_back({p, now});
  // With time 1 and now 5, a point from 3.5 goes and one from 4 stays.
  std::erase_if(m_points, [&](const Point& q) { return now - q.time > time; });
}

void TrailRenderer::RegisterComponentType() {
  ComponentType::Register<TrailRenderer>("TrailRenderer").Base<Renderer>().Field("time", &TrailRenderer::time);
}

}  // namespace engine
