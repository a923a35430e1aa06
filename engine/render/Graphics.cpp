// Mesh draws with uniform look-up, blits, copies and pixel reads.
#include "engine/render/Graphics.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/DeviceTextures.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Gl.h"
#include "engine/render/ScreenBuffer.h"
#include "engine/render/ShaderLibrary.h"

namespace engine {

namespace {

// Meshes, blits and copies all end up in GL calls here, sharing two pieces of state: this record
// and the view below. A blit binds its target, swaps in a view of its own and goes through
// DrawMesh, so its passes count in draws as well as leaving one event. DrawMesh takes a program
// for each pass, sets the pass state, then fills the uniforms from the view, the property block,
// the material and the globals. Copies and pixel reads bypass the shaders and work on framebuffers
// directly.
FrameRecord g_record;
// Read by SetUniforms for the matrix, camera and screen uniforms, so it has to be set before the
// draw it belongs to. RunBlit replaces it for one blit and puts it back.
ViewState g_view;

// Ids of the values the frame itself supplies.
struct BuiltinIds {
  int object_to_world = Shader::PropertyToID("_ObjectToWorld");
  int world_to_object = Shader::PropertyToID("_WorldToObject");
  int matrix_v = Shader::PropertyToID("_MatrixV");
  int matrix_p = Shader::PropertyToID("_MatrixP");
  int matrix_vp = Shader::PropertyToID("_MatrixVP");
  int camera_pos = Shader::PropertyToID("_WorldSpaceCameraPos");
  int time = Shader::PropertyToID("_Time");
  int screen = Shader::PropertyToID("_ScreenParams");
};

// Built on the first draw that needs it instead of during static initialisation, so the names are
// looked up once and not before the rest of the program is set up.
const BuiltinIds& Ids() {
  static const BuiltinIds ids;
  return ids;
}

// Sends floats to u; the last value of a single uniform is kept so repeats cost nothing.
void Upload(ProgramUniform& u, const float* v, int floats, bool cache = true) {
  // Array uploads skip the cache. Clearing uploaded matters: the program now holds the array, and
  // a later single value equal to the old u.last would otherwise be taken as already sent.
  if (!cache) {
    u.uploaded = false;
  } else {
    // Skipping is sound because GL keeps uniform values in the program object between draws.
    // Cached callers pass 3, 4 or 16 floats, so u.last needs room for a whole matrix.
    if (u.uploaded && std::memcmp(u.last, v, sizeof(float) * floats) == 0) return;
    std::memcpy(u.last, v, sizeof(float) * floats);
    u.uploaded = true;
  }
  // Turns a float count into an element count, capped by the uniform's declared size. Four floats
  // for a vec4[2] give min(2, 4 / 4) = 1 element; four floats for a lone float give min(1, 4) = 1,
  // so just x is sent.
  auto n = [&](int per) { return std::max(1, std::min(u.count, floats / per)); };
  switch (u.type) {
    case GL_FLOAT: glUniform1fv(u.location, n(1), v); break;
    case GL_FLOAT_VEC2: glUniform2fv(u.location, n(2), v); break;
    case GL_FLOAT_VEC3: glUniform3fv(u.location, n(3), v); break;
    case GL_FLOAT_VEC4: glUniform4fv(u.location, n(4), v); break;
    // GL_FALSE: the sixteen floats are taken in column order as they lie in memory.
    case GL_FLOAT_MAT4: glUniformMatrix4fv(u.location, n(16), GL_FALSE, v); break;
    case GL_INT: case GL_BOOL: glUniform1i(u.location, static_cast<int>(v[0])); break;
    default: break;
  }
}

void UploadMatrix(ProgramUniform& u, const Matrix4x4& m) { Upload(u, m.m, 16); }

// The first sheet holding the id wins, even if the value it holds has a null texture; the search
// does not go on to the next sheet. Null means no sheet has it, and the shader's defaults are then
// left to SetUniforms.
const ShaderValue* Lookup(int id, const ShaderPropertySheet* block, const Material& material) {
  if (block)
    if (const ShaderValue* v = block->Find(id)) return v;
  if (const ShaderValue* v = material.values().Find(id)) return v;
  return Shader::globals().Find(id);
}

// Sets or clears every state it covers, since GL state outlives a draw and the previous pass could
// otherwise leak its blending, depth or culling into this one.
void ApplyPassState(const ShaderPassInfo& pass) {
  if (pass.blendSrc != 0) {
    glEnable(GL_BLEND);
    glBlendFunc(pass.blendSrc, pass.blendDst);
  } else {
    glDisable(GL_BLEND);
  }
  // A test that always passes and writes nothing is no test: off, so the device skips depth.
  if (pass.zTest == GL_ALWAYS && !pass.zWrite) {
    glDisable(GL_DEPTH_TEST);
  } else {
    // GL writes depth only while the depth test is enabled, so a pass with GL_ALWAYS that does
    // write depth must come through here.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(pass.zTest);
  }
  glDepthMask(pass.zWrite ? GL_TRUE : GL_FALSE);
  if (pass.cull != 0) {
    glEnable(GL_CULL_FACE);
    glCullFace(pass.cull);
  } else {
    glDisable(GL_CULL_FACE);
  }
}

// Needs the program to be current already, as glUniform calls act on the program in use. The order
// of the checks is the priority: frame values, samplers, the scale-offset and texel-size
// companions of textures, then plain values.
void SetUniforms(ShaderProgram& program, Shader& shader, const Matrix4x4& matrix, const Material& material,
                 const ShaderPropertySheet* block) {
  const BuiltinIds& ids = Ids();
  for (ProgramUniform& u : program.uniforms) {
    const int id = u.property;
    // Frame values are matched by id before any Lookup, so a block or material value under one of
    // these names has no effect.
    if (id == ids.object_to_world) { UploadMatrix(u, matrix); continue; }
    if (id == ids.world_to_object) { UploadMatrix(u, matrix.inverse()); continue; }
    if (id == ids.matrix_v) { UploadMatrix(u, g_view.view); continue; }
    if (id == ids.matrix_p) { UploadMatrix(u, g_view.projection); continue; }
    // The view is applied first, then the projection, since vectors stand on the right of the
    // product.
    if (id == ids.matrix_vp) { UploadMatrix(u, g_view.projection * g_view.view); continue; }
    if (id == ids.camera_pos) {
      const float v[3] = {g_view.cameraPosition.x, g_view.cameraPosition.y, g_view.cameraPosition.z};
      Upload(u, v, 3);
      continue;
    }
    if (id == ids.time) {
      const float t = Time::time();
      // At t = 2 the shader gets {0.1, 2, 4, 6}.
      const float v[4] = {t / 20, t, t * 2, t * 3};
      Upload(u, v, 4);
      continue;
    }
    if (id == ids.screen) {
      const float w = static_cast<float>(g_view.targetWidth), h = static_cast<float>(g_view.targetHeight);
      // A 200 x 100 target gives {200, 100, 1.005, 1.01}. ViewState starts at 1 x 1, which keeps
      // these divisions defined before any view is set.
      const float v[4] = {w, h, 1 + 1 / w, 1 + 1 / h};
      Upload(u, v, 4);
      continue;
    }
    if (u.unit >= 0) {
      const ShaderValue* v = Lookup(id, block, material);
      Texture* texture = v ? v->texture.get() : nullptr;
      // First, so that an upload below binds on this unit, not over the previous sampler's.
      glActiveTexture(GL_TEXTURE0 + u.unit);
      BoundTexture bound;
      if (texture != nullptr) {
        bound = DeviceTextures::Resolve(texture);
      } else {
        const ShaderPropertyInfo* p = shader.FindProperty(Shader::IDToName(id));
        // A property the shader declares names its own default. Without one, a value that exists
        // but holds no texture samples black, and a name set nowhere samples white.
        bound = DeviceTextures::Default(p ? p->texture : (v ? "black" : "white"));
      }
      // The target must match the sampler's type: GL refuses to bind a name under a target other
      // than its own and would leave the previous texture on the unit. A mismatch binds 0 instead.
      if (u.type == GL_SAMPLER_CUBE) glBindTexture(GL_TEXTURE_CUBE_MAP, bound.target == GL_TEXTURE_CUBE_MAP ? bound.name : 0);
      else glBindTexture(GL_TEXTURE_2D, bound.target == GL_TEXTURE_2D ? bound.name : 0);
      continue;
    }
    if (u.scale_offset_of >= 0) {
      const ShaderValue* v = Lookup(u.scale_offset_of, block, material);
      const Vector4 st = v ? v->scaleOffset : Vector4{1, 1, 0, 0};
      // A value set under this uniform's own name beats the scale and offset stored with the
      // texture; with neither, {1, 1, 0, 0} leaves the coordinates as they are.
      if (const ShaderValue* own = Lookup(id, block, material)) {
        Upload(u, &own->vector.x, 4);
      } else {
        Upload(u, &st.x, 4);
      }
      continue;
    }
    if (u.texel_size_of >= 0) {
      const ShaderValue* v = Lookup(u.texel_size_of, block, material);
      const Texture* t = v ? v->texture.get() : nullptr;
      const float w = t ? static_cast<float>(t->width()) : 1.0f, h = t ? static_cast<float>(t->height()) : 1.0f;
      // A 256 x 128 texture gives {1/256, 1/128, 256, 128}; no texture counts as 1 x 1 and gives
      // all ones.
      const float ts[4] = {1 / w, 1 / h, w, h};
      Upload(u, ts, 4);
      continue;
    }
    const ShaderValue* v = Lookup(id, block, material);
    if (v == nullptr) {
      const ShaderPropertyInfo* p = shader.FindProperty(Shader::IDToName(id));
      const Vector4 d = p ? p->value : Vector4{};
      // The shader's declared default is a Vector4, too short for a matrix, so an unset matrix
      // becomes the identity.
      if (u.type == GL_FLOAT_MAT4) UploadMatrix(u, Matrix4x4::identity);
      else Upload(u, &d.x, 4);
      continue;
    }
    switch (v->kind) {
      case ShaderValueKind::Matrix: UploadMatrix(u, v->matrix); break;
      case ShaderValueKind::FloatArray:
      case ShaderValueKind::VectorArray: {
        const int per = u.type == GL_FLOAT_VEC4 ? 4 : u.type == GL_FLOAT_MAT4 ? 16 : 1;
        // Sized to the whole uniform and zero-filled: three floats for a float[8] send those three
        // and five zeros, which clears elements left by an earlier draw. Floats beyond the
        // uniform's size are dropped.
        std::vector<float> values(static_cast<size_t>(per) * u.count, 0.0f);
        std::copy_n(v->floats.begin(), std::min(values.size(), v->floats.size()), values.begin());
        Upload(u, values.data(), static_cast<int>(values.size()), false);
        break;
      }
      default: Upload(u, &v->vector.x, 4); break;
    }
  }
}

// Works on a copy, so the frame's extra keywords never stick to the material. Duplicates are not
// removed.
std::vector<std::string> Keywords(const Material& material, const std::vector<std::string>& extra) {
  std::vector<std::string> k = material.shaderKeywords();
  const auto& g = Shader::globalKeywords();
  k.insert(k.end(), g.begin(), g.end());
  k.insert(k.end(), extra.begin(), extra.end());
  return k;
}

// The unit square with texture coordinates equal to its positions; under RunBlit's 0 to 1
// orthographic view it covers the target exactly. The mesh is never deleted, so no destructor runs
// for it at process exit.
Mesh& BlitQuad() {
  static Mesh* const mesh = [] {
    auto* m = new Mesh("BlitQuad");
    m->set_vertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    m->set_uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m->set_triangles({0, 1, 2, 2, 3, 0});
    return m;
  }();
  return *mesh;
}

Material& CopyMaterial() {
  static Material* const material = new Material(Shader::Find("Hidden/BlitCopy"), "");
  // The first call may come before the shader can be found; the material is kept for good, so the
  // search is repeated until it succeeds.
  if (material->shader() == nullptr) material->set_shader(Shader::Find("Hidden/BlitCopy"));
  return *material;
}

std::string NameOf(const Texture* t) { return t ? t->name() : std::string(); }

void RunBlit(Texture* source, RenderTexture* target, Material* material, int pass, Mesh& quad) {
  if (!GraphicsDevice::initialized()) return;
  Material& m = material ? *material : CopyMaterial();
  // Recorded before the target is bound, so a blit whose target cannot be made still shows up,
  // with width and height 0.
  g_record.events.push_back({RenderEvent::Kind::Blit, material ? material->name() : std::string(), pass,
                             NameOf(source), target ? target->name() : std::string("screen"), 0});
  int w = 0, h = 0;
  if (!Graphics::BindTarget(target, w, h)) return;
  g_record.events.back().width = w;
  g_record.events.back().height = h;
  // Lets a blit run between a camera's draws without disturbing its view. Only g_view is restored:
  // the bound target, the viewport and the disabled scissor test stay as the blit leaves them.
  const ViewState saved = g_view;
  ViewState view;
  view.projection = Matrix4x4::Ortho(0, 1, 0, 1, -1, 1);
  view.targetWidth = w;
  view.targetHeight = h;
  g_view = view;
  glViewport(0, 0, w, h);
  // Set on the material itself, where Lookup finds it, so a caller's material still holds the
  // source after the blit.
  if (source) m.SetTexture("_MainTex", source);
  glDisable(GL_SCISSOR_TEST);
  Graphics::DrawMesh(quad, Matrix4x4::identity, m, pass);
  if (target) target->MarkDrawn();
  g_view = saved;
}

}  // namespace

// -- Property blocks ----------------------------------------------------------------------------

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
  // The getters don't check the kind of value stored, and a missing name gives the fallback, so a
  // 0 here can mean either unset or set to 0.
  const ShaderValue* v = m_sheet.Find(Shader::PropertyToID(name));
  return v ? v->vector.x : 0.0f;
}
Color MaterialPropertyBlock::GetColor(std::string_view name) const {
  const ShaderValue* v = m_sheet.Find(Shader::PropertyToID(name));
  return v ? Color{v->vector.x, v->vector.y, v->vector.z, v->vector.w} : Color{};
}
Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
  const ShaderValue* v = m_sheet.Find(Shader::PropertyToID(name));
  return v ? v->vector : Vector4{};
}
Texture* MaterialPropertyBlock::GetTexture(std::string_view name) const {
  const ShaderValue* v = m_sheet.Find(Shader::PropertyToID(name));
  return v ? v->texture.get() : nullptr;
}
std::vector<float> MaterialPropertyBlock::GetFloatArray(std::string_view name) const {
  const ShaderValue* v = m_sheet.Find(Shader::PropertyToID(name));
  return v ? v->floats : std::vector<float>{};
}

