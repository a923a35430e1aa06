// The canvas pass: collecting canvas renderers into batches and drawing them.
#include "engine/ui/CanvasDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Gl.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ScreenBuffer.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Font.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/Mask.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {

struct Clip {
  bool on = false;
  Rect rect;
  bool operator==(const Clip& o) const { return on == o.on && (!on || rect == o.rect); }
};

// Stencil masks: a push writes level + 1 where the mask's shape is, a pop takes it back;
// what draws between them passes only where the stencil holds the level.
enum class StencilStep { Draw, Push, Pop };

// One canvas renderer's share of a batch: what its vertices become on the way to the device.
// The key (renderer id and revision, matrix, tint) tells whether they can have changed.
struct Piece {
  const CanvasRenderer* cr = nullptr;
  Matrix4x4 matrix;
  Color tint;
  int id = 0;
  uint32_t revision = 0;
  bool SameKey(const Piece& o) const {
    return id == o.id && revision == o.revision && tint == o.tint &&
           std::memcmp(matrix.m, o.matrix.m, sizeof(matrix.m)) == 0;
  }
};

struct Batch {
  Material* material = nullptr;
  Texture* texture = nullptr;
  Clip clip;
  StencilStep step = StencilStep::Draw;
  int level = 0;        // masks above the batch's graphics
  bool colour = true;   // a push or pop draws colour only for showMaskGraphic
  std::vector<Piece> pieces;
  bool given_mesh = false;  // a piece draws a mesh given directly (its contents have no key)
};

// What a canvas uploaded last, so a frame with the same vertices uploads nothing.
struct CachedBatch {
  std::unique_ptr<Mesh> mesh = std::make_unique<Mesh>("CanvasBatch");
  std::vector<Piece> pieces;
  std::vector<UIVertex> verts;
  std::vector<uint32_t> indices;
  int channels = -1;
  Vector2 snap{0, 0};
};

std::map<const Canvas*, std::vector<CachedBatch>>& Cache() {
  static auto* cache = new std::map<const Canvas*, std::vector<CachedBatch>>();
  return *cache;
}

// A stencil buffer lent to targets without one (a transition's capture texture), so masks
// clip there as on the screen. A target with depth but no stencil has its depth set aside
// for the draw (the UI neither tests nor writes depth). Grows to the largest target it was
// lent to, with the target's sample count.
struct StencilLoan {
  unsigned renderbuffer = 0;
  int width = 0, height = 0, samples = 0;
  int framebuffer = 0;      // the target it is attached to now, 0 for none
  GLint depth_type = GL_NONE;  // what the target's own depth was, to put back
  GLint depth_name = 0;
};
StencilLoan g_stencil;

void LendStencil() {
  GLint fbo = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
  if (fbo == 0) return;  // the screen has its own
  GLint type = GL_NONE;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                        &type);
  if (type != GL_NONE) return;
  g_stencil.depth_type = GL_NONE;
  g_stencil.depth_name = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                        &g_stencil.depth_type);
  if (g_stencil.depth_type != GL_NONE)
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                          &g_stencil.depth_name);
  GLint vp[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, vp);
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLES, &samples);
  const int w = vp[0] + vp[2], h = vp[1] + vp[3];
  if (g_stencil.renderbuffer == 0) glGenRenderbuffers(1, &g_stencil.renderbuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, g_stencil.renderbuffer);
  if (w > g_stencil.width || h > g_stencil.height || samples != g_stencil.samples) {
    g_stencil.width = std::max(w, g_stencil.width);
    g_stencil.height = std::max(h, g_stencil.height);
    g_stencil.samples = samples;
    if (samples > 0)
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, g_stencil.width,
                                       g_stencil.height);
    else
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, g_stencil.width, g_stencil.height);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, g_stencil.renderbuffer);
  g_stencil.framebuffer = fbo;
}

void ReturnStencil() {
  if (g_stencil.framebuffer == 0) return;
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
  const auto name = static_cast<GLuint>(g_stencil.depth_name);
  if (g_stencil.depth_type == GL_RENDERBUFFER)
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, name);
  else if (g_stencil.depth_type == GL_TEXTURE)
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, name, 0);
  g_stencil.framebuffer = 0;
}

// Pixels per canvas unit of the canvas being drawn when it snaps to pixels; 0 when it does not.
Vector2 g_snap{0, 0};

