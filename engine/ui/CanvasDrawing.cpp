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

struct Batch {
  Material* material = nullptr;
  Texture* texture = nullptr;
  Clip clip;
  StencilStep step = StencilStep::Draw;
  int level = 0;        // masks above the batch's graphics
  bool colour = true;   // a push or pop draws colour only for showMaskGraphic
  std::vector<UIVertex> verts;
  std::vector<uint32_t> indices;
};

// What a canvas uploaded last, so a frame with the same vertices uploads nothing.
struct CachedBatch {
  std::unique_ptr<Mesh> mesh = std::make_unique<Mesh>("CanvasBatch");
  std::vector<UIVertex> verts;
  std::vector<uint32_t> indices;
  int channels = -1;
};

std::map<const Canvas*, std::vector<CachedBatch>>& Cache() {
  static auto* cache = new std::map<const Canvas*, std::vector<CachedBatch>>();
  return *cache;
}

// A stencil buffer lent to targets without one (a transition's capture texture), so masks
// clip there as on the screen. Grows to the largest target it was lent to.
struct StencilLoan {
  unsigned renderbuffer = 0;
  int width = 0, height = 0;
  int framebuffer = 0;  // the target it is attached to now, 0 for none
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
  GLint depth = GL_NONE;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                        &depth);
  if (depth != GL_NONE) return;  // a depth-only target keeps its own depth; masks draw unmasked there
  GLint vp[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, vp);
  const int w = vp[0] + vp[2], h = vp[1] + vp[3];
  if (g_stencil.renderbuffer == 0) glGenRenderbuffers(1, &g_stencil.renderbuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, g_stencil.renderbuffer);
  if (w > g_stencil.width || h > g_stencil.height) {
    g_stencil.width = std::max(w, g_stencil.width);
    g_stencil.height = std::max(h, g_stencil.height);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, g_stencil.width, g_stencil.height);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, g_stencil.renderbuffer);
  g_stencil.framebuffer = fbo;
}

void ReturnStencil() {
  if (g_stencil.framebuffer == 0) return;
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
  g_stencil.framebuffer = 0;
}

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

