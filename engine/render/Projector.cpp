// Projectors: their matrices and the live list.
#include "engine/render/Projector.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Keeps a list of the projectors in existence and computes the matrix that carries world points
// into a projector's clip space. Constructor and destructor maintain the list, and all() hands it
// out by reference, so it changes under a caller that creates or destroys projectors while walking
// it.
std::vector<Projector*>& Live() {
  static std::vector<Projector*> live;
  return live;
}
}  // namespace

Projector::Projector() { Live().push_back(this); }
Projector::~Projector() { std::erase(Live(), this); }
const std::vector<Projector*>& Projector::all() { return Live(); }

Matrix4x4 Projector::projectionMatrix() const {
  if (orthographic) {
    // orthographicSize is half the height: size 2 with aspect 1.5 spans 6 by 4.
    const float h = orthographicSize, w = orthographicSize * aspectRatio;
    return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, aspectRatio, nearClipPlane, farClipPlane);
}

// The product applies right to left: world to local, flip, project. A point at local z 5 becomes
// -5, which the projection sees as ahead.
Matrix4x4 Projector::worldToProjector() const {
  // The projector looks along its forward (+z); the GL-style projection looks along -z.
  return projectionMatrix() * Matrix4x4::Scale({1, 1, -1}) * transform()->worldToLocalMatrix();
}

void Projector::RegisterComponentType() {
  ComponentType::Register<Projector>("Projector")
      .Field("orthographic", &Projector::orthographic)
      .Field("orthographicSize", &Projector::orthographicSize)
      .Field("nearClipPlane", &Projector::nearClipPlane)
      .Field("farClipPlane", &Projector::farClipPlane)
      .Field("fieldOfView", &Projector::fieldOfView)
      .Field("aspectRatio", &Projector::aspectRatio)
      .Field("ignoreLayers", &Projector::ignoreLayers)
      .Field("material", &Projector::material);
}

}  // namespace engine