int g_last_batches = 0;
long g_uploads = 0;
long g_rebuilt_frame = -1;

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Rebuilds the dirty graphics once per frame, before the first canvas of the frame draws.
void PrepareFrame() {
  if (g_rebuilt_frame == RenderPipeline::frameCount()) return;
  g_rebuilt_frame = RenderPipeline::frameCount();
  Graphic::RebuildDirtyGraphics();
}

Material* DrawMaterial(const CanvasRenderer& cr) {
  Material* m = cr.GetMaterial(0);
  return m != nullptr ? m : Graphic::defaultGraphicMaterial();
}

struct StencilState {
  StencilStep step = StencilStep::Draw;
  int level = 0;
  bool colour = true;
};

void AppendRenderer(const Graphic& g, const CanvasRenderer& cr, float group_alpha, const Clip& clip,
                    std::vector<Batch>& batches, StencilState st = {}) {
  Color tint = cr.GetColor();
  tint.a *= cr.GetAlpha() * group_alpha;
  if (tint.a <= 0) return;
  const Mesh* mesh = cr.mesh();
  if (mesh != nullptr ? mesh->triangles().empty() : cr.indices().empty()) return;
  Material* material = DrawMaterial(cr);
  Texture* texture = cr.GetTexture();
  if (texture == nullptr) texture = Graphic::whiteTexture();

  // Neighbours with the same material, texture and clip share one draw.
  if (batches.empty() || batches.back().material != material || batches.back().texture != texture ||
      !(batches.back().clip == clip) || batches.back().step != StencilStep::Draw || st.step != StencilStep::Draw ||
      batches.back().level != st.level)
    batches.push_back({material, texture, clip, st.step, st.level, st.colour, {}, false});
  Batch& b = batches.back();
  b.pieces.push_back({&cr, g.transform()->localToWorldMatrix(), tint, cr.GetInstanceID(), cr.revision()});
  b.given_mesh = b.given_mesh || mesh != nullptr;
}

// The piece's vertices in canvas space, tinted, appended to verts and indices.
void EmitPiece(const Piece& p, std::vector<UIVertex>& verts_out, std::vector<uint32_t>& indices_out) {
  const CanvasRenderer& cr = *p.cr;
  // A mesh given directly stands in for the graphic's own vertices.
  std::vector<UIVertex> own;
  const std::vector<UIVertex>* verts = &cr.vertices();
  const std::vector<uint32_t>* indices = &cr.indices();
  if (const Mesh* mesh = cr.mesh()) {
    const std::vector<Color>& colors = mesh->colors();
    for (int i = 0; i < mesh->vertexCount(); ++i) {
      UIVertex v = UIVertex::simpleVert;
      v.position = mesh->vertices()[i];
      if (i < static_cast<int>(colors.size())) v.color = static_cast<Color32>(colors[i]);
      if (i < static_cast<int>(mesh->normals().size())) v.normal = mesh->normals()[i];
      for (int ch = 0; ch < 4; ++ch) {
        const auto& uv = mesh->uvs4(ch);
        if (i < static_cast<int>(uv.size())) (&v.uv0)[ch] = uv[i];
      }
      own.push_back(v);
    }
    verts = &own;
    indices = &mesh->triangles();
  }
  const uint32_t base = static_cast<uint32_t>(verts_out.size());
  const Color tint = p.tint;
  const bool plain = tint.r == 1 && tint.g == 1 && tint.b == 1 && tint.a == 1;
  for (UIVertex v : *verts) {
    v.position = p.matrix.MultiplyPoint3x4(v.position);
    if (g_snap.x > 0) {
      v.position.x = std::round(v.position.x * g_snap.x) / g_snap.x;
      v.position.y = std::round(v.position.y * g_snap.y) / g_snap.y;
    }
    if (!plain) {
      v.color.r = static_cast<uint8_t>(std::lround(v.color.r * tint.r));
      v.color.g = static_cast<uint8_t>(std::lround(v.color.g * tint.g));
      v.color.b = static_cast<uint8_t>(std::lround(v.color.b * tint.b));
      v.color.a = static_cast<uint8_t>(std::lround(v.color.a * std::clamp(tint.a, 0.0f, 1.0f)));
    }
    verts_out.push_back(v);
  }
  for (uint32_t i : *indices) indices_out.push_back(base + i);
}

