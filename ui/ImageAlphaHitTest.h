// Makes the image on its object take touches only where its sprite is opaque enough.
//
//   go->AddComponent<ImageAlphaHitTest>()->alhpaHitThreshold = 0.5f;
#pragma once

#include "engine/core/Behaviour.h"

class ImageAlphaHitTest : public engine::Behaviour {
 public:
  float alhpaHitThreshold = 0.1f;

  static void RegisterComponentType();

 protected:
  void Start() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply();
};
