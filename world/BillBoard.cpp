// Facing the camera: forward opposite the camera's view, up from the camera or the object.
#include "world/BillBoard.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

void BillBoard::Start() {
  mCamera = engine::Camera::main();
  // Without a main camera there is nothing to face, so the component stops here.
  if (mCamera.get() == nullptr) {
    set_enabled(false);
    return;
  }
  Face();
  // Once has had its single turn in Face above; disabling keeps Update from running.
  if (playStype != Style::Always) set_enabled(false);
}

void BillBoard::Update() { Face(); }

void BillBoard::Face() {
  engine::Camera* cam = mCamera.get();
  if (cam == nullptr) return;
  const engine::Quaternion r = cam->transform()->rotation();
  engine::Transform* t = transform();
  const engine::Vector3 up = m_bFixedObjectUp ? t->up() : r * engine::Vector3::up;
  // Aims along the camera's backward axis, not at its position, so billboards anywhere on the
  // screen stand parallel to the view plane.
  t->LookAt(t->position() + r * engine::Vector3::back, up);
}

void BillBoard::RegisterComponentType() {
  engine::ComponentType::Register<BillBoard>("BillBoard")
      .Field("playStype", &BillBoard::playStype)
      .Field("m_bFixedObjectUp", &BillBoard::m_bFixedObjectUp);
}