// Bounds of the graphic's vertices in canvas space; false when it has none.
bool WorldBounds(const Graphic& g, const CanvasRenderer& cr, Rect& out) {
  const Matrix4x4& m = g.transform()->localToWorldMatrix();
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  auto add = [&](Vector3 p) {
    p = m.MultiplyPoint3x4(p);
    if (!any) { x0 = x1 = p.x; y0 = y1 = p.y; any = true; return; }
    x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
  };
  if (const Mesh* mesh = cr.mesh()) for (const Vector3& p : mesh->vertices()) add(p);
  else for (const UIVertex& v : cr.vertices()) add(v.position);
  out = Rect::MinMaxRect(x0, y0, x1, y1);
  return any;
}

// What the canvas pass looks for on an object, found by one walk over its components. A
// type's kind is worked out once (by casts) and remembered: the pass visits every object of
// every canvas each frame.
enum Kind : uint8_t {
  kGraphic = 1, kMaskable = 2, kCanvas = 4, kRectMask = 8, kMask = 16, kRenderer = 32, kGroup = 64,
};

uint8_t KindOf(const Component& c) {
  static auto* kinds = new std::vector<std::pair<const ComponentType*, uint8_t>>();
  const ComponentType* type = &c.componentType();
  for (const auto& [t, k] : *kinds)
    if (t == type) return k;
  uint8_t k = 0;
  if (dynamic_cast<const Graphic*>(&c) != nullptr) k |= kGraphic;
  if (dynamic_cast<const MaskableGraphic*>(&c) != nullptr) k |= kMaskable;
  if (dynamic_cast<const Canvas*>(&c) != nullptr) k |= kCanvas;
  if (dynamic_cast<const RectMask2D*>(&c) != nullptr) k |= kRectMask;
  if (dynamic_cast<const Mask*>(&c) != nullptr) k |= kMask;
  if (dynamic_cast<const CanvasRenderer*>(&c) != nullptr) k |= kRenderer;
  if (dynamic_cast<const CanvasGroup*>(&c) != nullptr) k |= kGroup;
  kinds->emplace_back(type, k);
  return k;
}

struct ObjectParts {
  const Canvas* canvas = nullptr;
  const RectMask2D* rect_mask = nullptr;
  const Mask* mask = nullptr;
  const CanvasRenderer* renderer = nullptr;
  const Graphic* first_graphic = nullptr;
  bool groups = false;
};

ObjectParts PartsOf(const GameObject& go) {
  ObjectParts parts;
  const int n = go.componentCount();
  for (int i = 0; i < n; ++i) {
    const Component* c = go.GetComponentAtIndex(i);
    const uint8_t k = KindOf(*c);
    if ((k & kGraphic) && parts.first_graphic == nullptr) parts.first_graphic = static_cast<const Graphic*>(c);
    if ((k & kCanvas) && parts.canvas == nullptr) parts.canvas = static_cast<const Canvas*>(c);
    if ((k & kRectMask) && parts.rect_mask == nullptr) parts.rect_mask = static_cast<const RectMask2D*>(c);
    if ((k & kMask) && parts.mask == nullptr) parts.mask = static_cast<const Mask*>(c);
    if ((k & kRenderer) && parts.renderer == nullptr) parts.renderer = static_cast<const CanvasRenderer*>(c);
    if (k & kGroup) parts.groups = true;
  }
  return parts;
}

// The canvas-group alpha of an object from its parent's: its own enabled groups multiply in,
// and one that ignores parent groups starts from 1.
float OwnGroupAlpha(const GameObject& go, float parent_alpha) {
  float own = 1;
  bool ignore = false;
  for (const CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
    if (!g->isActiveAndEnabled()) continue;
    own *= g->alpha();
    ignore = ignore || g->ignoreParentGroups();
  }
  return ignore ? own : own * parent_alpha;
}