// -- Draws ----------------------------------------------------------------------------------------

void Graphics::SetView(const ViewState& view) { g_view = view; }
const ViewState& Graphics::view() { return g_view; }

// A negative pass runs them all in order; a pass at or above passCount draws nothing. Each pass
// drawn adds one to the record's draws. The target and viewport must already be set, as nothing
// here binds them.
void Graphics::DrawMesh(Mesh& mesh, const Matrix4x4& matrix, Material& material, int pass,
                        const ShaderPropertySheet* block, const std::vector<std::string>& extra_keywords,
                        Shader* shader_override) {
  if (!GraphicsDevice::initialized()) return;
  GraphicsDevice::AssertMainThread("Graphics::DrawMesh");
  Shader* shader = shader_override ? shader_override : material.shader();
  if (shader == nullptr || !shader->drawable()) return;
  const int first = pass < 0 ? 0 : pass;
  const int last = pass < 0 ? shader->passCount() - 1 : pass;
  if (!mesh.Bind()) return;
  const std::vector<std::string> keywords = Keywords(material, extra_keywords);
  for (int p = first; p <= last && p < shader->passCount(); ++p) {
    // The const is cast away because Upload keeps the last sent values in the program's uniforms.
    auto* program = const_cast<ShaderProgram*>(ShaderLibrary::Program(*shader, p, keywords));
    // Ends the whole draw, not just this pass; passes already drawn stay in the target.
    if (program == nullptr) return;
    glUseProgram(program->program);
    ApplyPassState(shader->info().passes[p]);
    SetUniforms(*program, *shader, matrix, material, block);
    // With a null pointer glDrawElements reads indices from the bound buffer, so this mesh has to
    // be the one bound at the call.
    mesh.Bind();
    glDrawElements(GL_TRIANGLES, mesh.indexCount(), mesh.glIndexType(), nullptr);
    ++g_record.draws;
  }
}

