// Pulses the alpha of the vertex colours of the object's mesh along a curve.
//
//   scene data: {"type": "GAnimationVertexAlpha",
//                "fields": {"from": 0.2, "to": 1, "duration": 1.5, "randomStartValue": true}}
//   // every frame: alpha = from..to by curve(passTime / duration), the colours' rgb kept
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Mesh.h"

class GAnimationVertexAlpha : public engine::Behaviour {
 public:
  float from = 0;
  float to = 1;
  float duration = 1;
  float passTime = 0;
  engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  bool randomStartValue = false;

  static void RegisterComponentType();

 protected:
  void Start() override;
  void Update() override;

 private:
  // The instance mesh of the object's mesh filter, looked up on first use.
  engine::Mesh* mesh();
  engine::Handle<engine::Mesh> m_mesh;
  bool m_looked_up = false;
};
