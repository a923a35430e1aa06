// Cameras: matrices, conversions, and the render of one camera.
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/assets/Cubemap.h"
#include "engine/assets/Shader.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentType.h"
#include "engine/core/EnumFieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Gl.h"
#include "engine/render/Light.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace engine {

// Stores the flags as an integer and reads back only 1 to 4. For 0 or 5 it returns an error text
// and leaves v as it was; an empty string means success.
template <>
struct FieldTraits<CameraClearFlags> {
  static nlohmann::json ToJson(CameraClearFlags v, FieldContext&) { return static_cast<int>(v); }
  static std::string FromJson(const nlohmann::json& j, CameraClearFlags& v, FieldContext& ctx) {
    int n = 0;
    std::string error = FieldTraits<int>::FromJson(j, n, ctx);
    if (!error.empty() || n < 1 || n > 4) return "integer from 1 to 4 expected";
    v = static_cast<CameraClearFlags>(n);
    return {};
  }
};

namespace {

std::vector<Camera*>& Live() {
  static std::vector<Camera*> live;
  return live;
}

// Numbers cameras in creation order, which settles equal depths in allCameras.
uint64_t g_next_serial = 1;
Camera* g_current = nullptr;

// Both maps draw ids from one counter, so an id belongs to at most one of them. Iterating by id
// runs the functions in the order they were added. An event's kind is 0 for pre-cull, 1 for
// pre-render and 2 for post-render.
struct Callbacks {
  int next_id = 1;
  std::map<int, std::pair<int, Camera::Callback>> events;   // id -> (kind, fn)
  std::map<int, std::function<void(Camera&, std::vector<QueueEntry>&)>> sources;
};

Callbacks& TheCallbacks() {
  static Callbacks callbacks;
  return callbacks;
}

void FireEvents(int kind, Camera* camera) {
  // Copied first, so a callback may add or remove callbacks without upsetting the loop. One
  // removed during the round still runs in that round.
  std::vector<Camera::Callback> due;
  for (auto& [id, e] : TheCallbacks().events)
    if (e.first == kind) due.push_back(e.second);
  for (auto& fn : due) fn(camera);
}

// Calls f for each behaviour of the object that implements RenderCallbacks. The active check comes
// right before each call, so a behaviour switched off by an earlier one is skipped.
template <class F>
void ForEachCallbacks(GameObject* go, F&& f) {
  if (go == nullptr) return;
  std::vector<Behaviour*> behaviours = go->GetComponents<Behaviour>();
  for (Behaviour* b : behaviours)
    if (auto* rc = dynamic_cast<RenderCallbacks*>(b); rc && b->isActiveAndEnabled()) f(*rc);
}

// "Geometry+10", "Transparent", a number.
int QueueValue(const Shader* shader) {
  std::string tag = shader ? shader->GetTag("Queue") : std::string();
  if (tag.empty()) return 2000;
  int offset = 0;
  // For "Geometry+10" the sign is at index 8: the offset becomes 10, the tag is cut to "Geometry",
  // and the result is 2010.
  const size_t sign = tag.find_first_of("+-");
  if (sign != std::string::npos) {
    offset = std::atoi(tag.c_str() + sign);
    tag.resize(sign);
  }
  static const std::map<std::string, int> named = {
      {"Background", 1000}, {"Geometry", 2000}, {"AlphaTest", 2450}, {"Transparent", 3000}, {"Overlay", 4000}};
  auto found = named.find(tag);
  if (found != named.end()) return found->second + offset;
  // Not a known name, so it is read as a number; text without leading digits counts as 0.
  return std::atoi(tag.c_str()) + offset;
}

// One draw waiting to be sorted, of two kinds: a renderer's, with request and shader filled in, or
// a queue source's, where custom does the drawing and renderer and shader are null.
struct QueuedDraw {
  Renderer* renderer;
  DrawRequest request;
  Shader* shader;
  int queue;
  int layer_rank;
  int order;
  float distance;
  size_t sequence;
  std::function<void()> custom;
};

// Picks the first active directional light and the active light of another type nearest to the
// camera, then publishes them with the ambient and fog settings as shader globals. The keywords it
// appends apply to every mesh drawn in this pass.
void SetLightingGlobals(const Vector3& camera_pos, std::vector<std::string>& keywords) {
  Light* sun = nullptr;
  Light* point = nullptr;
  float best = 0;
  for (Light* l : Light::all()) {
    if (!l->isActiveAndEnabled()) continue;
    if (l->type == LightType::Directional && sun == nullptr) sun = l;
    if (l->type != LightType::Directional) {
      // Squared distances order the lights just as well and need no square root.
      const float d = (l->transform()->position() - camera_pos).sqrMagnitude();
      if (point == nullptr || d < best) {
        point = l;
        best = d;
      }
    }
  }
  if (sun) {
    const Vector3 dir = sun->transform()->forward();
    // Negated, so the vector points towards the light.
    Shader::SetGlobalVector("_LightDir", {-dir.x, -dir.y, -dir.z, 0});
    const Color c = sun->color;
    Shader::SetGlobalColor("_LightColor", {c.r * sun->intensity, c.g * sun->intensity, c.b * sun->intensity, 1});
  } else {
    // Globals outlive a camera's pass, so without a sun the colour must be set to black or an
    // earlier one would stay.
    Shader::SetGlobalColor("_LightColor", {0, 0, 0, 1});
  }
  if (point) {
    const Vector3 p = point->transform()->position();
    Shader::SetGlobalVector("_PointLightPos", {p.x, p.y, p.z, point->range});
    const Color c = point->color;
    Shader::SetGlobalColor("_PointLightColor", {c.r * point->intensity, c.g * point->intensity, c.b * point->intensity, 1});
    keywords.push_back("POINT_LIGHT");
  }
  const Color a = RenderSettings::ambientLight;
  Shader::SetGlobalColor("_AmbientLight", a);
  if (RenderSettings::fog) {
    const Color f = RenderSettings::fogColor;
    Shader::SetGlobalColor("_FogColor", f);
    Shader::SetGlobalVector("_FogParams", {RenderSettings::fogDensity, RenderSettings::fogStartDistance,
                                           RenderSettings::fogEndDistance, static_cast<float>(RenderSettings::fogMode)});
    keywords.push_back(RenderSettings::fogMode == FogMode::Linear        ? "FOG_LINEAR"
                       : RenderSettings::fogMode == FogMode::Exponential ? "FOG_EXP"
                                                                          : "FOG_EXP2");
  } else {
    Shader::SetGlobalVector("_FogParams", {0, 0, 0, 0});
  }
}

}  // namespace

