/*
 * Plays a list of timed steps in a loop. Start finds the SeqAnimator and enters step 0; Update
 * adds up the time, moves the object and calls GoToNextStep when the step's time is up. An index
 * of -1 means that no step has begun.
 */
#include "ui/AnimationSequence.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "ui/SeqAnimator.h"

void AnimationSequence::Start() {
  sa = GetComponent<SeqAnimator>();
  if (!steps.empty()) GoToNextStep();
}

void AnimationSequence::GoToNextStep() {
  if (steps.empty()) return;
  // From -1 this gives 0; with three steps, index 2 wraps to 0.
  curStepIdx = curStepIdx + 1 >= static_cast<int>(steps.size()) ? 0 : curStepIdx + 1;
  // A copy, so edits to steps show when a step is next entered.
  curStep = steps[static_cast<size_t>(curStepIdx)];
  if (SeqAnimator* animator = sa.get()) animator->SetCurSeqAnimation(curStep.animationName, curStep.style);
  curStepTime = 0;
  curStepMaxTime = curStep.time;
}

void AnimationSequence::Update() {
  // Without steps (or before the first) it idles.
  if (steps.empty() || curStepIdx < 0) return;
  curStepTime += engine::Time::deltaTime();
  if (curStep.move) {
    // A step of no length is at its end at once.
    const float fraction = curStepMaxTime > 0 ? std::min(curStepTime / curStepMaxTime, 1.0f) : 1.0f;
    transform()->set_localPosition(curStep.from + (curStep.to - curStep.from) * fraction);
  }
  // Tested after the move, so the object reaches its end position before the next step begins.
  if (curStepTime >= curStepMaxTime) GoToNextStep();
}

void AnimationSequence::RegisterComponentType() {
  engine::ComponentType::Register<AnimationSequence>("AnimationSequence").Field("steps", &AnimationSequence::steps);
}
