// A particle system as the scripts drive it: play, stop, pause, clear; particles emitted
// from the object at the rate scene data gives, drawn as camera-facing quads with the
// renderer's material.
//
//   auto* ps = go->AddComponent<engine::ParticleSystem>();
//   ps->rateOverTime = 20;  ps->startLifetime = 1;
//   ps->Play();
//   ps->particleCount();          // grows as frames step
//   ps->SetParticles({{{0, 0, 0}, {0, 1, 0}, {1, 0, 0, 1}, 0.5f, 1}});   // tests set them
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

struct Particle {
  Vector3 position;
  Vector3 velocity;
  Color color{1, 1, 1, 1};
  float size = 1;
  float remainingLifetime = 1;
};

class ParticleSystem : public Renderer {
 public:
  ParticleSystem();
  ~ParticleSystem() override;

  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor{1, 1, 1, 1};
  float rateOverTime = 10;
  int maxParticles = 1000;
  Handle<Material> trailMaterial;

  void Play();
  void Stop();
  void Pause();
  void Clear() { m_particles.clear(); }
  bool isPlaying() const { return m_playing && !m_paused; }
  bool isPaused() const { return m_paused; }
  bool isStopped() const { return !m_playing; }
  int particleCount() const { return static_cast<int>(m_particles.size()); }
  const std::vector<Particle>& GetParticles() const { return m_particles; }
  void SetParticles(std::vector<Particle> particles) { m_particles = std::move(particles); }

  // Advances by dt seconds of game time: ages, moves, emits (the frame calls it).
  void Simulate(float dt);
  static void SimulateAll(float dt);

  void CollectDraws(const Camera& camera, std::vector<DrawRequest>& out) override;
  static void RegisterComponentType();

 private:
  float Random01();

  std::vector<Particle> m_particles;
  bool m_playing = false;
  bool m_paused = false;
  bool m_started = false;
  float m_time = 0;
  float m_emit_debt = 0;
  uint32_t m_seed = 12345;
  std::unique_ptr<Mesh> m_mesh;
};

// Keeps the positions its object passed through for time seconds; Clear forgets them.
class TrailRenderer : public Renderer {
 public:
  float time = 1;
  void Clear() { m_points.clear(); }
  int positionCount() const { return static_cast<int>(m_points.size()); }
  void AddPosition(Vector3 p, float now);
  static void RegisterComponentType();

 private:
  struct Point {
    Vector3 position;
    float time;
  };
  std::vector<Point> m_points;
};

}  // namespace engine
