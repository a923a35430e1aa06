// A UI canvas: the root of a tree of graphics, its render mode, sorting and scale factor.
//
//   GameObject* go = engine::GameObject::Create("Canvas");
//   auto* canvas = go->AddComponent<engine::Canvas>();     // gives go a RectTransform
//   canvas->set_scaleFactor(1.5f);                         // a 1920 x 1080 screen, say
//   canvas->transform();                                   // sized 1280 x 720, scaled by 1.5
//   canvas->isRootCanvas();                                // true: no canvas above it
//
// A root canvas in a screen-space mode covers the screen: its rect is the screen size divided
// by the scale factor, scaled back up by the factor, centred on the screen, so a child's world
// corners come out in screen pixels. A world-space canvas keeps the rect it is given. The
// layout is applied when the canvas is enabled, when its scale factor, render mode or parent
// changes, after every frame's updates when the screen size changed, and on
// ForceUpdateCanvases.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/EnumFieldTraits.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
template <>
struct FieldTraits<RenderMode> : EnumFieldTraits<RenderMode, 2> {};

class Canvas : public Behaviour {
 public:
  Canvas() = default;
  ~Canvas() override;

  RenderMode renderMode() const { return m_render_mode; }
  void set_renderMode(RenderMode mode);

  // A nested canvas reports its root's factor. Values that are not positive are refused
  // with an error line.
  float scaleFactor() const;
  void set_scaleFactor(float factor);
  // Sprite pixels per UI unit (set by a canvas scaler); a nested canvas reports its root's.
  float referencePixelsPerUnit() const;
  void set_referencePixelsPerUnit(float ppu) { m_reference_pixels_per_unit = ppu; }

  int sortingOrder() const { return m_sorting_order; }
  void set_sortingOrder(int order) { m_sorting_order = order; }
  // For a nested canvas: sort by its own order instead of its parent's.
  bool overrideSorting() const { return m_override_sorting; }
  void set_overrideSorting(bool value) { m_override_sorting = value; }
  const std::string& sortingLayerName() const { return m_sorting_layer_name; }
  void set_sortingLayerName(std::string name) { m_sorting_layer_name = std::move(name); }
  int sortingLayerID() const { return m_sorting_layer_id; }
  void set_sortingLayerID(int id) { m_sorting_layer_id = id; }

  // ScreenSpaceCamera: the camera that draws the canvas (none or destroyed: drawn as an
  // overlay), at planeDistance in its queue.
  Camera* worldCamera() const { return m_world_camera.get(); }
  void set_worldCamera(Camera* camera) { m_world_camera = camera; }
  float planeDistance() const { return m_plane_distance; }
  void set_planeDistance(float distance) { m_plane_distance = distance; }

  // Screen-space canvases: vertices snap to the target's pixels (a nested canvas follows
  // its root).
  bool pixelPerfect() const;
  void set_pixelPerfect(bool value) { m_pixel_perfect = value; }

  // The optional vertex streams its shaders get (AdditionalCanvasShaderChannels bits).
  int additionalShaderChannels() const { return m_additional_channels; }
  void set_additionalShaderChannels(int channels) { m_additional_channels = channels; }

  // Enabled canvases, in the order they were enabled.
  static const std::vector<Canvas*>& allCanvases();

  // No enabled canvas on an ancestor.
  bool isRootCanvas() const;
  // The topmost enabled canvas of this one's ancestors, or this one.
  Canvas* rootCanvas() const;
  RectTransform* rectTransform() const;

  // Lays out every enabled root canvas now, then rebuilds the graphics marked dirty.
  static void ForceUpdateCanvases();

  static void RegisterComponentType();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnTransformParentChanged() override;

 private:
  // Sizes a root screen-space canvas to the screen (no-op for the others); forced skips the
  // "nothing changed" test.
  void ApplyLayout(bool forced);

  RenderMode m_render_mode = RenderMode::ScreenSpaceOverlay;
  float m_scale_factor = 1.0f;
  float m_reference_pixels_per_unit = 100.0f;
  int m_sorting_order = 0;
  bool m_override_sorting = false;
  std::string m_sorting_layer_name = "Default";
  int m_sorting_layer_id = 0;
  Handle<Camera> m_world_camera;
  float m_plane_distance = 100.0f;
  int m_additional_channels = 0;
  bool m_pixel_perfect = false;

  // What the last layout was computed from.
  int m_laid_width = 0;
  int m_laid_height = 0;
  float m_laid_factor = 0;
  bool m_laid_root = false;
};

}  // namespace engine
