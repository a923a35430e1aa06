// Moves its object along way points, one leg at a time (each with its own delay, duration
// and curve), by driving a TweenPosition on the same object; reports the end of a Once path.
//
//   auto* path = go->AddComponent<Pelkar::UI::TweenPath>();
//   path->wayPoints = {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}};
//   path->SetParagraphs(legs);                       // two legs, shared with the caller
//   path->onTweenPathFinish = [](engine::GameObject* go) { ... };
//   path->ResetToBegining();                         // runs on the frame player from now on
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "scripting/TypedCallback.h"
#include "ui/TweenPathParagraph.h"
#include "ui/Tweener.h"

namespace Pelkar::UI {

class TweenPosition;

enum class TweenPathStyle { Once = 0, Loop = 1 };

class TweenPath : public engine::Behaviour {
 public:
  // Called with the path's scene object when it finishes.
  struct OnTweenPathFinish {
    using Signature = void(engine::GameObject* path);
  };

  TweenPath();

  engine::Handle<TweenPosition> mTweenPosition;
  int curPointIndex = 0;
  bool worldSpace = false;
  TweenPathStyle style = TweenPathStyle::Once;
  bool lookForward = false;
  bool lockRotation = false;
  bool lockZDirection = false;
  engine::Quaternion srcRotation = engine::Quaternion::identity;
  float mDelay = 0;
  float mTimer = 0;
  scripting::TypedCallback<OnTweenPathFinish> onTweenPathFinish;
  // The path whose finish delegate is running.
  static inline engine::Handle<TweenPath> current;
  // Kept at one more than the legs.
  std::vector<engine::Vector3> wayPoints;
  std::shared_ptr<TweenPathParagraph::List> paragraphs;

  // From point 0; with no legs it warns and stays disabled.
  void ResetToBegining();
  // While there are more than 3 points; index 0..points-1.
  void DeletePoint(int index);
  // At index 0..points: the point (0, 0, 0) and a new leg; other indices are ignored.
  void InsertPoint(int index);
  void SetPoint(int index, engine::Vector3 point);
  void SetPoint(int index, float x, float y, float z) { SetPoint(index, engine::Vector3{x, y, z}); }
  void SetParagraph(int index, std::shared_ptr<TweenPathParagraph> paragraph);
  // Takes the list itself (shared) and resizes the points.
  void SetParagraphs(std::shared_ptr<TweenPathParagraph::List> list);
  void ResizeWayPoints();
  void OnAfterDeserialize() { ResizeWayPoints(); }
  // The position tween's finish delegate: the next leg, or the end.
  void OnParagraphFini();

  void Update() override;
  void OnDestroy() override;

  static void RegisterComponentType();

 private:
  TweenPosition* tween();
  int legCount() const { return paragraphs ? static_cast<int>(paragraphs->size()) : 0; }
  const TweenPathParagraph* leg(int index) const;
  void Face(engine::Vector3 direction);

  // Our entry in the position tween's onFinish, so that it can be taken out again.
  scripting::TypedCallback<Tweener::OnFinish> m_leg_finished;
};

}  // namespace Pelkar::UI
