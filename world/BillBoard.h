// Turns its object to face the main camera: once at start, or every frame.
//
//   scene data: {"type": "BillBoard", "fields": {"playStype": 1}}   // Always
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

class BillBoard : public engine::Behaviour {
 public:
  enum class Style { Once = 0, Always = 1 };
  Style playStype = Style::Once;
  bool m_bFixedObjectUp = false;

  static void RegisterComponentType();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Face();
  engine::Handle<engine::Camera> mCamera;
};