void Collect(const Transform* t, const Canvas& canvas, Clip clip, int level, float group_alpha,
             std::vector<Batch>& batches) {
  const GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  const ObjectParts parts = PartsOf(*go);
  if (parts.canvas != nullptr && parts.canvas != &canvas && parts.canvas->isActiveAndEnabled() &&
      parts.canvas->overrideSorting())
    return;  // sorts and draws on its own
  if (parts.canvas != nullptr && parts.canvas != &canvas && !parts.canvas->enabled())
    return;  // a switched-off canvas hides everything under it
  if (parts.groups) group_alpha = OwnGroupAlpha(*go, group_alpha);
  if (parts.rect_mask != nullptr && parts.rect_mask->isActiveAndEnabled()) {
    const Rect r = parts.rect_mask->canvasRect();
    clip.rect = clip.on ? Intersect(clip.rect, r) : r;
    clip.on = true;
  }
  const CanvasRenderer* cr = parts.renderer;
  const bool drawn = cr != nullptr && cr->enabled();
  // A stencil mask with a drawn graphic: its shape bounds everything below it.
  if (parts.mask != nullptr && parts.mask->isActiveAndEnabled() && parts.first_graphic != nullptr &&
      parts.first_graphic->isActiveAndEnabled() && drawn) {
    const Graphic& mask_graphic = *parts.first_graphic;
    AppendRenderer(mask_graphic, *cr, group_alpha, Clip{}, batches,
                   {StencilStep::Push, level, parts.mask->showMaskGraphic()});
    for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i), canvas, clip, level + 1, group_alpha, batches);
    AppendRenderer(mask_graphic, *cr, group_alpha, Clip{}, batches, {StencilStep::Pop, level + 1, false});
    return;
  }
  if (parts.first_graphic != nullptr && drawn && !cr->cull()) {
    const int n = go->componentCount();
    for (int i = 0; i < n; ++i) {
      const Component* c = go->GetComponentAtIndex(i);
      const uint8_t k = KindOf(*c);
      if (!(k & kGraphic)) continue;
      const auto* g = static_cast<const Graphic*>(c);
      if (!g->isActiveAndEnabled()) continue;
      const bool masked = (k & kMaskable) && static_cast<const MaskableGraphic*>(g)->maskable();
      const Clip own = masked ? clip : Clip{};
      if (own.on) {
        Rect bounds;
        if (!WorldBounds(*g, *cr, bounds)) continue;
        const Rect overlap = Intersect(bounds, own.rect);
        if (overlap.width <= 0 || overlap.height <= 0) continue;  // wholly clipped
      }
      AppendRenderer(*g, *cr, group_alpha, own, batches, {StencilStep::Draw, masked ? level : 0, true});
    }
  }
  for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i), canvas, clip, level, group_alpha, batches);
}

bool Drawable(const Canvas* c) {
  if (!c->isActiveAndEnabled()) return false;
  return c->isRootCanvas() || c->overrideSorting();
}

// Canvases to draw, in draw order.
std::vector<Canvas*> SortedCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : Canvas::allCanvases())
    if (Drawable(c)) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    const int ra = SortingLayer::GetLayerValueFromID(a->sortingLayerID());
    const int rb = SortingLayer::GetLayerValueFromID(b->sortingLayerID());
    if (ra != rb) return ra < rb;
    return a->sortingOrder() < b->sortingOrder();
  });
  return out;
}

RenderMode EffectiveMode(const Canvas& c) {
  const Canvas* root = c.rootCanvas();
  RenderMode mode = root->renderMode();
  // A camera canvas without a live camera is drawn as an overlay.
  if (mode == RenderMode::ScreenSpaceCamera && root->worldCamera() == nullptr) mode = RenderMode::ScreenSpaceOverlay;
  return mode;
}

void SetPixelView(int width, int height) {
  ViewState view;
  view.projection = Matrix4x4::Ortho(0, static_cast<float>(Screen::width()), 0, static_cast<float>(Screen::height()),
                                     -100000.0f, 100000.0f);
  view.targetWidth = width;
  view.targetHeight = height;
  Graphics::SetView(view);
}

void DrawImmediateGui();

void OverlayPass() {
  PrepareFrame();
  int w = 0, h = 0;
  if (!Graphics::BindTarget(nullptr, w, h)) return;
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  // With no camera drawing the screen this frame, last frame's image would show through.
  bool screen_drawn = false;
  for (const RenderEvent& e : Graphics::frameRecord().events)
    screen_drawn = screen_drawn || (e.kind != RenderEvent::Kind::Copy && e.target == "screen");
  if (!screen_drawn) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  SetPixelView(w, h);
  for (Canvas* c : SortedCanvases())
    if (EffectiveMode(*c) == RenderMode::ScreenSpaceOverlay) CanvasDrawing::Draw(*c);
  DrawImmediateGui();
}

