// Rain and splashes.
#include "world/RainManager.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"

namespace {

// Shared by both managers, each passing its own list and counter, so drops and splashes take turns
// independently. The returned pointer is the list's mesh, not a copy, so several chunks can share
// one.
engine::Mesh* NextMesh(engine::Behaviour& owner, std::vector<engine::AssetByName<engine::Mesh>>& meshes,
                       int32_t& index) {
  if (meshes.empty()) {
    engine::Log::Error("GetPreGennedMesh on '" + owner.gameObject()->name() + "': there are no pre-generated meshes",
                       &owner);
    return nullptr;
  }
  // The counter keeps growing and is reduced only here: with 3 meshes, a counter of 4 picks mesh
  // 1. Going through unsigned keeps the position in range even when the counter is negative.
  const size_t at = static_cast<uint32_t>(index) % meshes.size();
  // Adding in unsigned avoids signed overflow, which is undefined behaviour in C++.
  index = static_cast<int32_t>(static_cast<uint32_t>(index) + 1u);
  return meshes[at].get();
}

// Quads 4i..4i+3 with triangles (4i, 4i+1, 4i+2) and (4i, 4i+2, 4i+3), facing the camera.
engine::Mesh* BuildQuads(const char* name, std::vector<engine::Vector3> vertices, std::vector<engine::Vector2> uv2) {
  const size_t quads = vertices.size() / 4;
  std::vector<uint32_t> triangles;
  std::vector<engine::Vector2> uv;
  triangles.reserve(quads * 6);
  // Corners must come in fours and in order around the quad, as the fixed index pattern and
  // texture corners rely on it. Quad 2 uses vertices 8 to 11.
  for (uint32_t i = 0; i < quads; ++i) {
    const uint32_t b = 4 * i;
    triangles.insert(triangles.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    uv.insert(uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  }
  engine::Camera* cam = engine::Camera::main();
  // One normal serves every vertex, taken from the main camera as it stands now. Without a camera
  // the quads face negative z.
  const engine::Vector3 back = cam ? cam->transform()->forward() * -1.0f : engine::Vector3{0, 0, -1};
  auto* mesh = new engine::Mesh(name);
  // 16-bit indices are too small beyond this: 16384 quads have 65536 vertices and get 32-bit ones.
  if (vertices.size() > 65535) mesh->set_indexFormat(engine::IndexFormat::UInt32);
  // Taken before the move below, after which the vector's size can't be relied on.
  const size_t n = vertices.size();
  mesh->set_vertices(std::move(vertices));
  mesh->set_uv(std::move(uv));
  mesh->set_uv2(std::move(uv2));
  mesh->set_normals(std::vector<engine::Vector3>(n, back));
  mesh->set_triangles(std::move(triangles));
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace

engine::Mesh* RainManager::GetPreGennedMesh() { return NextMesh(*this, preGennedMeshes, preGennedMesheIndex); }
engine::Mesh* RainSplashManager::GetPreGennedMesh() { return NextMesh(*this, preGennedMeshes, preGennedMesheIndex); }

// Scatters upright quads through a box centred on the origin in x and z and rising from 0 to
// areaHeight. The camera's right vector is built into the vertices, so turning the camera later
// does not turn the drops.
engine::Mesh* RainManager::CreateMesh() {
  engine::Random& rand = engine::Random::Shared();
  engine::Camera* cam = engine::Camera::main();
  const engine::Vector3 r = cam ? cam->transform()->right() : engine::Vector3::right;
  const engine::Vector3 u = engine::Vector3::up;
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector2> uv2;
  for (int32_t i = 0; i < numParticles; ++i) {
    const engine::Vector3 p{areaSize * (rand.value() - 0.5f), areaHeight * rand.value(), areaSize * (rand.value() - 0.5f)};
    // Half extents, since the corners lie at plus and minus w and h. A particleSize of 0.2 gives w
    // 0.043, a drop 0.086 wide.
    const float w = particleSize * 0.215f;
    const float h = particleSize + 0.1f * rand.value();
    vertices.insert(vertices.end(), {p - r * w - u * h, p + r * w - u * h, p + r * w + u * h, p - r * w + u * h});
    const engine::Vector2 second{4.0f * static_cast<float>(rand.Range(-2, 2)), static_cast<float>(rand.Range(-1, 1))};
    // All four corners get the same pair, so it stays constant across the drop instead of being
    // interpolated.
    uv2.insert(uv2.end(), 4, second);
  }
  return BuildQuads("RainMesh", std::move(vertices), std::move(uv2));
}

engine::Mesh* RainSplashManager::CreateMesh() {
  engine::Random& rand = engine::Random::Shared();
  // Picked once, so all splashes in a mesh share one orientation. The positive ranges keep the sum
  // of the two perpendicular axes from being zero before it is normalized.
  const engine::Vector3 dir =
      (transform()->right() * rand.Range(0.1f, 2.0f) + transform()->forward() * rand.Range(0.1f, 2.0f)).normalized();
  const engine::Vector3 side = engine::Vector3::Cross(dir, engine::Vector3::up).normalized();
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector2> uv2;
  for (int32_t i = 0; i < numParticles; ++i) {
    const engine::Vector3 p{areaSize * (rand.value() - 0.5f), 0, areaSize * (rand.value() - 0.5f)};
    const float s = flakeWidth + rand.value() * flakeRandom;
    // A square of side 2s, with p in the middle of one edge rather than at the centre.
    vertices.insert(vertices.end(), {p - dir * s, p + dir * s, p + dir * s + side * (2 * s), p - dir * s + side * (2 * s)});
    const engine::Vector2 second{rand.value(), rand.value()};
    uv2.insert(uv2.end(), 4, second);
  }
  return BuildQuads("RainSplashMesh", std::move(vertices), std::move(uv2));
}

void Rain::Start() {
  engine::Transform* parent = transform()->parent();
  // Only the direct parent is searched. Without a manager there the chunk gets no mesh and Update
  // leaves it where it is.
  m_manager = parent ? parent->gameObject()->GetComponent<RainManager>() : nullptr;
  m_filter = gameObject()->GetComponent<engine::MeshFilter>();
  if (!m_manager) return;
  if (m_filter) m_filter->set_sharedMesh(m_manager->GetPreGennedMesh());
  // Copied once, so later changes to the manager's values do not reach chunks that have already
  // started.
  m_minYPosition = m_manager->minYPosition;
  m_areaHeight = m_manager->areaHeight;
  m_fallingSpeed = m_manager->fallingSpeed;
}

void Rain::Update() {
  if (!m_manager) return;
  engine::Vector3 p = transform()->position();
  p.y -= m_fallingSpeed * engine::Time::deltaTime();
  // A mesh from CreateMesh reaches about areaHeight above its origin, so the chunk jumps once its
  // top is below the minimum. With height 15 and minimum 0, y -15.2 becomes 14.8. Adding a fixed
  // step instead of setting a height keeps the overshoot, and so the spacing between chunks.
  if (p.y + m_areaHeight < m_minYPosition) p.y += 2 * m_areaHeight;
  transform()->set_position(p);
}

void RainSplash::Start() {
  engine::Transform* parent = transform()->parent();
  m_manager = parent ? parent->gameObject()->GetComponent<RainSplashManager>() : nullptr;
  m_filter = gameObject()->GetComponent<engine::MeshFilter>();
  if (!m_manager) return;
  // Clears the chunk's own rotation so that it follows its manager's. It is skipped when no
  // manager is found.
  transform()->set_localRotation(engine::Quaternion::identity);
  if (m_filter) m_filter->set_sharedMesh(m_manager->GetPreGennedMesh());
}

void RainManager::RegisterComponentType() {
  engine::ComponentType::Register<RainManager>("RainManager")
      .Field("minYPosition", &RainManager::minYPosition)
      .Field("numParticles", &RainManager::numParticles)
      .Field("areaHeight", &RainManager::areaHeight)
      .Field("areaSize", &RainManager::areaSize)
      .Field("fallingSpeed", &RainManager::fallingSpeed)
      .Field("particleSize", &RainManager::particleSize)
      .Field("generateNewAssetsOnStart", &RainManager::generateNewAssetsOnStart)
      .Field("preGennedMeshes", &RainManager::preGennedMeshes);
}

void RainSplashManager::RegisterComponentType() {
  engine::ComponentType::Register<RainSplashManager>("RainSplashManager")
      .Field("numParticles", &RainSplashManager::numParticles)
      .Field("areaSize", &RainSplashManager::areaSize)
      .Field("areaHeight", &RainSplashManager::areaHeight)
      .Field("flakeWidth", &RainSplashManager::flakeWidth)
      .Field("flakeRandom", &RainSplashManager::flakeRandom)
      .Field("generateNewAssetsOnStart", &RainSplashManager::generateNewAssetsOnStart)
      .Field("preGennedMeshes", &RainSplashManager::preGennedMeshes);
}

// Rain and RainSplash are registered without fields because Start fills in all their state from
// the parent's manager.
void RegisterRainTypes() {
  RainManager::RegisterComponentType();
  RainSplashManager::RegisterComponentType();
  engine::ComponentType::Register<Rain>("Rain");
  engine::ComponentType::Register<RainSplash>("RainSplash");
}
