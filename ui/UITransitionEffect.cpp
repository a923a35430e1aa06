#include "ui/UITransitionEffect.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/TransitionBlur.h"
#include "ui/TransitionCurl.h"
#include "ui/TransitionDissolve.h"
#include "ui/TransitionFold.h"
#include "ui/TransitionShapeFade.h"
#include "ui/TransitionSmash.h"
#include "ui/TransitionSmashEx.h"
#include "ui/TransitionTransform.h"
#include "ui/TransitionTwist.h"

namespace Pelkar {

using engine::Vector2;
using engine::Vector3;

UITransitionEffect& UITransitionEffect::Instance() {
  static UITransitionEffect* instance = new UITransitionEffect();  // never destroyed
  return *instance;
}

// -- Starting and stepping ------------------------------------------------------------------------

bool UITransitionEffect::IsMeshKind(int kind) {
  return (kind >= 0 && kind <= 3) || (kind >= 5 && kind <= 7) || kind == static_cast<int>(TransitionType::Twist);
}

std::shared_ptr<TransitionMesh> UITransitionEffect::MakeMeshKind(int kind, float duration,
                                                                 TransitionBase::EndCallback end) {
  switch (static_cast<TransitionType>(kind)) {
    case TransitionType::Curl: return std::make_shared<TransitionCurl>(duration, std::move(end));
    case TransitionType::Fold: return std::make_shared<TransitionFold>(duration, std::move(end));
    case TransitionType::SmashSimple: return std::make_shared<TransitionSmash>(duration, std::move(end));
    case TransitionType::Smash: return std::make_shared<TransitionSmashEx>(duration, std::move(end));
    case TransitionType::Dissolve: return std::make_shared<TransitionDissolve>(duration, std::move(end));
    case TransitionType::Blur: return std::make_shared<TransitionBlur>(duration, std::move(end));
    case TransitionType::ShapeFade: return std::make_shared<TransitionShapeFade>(duration, std::move(end));
    case TransitionType::Twist: return std::make_shared<TransitionTwist>(duration, std::move(end));
    default: return nullptr;
  }
}

void UITransitionEffect::Transition(engine::Canvas* canvas, engine::RectTransform* panel, int kind, bool forward,
                                    float duration, engine::lua::FunctionRef endCallback) {
  // A running transition ends first, with its own script function (the new one is not
  // stored yet). Kept alive here: its end releases it from transitionTarget.
  if (transitionTarget && transitionTarget->IsPlaying()) {
    std::shared_ptr<TransitionBase> running = transitionTarget;
    running->ManualEnd();
  }
  // A function kept by a transition that never ended is let go uncalled.
  transEndCallback.Release();
  transEndCallback = std::move(endCallback);

  try {
    const auto unsigned_kind = static_cast<unsigned>(kind);
    if (unsigned_kind > 239) {
      if (canvas == nullptr) throw std::runtime_error("Transition: the canvas is missing");
      engine::GameObject* go = canvas->gameObject();
      auto* group = go->GetComponent<engine::CanvasGroup>();
      if (group == nullptr) group = go->AddComponent<engine::CanvasGroup>();
      if (unsigned_kind <= 244) {
        if (panel == nullptr) throw std::runtime_error("Transition: the panel is missing");
        TransitionBase::EndCallback end = [this] { TransitionEnd(); };
        switch (static_cast<TransitionType>(kind)) {
          case TransitionType::SlideInLeft:
            transitionTarget = std::make_shared<TransitionSlideIn>(panel, group, TransDirection::Left, duration, end);
            break;
          case TransitionType::SlideInBottom:
            transitionTarget = std::make_shared<TransitionSlideIn>(panel, group, TransDirection::Bottom, duration, end);
            break;
          case TransitionType::FlipHorizontal:
            transitionTarget = std::make_shared<TransitionFlip>(panel, group, TransDirection::Left, duration, end);
            break;
          case TransitionType::FlipVertical:
            transitionTarget = std::make_shared<TransitionFlip>(panel, group, TransDirection::Bottom, duration, end);
            break;
          default: transitionTarget = std::make_shared<TransitionScale>(panel, group, duration, end); break;
        }
        transitionTarget->Play(forward);
      }
    } else if (IsMeshKind(kind)) {
      StartMeshKind(canvas, panel, kind, forward, duration);
    }
    // Any other kind below 240 starts nothing and touches nothing.
  } catch (...) {
    RollBack();
    throw;
  }

  if (transitionTarget) {
    std::shared_ptr<TransitionBase> started = transitionTarget;
    started->Update(0);
  }
}

void UITransitionEffect::StartMeshKind(engine::Canvas* canvas, engine::RectTransform* panel, int kind, bool forward,
                                       float duration) {
  if (canvas == nullptr) throw std::runtime_error("Transition: the canvas is missing");
  if (panel == nullptr) throw std::runtime_error("Transition: the panel is missing");
  if (engine::LayerMask::NameToLayer(EffectLayerName) < 0)
    throw std::runtime_error(std::string("Transition: no layer is named ") + EffectLayerName);

  modifyCanvasAndRect = true;
  const RendererLayerInfo info{canvas->gameObject()->layer(), canvas->sortingOrder(), canvas->sortingLayerName()};
  m_world_canvas = canvas->renderMode() == engine::RenderMode::WorldSpace;
  PrepareTexture();
  prevCamera = canvas->worldCamera();
  PrepareRTCamera();
  std::vector<Vector3> corners;
  std::vector<Vector2> corner_uvs;
  HandleRectTransform(panel, corners, corner_uvs);
  HandleCanvas(canvas);
  // Drawn as an overlay: an overlay canvas, and a camera canvas without its camera.
  const bool overlay = prevRenderMode == engine::RenderMode::ScreenSpaceOverlay ||
                       (prevRenderMode == engine::RenderMode::ScreenSpaceCamera && prevCamera == nullptr);
  std::shared_ptr<TransitionMesh> mesh = MakeMeshKind(kind, duration, [this] { TransitionEnd(); });
  transitionTarget = mesh;
  mesh->CreateRenderer(m_render_texture.get(), corners, corner_uvs, info, overlay);
  if (!overlay && !m_world_canvas) PlaceOnCanvasPlane(mesh->renderer.get(), *prevCamera, canvas->planeDistance());
  mesh->Play(forward);
}

// A camera canvas is laid out in screen pixels and drawn by its camera on the plane at its
// plane distance; the renderer object maps the pixel corners onto that plane the same way.
void UITransitionEffect::PlaceOnCanvasPlane(engine::GameObject* go, const engine::Camera& camera, float distance) {
  if (go == nullptr) return;
  const Vector3 origin = camera.ScreenToWorldPoint({0, 0, distance});
  const Vector3 right = camera.ScreenToWorldPoint({1, 0, distance}) - origin;
  const Vector3 up = camera.ScreenToWorldPoint({0, 1, distance}) - origin;
  go->transform()->set_position(origin);
  go->transform()->set_rotation(camera.transform()->rotation());
  go->transform()->set_localScale({right.magnitude(), up.magnitude(), 1});
}

void UITransitionEffect::RollBack() {
  if (transitionTarget) {
    transitionTarget->ReleaseSource();
    transitionTarget.reset();
  }
  if (modifyCanvasAndRect) {
    if (m_canvas_changed) RevertCanvas();
    RevertRectTransform();
    modifyCanvasAndRect = false;
  }
  m_canvas_changed = false;
  if (engine::Camera* camera = rtCamera.get()) camera->set_enabled(false);
  transEndCallback.Release();
}

void UITransitionEffect::Update(float deltaTime) {
  if (!transitionTarget) return;
  std::shared_ptr<TransitionBase> running = transitionTarget;
  running->Update(deltaTime);
}

void UITransitionEffect::ManualEnd() {
  if (!transitionTarget) return;
  transEndCallback.Release();
  std::shared_ptr<TransitionBase> running = transitionTarget;
  running->ManualEnd();
}

// -- The capture ------------------------------------------------------------------------------------

void UITransitionEffect::PrepareTexture() {
  if (m_render_texture) return;
  m_render_texture = std::make_unique<engine::RenderTexture>(RTWidth, RTHeight, 0, engine::RenderTextureFormat::ARGB32,
                                                             "UITransitionRT");
  m_render_texture->set_wrapMode(engine::TextureWrapMode::Clamp);
  m_render_texture->set_filterMode(engine::FilterMode::Bilinear);
  m_render_texture->set_anisoLevel(0);
}

void UITransitionEffect::PrepareRTCamera() {
  engine::Camera* prev = prevCamera.get();
  if (rtCamera == nullptr) {
    engine::GameObject* go = engine::GameObject::Create("RTCamera");
    rtCamera = go->AddComponent<engine::Camera>();
    engine::Object::DontDestroyOnLoad(go);
    if (prev != nullptr) {
      go->transform()->set_position(prev->transform()->position());
      go->transform()->set_rotation(prev->transform()->rotation());
    }
  } else {
    rtCamera->set_enabled(true);
  }
  engine::Camera* camera = rtCamera.get();
  if (prev != nullptr) {
    camera->CopyFrom(*prev);
    // Before the canvas's own camera, which shows the capture in the same frame.
    camera->depth = prev->depth - 1;
  }
  camera->cullingMask = 1 << engine::LayerMask::NameToLayer(EffectLayerName);
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = {0, 0, 0, 0};
  camera->set_targetTexture(m_render_texture.get());
}

void UITransitionEffect::HandleRectTransform(engine::RectTransform* panel, std::vector<Vector3>& corners,
                                             std::vector<Vector2>& cornerUVs) {
  panelRootRect = panel;
  const std::array<Vector3, 4> world = panel->GetWorldCorners();
  corners.assign(world.begin(), world.end());
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  cornerUVs.clear();
  // Only a world-space canvas has its corners in the world; the others lay out in pixels.
  for (const Vector3& corner : corners) {
    const Vector3 p = prevCamera && m_world_canvas ? prevCamera->WorldToScreenPoint(corner) : corner;
    cornerUVs.push_back({p.x / width, p.y / height});
  }
  // The pose is noted but not changed: this engine lays a camera canvas out on the screen and
  // draws the screen's pixels stretched over the capture, so the panel already lands at
  // (x / width, y / height) of the texture. Scaling it by the texture's size over the screen's
  // would move and crop it away from its corner UVs.
  prevRectScale = panel->localScale();
  prevAnchoredPosition = panel->anchoredPosition();
}

void UITransitionEffect::HandleCanvas(engine::Canvas* canvas) {
  handleCanvas = canvas;
  prevCamera = canvas->worldCamera();
  canvas->set_worldCamera(rtCamera.get());
  prevRenderMode = canvas->renderMode();
  canvas->set_renderMode(engine::RenderMode::ScreenSpaceCamera);
  prevLayer = canvas->gameObject()->layer();
  m_canvas_changed = true;
  canvas->gameObject()->set_layer(engine::LayerMask::NameToLayer(EffectLayerName));
}

// A canvas or panel destroyed meanwhile (a scene switch) has nothing left to revert.
void UITransitionEffect::RevertCanvas() {
  if (engine::Canvas* canvas = handleCanvas.get()) {
    canvas->set_worldCamera(prevCamera.get());
    canvas->set_renderMode(prevRenderMode);
    canvas->gameObject()->set_layer(prevLayer);
  }
}

// The capture leaves the panel's pose alone (HandleRectTransform), so there is nothing to put
// back, and a change the scripts made meanwhile stays.
void UITransitionEffect::RevertRectTransform() { panelRootRect = nullptr; }

// -- The end ----------------------------------------------------------------------------------------

void UITransitionEffect::TransitionEnd() {
  if (modifyCanvasAndRect) {
    RevertCanvas();
    RevertRectTransform();
    modifyCanvasAndRect = false;
    m_canvas_changed = false;
  }
  if (engine::Camera* camera = rtCamera.get()) camera->set_enabled(false);
  if (transitionTarget) {
    transitionTarget->ReleaseSource();
    transitionTarget.reset();
  }
  // Taken out first: the script may start the next transition from inside the call.
  engine::lua::FunctionRef end = std::move(transEndCallback);
  transEndCallback = engine::lua::FunctionRef();
  if (end.alive()) end.Call();
  end.Release();
}

}  // namespace Pelkar