// Binds only the framebuffer; setting the viewport from width and height is up to the caller, as
// RunBlit does. When a render texture fails to bind, both sizes are left untouched.
bool Graphics::BindTarget(RenderTexture* target, int& width, int& height) {
  if (target == nullptr) return ScreenBuffer::Bind(width, height);
  if (!target->BindForDrawing()) return false;
  width = target->width();
  height = target->height();
  return true;
}

void Graphics::Blit(Texture* source, RenderTexture* target, Material* material, int pass) {
  RunBlit(source, target, material, pass, BlitQuad());
}

void Graphics::BlitMultiTap(Texture* source, RenderTexture* target, Material* material,
                            const std::vector<Vector2>& offsets, int pass) {
  // One quad is shared by all calls and its coordinates are rewritten each time, so each call has
  // to finish its draw before the next begins.
  static Mesh* const quad = new Mesh("BlitMultiTapQuad");
  const float w = source ? static_cast<float>(source->width()) : 1.0f;
  const float h = source ? static_cast<float>(source->height()) : 1.0f;
  quad->set_vertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (int tap = 0; tap < 4; ++tap) {
    // Each of the four taps has its own UV channel, 0 to 3. Missing offsets count as zero and
    // those past the fourth are ignored.
    const Vector2 off = tap < static_cast<int>(offsets.size()) ? offsets[tap] : Vector2{};
    std::vector<Vector2> uv;
    // Texels become UV units by dividing by the source size: offset {1, -1} on a 4 x 2 source
    // moves corner (0, 0) to (0.25, -0.5). All corners shift alike, so the tap moves the picture
    // without scaling it.
    for (const Vector2& c : corners) uv.push_back({c.x + off.x / w, c.y + off.y / h});
    quad->SetUVs(tap, uv);
  }
  quad->set_triangles({0, 1, 2, 2, 3, 0});
  RunBlit(source, target, material, pass, *quad);
}

