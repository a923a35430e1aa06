// Draw order relative to the nearest canvas above: a nested canvas and every renderer under
// it draw `relativeValue` steps above that canvas, again on each enable and re-parenting.
//
//   auto* d = nested->AddComponent<DynamicSortingOrder>();   // under a canvas of order 10
//   d->relativeValue = 5; d->ResetSortingOrder();              // nested canvas at 15
#pragma once

#include "engine/core/Behaviour.h"

class DynamicSortingOrder : public engine::Behaviour {
 public:
  int relativeValue = 0;

  void ResetSortingOrder();

  static void RegisterComponentType();

 protected:
  void OnEnable() override { ResetSortingOrder(); }
  void OnTransformParentChanged() override { ResetSortingOrder(); }
};
