// Geometry around a camera's view: where its corner rays meet a plane, and the matrix that
// carries four points onto four others.
//
//   CameraPlaneView::GetIntersection(ground, ray);              // (0, 0, 0) when it misses
//   CameraPlaneView::GetCameraPlaneIntersection(cam, up, {0, 0, 0});   // BL, BR, TL, TR
//   CameraPlaneView::GetTransformMatrix(from, to);              // B x A^-1
#pragma once

#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"

struct CameraPlaneView {
  static engine::Vector3 GetIntersection(const engine::Plane& plane, const engine::Ray& ray);
  static std::vector<engine::Vector3> GetCameraPlaneIntersection(const engine::Camera* camera, engine::Vector3 normal,
                                                                 engine::Vector3 planePoint);
  // Points become columns (x, y, z, 1) of A and B (at most four each; missing columns stay
  // zero). When A has no inverse (|det A| < 1e-6: coplanar or missing points) the result is
  // the zero matrix.
  static engine::Matrix4x4 GetTransformMatrix(const std::vector<engine::Vector3>& vec_arr1,
                                              const std::vector<engine::Vector3>& vec_arr2);
};