bool Graphics::CopyTexture(Texture* src, Texture* dst) {
  if (src == nullptr || dst == nullptr || !GraphicsDevice::initialized()) return false;
  if (src->width() != dst->width() || src->height() != dst->height()) {
    Log::Error("CopyTexture: '" + src->name() + "' and '" + dst->name() + "' differ in size");
    return false;
  }
  // Comes after the null and size checks, so those refusals leave no event, while a copy the
  // device rejects further down does.
  g_record.events.push_back({RenderEvent::Kind::Copy, "", -1, src->name(), dst->name(), 0});
  const BoundTexture from = DeviceTextures::Resolve(src);
  unsigned to = 0;
  if (auto* rt = dynamic_cast<RenderTexture*>(dst)) {
    to = rt->Create() ? rt->ColorTexture() : 0;
  } else {
    to = DeviceTextures::Resolve(dst).name;
  }
  // Framebuffer blits convert between float and 8-bit formats, which texture copies may not.
  unsigned fbo[2] = {0, 0};
  glGenFramebuffers(2, fbo);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo[0]);
  // Level 0 is attached on both sides, so smaller mip levels are not copied.
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, from.name, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo[1]);
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, to, 0);
  const bool ok = to != 0 && glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE &&
                  glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok) {
    // The scissor test also clips framebuffer blits and would cut the copy short.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, src->width(), src->height(), 0, 0, dst->width(), dst->height(), GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  }
  // Leaves no render target bound, so a target must be bound again before the next draw.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(2, fbo);
  if (!ok) Log::Error("CopyTexture: the device cannot copy '" + src->name() + "' into '" + dst->name() + "'");
  return ok;
}

