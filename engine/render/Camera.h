// Cameras: what they see (projection, culling mask, viewport), where they draw (the screen or
// a render texture), and the order of a render.
//
//   auto* cam = go->AddComponent<engine::Camera>();
//   cam->depth = 1;                          // cameras render by depth, then creation
//   cam->clearFlags = engine::CameraClearFlags::SolidColor;
//   cam->backgroundColor = {0, 0, 1, 1};
//   cam->orthographic = true;  cam->orthographicSize = 5;
//   cam->WorldToScreenPoint({0, 0, 10});      // (640, 360, 10) on the 1280 x 720 screen
//   engine::Camera::main();                    // the first enabled camera tagged "MainCamera"
//
// One render: OnPreCull, OnPreRender (behaviours on the camera's object, then the static
// events); clear; opaque draws (by queue, then creation order); projectors onto receivers;
// transparent draws (by sorting layer rank, sorting order, then back to front, together with
// queue sources such as canvases); OnPostRender; image effects in component order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Cubemap;
class Shader;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A behaviour that also derives from ImageEffect post-processes the camera on its object.
class ImageEffect {
 public:
  virtual ~ImageEffect() = default;
  // Writes source, changed, into destination (none: the camera's own target).
  virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;
};

// Something a camera draws in its transparent queue besides renderers (a canvas, say).
struct QueueEntry {
  int layerRank = 0;
  int order = 0;
  float distance = 0;
  std::function<void()> draw;
};

class Camera : public Behaviour {
 public:
  Camera();
  ~Camera() override;

  float depth = 0;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0};
  int cullingMask = -1;
  bool orthographic = false;
  float orthographicSize = 5;
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool allowHDR = false;
  int depthTextureMode = 0;
  // The viewport in 0..1 of the target.
  Rect rect{0, 0, 1, 1};

  RenderTexture* targetTexture() const { return m_target.get(); }
  void set_targetTexture(RenderTexture* t) { m_target = t; }

  // The target's size (the screen's without a texture).
  int targetWidth() const;
  int targetHeight() const;
  Rect pixelRect() const;
  void set_pixelRect(const Rect& r);
  int pixelWidth() const { return static_cast<int>(pixelRect().width); }
  int pixelHeight() const { return static_cast<int>(pixelRect().height); }
  // The pixel rectangle's width / height unless set.
  float aspect() const;
  void set_aspect(float a) { m_aspect = a; }
  void ResetAspect() { m_aspect = 0; }

  // World to camera space (right-handed, looking down -z), unless set.
  Matrix4x4 worldToCameraMatrix() const;
  void set_worldToCameraMatrix(const Matrix4x4& m) { m_custom_view = true; m_view = m; }
  void ResetWorldToCameraMatrix() { m_custom_view = false; }
  Matrix4x4 projectionMatrix() const;
  void set_projectionMatrix(const Matrix4x4& m) { m_custom_projection = true; m_projection = m; }
  void ResetProjectionMatrix() { m_custom_projection = false; }
  // GL conventions already: the matrix is answered unchanged.
  static Matrix4x4 GetGPUProjectionMatrix(const Matrix4x4& projection, bool renderIntoTexture);

  // Everything but the target and the callbacks.
  void CopyFrom(const Camera& other);
  // Renders now (also when disabled).
  void Render();
  // Renderers draw with shader's program when their shader's tag value matches the
  // replacement's (every renderer when tag is empty); the others are skipped.
  void SetReplacementShader(Shader* shader, std::string tag);
  void ResetReplacementShader() { m_replacement = nullptr; m_replacement_tag.clear(); }
  // Six renders from the camera's position, 90 degrees each, into the faces; false without a
  // device.
  bool RenderToCubemap(Cubemap* cubemap);

  // -- Conversions: screen points in pixels (z: distance in world units from the camera) ----
  Vector3 WorldToScreenPoint(Vector3 p) const;
  Vector3 ScreenToWorldPoint(Vector3 p) const;
  Vector3 WorldToViewportPoint(Vector3 p) const;
  Vector3 ViewportToWorldPoint(Vector3 p) const;
  Vector3 ScreenToViewportPoint(Vector3 p) const;
  Vector3 ViewportToScreenPoint(Vector3 p) const;
  Ray ScreenPointToRay(Vector3 p) const;
  Ray ViewportPointToRay(Vector3 p) const;

  // The first enabled camera, in allCameras order, whose object is tagged "MainCamera".
  static Camera* main();
  // Enabled cameras on active objects, by depth, then creation order.
  static std::vector<Camera*> allCameras();
  static int allCamerasCount() { return static_cast<int>(allCameras().size()); }
  // The camera rendering now (none outside a render).
  static Camera* current();

  // Static events of every camera's render (CameraCallback).
  using Callback = std::function<void(Camera*)>;
  static int AddPreCull(Callback cb);
  static int AddPreRender(Callback cb);
  static int AddPostRender(Callback cb);
  static void RemoveCallback(int id);
  // Draw sources of every camera's transparent queue (the canvas layer fills it).
  static int AddQueueSource(std::function<void(Camera&, std::vector<QueueEntry>&)> source);
  static void RemoveQueueSource(int id);

  // Every camera that renders this frame, in order (the frame calls it).
  static void RenderAll();

  static void RegisterComponentType();

 private:
  Matrix4x4 ViewProjection() const;
  void RenderInto(RenderTexture* target, const Rect& viewport, const Matrix4x4& view, const Matrix4x4& projection);

  Handle<RenderTexture> m_target;
  float m_aspect = 0;
  bool m_custom_view = false;
  Matrix4x4 m_view;
  bool m_custom_projection = false;
  Matrix4x4 m_projection;
  Shader* m_replacement = nullptr;
  std::string m_replacement_tag;
  uint64_t m_serial;
};

}  // namespace engine
