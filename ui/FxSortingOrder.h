// Gives every renderer of an effect one sorting layer and order, when it is made.
//
//   fx->AddComponent<Pelkar::Fx::FxSortingOrder>();   // from scene data, with its two fields
#pragma once

#include "engine/core/Behaviour.h"

namespace Pelkar::Fx {

class FxSortingOrder : public engine::Behaviour {
 public:
  int _sortingLayerID = 0;
  int _sortingOrder = 0;

  void ResetSortingOrder();

  static void RegisterComponentType();

 protected:
  void Awake() override { ResetSortingOrder(); }
};

}  // namespace Pelkar::Fx