// The immediate-mode GUI's last pass, over the canvases: rects from the screen's top left,
// higher depths first so lower ones end on top.
void DrawImmediateGui() {
  const std::vector<ImmediateGui::Draw>& draws = ImmediateGui::draws();
  if (draws.empty()) return;
  std::vector<const ImmediateGui::Draw*> order;
  for (const ImmediateGui::Draw& d : draws) order.push_back(&d);
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->depth > b->depth; });
  static auto* meshes = new std::vector<std::unique_ptr<Mesh>>();
  static const int main_tex = Shader::PropertyToID("_MainTex");
  const float screen_h = static_cast<float>(Screen::height());
  size_t used = 0;
  for (const ImmediateGui::Draw* d : order) {
    const float x = d->rect.x, y = screen_h - d->rect.y - d->rect.height;
    VertexHelper vh;
    const Color32 c = static_cast<Color32>(d->color);
    Texture* texture = nullptr;
    if (d->kind == ImmediateGui::Draw::Kind::Texture) {
      vh.AddVert({x, y, 0}, c, {0, 0});
      vh.AddVert({x, y + d->rect.height, 0}, c, {0, 1});
      vh.AddVert({x + d->rect.width, y + d->rect.height, 0}, c, {1, 1});
      vh.AddVert({x + d->rect.width, y, 0}, c, {1, 0});
      vh.AddTriangle(0, 1, 2);
      vh.AddTriangle(2, 3, 0);
      texture = const_cast<Texture2D*>(d->texture);
    } else {
      TextGenerationSettings s;
      s.font = Font::defaultFont();
      s.generationExtents = {d->rect.width, d->rect.height};
      s.pivot = {0, 0};
      s.color = d->color;
      TextGenerator gen;
      gen.Populate(d->text, s);
      for (size_t q = 0; q + 3 < gen.verts().size(); q += 4) {
        UIVertex quad[4] = {gen.verts()[q], gen.verts()[q + 1], gen.verts()[q + 2], gen.verts()[q + 3]};
        for (UIVertex& v : quad) v.position = {v.position.x + x, v.position.y + y, 0};
        vh.AddUIVertexQuad(quad);
      }
      texture = s.font->atlas();
    }
    if (vh.currentIndexCount() == 0) continue;
    if (texture == nullptr) texture = Graphic::whiteTexture();
    if (used == meshes->size()) meshes->push_back(std::make_unique<Mesh>("GuiDraw"));
    Mesh& mesh = *(*meshes)[used++];
    vh.FillMesh(mesh, 0);
    ShaderPropertySheet sheet;
    sheet.SetTexture(main_tex, texture);
    Graphics::DrawMesh(mesh, Matrix4x4::identity, *Graphic::defaultGraphicMaterial(), -1, &sheet);
  }
}

void QueueCanvases(Camera& camera, std::vector<QueueEntry>& entries) {
  PrepareFrame();
  const Matrix4x4 view = camera.worldToCameraMatrix();
  for (Canvas* c : SortedCanvases()) {
    const RenderMode mode = EffectiveMode(*c);
    if (mode == RenderMode::ScreenSpaceOverlay) continue;
    if (((camera.cullingMask >> c->gameObject()->layer()) & 1) == 0) continue;
    const Canvas* root = c->rootCanvas();
    if (mode == RenderMode::ScreenSpaceCamera && root->worldCamera() != &camera) continue;
    QueueEntry e;
    e.layerRank = SortingLayer::GetLayerValueFromID(c->sortingLayerID());
    e.order = c->sortingOrder();
    Handle<Canvas> handle(c);
    if (mode == RenderMode::ScreenSpaceCamera) {
      e.distance = root->planeDistance();
      e.draw = [handle] {
        if (Canvas* canvas = handle.get()) {
          const ViewState& v = Graphics::view();
          SetPixelView(v.targetWidth, v.targetHeight);
          CanvasDrawing::Draw(*canvas);
        }
      };
    } else {
      e.distance = -view.MultiplyPoint3x4(c->transform()->position()).z;
      e.draw = [handle] {
        if (Canvas* canvas = handle.get()) CanvasDrawing::Draw(*canvas);
      };
    }
    entries.push_back(std::move(e));
  }
}

}  // namespace

void CanvasDrawing::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  RenderPipeline::AddOverlayPass(OverlayPass);
  Camera::AddQueueSource(QueueCanvases);
}