Camera::Camera() : m_serial(g_next_serial++) { Live().push_back(this); }

Camera::~Camera() {
  std::erase(Live(), this);
  // Keeps current() from returning a dangling pointer when the camera dies during its own render.
  if (g_current == this) g_current = nullptr;
}

int Camera::targetWidth() const {
  RenderTexture* t = targetTexture();
  return t ? t->width() : Screen::width();
}

int Camera::targetHeight() const {
  RenderTexture* t = targetTexture();
  return t ? t->height() : Screen::height();
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
  // Each edge is clamped on its own: on a target 800 wide, x = -0.25 with width 0.5 covers pixels
  // 0 to 200, not 0 to 400.
  const float x0 = std::clamp(rect.x, 0.0f, 1.0f) * w, y0 = std::clamp(rect.y, 0.0f, 1.0f) * h;
  const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f) * w, y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f) * h;
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Saved as fractions of the present target size, so the rectangle scales with a later target of
// another size. Clamping is left to pixelRect.
void Camera::set_pixelRect(const Rect& r) {
  const float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
  rect = Rect{r.x / w, r.y / h, r.width / w, r.height / h};
}

float Camera::aspect() const {
  // A positive m_aspect overrides the viewport's own ratio; an empty viewport gives 1 instead of a
  // division by zero.
  if (m_aspect > 0) return m_aspect;
  const Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  if (m_custom_view) return m_view;
  // The object looks along its +z while view space looks along -z, hence the flip. Depth in front
  // of the camera is therefore -z in view space throughout.
  return Matrix4x4::Scale({1, 1, -1}) * transform()->worldToLocalMatrix();
}

