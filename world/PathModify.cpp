// The way-point walk and its frame ranges.
#include "world/PathModify.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace {
// Walking steps per second of walking time: movement counts frames, not seconds.
constexpr float kStepsPerSecond = 45;
// Must change together with kStepsPerSecond: one sets how many steps a leg has, the other how long
// a step is. 3 units at speed 1 are 135 steps of 1/45.
constexpr float kStepTime = 0.022222223f;  // 1 / 45
// Legs shorter than this are stops.
constexpr float kStopDistance = 0.01f;
}  // namespace

void PathModify::OnEnable() {
  if (bResetOnEnable) Reset();
}

// Goes back to the first point and starts the delay again. InitMeshUV has to come before
// ChangeSeq, which writes its frame range through m_mesh.
void PathModify::Reset() {
  if (!points.empty()) {
    m_currentPointIdx = 0;
    transform()->set_localPosition(points[0].pos);
  }
  delay_timer = 0;
  m_moveSteps = 0;
  curMoveSteps = 0;
  currentMoveDir = 0;
  InitMeshUV();
  if (!points.empty()) ChangeSeq();
}

void PathModify::InitMeshUV() {
  auto* filter = GetComponent<engine::MeshFilter>();
  engine::Mesh* m = filter != nullptr ? filter->mesh() : nullptr;
  if (m == nullptr) {
    engine::Log::Error("CANNOT FIND MESH FILTER");
    set_enabled(false);
    return;
  }
  m_mesh = m;
}

void PathModify::ChangeSeq() {
  if (points.empty()) return;
  const int n = static_cast<int>(points.size());
  // points is public and may have shrunk since the last leg, so an index outside it starts over at
  // 0.
  if (m_currentPointIdx < 0 || m_currentPointIdx >= n) m_currentPointIdx = 0;
  const pointInfo& c = points[m_currentPointIdx];
  // The modulo closes the loop: the last point leads to the first. A single point leads to itself,
  // which makes it a stop.
  const pointInfo& next = points[(m_currentPointIdx + 1) % n];
  const engine::Vector3 delta = next.pos - c.pos;
  const float distance = delta.magnitude();
  // Also keeps the divisions by moveSpeed and distance below from meeting a zero.
  const bool stop = distance <= kStopDistance || !(moveSpeed > 0);
  engine::Vector2 range;
  if (stop) {
    // A stop leaves currentMoveDir alone, so the figure stands facing the way it last walked.
    switch (currentMoveDir) {
      case 2: range = rightIndex2; break;
      case 1: range = upIndex2; break;
      case 0: range = downIndex2; break;
      default: range = leftIndex2; break;
    }
  } else if (std::fabs(delta.x) > std::fabs(delta.z)) {
    currentMoveDir = delta.x > 0 ? 0 : 1;
    range = delta.x > 0 ? downIndex : upIndex;
  } else {
    // Ties between x and z end up here. Height plays no part in the direction, though it does
    // count in the distance.
    currentMoveDir = delta.z > 0 ? 2 : 3;
    range = delta.z > 0 ? rightIndex : leftIndex;
  }
  SetMeshUV(range.x, range.y);
  const float stay = std::floor(c.duration * kStepsPerSecond);
  const float walk = stop ? 0.0f : std::floor(distance / moveSpeed * kStepsPerSecond);
  // The longer of the two wins. With a duration of 1 and a walk of 0.1 at speed 1, stay is 45 and
  // walk is floor(4.5) = 4, so the leg has 45 steps and mostly holds on its end point.
  const float steps = std::fmax(stay, walk);
  // The comparison is false for infinity, so a tiny speed or huge duration gets the cap and not an
  // undefined cast to int.
  m_moveSteps = steps < 1e9f ? static_cast<int>(steps) : 1000000000;
  curMoveSteps = 0;
  moveDir = stop ? engine::Vector3::zero : delta / distance;
  m_legEnd = next.pos;
}

void PathModify::SetMeshUV(float x, float y) {
  engine::Mesh* m = m_mesh.get();
  if (m == nullptr) return;
  m->set_uv2(std::vector<engine::Vector2>(static_cast<size_t>(m->vertexCount()), engine::Vector2{x, y}));
}

void PathModify::InitMaterial() {
  auto* r = GetComponent<engine::Renderer>();
  engine::Material* m = r != nullptr ? r->material() : nullptr;
  if (m == nullptr) {
    set_enabled(false);
    return;
  }
  mat = m;
}

// Has no effect until InitMaterial has found a material.
void PathModify::SetMaterialSheet(float x, float y) {
  if (engine::Material* m = mat.get()) m->SetVector("_Sheet", {x, y, 0, 0});
}

void PathModify::Update() {
  if (points.empty()) return;
  // Even a delay of 0 takes one frame, since 0 <= 0 holds: that frame adds its time and sets up
  // the leg.
  if (delay_timer <= delay) {
    delay_timer += engine::Time::deltaTime();
    if (delay_timer > delay) ChangeSeq();  // the walk starts next frame
    return;
  }
  if (moveDir != engine::Vector3::zero) {
    engine::Transform* t = transform();
    const engine::Vector3 at = t->localPosition();
    const float step = moveSpeed * kStepTime;
    // Distance still to go along the leg. On the point it is 0, so the frames that remain write
    // the same position again.
    const float left = engine::Vector3::Dot(m_legEnd - at, moveDir);
    // The last step lands on the point; later frames of the leg hold there.
    t->set_localPosition(left > step ? at + moveDir * step : m_legEnd);
  }
  curMoveSteps += 1;
  // Counted before the test, so a leg lasts m_moveSteps + 1 frames: 136 for 135 steps, and 1 for 0
  // steps.
  if (curMoveSteps <= m_moveSteps) return;
  const int n = static_cast<int>(points.size());
  m_currentPointIdx = (m_currentPointIdx + 1) % n;
  // ChangeSeq still runs after the object is hidden, so without bResetOnEnable it goes on with the
  // leg from the last point when shown again.
  if (m_currentPointIdx == n - 1 && bAutoDisable) gameObject()->SetActive(false);
  ChangeSeq();
}

void PathModify::RegisterComponentType() {
  engine::ComponentType::Register<PathModify>("PathModify")
      .Field("points", &PathModify::points)
      .Field("moveSpeed", &PathModify::moveSpeed)
      .Field("delay", &PathModify::delay)
      .Field("currentMoveDir", &PathModify::currentMoveDir)
      .Field("downIndex", &PathModify::downIndex)
      .Field("rightIndex", &PathModify::rightIndex)
      .Field("upIndex", &PathModify::upIndex)
      .Field("leftIndex", &PathModify::leftIndex)
      .Field("downIndex2", &PathModify::downIndex2)
      .Field("rightIndex2", &PathModify::rightIndex2)
      .Field("upIndex2", &PathModify::upIndex2)
      .Field("leftIndex2", &PathModify::leftIndex2)
      .Field("bAutoDisable", &PathModify::bAutoDisable)
      .Field("bResetOnEnable", &PathModify::bResetOnEnable)
      .Method("Reset", &PathModify::Reset)
      .Method("InitMeshUV", &PathModify::InitMeshUV)
      .Method("ChangeSeq", &PathModify::ChangeSeq)
      .Method("InitMaterial", &PathModify::InitMaterial);
}