void CanvasDrawing::Draw(Canvas& canvas) {
  PrepareFrame();
  g_snap = {0, 0};
  if (canvas.pixelPerfect() && EffectiveMode(canvas) != RenderMode::WorldSpace) {
    // Screen-space canvases are laid out in screen pixels; the target may be another size.
    const ViewState& view = Graphics::view();
    g_snap = {static_cast<float>(view.targetWidth) / static_cast<float>(std::max(Screen::width(), 1)),
              static_cast<float>(view.targetHeight) / static_cast<float>(std::max(Screen::height(), 1))};
  }
  std::vector<Batch> batches;
  const Transform* parent = canvas.transform()->parent();
  const float outer_alpha = parent != nullptr ? CanvasGroup::GroupAlpha(parent->gameObject()) : 1.0f;
  Collect(canvas.transform(), canvas, Clip{}, 0, outer_alpha, batches);
  bool stencil = false;
  for (const Batch& b : batches) stencil = stencil || b.step != StencilStep::Draw;
  if (stencil) {
    LendStencil();
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
  }
  const int channels = canvas.rootCanvas()->additionalShaderChannels();
  std::vector<CachedBatch>& cache = Cache()[&canvas];
  if (cache.size() < batches.size()) cache.resize(batches.size());
  if (cache.size() > batches.size()) cache.resize(batches.size());
  static const int main_tex = Shader::PropertyToID("_MainTex");
  static const int clip_id = Shader::PropertyToID("_ClipRect");
  static const int alpha_clip_id = Shader::PropertyToID("_AlphaClip");
  for (size_t i = 0; i < batches.size(); ++i) {
    Batch& b = batches[i];
    CachedBatch& c = cache[i];
    // The same renderers at the same revisions, places and tints: the same vertices.
    bool same = !b.given_mesh && c.channels == channels && c.snap == g_snap && c.pieces.size() == b.pieces.size();
    for (size_t k = 0; same && k < b.pieces.size(); ++k) same = b.pieces[k].SameKey(c.pieces[k]);
    if (!same) {
      std::vector<UIVertex> verts;
      std::vector<uint32_t> indices;
      for (const Piece& p : b.pieces) EmitPiece(p, verts, indices);
      const bool unchanged = c.channels == channels && c.verts.size() == verts.size() && c.indices == indices &&
                             std::memcmp(c.verts.data(), verts.data(), verts.size() * sizeof(UIVertex)) == 0;
      if (!unchanged) {
        VertexHelper vh;
        for (const UIVertex& v : verts) vh.AddVert(v);
        for (size_t k = 0; k + 2 < indices.size(); k += 3)
          vh.AddTriangle(static_cast<int>(indices[k]), static_cast<int>(indices[k + 1]),
                         static_cast<int>(indices[k + 2]));
        vh.FillMesh(*c.mesh, channels);
        c.verts = std::move(verts);
        c.indices = std::move(indices);
        c.channels = channels;
        ++g_uploads;
      }
      c.pieces = std::move(b.pieces);
      c.snap = g_snap;
    }
    ShaderPropertySheet sheet;
    sheet.SetTexture(main_tex, b.texture);
    if (b.clip.on)
      sheet.SetVector(clip_id, {b.clip.rect.xMin(), b.clip.rect.yMin(), b.clip.rect.xMax(), b.clip.rect.yMax()});
    // A mask's shape is where its picture is not transparent, not its whole rect.
    if (b.step != StencilStep::Draw) sheet.SetFloat(alpha_clip_id, 0.001f);
    if (stencil) {
      glEnable(GL_STENCIL_TEST);
      if (b.step == StencilStep::Draw) {
        glStencilFunc(b.level > 0 ? GL_EQUAL : GL_ALWAYS, b.level, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
      } else {
        // A push passes where the level below holds, a pop where its own does.
        glStencilFunc(GL_EQUAL, b.level, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, b.step == StencilStep::Push ? GL_INCR : GL_DECR);
      }
      const GLboolean on = b.colour ? GL_TRUE : GL_FALSE;
      glColorMask(on, on, on, on);
    }
    Graphics::DrawMesh(*c.mesh, Matrix4x4::identity, *b.material, -1, &sheet);
  }
  if (stencil) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    ReturnStencil();
  }
  g_last_batches = static_cast<int>(batches.size());
}

void Mask::RegisterComponentType() {
  ComponentType::Register<Mask>("Mask").Field("showMaskGraphic", &Mask::m_show);
}

int CanvasDrawing::lastBatchCount() { return g_last_batches; }
long CanvasDrawing::uploadCount() { return g_uploads; }

Rect RectMask2D::canvasRect() const {
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  if (rt == nullptr) return {};
  const auto corners = rt->GetWorldCorners();
  float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (const Vector3& p : corners) {
    x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace engine