Matrix4x4 Camera::projectionMatrix() const {
  if (m_custom_projection) return m_projection;
  if (orthographic) {
    // orthographicSize is half the height: size 5 with aspect 2 shows 20 by 10 units.
    const float h = orthographicSize, w = orthographicSize * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::GetGPUProjectionMatrix(const Matrix4x4& projection, bool) { return projection; }

Matrix4x4 Camera::ViewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }

// Takes over the settings, any custom matrices, the target and the pose. The replacement shader
// and the creation serial stay this camera's own.
void Camera::CopyFrom(const Camera& o) {
  depth = o.depth;
  clearFlags = o.clearFlags;
  backgroundColor = o.backgroundColor;
  cullingMask = o.cullingMask;
  orthographic = o.orthographic;
  orthographicSize = o.orthographicSize;
  fieldOfView = o.fieldOfView;
  nearClipPlane = o.nearClipPlane;
  farClipPlane = o.farClipPlane;
  allowHDR = o.allowHDR;
  depthTextureMode = o.depthTextureMode;
  rect = o.rect;
  m_aspect = o.m_aspect;
  m_target = o.m_target;
  m_custom_view = o.m_custom_view;
  m_view = o.m_view;
  m_custom_projection = o.m_custom_projection;
  m_projection = o.m_projection;
  transform()->set_position(o.transform()->position());
  transform()->set_rotation(o.transform()->rotation());
}

// A null shader ends the replacement. With an empty tag every shader is replaced; otherwise
// RenderInto draws only the shaders whose tag value matches.
void Camera::SetReplacementShader(Shader* shader, std::string tag) {
  m_replacement = shader;
  m_replacement_tag = std::move(tag);
}

// -- Conversions ---------------------------------------------------------------------------------

Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
  // Clip x and y run from -1 to 1 after the division and are mapped to 0 to 1, so the centre is
  // 0.5. The returned z is the view depth, negative behind the camera, not the clip depth.
  const Vector4 clip = ViewProjection() * Vector4{p.x, p.y, p.z, 1};
  const float w = clip.w != 0 ? clip.w : 1.0f;
  const Vector3 eye = worldToCameraMatrix().MultiplyPoint3x4(p);
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -eye.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 p) const {
  // The point at distance p.z in front of the camera (along its forward, as view depth).
  const Matrix4x4 inv = ViewProjection().inverse();
  const Matrix4x4 proj = projectionMatrix();
  // Projects a point on the view axis at the wanted depth, just to learn its normalised z. With
  // that z, x and y can be carried back through the inverse matrix.
  const Vector4 eye{0, 0, -p.z, 1};
  const Vector4 clip = proj * eye;
  const float ndc_z = clip.w != 0 ? clip.z / clip.w : 0;
  const Vector4 ndc{p.x * 2 - 1, p.y * 2 - 1, ndc_z, 1};
  Vector4 world = inv * ndc;
  // The inverse of a perspective matrix leaves w other than 1, so it is divided out.
  if (world.w != 0) world = world * (1.0f / world.w);
  return {world.x, world.y, world.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 p) const {
  const Rect r = pixelRect();
  return {r.x + p.x * r.width, r.y + p.y * r.height, p.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 p) const {
  const Rect r = pixelRect();
  // An empty viewport gives 0 instead of dividing by zero.
  return {r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0, p.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const { return ViewportToScreenPoint(WorldToViewportPoint(p)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 p) const { return ViewportToWorldPoint(ScreenToViewportPoint(p)); }

Ray Camera::ViewportPointToRay(Vector3 p) const {
  // Two points one unit of depth apart give the direction, which works for perspective and
  // orthographic cameras alike. The ray starts on the near plane, not at the camera, and p.z is
  // ignored.
  const Vector3 near_point = ViewportToWorldPoint({p.x, p.y, nearClipPlane});
  const Vector3 far_point = ViewportToWorldPoint({p.x, p.y, nearClipPlane + 1});
  return Ray(near_point, far_point - near_point);
}

Ray Camera::ScreenPointToRay(Vector3 p) const { return ViewportPointToRay(ScreenToViewportPoint(p)); }

// -- Lists and events ----------------------------------------------------------------------------

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Live())
    if (c->isActiveAndEnabled()) out.push_back(c);
  // Lower depth comes first, so RenderAll draws higher cameras later, over them. The serial makes
  // the order definite for equal depths.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->m_serial < b->m_serial;
  });
  return out;
}

// With several tagged cameras, the one with the lowest depth wins; inactive ones are not
// considered, so the result can be null.
Camera* Camera::main() {
  for (Camera* c : allCameras())
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

Camera* Camera::current() { return g_current; }

int Camera::AddPreCull(Callback cb) {
  const int id = TheCallbacks().next_id++;
  TheCallbacks().events[id] = {0, std::move(cb)};
  return id;
}
int Camera::AddPreRender(Callback cb) {
  const int id = TheCallbacks().next_id++;
  TheCallbacks().events[id] = {1, std::move(cb)};
  return id;
}
int Camera::AddPostRender(Callback cb) {
  const int id = TheCallbacks().next_id++;
  TheCallbacks().events[id] = {2, std::move(cb)};
  return id;
}
// An unknown id does nothing, and neither does a queue source's id, which must go to
// RemoveQueueSource.
void Camera::RemoveCallback(int id) { TheCallbacks().events.erase(id); }

// The source is asked for entries each time a camera's scene is drawn, including each face of a
// cube map.
int Camera::AddQueueSource(std::function<void(Camera&, std::vector<QueueEntry>&)> source) {
  const int id = TheCallbacks().next_id++;
  TheCallbacks().sources[id] = std::move(source);
  return id;
}
void Camera::RemoveQueueSource(int id) { TheCallbacks().sources.erase(id); }

// -- Rendering -----------------------------------------------------------------------------------

void Camera::RenderAll() {
  for (Camera* c : allCameras()) c->Render();
}

void Camera::Render() {
  // Without a device nothing runs, the callbacks included.
  if (!GraphicsDevice::initialized()) return;
  // Restored at the end, so a camera rendered from inside another's callback hands current() back
  // to the outer one.
  Camera* previous = g_current;
  g_current = this;
  ForEachCallbacks(gameObject(), [](RenderCallbacks& rc) { rc.OnPreCull(); });
  FireEvents(0, this);
  ForEachCallbacks(gameObject(), [](RenderCallbacks& rc) { rc.OnPreRender(); });
  FireEvents(1, this);

  // Gathered after the pre-render callbacks, so an effect they enable takes part. Component order
  // is the order of the chain.
  std::vector<ImageEffect*> effects;
  for (Behaviour* b : gameObject()->GetComponents<Behaviour>())
    if (auto* e = dynamic_cast<ImageEffect*>(b); e && b->isActiveAndEnabled()) effects.push_back(e);

  const Rect viewport = pixelRect();
  RenderTexture* final_target = targetTexture();
  if (effects.empty()) {
    RenderInto(final_target, viewport, worldToCameraMatrix(), projectionMatrix());
  } else {
    // A viewport narrower than a pixel would truncate to 0, so each side is at least 1.
    const int w = std::max(1, static_cast<int>(viewport.width)), h = std::max(1, static_cast<int>(viewport.height));
    const RenderTextureFormat format = allowHDR ? RenderTextureFormat::DefaultHDR : RenderTextureFormat::Default;
    // The scene needs a depth buffer; the textures between effects are made without one.
    RenderTexture* source = RenderTexture::GetTemporary(w, h, 24, format);
    RenderInto(source, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, worldToCameraMatrix(), projectionMatrix());
    // Each effect reads the previous one's output. With two effects, the scene goes into A, the
    // first draws A into B and A is released, and the second draws B into the final target and B
    // is released. The final target is never released here, because the loop ends once it becomes
    // source.
    for (size_t i = 0; i < effects.size(); ++i) {
      const bool last = i + 1 == effects.size();
      RenderTexture* destination = last ? final_target : RenderTexture::GetTemporary(w, h, 0, format);
      effects[i]->OnRenderImage(source, destination);
      RenderTexture::ReleaseTemporary(source);
      source = destination;
    }
  }
  ForEachCallbacks(gameObject(), [](RenderCallbacks& rc) { rc.OnPostRender(); });
  FireEvents(2, this);
  g_current = previous;
}

// Draws the scene once into target: clears, publishes view and lights, collects and sorts the
// draws, then issues opaque meshes, projectors and transparent draws in that order. Render and
// RenderToCubemap both come through here with their own matrices.
void Camera::RenderInto(RenderTexture* target, const Rect& viewport, const Matrix4x4& view,
                        const Matrix4x4& projection) {
  FrameRecord& record = Graphics::mutableFrameRecord();
  const int draws_before = record.draws;
  int tw = 0, th = 0;
  // A target that cannot be bound ends the pass before any draw, and no event is recorded.
  if (!Graphics::BindTarget(target, tw, th)) return;
  const int vx = static_cast<int>(viewport.x), vy = static_cast<int>(viewport.y);
  const int vw = static_cast<int>(viewport.width), vh = static_cast<int>(viewport.height);
  glViewport(vx, vy, vw, vh);
  // glClear ignores the viewport but obeys the scissor, which keeps the clear inside this camera's
  // rectangle.
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);
  // glClear skips the depth buffer while depth writes are off, as an earlier draw may have left
  // them.
  glDepthMask(GL_TRUE);
  // Skybox clears to backgroundColor here just as SolidColor does. The remaining mode clears
  // nothing and keeps the earlier picture and depth.
  if (clearFlags == CameraClearFlags::Skybox || clearFlags == CameraClearFlags::SolidColor) {
    const Color c = backgroundColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (clearFlags == CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  ViewState state;
  state.view = view;
  state.projection = projection;
  state.cameraPosition = transform()->position();
  state.targetWidth = vw;
  state.targetHeight = vh;
  Graphics::SetView(state);

  std::vector<std::string> frame_keywords;
  SetLightingGlobals(state.cameraPosition, frame_keywords);

  // Collect.
  std::vector<QueuedDraw> opaque, transparent;
  std::vector<DrawRequest> requests;
  size_t sequence = 0;
  const std::vector<Renderer*> renderers = Renderer::all();
  // Handles, because the OnWillRenderObject calls below may destroy renderers, and a raw pointer
  // would dangle.
  std::vector<Handle<Renderer>> alive(renderers.begin(), renderers.end());
  for (Handle<Renderer>& h : alive) {
    Renderer* r = h.get();
    if (r == nullptr || !r->enabled() || !r->gameObject()->activeInHierarchy()) continue;
    // One bit per layer: an object on layer 3 is drawn when the mask has bit 8 set.
    if (((cullingMask >> r->gameObject()->layer()) & 1) == 0) continue;
    ForEachCallbacks(r->gameObject(), [](RenderCallbacks& rc) { rc.OnWillRenderObject(); });
    // Asked again because the callback just run may have destroyed this very renderer.
    if (h.get() == nullptr) continue;
    requests.clear();
    r->CollectDraws(*this, requests);
    for (const DrawRequest& req : requests) {
      Shader* shader = req.material->shader();
      if (shader == nullptr) continue;
      if (m_replacement) {
        if (!m_replacement_tag.empty()) {
          // A shader without the tag is left out, not drawn with its own shader.
          const std::string value = shader->GetTag(m_replacement_tag);
          if (value.empty() || value != m_replacement->GetTag(m_replacement_tag)) continue;
        }
        shader = m_replacement;
      }
      const Vector3 p = req.matrix.MultiplyPoint3x4({0, 0, 0});
      // Depth along the view direction to the object's origin, not the straight-line distance; the
      // sign turns view space's -z into a positive number.
      const float distance = (view.MultiplyPoint3x4(p)).z * -1.0f;
      // The queue comes from the shader actually used, so a replacement can move a draw to the
      // other list. Below 2500 counts as opaque: AlphaTest at 2450 does, Transparent at 3000 does
      // not.
      QueuedDraw d{r, req, shader, QueueValue(shader), r->sortingLayerRank(), r->sortingOrder(), distance, sequence++, {}};
      (d.queue < 2500 ? opaque : transparent).push_back(std::move(d));
    }
  }
  // Entries from queue sources always join the transparent list, where layer, order and distance
  // mix them with the renderers' own draws.
  for (auto& [id, source] : TheCallbacks().sources) {
    std::vector<QueueEntry> entries;
    source(*this, entries);
    for (QueueEntry& e : entries)
      transparent.push_back({nullptr, {}, nullptr, 3000, e.layerRank, e.order, e.distance, sequence++, std::move(e.draw)});
  }
  // Opaque meshes go by queue and then in the order they were collected; the depth buffer settles
  // what covers what.
  std::stable_sort(opaque.begin(), opaque.end(), [](const QueuedDraw& a, const QueuedDraw& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    return a.sequence < b.sequence;
  });
  // Sorting layer first, then order in the layer, then far to near, so blending builds up from the
  // back: a draw at distance 10 precedes one at 4.
  std::stable_sort(transparent.begin(), transparent.end(), [](const QueuedDraw& a, const QueuedDraw& b) {
    if (a.layer_rank != b.layer_rank) return a.layer_rank < b.layer_rank;
    if (a.order != b.order) return a.order < b.order;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.sequence < b.sequence;
  });

  const int lightmap_id = Shader::PropertyToID("_Lightmap");
  const int lightmap_st_id = Shader::PropertyToID("_LightmapST");
  auto draw = [&](const QueuedDraw& d) {
    if (d.custom) {
      d.custom();
      // A custom draw may have set a view of its own, so this camera's is put back for the next
      // draw.
      Graphics::SetView(state);
      return;
    }
    // A fresh copy for each draw, so LIGHTMAP_ON does not leak into the next one.
    std::vector<std::string> keywords = frame_keywords;
    const ShaderPropertySheet* block = d.request.block;
    // Declared outside the branch because block may point to it until DrawMesh. The renderer's
    // sheet is copied into it, so adding the lightmap leaves the original unchanged.
    ShaderPropertySheet lit;
    const int li = d.renderer->lightmapIndex();
    // An index out of range, or a slot without a colour texture, draws the mesh without a
    // lightmap.
    if (li >= 0 && li < static_cast<int>(LightmapSettings::lightmaps.size()) &&
        LightmapSettings::lightmaps[li].lightmapColor) {
      if (block) lit = *block;
      lit.SetTexture(lightmap_id, LightmapSettings::lightmaps[li].lightmapColor.get());
      lit.SetVector(lightmap_st_id, d.renderer->lightmapScaleOffset());
      block = &lit;
      keywords.push_back("LIGHTMAP_ON");
    }
    Graphics::DrawMesh(*d.request.mesh, d.request.matrix, *d.request.material, -1, block, keywords,
                       d.shader != d.request.material->shader() ? d.shader : nullptr);
  };
  for (const QueuedDraw& d : opaque) draw(d);

  // Projectors onto the opaque receivers.
  const int projector_id = Shader::PropertyToID("_ProjectorMatrix");
  // Draws each opaque receiver again with the projector's material. This comes before the
  // transparent draws so that they blend over the projected image.
  for (Projector* p : Projector::all()) {
    Material* m = p->material.get();
    if (!p->isActiveAndEnabled() || m == nullptr) continue;
    ShaderPropertySheet sheet;
    sheet.SetMatrix(projector_id, p->worldToProjector());
    for (const QueuedDraw& d : opaque) {
      // Here a set bit excludes the layer, the reverse of cullingMask.
      if (d.custom || ((p->ignoreLayers >> d.renderer->gameObject()->layer()) & 1)) continue;
      Graphics::DrawMesh(*d.request.mesh, d.request.matrix, *m, -1, &sheet, frame_keywords);
    }
  }
  for (const QueuedDraw& d : transparent) draw(d);

  if (target) target->MarkDrawn();
  // Left on, it would also cut off later clears and draws outside this rectangle.
  glDisable(GL_SCISSOR_TEST);
  ++record.cameraRenders;
  // The difference gives the draws of this pass alone, while record.draws goes on counting.
  record.events.push_back({RenderEvent::Kind::CameraRender, gameObject()->name(), -1, "",
                           target ? target->name() : std::string("screen"), record.draws - draws_before});
}

// Renders the six faces through RenderInto directly, so the camera's own pre-cull, pre-render and
// post-render callbacks and its image effects do not run. Returns false for a null cube map or
// when no device can be had.
bool Camera::RenderToCubemap(Cubemap* cubemap) {
  if (cubemap == nullptr || !GraphicsDevice::EnsureInitialized()) return false;
  const int size = cubemap->width();
  RenderTexture* face = RenderTexture::GetTemporary(size, size, 24);
  // Looking along +x, -x, +y, -y, +z, -z, with the cube-map face conventions' up vectors.
  const Vector3 forward[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  const Vector3 up[6] = {{0, -1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}, {0, -1, 0}};
  const Vector3 pos = transform()->position();
  // 90 degrees at aspect 1 makes the six views meet exactly at the cube's edges, whatever
  // fieldOfView says.
  const Matrix4x4 projection = Matrix4x4::Perspective(90, 1, nearClipPlane, farClipPlane);
  Camera* previous = g_current;
  g_current = this;
  for (int f = 0; f < 6; ++f) {
    // LookAt is inverted into a world-to-local matrix and then flipped in z, as in
    // worldToCameraMatrix.
    const Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::LookAt(pos, pos + forward[f], up[f]).inverse();
    RenderInto(face, Rect{0, 0, static_cast<float>(size), static_cast<float>(size)}, view, projection);
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, face->framebuffer());
    face->ColorTexture();
    // Bound again so that glReadPixels reads this face whatever ColorTexture left bound.
    glBindFramebuffer(GL_FRAMEBUFFER, face->framebuffer());
    // Rows without padding, to match the size * size * 4 bytes of px.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Four bytes per pixel, row by row: with size 4, pixel x = 1, y = 2 starts at (2 * 4 + 1)
        // * 4 = 36.
        const uint8_t* p = px.data() + (static_cast<size_t>(y) * size + x) * 4;
        cubemap->SetPixel(static_cast<CubemapFace>(f), x, y, static_cast<Color>(Color32{p[0], p[1], p[2], p[3]}));
      }
  }
  g_current = previous;
  RenderTexture::ReleaseTemporary(face);
  // Called once, after all six faces have their pixels.
  cubemap->Apply();
  return true;
}

void Camera::RegisterComponentType() {
  // Makes repeated calls harmless: the type is registered only the first time.
  static bool done = false;
  if (done) return;
  done = true;
  ComponentType::Register<Camera>("Camera")
      .Field("depth", &Camera::depth)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("allowHDR", &Camera::allowHDR)
      .Field("rect", &Camera::rect)
      .Field("targetTexture", &Camera::m_target);
}

}  // namespace engine