bool Graphics::ReadPixels(Texture2D& dest, const Rect& rect, int x, int y) {
  if (!GraphicsDevice::initialized() || !dest.isReadable()) {
    Log::Error("ReadPixels: no device or texture '" + dest.name() + "' is not readable", &dest);
    return false;
  }
  RenderTexture* active = RenderTexture::active();
  int w = 0, h = 0;
  if (active) {
    active->ColorTexture();  // resolves a multisampled target
    glBindFramebuffer(GL_FRAMEBUFFER, active->framebuffer());
    w = active->width();
    h = active->height();
  } else if (!ScreenBuffer::Bind(w, h)) {
    return false;
  }
  const int rx = static_cast<int>(rect.x), ry = static_cast<int>(rect.y);
  // Clips the rectangle at the right and top edges: x 6 and width 4 on a target 8 wide reads
  // min(4, 8 - 6) = 2 columns. A rectangle left with no pixels returns false without a log line.
  const int rw = std::min(static_cast<int>(rect.width), w - rx), rh = std::min(static_cast<int>(rect.height), h - ry);
  if (rw <= 0 || rh <= 0) return false;
  // Float targets are read as floats (8-bit reads of them are refused by the device).
  const bool floats = active && active->IsFloat();
  std::vector<float> values(static_cast<size_t>(rw) * rh * 4);
  std::vector<uint8_t> rgba(static_cast<size_t>(rw) * rh * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (floats) glReadPixels(rx, ry, rw, rh, GL_RGBA, GL_FLOAT, values.data());
  else glReadPixels(rx, ry, rw, rh, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  for (int j = 0; j < rh; ++j)
    for (int i = 0; i < rw; ++i) {
      // Pixels that land outside dest are dropped one by one; the call still returns true.
      if (x + i >= dest.width() || y + j >= dest.height() || x + i < 0 || y + j < 0) continue;
      // Four values per pixel in tightly packed rows: i = 2, j = 1 with rw = 4 starts at (4 + 2) *
      // 4 = 24. Row 0 is the bottom one, as glReadPixels delivers it.
      const size_t at = (static_cast<size_t>(j) * rw + i) * 4;
      if (floats) {
        dest.SetPixel(x + i, y + j, Color{values[at], values[at + 1], values[at + 2], values[at + 3]});
      } else {
        const uint8_t* p = rgba.data() + at;
        dest.SetPixel32(x + i, y + j, Color32{p[0], p[1], p[2], p[3]});
      }
    }
  return true;
}

// A live reference, not a snapshot: it keeps changing as draws happen, and BeginFrameRecord
// empties it in place. Copy it to compare frames.
const FrameRecord& Graphics::frameRecord() { return g_record; }
FrameRecord& Graphics::mutableFrameRecord() { return g_record; }
void Graphics::BeginFrameRecord() { g_record = {}; }

}  // namespace engine
