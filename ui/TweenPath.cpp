/*
 * Walks an object through its way points, one leg at a time. Update waits out the leg's delay,
 * hands the leg to a TweenPosition on the same object and then leaves it alone while that tween is
 * enabled. The tween's finish delegate calls OnParagraphFini, which moves curPointIndex on, loops
 * or reports the end. Leg i runs from point i to point i + 1, which is why InsertPoint and
 * DeletePoint change both lists. A finished Once path needs ResetToBegining to run again.
 */
#include "ui/TweenPath.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "ui/FinishGuard.h"
#include "ui/TweenPosition.h"

namespace Pelkar::UI {

TweenPath::TweenPath() : paragraphs(std::make_shared<TweenPathParagraph::List>()) {
  m_leg_finished = scripting::TypedCallback<Tweener::OnFinish>([this] { OnParagraphFini(); });
}

TweenPosition* TweenPath::tween() {
  if (mTweenPosition.get() == nullptr) {
    TweenPosition* t = GetComponent<TweenPosition>();
    if (t == nullptr) t = gameObject()->AddComponent<TweenPosition>();
    // Copied only when the handle is empty and a tween is taken on; a later change of worldSpace
    // does not reach the tween.
    t->worldSpace = worldSpace;
    t->ignoreTimeScale = false;  // legs run in game time
    t->canDropFrames = true;
    // Replaces the finish delegate of a TweenPosition that was already on the object.
    t->onFinish = m_leg_finished;
    t->set_enabled(false);
    mTweenPosition = t;
  }
  return mTweenPosition.get();
}

// Null both for an index outside the list and for a null entry, so callers treat either as no leg.
const TweenPathParagraph* TweenPath::leg(int index) const {
  if (index < 0 || index >= legCount()) return nullptr;
  return (*paragraphs)[static_cast<size_t>(index)].get();
}

// Looking along nothing keeps the rotation.
void TweenPath::Face(engine::Vector3 direction) {
  if (direction.sqrMagnitude() < engine::Vector3::kEpsilon * engine::Vector3::kEpsilon) return;
  transform()->set_rotation(engine::Quaternion::LookRotation(direction));
}

void TweenPath::ResetToBegining() {
  const TweenPathParagraph* first = leg(0);
  if (first == nullptr) {
    engine::Log::Warning("TweenPath on '" + gameObject()->name() + "' has no paragraphs to run", this);
    set_enabled(false);
    return;
  }
  curPointIndex = 0;
  mTimer = 0;
  mDelay = first->delay;
  srcRotation = transform()->rotation();
  set_enabled(true);
  // Stops a leg left from an earlier run; otherwise Update would find the tween enabled and wait
  // for it.
  tween()->set_enabled(false);
}

void TweenPath::Update() {
  const int points = static_cast<int>(wayPoints.size());
  const TweenPathParagraph* current_leg = leg(curPointIndex);
  if (current_leg == nullptr || points < 2) return;
  // The timer has to pass mDelay, not just reach it, so even a delay of 0 costs one frame.
  if (mTimer <= mDelay) {
    mTimer += engine::Time::deltaTime();
    if (lookForward && mTimer >= mDelay)
      Face(wayPoints[static_cast<size_t>((curPointIndex + 1) % points)] - wayPoints[static_cast<size_t>(curPointIndex)]);
    return;
  }
  TweenPosition* t = tween();
  if (t->enabled()) return;
  t->from = wayPoints[static_cast<size_t>(curPointIndex)];
  t->to = wayPoints[static_cast<size_t>((curPointIndex + 1) % points)];
  t->duration = current_leg->duration;
  t->animationCurve = current_leg->animationCurve;
  // The wait was already counted in mTimer, so the tween must not add its own.
  t->delay = 0;
  t->ResetToBeginning();
  t->Play(true);
}

void TweenPath::OnParagraphFini() {
  const int points = static_cast<int>(wayPoints.size());
  // Comes before the index moves on, so it looks at the leg just finished: z from 2 to 5 gives dz
  // 3, a look along +z.
  if (lockZDirection && curPointIndex + 1 < points) {
    const float dz = wayPoints[static_cast<size_t>(curPointIndex + 1)].z - wayPoints[static_cast<size_t>(curPointIndex)].z;
    Face({0, 0, dz});
  }
  curPointIndex += 1;
  // With 3 points the index goes 0, 1, 2; at 2 no leg is left.
  if (curPointIndex < points - 1) {
    mTimer = 0;
    const TweenPathParagraph* next = leg(curPointIndex);
    mDelay = next ? next->delay : 0;
    return;
  }
  // No leg leads back: the next one starts from point 0, so the object jumps there unless the last
  // point is the same.
  if (style == TweenPathStyle::Loop) {
    curPointIndex = 0;
    mTimer = 0;
    const TweenPathParagraph* first = leg(0);
    mDelay = first ? first->delay : 0;
    return;
  }
  if (lockRotation) transform()->set_rotation(srcRotation);
  // Disabled on every way out, so the path does not finish again next frame.
  struct DisableAfter {
    // A handle, since the delegate may destroy the path before this destructor runs.
    engine::Handle<TweenPath> path;
    ~DisableAfter() {
      if (TweenPath* p = path.get()) p->set_enabled(false);
    }
  } disable_after{this};
  if (current.get() == nullptr && onTweenPathFinish) {
    FinishGuard<TweenPath> guard(current, this);
    onTweenPathFinish(gameObject());
  }
}

void TweenPath::DeletePoint(int index) {
  const int points = static_cast<int>(wayPoints.size());
  if (points <= 3 || index < 0 || index >= points) return;
  wayPoints.erase(wayPoints.begin() + index);
  // The last point has no leg of its own: with 4 points, deleting point 3 drops leg 2. Other
  // holders of the shared list lose the leg too.
  if (const int legs = legCount(); legs > 0)
    paragraphs->erase(paragraphs->begin() + std::min(index, legs - 1));
}

void TweenPath::InsertPoint(int index) {
  const int points = static_cast<int>(wayPoints.size());
  if (index < 0 || index > points) return;
  wayPoints.insert(wayPoints.begin() + index, engine::Vector3::zero);
  if (!paragraphs) paragraphs = std::make_shared<TweenPathParagraph::List>();
  // Appending point 3 to 3 points and 2 legs puts the new leg at 2.
  const int at = std::min(index, legCount());
  paragraphs->insert(paragraphs->begin() + at, std::make_shared<TweenPathParagraph>());
}

void TweenPath::SetPoint(int index, engine::Vector3 point) {
  if (index < 0 || index >= static_cast<int>(wayPoints.size())) return;
  wayPoints[static_cast<size_t>(index)] = point;
}

void TweenPath::SetParagraph(int index, std::shared_ptr<TweenPathParagraph> paragraph) {
  if (index < 0 || index >= legCount()) return;
  (*paragraphs)[static_cast<size_t>(index)] = std::move(paragraph);
}

void TweenPath::SetParagraphs(std::shared_ptr<TweenPathParagraph::List> list) {
  paragraphs = list ? std::move(list) : std::make_shared<TweenPathParagraph::List>();
  ResizeWayPoints();
}

void TweenPath::ResizeWayPoints() {
  const size_t wanted = static_cast<size_t>(legCount()) + 1;
  // Drops from the front: 5 points for 2 legs keep the last 3. Missing points are added at the
  // end.
  if (wayPoints.size() > wanted) wayPoints.erase(wayPoints.begin(), wayPoints.end() - static_cast<std::ptrdiff_t>(wanted));
  while (wayPoints.size() < wanted) wayPoints.push_back(engine::Vector3::zero);
}

void TweenPath::OnDestroy() {
  // The callback captures this, and the tween can outlive the path component.
  if (TweenPosition* t = mTweenPosition.get()) t->onFinish.Remove(m_leg_finished);
}

void TweenPath::RegisterComponentType() {
  engine::ComponentType::Register<TweenPath>("Pelkar.UI.TweenPath")
      .Field("worldSpace", &TweenPath::worldSpace)
      .Field("style", &TweenPath::style)
      .Field("lookForward", &TweenPath::lookForward)
      .Field("lockRotation", &TweenPath::lockRotation)
      .Field("lockZDirection", &TweenPath::lockZDirection)
      .Field("wayPoints", &TweenPath::wayPoints)
      .Property<std::vector<std::shared_ptr<TweenPathParagraph>>>(
          "paragraphs",
          [](const engine::Component& c) {
            const TweenPathParagraph::List& legs = *static_cast<const TweenPath&>(c).paragraphs;
            return std::vector<std::shared_ptr<TweenPathParagraph>>(legs.begin(), legs.end());
          },
          [](engine::Component& c, std::vector<std::shared_ptr<TweenPathParagraph>> legs) {
            // Does not resize the points; OnAfterDeserialize does that once the fields are in.
            static_cast<TweenPath&>(c).paragraphs = std::make_shared<TweenPathParagraph::List>(legs.begin(), legs.end());
          })
      .AfterDeserialize(&TweenPath::OnAfterDeserialize)
      .Method("ResetToBegining", &TweenPath::ResetToBegining);
}

}  // namespace Pelkar::UI
