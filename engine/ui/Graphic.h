// The base of everything a canvas draws: colour, material, raycast target and dirty marks.
//
//   auto* image = go->AddComponent<engine::Image>();     // an object under a canvas
//   image->set_color({1, 0, 0, 1});                      // marks the vertices dirty
//   image->verticesDirty();                              // true until the next rebuild
//   engine::Canvas::ForceUpdateCanvases();               // rebuilds: verticesDirty() is false
//   image->canvas();                                     // the nearest enabled canvas above
//   image->depth();                                      // 0 for the first graphic drawn
//
// A rebuild builds the mesh (OnPopulateMesh, then the object's BaseMeshEffects in component
// order) into the object's CanvasRenderer, with the material and texture; the canvas pass
// draws it (docs/ui.md). depth() is the graphic's place in its canvas's draw order: a depth-first walk of
// the canvas's tree in sibling order, parents before children, counting enabled graphics on
// active objects; a nested canvas's graphics count in that canvas instead.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TreeChanges.h"
#include "engine/math/Color.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Canvas;
class CanvasRenderer;
class RectTransform;

class Graphic : public Behaviour {
 public:
  ~Graphic() override;

  Color color() const { return m_color; }
  void set_color(Color color);
  // The material set on this graphic, or defaultMaterial() when none is.
  Material* material() const;
  void set_material(Material* material);
  virtual Material* defaultMaterial() const { return defaultGraphicMaterial(); }
  // The texture drawn: the white texture unless a subclass has a picture.
  virtual Texture* mainTexture() const { return whiteTexture(); }
  bool raycastTarget() const { return m_raycast_target; }
  void set_raycastTarget(bool value) {
    m_raycast_target = value;
    TreeChanges::Note();
  }

  // Made on first use (Awake adds one too).
  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // -1 when not drawn (disabled, inactive, or under no canvas).
  int depth() const;

  // Called each time the vertices are marked dirty, right after the mark; a callback may
  // change the graphic again (its nested marks call the callbacks again, up to a depth).
  // Registering the same function twice calls it twice. Returns the id to unregister with.
  int RegisterDirtyVerticesCallback(std::function<void()> callback);
  void UnregisterDirtyVerticesCallback(int id);

  virtual void SetVerticesDirty();
  virtual void SetMaterialDirty();
  virtual void SetLayoutDirty();
  void SetAllDirty();
  bool verticesDirty() const { return m_vertices_dirty; }
  bool materialDirty() const { return m_material_dirty; }
  bool layoutDirty() const { return m_layout_dirty; }
  // Builds what is dirty into the canvas renderer and clears the marks; what a canvas update
  // does for every dirty graphic.
  virtual void Rebuild();
  // Made on first use (Awake adds one too).
  CanvasRenderer* canvasRenderer() const;

  // Fades the canvas renderer's colour (rgb, and alpha when useAlpha) from what it is now to
  // target over duration seconds, stepped each frame after the updates in unscaled or game
  // time; 0 or less sets it at once. A new fade of this graphic replaces the one running.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
  // The same for the canvas renderer's alpha alone.
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  // Fades running now, over every graphic.
  static int crossFadeCount();

  // The shared material of the shader "UI/Default", and a 4 x 4 white texture; both live
  // for the process.
  static Material* defaultGraphicMaterial();
  static Texture2D* whiteTexture();
  // Rebuilds every enabled graphic marked dirty (Canvas::ForceUpdateCanvases calls it).
  static void RebuildDirtyGraphics();

  // Registers the fields every graphic has, under the name "Graphic".
  static void RegisterComponentType();

 protected:
  Graphic() = default;

  void Awake() override;
  void OnEnable() override;

  // The graphic's vertices in its rect's local space; the plain rect in the colour here.
  virtual void OnPopulateMesh(VertexHelper& vh);
  // The rect's corners (x, y, x + w, y + h) in local space.
  Vector4 GetDrawingDimensions() const;

  // Registry entries of subclasses add these fields after their base's.
  Color m_color{1, 1, 1, 1};
  Handle<Material> m_material;
  bool m_raycast_target = true;

 private:
  // A new rect size redraws the graphic (once, however many changes the frame makes).
  void RectDimensionsChanged() override {
    if (!m_vertices_dirty) SetVerticesDirty();
  }

  void QueueRebuild();
  static void RebuildQueuedOnce();

  bool m_vertices_dirty = false;
  bool m_material_dirty = false;
  bool m_layout_dirty = false;
  bool m_queued = false;
  bool m_warned_non_finite = false;
  std::vector<std::pair<int, std::shared_ptr<std::function<void()>>>> m_dirty_vertices_callbacks;
  int m_next_callback_id = 0;
  int m_callback_depth = 0;
  bool m_warned_callback_depth = false;
};

}  // namespace engine
