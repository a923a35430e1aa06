// The transitions that move, turn or scale the panel itself while fading it in by its canvas
// group: the base and its three kinds.
//
//   Pelkar::TransitionSlideIn slide(panel, group, Pelkar::TransDirection::Left, 1, on_end);
//   slide.Play(true);
//   slide.Update(0);         // at (-1280, 0) with alpha 0
//   slide.Update(1);         // back at its own local position with alpha 1; on_end ran
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "ui/TransitionBase.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

namespace Pelkar {

class TransitionTransform : public TransitionBase {
 public:
  TransitionTransform(engine::Transform* rootTrans, engine::CanvasGroup* canvasGroup, float duration,
                      EndCallback endCallback);

  engine::Handle<engine::Transform> transform;
  engine::Handle<engine::CanvasGroup> canvasGroup;
  float stepStart = 0;
  float stepEnd = 1;
  float target = 0;
  float now = 0;
  float elapseTime = 0;

  void CreateRenderer(engine::Texture*, const std::vector<engine::Vector3>&, const std::vector<engine::Vector2>&,
                      const RendererLayerInfo&, bool) override {}
  void Play(bool forward) override;
  void Update(float deltaTime) override;
  void ReleaseSource() override;
  // Slots 6 and 7. The base drives only the alpha (step squared); the kinds add their pose.
  virtual void UpdateValues(float step);
  virtual void ResetValues();
};

class TransitionSlideIn : public TransitionTransform {
 public:
  TransitionSlideIn(engine::Transform* rootTrans, engine::CanvasGroup* canvasGroup, TransDirection direction,
                    float duration, EndCallback endCallback);
  engine::Vector3 originPos;
  // An absolute local position, not an offset from the origin.
  engine::Vector3 otherPos;
  void UpdateValues(float step) override;
  void ResetValues() override;
};

class TransitionFlip : public TransitionTransform {
 public:
  TransitionFlip(engine::Transform* rootTrans, engine::CanvasGroup* canvasGroup, TransDirection direction,
                 float duration, EndCallback endCallback);
  engine::Quaternion originRot;
  engine::Quaternion otherRot;
  void UpdateValues(float step) override;
  void ResetValues() override;
};

class TransitionScale : public TransitionTransform {
 public:
  TransitionScale(engine::Transform* rootTrans, engine::CanvasGroup* canvasGroup, float duration,
                  EndCallback endCallback);
  engine::Vector3 originScale;
  engine::Vector3 otherScale{0, 0, 0};
  void UpdateValues(float step) override;
  void ResetValues() override;
};

}  // namespace Pelkar
