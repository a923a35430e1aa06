// Render textures: framebuffers, multisample resolve, and the temporary pool.
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/DeviceTextures.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Gl.h"

namespace engine {

namespace {

// Manages render textures on the device and a pool of temporary ones. A texture starts as a
// description only; Create makes its framebuffers on first use, and changing the description
// destroys them so that the next use builds new ones. Multisampled textures are drawn in one
// framebuffer and resolved into another when ColorTexture is asked for. The pool owns its
// textures: GetTemporary lends them, ReleaseTemporary takes them back and PoolFrameEnd frees the
// idle ones. The error text in Create spells this limit out, so the two have to change together.
constexpr int kMaxSide = 8192;
// A pooled texture nobody asked for in this many frames is freed.
constexpr int kPoolKeepFrames = 3;

int g_live = 0;
uint64_t g_made = 0;  // ever, pool textures included
// Not owned; the destructor clears it so that it cannot point at a dead texture.
RenderTexture* g_active = nullptr;

// The description is held in rounded form, as GetTemporary computes it, so that requests compare
// equal. The braces in push_back follow this field order.
struct PoolEntry {
  std::unique_ptr<RenderTexture> texture;
  bool in_use = false;
  int idle_frames = 0;
  int w, h, depth, aa;
  RenderTextureFormat format;
};

struct Pool {
  std::vector<PoolEntry> entries;
  RenderTexture::PoolStats stats;
  // Numbers the "TempBuffer" names. It sits outside stats, so clearing the stats does not start
  // the names over.
  int made = 0;
};

Pool& ThePool() {
  static Pool* pool = new Pool;  // lives to the end: entries may be released during teardown
  return *pool;
}

bool IsHalf(RenderTextureFormat f) {
  return f == RenderTextureFormat::ARGBHalf || f == RenderTextureFormat::DefaultHDR;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format, std::string name)
    : Texture(width, height, std::move(name)), m_depth(depth), m_format(format) {
  ++g_live;
  ++g_made;
  // Keep the asked sizes so Create can refuse them; Texture clamps below 1.
  m_width = width;
  m_height = height;
}

RenderTexture::~RenderTexture() {
  Destroy();
  if (g_active == this) g_active = nullptr;
  --g_live;
}

// Each setter frees the device objects first, so the contents are lost even if the value stays the
// same.
void RenderTexture::set_depth(int bits) { Release(); m_depth = bits; }
void RenderTexture::set_format(RenderTextureFormat format) { Release(); m_format = format; }
void RenderTexture::set_width(int w) { Release(); m_width = w; }
void RenderTexture::set_height(int h) { Release(); m_height = h; }

void RenderTexture::set_antiAliasing(int samples) {
  Release();
  // Rounds down to a supported count: 6 becomes 4, 3 becomes 2, and 0 or less becomes 1.
  m_aa = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 1;
}

// The handles count only under the device generation that made them; 0 marks a texture with none.
bool RenderTexture::IsCreated() const {
  return m_generation != 0 && m_generation == GraphicsDevice::generation();
}

void RenderTexture::Destroy() {
  // Handles from another generation are forgotten without being deleted, since the same numbers
  // may now name other objects.
  if (IsCreated()) {
    if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
    if (m_msaa_fbo) glDeleteFramebuffers(1, &m_msaa_fbo);
    if (m_color) glDeleteTextures(1, &m_color);
    if (m_depth_rb) glDeleteRenderbuffers(1, &m_depth_rb);
    if (m_msaa_color) glDeleteRenderbuffers(1, &m_msaa_color);
  }
  m_fbo = m_color = m_depth_rb = m_msaa_fbo = m_msaa_color = 0;
  m_generation = 0;
}

void RenderTexture::Release() { Destroy(); }

bool RenderTexture::Create() {
  if (IsCreated()) return true;
  m_generation = 0;
  if (m_width < 1 || m_height < 1 || m_width > kMaxSide || m_height > kMaxSide) {
    Log::Error("RenderTexture '" + name() + "': size " + std::to_string(m_width) + " x " +
                   std::to_string(m_height) + " is outside 1..8192", this);
    return false;
  }
  if (!GraphicsDevice::EnsureInitialized()) return false;
  GraphicsDevice::AssertMainThread("RenderTexture::Create");
  // A half format falls back to 8 bits a channel where the device cannot draw to float targets.
  const bool half = IsFloat();
  const GLenum internal = half ? GL_RGBA16F : GL_RGBA8;
  glGenTextures(1, &m_color);
  glBindTexture(GL_TEXTURE_2D, m_color);
  glTexImage2D(GL_TEXTURE_2D, 0, internal, m_width, m_height, 0, GL_RGBA, half ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
  DeviceTextures::ApplySampling(*this, GL_TEXTURE_2D, false);
  m_sampled_revision = revision();
  glGenFramebuffers(1, &m_fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color, 0);
  // Above 16 bits the buffer also carries a stencil, so the attachment point has to change along
  // with the format.
  const GLenum depth_format = m_depth > 16 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16;
  const GLenum depth_attachment = m_depth > 16 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
  // With multisampling, draws go to this second framebuffer, and m_fbo just receives the resolved
  // colour. It stays bound, so the depth buffer below attaches to the framebuffer that is drawn
  // to.
  if (m_aa > 1) {
    glGenRenderbuffers(1, &m_msaa_color);
    glBindRenderbuffer(GL_RENDERBUFFER, m_msaa_color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_aa, internal, m_width, m_height);
    glGenFramebuffers(1, &m_msaa_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_msaa_fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_msaa_color);
  }
  if (m_depth > 0) {
    glGenRenderbuffers(1, &m_depth_rb);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth_rb);
    if (m_aa > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_aa, depth_format, m_width, m_height);
    else glRenderbufferStorage(GL_RENDERBUFFER, depth_format, m_width, m_height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, depth_attachment, GL_RENDERBUFFER, m_depth_rb);
  }
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Set before the status is looked at: Destroy deletes handles only when IsCreated is true, so a
  // failed framebuffer would otherwise leak them.
  m_generation = GraphicsDevice::generation();
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("RenderTexture '" + name() + "': the device cannot make this framebuffer", this);
    Destroy();
    return false;
  }
  return true;
}

bool RenderTexture::BindForDrawing() {
  if (!Create()) return false;
  // Bound explicitly because Create does no binding when the texture already exists.
  glBindFramebuffer(GL_FRAMEBUFFER, m_aa > 1 ? m_msaa_fbo : m_fbo);
  return true;
}

unsigned RenderTexture::ColorTexture() {
  if (!IsCreated()) return 0;
  // Resolves only after MarkDrawn, so repeated sampling costs no further blits. The caller's
  // framebuffer is put back, since this can run in the middle of drawing to another target.
  if (m_needs_resolve) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_msaa_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_fbo);
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
    m_needs_resolve = false;
  }
  // Sampling settings are applied late, when the texture's revision has moved since they were last
  // set.
  if (m_sampled_revision != revision()) {
    glBindTexture(GL_TEXTURE_2D, m_color);
    DeviceTextures::ApplySampling(*this, GL_TEXTURE_2D, false);
    m_sampled_revision = revision();
  }
  return m_color;
}

