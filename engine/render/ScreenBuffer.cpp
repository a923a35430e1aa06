// The screen's framebuffer: RGBA8 colour, 24-bit depth with stencil.
#include "engine/render/ScreenBuffer.h"

#include "engine/assets/PngCodec.h"
#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Gl.h"

namespace engine {

namespace {

struct ScreenTarget {
  GlNames names;
  unsigned fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
};

ScreenTarget& Target() {
  static ScreenTarget target;
  return target;
}

}  // namespace

bool ScreenBuffer::Bind(int& width, int& height) {
  if (!GraphicsDevice::initialized()) return false;
  ScreenTarget& t = Target();
  const int w = Screen::width(), h = Screen::height();
  if (!t.names.live() || t.width != w || t.height != h) {
    if (t.names.live()) {
      glDeleteFramebuffers(1, &t.fbo);
      glDeleteRenderbuffers(1, &t.color);
      glDeleteRenderbuffers(1, &t.depth);
    }
    glGenFramebuffers(1, &t.fbo);
    glGenRenderbuffers(1, &t.color);
    glGenRenderbuffers(1, &t.depth);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    t.names.generation = GraphicsDevice::generation();
    t.width = w;
    t.height = h;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  width = w;
  height = h;
  return true;
}

std::vector<uint8_t> ScreenBuffer::ReadRGBA(int& width, int& height) {
  if (!Bind(width, height)) return {};
  std::vector<uint8_t> bottom_up(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  std::vector<uint8_t> top_down(bottom_up.size());
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(bottom_up.data() + row * (height - 1 - y), row, top_down.data() + row * y);
  return top_down;
}

bool ScreenBuffer::WritePng(const std::string& path, std::string& error) {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba = ReadRGBA(w, h);
  if (rgba.empty()) {
    error = "no graphics device to read the screen from";
    return false;
  }
  std::vector<uint8_t> png = PngCodec::Encode(w, h, rgba);
  if (png.empty()) {
    error = "the screen could not be encoded as PNG";
    return false;
  }
  return WriteFileAtomically(path, std::string(png.begin(), png.end()), error);
}

}  // namespace engine
