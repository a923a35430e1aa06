// Enables a chosen component some time after its own first update.
//
//   scene data: {"type": "ComponentDelayEnable", "fields": {"target": ..., "delay": 0.5}}
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class ComponentDelayEnable : public engine::Behaviour {
 public:
  engine::Handle<engine::Component> target;
  float delay = 1;

  // Enables target (a behaviour or a renderer) when it is set.
  void EnableTarget();

  static void RegisterComponentType();

 protected:
  void Start() override { Invoke("EnableTarget", delay); }
};