bool RenderTexture::IsFloat() const { return IsHalf(m_format) && GraphicsDevice::supportsFloatTargets(); }

RenderTexture* RenderTexture::active() { return g_active; }
void RenderTexture::set_active(RenderTexture* target) { g_active = target; }

// -- Pool -------------------------------------------------------------------------------------

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format,
                                           int antiAliasing) {
  Pool& pool = ThePool();
  const int aa = antiAliasing >= 8 ? 8 : antiAliasing >= 4 ? 4 : antiAliasing >= 2 ? 2 : 1;
  // Rounds to the depth buffers Create can make, so requests for 20 and 24 bits share an entry.
  const int depth_class = depth <= 0 ? 0 : depth <= 16 ? 16 : 24;
  for (PoolEntry& e : pool.entries) {
    if (!e.in_use && e.w == width && e.h == height && e.depth == depth_class && e.format == format && e.aa == aa) {
      // A reused texture is not cleared; it may still show its last borrower's picture.
      e.in_use = true;
      e.idle_frames = 0;
      ++pool.stats.outstanding;
      ++pool.stats.reused;
      return e.texture.get();
    }
  }
  auto texture = std::make_unique<RenderTexture>(width, height, depth_class, format,
                                                 "TempBuffer " + std::to_string(++pool.made));
  texture->set_antiAliasing(aa);
  RenderTexture* raw = texture.get();
  // Growing the vector moves the entries but not the textures they point to, so pointers already
  // lent stay valid.
  pool.entries.push_back({std::move(texture), true, 0, width, height, depth_class, aa, format});
  ++pool.stats.outstanding;
  ++pool.stats.allocated;
  return raw;
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
  if (texture == nullptr) return;
  Pool& pool = ThePool();
  for (PoolEntry& e : pool.entries) {
    if (e.texture.get() == texture) {
      // A second release of the same texture changes nothing, which keeps the outstanding count
      // from falling below zero.
      if (e.in_use) {
        e.in_use = false;
        --pool.stats.outstanding;
      }
      return;
    }
  }
  Log::Warning("ReleaseTemporary: '" + texture->name() + "' is not a temporary render texture", texture);
}

RenderTexture::PoolStats RenderTexture::poolStats() {
  PoolStats s = ThePool().stats;
  s.pooled = static_cast<int>(ThePool().entries.size());
  return s;
}

void RenderTexture::PoolFrameEnd() {
  auto& entries = ThePool().entries;
  for (PoolEntry& e : entries)
    if (!e.in_use) ++e.idle_frames;
  // With a limit of 3, a texture released during a frame reaches 1 at that frame's end and is
  // freed at the fourth frame end if nobody takes it.
  std::erase_if(entries, [](const PoolEntry& e) { return !e.in_use && e.idle_frames > kPoolKeepFrames; });
}

void RenderTexture::ResetPoolStats() {
  Pool& pool = ThePool();
  std::erase_if(pool.entries, [](const PoolEntry& e) { return !e.in_use; });
  pool.stats = {};
  // Textures still lent out survive the reset and are counted again, so their later release brings
  // the figure to zero.
  for (const PoolEntry& e : pool.entries)
    if (e.in_use) ++pool.stats.outstanding;
}

int RenderTexture::liveCount() { return g_live; }
uint64_t RenderTexture::madeCount() { return g_made; }

}  // namespace engine