void AppendRenderer(const Graphic& g, const CanvasRenderer& cr, const Clip& clip, std::vector<Batch>& batches,
                    StencilState st = {}) {
  Material* material = DrawMaterial(cr);
  Texture* texture = cr.GetTexture();
  if (texture == nullptr) texture = Graphic::whiteTexture();
  const Matrix4x4& m = g.transform()->localToWorldMatrix();
  Color tint = cr.GetColor();
  tint.a *= cr.GetAlpha() * CanvasGroup::GroupAlpha(g.gameObject());
  if (tint.a <= 0) return;

  // A mesh given directly stands in for the graphic's own vertices.
  std::vector<UIVertex> own;
  const std::vector<UIVertex>* verts = &cr.vertices();
  std::vector<uint32_t> mesh_indices;
  const std::vector<uint32_t>* indices = &cr.indices();
  if (const Mesh* mesh = cr.mesh()) {
    const std::vector<Color>& colors = mesh->colors();
    for (int i = 0; i < mesh->vertexCount(); ++i) {
      UIVertex v = UIVertex::simpleVert;
      v.position = mesh->vertices()[i];
      if (i < static_cast<int>(colors.size())) v.color = static_cast<Color32>(colors[i]);
      for (int ch = 0; ch < 4; ++ch) {
        const auto& uv = mesh->uvs4(ch);
        if (i < static_cast<int>(uv.size())) (&v.uv0)[ch] = uv[i];
      }
      own.push_back(v);
    }
    verts = &own;
    mesh_indices = mesh->triangles();
    indices = &mesh_indices;
  }
  if (indices->empty()) return;

  // Neighbours with the same material, texture and clip share one draw.
  if (batches.empty() || batches.back().material != material || batches.back().texture != texture ||
      !(batches.back().clip == clip) || batches.back().step != StencilStep::Draw || st.step != StencilStep::Draw ||
      batches.back().level != st.level)
    batches.push_back({material, texture, clip, st.step, st.level, st.colour, {}, {}});
  Batch& b = batches.back();
  const uint32_t base = static_cast<uint32_t>(b.verts.size());
  const bool plain = tint.r == 1 && tint.g == 1 && tint.b == 1 && tint.a == 1;
  for (UIVertex v : *verts) {
    v.position = m.MultiplyPoint3x4(v.position);
    if (!plain) {
      v.color.r = static_cast<uint8_t>(std::lround(v.color.r * tint.r));
      v.color.g = static_cast<uint8_t>(std::lround(v.color.g * tint.g));
      v.color.b = static_cast<uint8_t>(std::lround(v.color.b * tint.b));
      v.color.a = static_cast<uint8_t>(std::lround(v.color.a * std::clamp(tint.a, 0.0f, 1.0f)));
    }
    b.verts.push_back(v);
  }
  for (uint32_t i : *indices) b.indices.push_back(base + i);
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

void Collect(const Transform* t, const Canvas& canvas, Clip clip, int level, std::vector<Batch>& batches) {
  const GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  if (const Canvas* c = go->GetComponent<Canvas>(); c != nullptr && c != &canvas) {
    if (c->isActiveAndEnabled() && c->overrideSorting()) return;  // sorts and draws on its own
    if (!c->enabled()) return;  // a switched-off canvas hides everything under it
  }
  if (const auto* mask = go->GetComponent<RectMask2D>(); mask != nullptr && mask->isActiveAndEnabled()) {
    const Rect r = mask->canvasRect();
    clip.rect = clip.on ? Intersect(clip.rect, r) : r;
    clip.on = true;
  }
  // A stencil mask with a drawn graphic: its shape bounds everything below it.
  const Mask* mask = go->GetComponent<Mask>();
  const Graphic* mask_graphic = nullptr;
  const CanvasRenderer* mask_cr = nullptr;
  if (mask != nullptr && mask->isActiveAndEnabled()) {
    mask_graphic = go->GetComponent<Graphic>();
    mask_cr = go->GetComponent<CanvasRenderer>();
    if (mask_graphic == nullptr || !mask_graphic->isActiveAndEnabled() || mask_cr == nullptr || !mask_cr->enabled())
      mask_graphic = nullptr;
  }
  if (mask_graphic != nullptr) {
    AppendRenderer(*mask_graphic, *mask_cr, Clip{}, batches, {StencilStep::Push, level, mask->showMaskGraphic()});
    for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i), canvas, clip, level + 1, batches);
    AppendRenderer(*mask_graphic, *mask_cr, Clip{}, batches, {StencilStep::Pop, level + 1, false});
    return;
  }
  for (Graphic* g : go->GetComponents<Graphic>()) {
    if (!g->isActiveAndEnabled()) continue;
    const CanvasRenderer* cr = go->GetComponent<CanvasRenderer>();
    if (cr == nullptr || !cr->enabled() || cr->cull()) continue;
    const auto* maskable = dynamic_cast<const MaskableGraphic*>(g);
    Clip own = maskable != nullptr && maskable->maskable() ? clip : Clip{};
    if (own.on) {
      Rect bounds;
      if (!WorldBounds(*g, *cr, bounds)) continue;
      const Rect overlap = Intersect(bounds, own.rect);
      if (overlap.width <= 0 || overlap.height <= 0) continue;  // wholly clipped
    }
    const bool masked = maskable != nullptr && maskable->maskable();
    AppendRenderer(*g, *cr, own, batches, {StencilStep::Draw, masked ? level : 0, true});
  }
  for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i), canvas, clip, level, batches);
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
  std::vector<Batch> batches;
  Collect(canvas.transform(), canvas, Clip{}, 0, batches);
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
  for (size_t i = 0; i < batches.size(); ++i) {
    Batch& b = batches[i];
    CachedBatch& c = cache[i];
    const bool same = c.channels == channels && c.verts.size() == b.verts.size() && c.indices == b.indices &&
                      std::memcmp(c.verts.data(), b.verts.data(), b.verts.size() * sizeof(UIVertex)) == 0;
    if (!same) {
      VertexHelper vh;
      for (const UIVertex& v : b.verts) vh.AddVert(v);
      for (size_t k = 0; k + 2 < b.indices.size(); k += 3)
        vh.AddTriangle(static_cast<int>(b.indices[k]), static_cast<int>(b.indices[k + 1]),
                       static_cast<int>(b.indices[k + 2]));
      vh.FillMesh(*c.mesh, channels);
      c.verts = std::move(b.verts);
      c.indices = std::move(b.indices);
      c.channels = channels;
      ++g_uploads;
    }
    ShaderPropertySheet sheet;
    sheet.SetTexture(main_tex, b.texture);
    if (b.clip.on)
      sheet.SetVector(clip_id, {b.clip.rect.xMin(), b.clip.rect.yMin(), b.clip.rect.xMax(), b.clip.rect.yMax()});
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
