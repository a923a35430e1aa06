// The viewport fit, the per-camera light rotation and the camera-plane geometry.
#include "world/CameraControl.h"

#include "engine/assets/Shader.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "world/CameraModelRotation.h"
#include "world/CameraPlaneView.h"

// At 4:3, h = 1.3333 / 1.7778 = 0.75, with bars of 0.125 above and below. At 5:2, w = 2 / 2.5 =
// 0.8, with bars of 0.1 at each side. The bars share the rest equally, so the picture stays
// centred.
engine::Rect CameraControl::FitViewport(float a, engine::Rect current) {
  constexpr float kWidest = 2.0f;
  constexpr float kNarrowest = 16.0f / 9.0f;
  // Strict comparison: a screen of exactly 16:9, such as 1280 x 720, rounds to the same float as
  // kNarrowest and keeps its current viewport.
  if (a < kNarrowest) {
    const float h = a / kNarrowest;
    return {0, (1 - h) * 0.5f, 1, h};
  }
  if (a > kWidest) {
    const float w = kWidest / a;
    return {(1 - w) * 0.5f, 0, w, 1};
  }
  return current;
}

void CameraControl::Start() {
  auto* cam = GetComponent<engine::Camera>();
  const int h = engine::Screen::height();
  // A height of 0 would make the aspect below a division by zero.
  if (cam == nullptr || h <= 0) return;
  cam->rect = FitViewport(static_cast<float>(engine::Screen::width()) / static_cast<float>(h), cam->rect);
}

void CameraControl::RegisterComponentType() { engine::ComponentType::Register<CameraControl>("CameraControl"); }

// -- Light rotation ------------------------------------------------------------------------

void CameraModelRotation::OnEnable() {
  m_pre = engine::Camera::AddPreRender([this](engine::Camera* cam) {
    // The callback is registered for all cameras, so the others are filtered out and keep the
    // scene's light rotation.
    if (cam != GetComponent<engine::Camera>()) return;
    // Saved just before the override, so the post-render callback can put back the value other
    // cameras expect.
    rotation = engine::Shader::GetGlobalFloat("_LightRotation");
    engine::Shader::SetGlobalFloat("_LightRotation", kModelLightRotation);
  });
  m_post = engine::Camera::AddPostRender([this](engine::Camera* cam) {
    if (cam == GetComponent<engine::Camera>()) engine::Shader::SetGlobalFloat("_LightRotation", rotation);
  });
}

void CameraModelRotation::OnDisable() {
  // Both callbacks capture this, so they must be gone before the component is.
  engine::Camera::RemoveCallback(m_pre);
  engine::Camera::RemoveCallback(m_post);
}

void CameraModelRotation::RegisterComponentType() {
  engine::ComponentType::Register<CameraModelRotation>("CameraModelRotation");
}

// -- Camera-plane geometry -----------------------------------------------------------------

engine::Vector3 CameraPlaneView::GetIntersection(const engine::Plane& plane, const engine::Ray& ray) {
  float d = 0;
  // Parallel rays and planes behind the origin both fall through to zero, which a caller can't
  // tell from a real hit at the world origin.
  if (plane.Raycast(ray, d) && d > 0) return ray.origin + ray.direction * d;
  return engine::Vector3::zero;
}

std::vector<engine::Vector3> CameraPlaneView::GetCameraPlaneIntersection(const engine::Camera* camera,
                                                                         engine::Vector3 normal,
                                                                         engine::Vector3 planePoint) {
  std::vector<engine::Vector3> out(4);
  if (camera == nullptr) return out;
  const engine::Plane plane(normal, planePoint);
  // Bottom-left, bottom-right, top-left, top-right: callers that pair these points with others
  // depend on this order.
  const engine::Vector3 corners[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  for (int k = 0; k < 4; ++k) out[k] = GetIntersection(plane, camera->ViewportPointToRay(corners[k]));
  return out;
}

// Solves M * A = B as M = B * inverse(A), where the columns of A and B are the points with w = 1,
// so M can hold a shift as well as rotation and scale.
engine::Matrix4x4 CameraPlaneView::GetTransformMatrix(const std::vector<engine::Vector3>& vec_arr1,
                                                      const std::vector<engine::Vector3>& vec_arr2) {
  auto columns = [](const std::vector<engine::Vector3>& points) {
    // Starting from zero means that missing points leave zero columns, which makes the determinant
    // 0 and is caught below.
    engine::Matrix4x4 m = engine::Matrix4x4::zero;
    for (size_t i = 0; i < points.size() && i < 4; ++i)
      m.SetColumn(static_cast<int>(i), {points[i].x, points[i].y, points[i].z, 1});
    return m;
  };
  const engine::Matrix4x4 a = columns(vec_arr1);
  const float det = a.determinant();
  // Written as a negated range so that a NaN determinant, for which both comparisons are false, is
  // rejected as well.
  if (!(det > 1e-6f || det < -1e-6f)) return engine::Matrix4x4::zero;
  return columns(vec_arr2) * a.inverse();
}
