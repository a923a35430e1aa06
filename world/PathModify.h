// Walks a sprite-sheet quad around a closed loop of way points, one step of 1/45 s of walking
// a frame, and writes the walking (or standing) frame range of its direction into the mesh's
// second UV set.
//
//   walker->points = {{{0, 0, 0}, 0}, {{3, 0, 0}, 0}};   // there and back
//   walker->delay = 0;
//   player.Step(dt);    // the delay runs out: the first leg is set up
//   player.Step(dt);    // the first step
//
// Directions: 0 down (+x), 1 up (-x), 2 right (+z), 3 left (-z). No step passes the next
// point, so a leg ends exactly on it and the frames a leg has beyond its walk hold there; a
// leg with a moveSpeed of 0 or less is a stop of its duration.
#pragma once

#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

struct pointInfo {
  engine::Vector3 pos;
  float duration = 0;
};

class PathModify : public engine::Behaviour {
 public:
  std::vector<pointInfo> points;
  float moveSpeed = 1;
  float delay = 3;
  int currentMoveDir = 0;
  engine::Vector2 downIndex{0, 7}, rightIndex{8, 15}, upIndex{16, 23}, leftIndex{24, 31};
  engine::Vector2 downIndex2{32, 39}, rightIndex2{40, 47}, upIndex2{48, 55}, leftIndex2{56, 63};
  bool bAutoDisable = false;
  bool bResetOnEnable = false;

  void Reset();
  void InitMeshUV();
  void ChangeSeq();
  void SetMeshUV(float x, float y);
  void InitMaterial();
  void SetMaterialSheet(float x, float y);

  int currentPointIdx() const { return m_currentPointIdx; }
  int moveSteps() const { return m_moveSteps; }
  engine::Mesh* mesh() const { return m_mesh.get(); }

  static void RegisterComponentType();

 protected:
  void Start() override { Reset(); }
  void OnEnable() override;
  void Update() override;

 private:
  int m_currentPointIdx = 0;
  float delay_timer = 0;
  int m_moveSteps = 0;
  int curMoveSteps = 0;
  engine::Vector3 moveDir;
  engine::Vector3 m_legEnd;  // where the walking leg stops
  engine::Handle<engine::Mesh> m_mesh;
  engine::Handle<engine::Material> mat;
};

// pointInfo in scene data: {"pos": [x, y, z], "duration": s}.
namespace engine {
template <>
struct FieldTraits<pointInfo> {
  static nlohmann::json ToJson(const pointInfo& p, FieldContext& ctx) {
    return {{"pos", FieldTraits<Vector3>::ToJson(p.pos, ctx)}, {"duration", p.duration}};
  }
  static std::string FromJson(const nlohmann::json& j, pointInfo& out, FieldContext& ctx) {
    if (!j.is_object()) return "a way point must be an object";
    pointInfo p;
    if (j.contains("pos"))
      if (std::string e = FieldTraits<Vector3>::FromJson(j["pos"], p.pos, ctx); !e.empty()) return e;
    if (j.contains("duration"))
      if (std::string e = FieldTraits<float>::FromJson(j["duration"], p.duration, ctx); !e.empty()) return e;
    out = p;
    return {};
  }
};
}  // namespace engine
