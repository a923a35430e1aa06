// The screen transition manager: one transition at a time on a UI panel, either moving the
// panel itself (kinds from 240 on) or capturing its canvas into a texture shown on a mesh
// (kinds below 240). It has no clock: it advances only by the steps Update is given.
//
//   auto& fx = Pelkar::UITransitionEffect::Instance();
//   fx.Transition(canvas, panel, Pelkar::TransitionType::Twist, true, 0.5f, script_fn);
//   fx.Update(0.25f);          // half way
//   fx.Update(0.25f);          // ended: canvas and panel restored, script_fn called once
//   fx.ManualEnd();            // nothing: no transition runs
//
// The entry point of the scripts' transition calls (which catch and log what it throws).
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/lua/FunctionRef.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "ui/TransitionBase.h"
#include "ui/TransitionMesh.h"

namespace engine {
class RectTransform;
}

namespace Pelkar {

class UITransitionEffect {
 public:
  static constexpr const char* EffectLayerName = "UITransition";
  static constexpr int RTWidth = 1024;
  static constexpr int RTHeight = 1024;

  // The single instance, made on first use and never destroyed.
  static UITransitionEffect& Instance();

  // Starts a transition of kind on panel (under canvas). Throws std::runtime_error for a
  // missing canvas, panel, shader, layer or data resource, after undoing what it changed.
  void Transition(engine::Canvas* canvas, engine::RectTransform* panel, int kind, bool forward, float duration,
                  engine::lua::FunctionRef endCallback);
  void Transition(engine::Canvas* canvas, engine::RectTransform* panel, TransitionType kind, bool forward,
                  float duration, engine::lua::FunctionRef endCallback) {
    Transition(canvas, panel, static_cast<int>(kind), forward, duration, std::move(endCallback));
  }
  void Update(float deltaTime);
  // Ends the running transition now, releasing the script end function uncalled.
  void ManualEnd();

  // -- State (read by tests and tools) -------------------------------------------------------
  engine::Handle<engine::Canvas> handleCanvas;
  engine::Handle<engine::RectTransform> panelRootRect;
  engine::Handle<engine::Camera> rtCamera;
  engine::RenderTexture* renderTexture() const { return m_render_texture.get(); }
  bool modifyCanvasAndRect = false;
  std::shared_ptr<TransitionBase> transitionTarget;
  engine::Handle<engine::Camera> prevCamera;
  engine::RenderMode prevRenderMode = engine::RenderMode::ScreenSpaceOverlay;
  int prevLayer = 0;
  engine::Vector3 prevRectScale;
  engine::Vector2 prevAnchoredPosition;
  engine::lua::FunctionRef transEndCallback;

  // -- The steps ------------------------------------------------------------------------------
  void PrepareTexture();
  void PrepareRTCamera();
  void HandleRectTransform(engine::RectTransform* panel, std::vector<engine::Vector3>& corners,
                           std::vector<engine::Vector2>& cornerUVs);
  void HandleCanvas(engine::Canvas* canvas);
  void RevertCanvas();
  void RevertRectTransform();
  void TransitionEnd();

 private:
  UITransitionEffect() = default;
  static bool IsMeshKind(int kind);
  static std::shared_ptr<TransitionMesh> MakeMeshKind(int kind, float duration, TransitionBase::EndCallback end);
  static void PlaceOnCanvasPlane(engine::GameObject* go, const engine::Camera& camera, float distance);
  void StartMeshKind(engine::Canvas* canvas, engine::RectTransform* panel, int kind, bool forward, float duration);
  void RollBack();

  std::unique_ptr<engine::RenderTexture> m_render_texture;
  // Whether the redirect reached the canvas, so a failure undoes exactly that.
  bool m_canvas_changed = false;
  bool m_world_canvas = false;
};

}  // namespace Pelkar
