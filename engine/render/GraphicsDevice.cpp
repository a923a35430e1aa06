// EGL on the surfaceless platform, one GLES 3.0 context current on the main thread.
#include "engine/render/GraphicsDevice.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

namespace engine {

namespace {

struct DeviceState {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  uint32_t generation = 0;
  uint32_t next_generation = 1;
  std::thread::id thread;
  bool float_targets = false;
  bool exit_hook = false;
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

std::string EglErrorText(const char* what) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%s failed (EGL error 0x%04x)", what, eglGetError());
  return buffer;
}

// Mesa's DRI driver keeps an allocation its unload never frees; keeping the already loaded
// driver mapped leaves it reachable, and a context made again after a loss reuses it.
int PinDriver(struct dl_phdr_info* info, size_t, void*) {
  if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "_dri.so") != nullptr)
    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}

bool MakeContext(DeviceState& s, std::string& error) {
  const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (client == nullptr || std::strstr(client, "EGL_MESA_platform_surfaceless") == nullptr) {
    error = "no EGL with the surfaceless platform (install libegl-mesa0 and libgl1-mesa-dri)";
    return false;
  }
  auto get_display = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (get_display == nullptr) {
    error = "EGL has no eglGetPlatformDisplayEXT";
    return false;
  }
  s.display = get_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (s.display == EGL_NO_DISPLAY || !eglInitialize(s.display, &major, &minor)) {
    error = EglErrorText("eglInitialize on the surfaceless platform");
    s.display = EGL_NO_DISPLAY;
    return false;
  }
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    error = EglErrorText("eglBindAPI(OpenGL ES)");
    return false;
  }
  const EGLint config_attribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  eglChooseConfig(s.display, config_attribs, &config, 1, &count);
  const EGLint context_attribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                    EGL_NONE};
  s.context = eglCreateContext(s.display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                               context_attribs);
  if (s.context == EGL_NO_CONTEXT) {
    error = EglErrorText("eglCreateContext(OpenGL ES 3.0)");
    return false;
  }
  if (!eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, s.context)) {
    error = EglErrorText("eglMakeCurrent without a surface");
    return false;
  }
  dl_iterate_phdr(PinDriver, nullptr);
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  s.float_targets = extensions != nullptr && std::strstr(extensions, "GL_EXT_color_buffer_float");
  // Meshes without colours draw white; without normals they face the camera.
  glVertexAttrib4f(3, 1, 1, 1, 1);
  glVertexAttrib4f(1, 0, 0, -1, 0);
  s.generation = s.next_generation++;
  return true;
}

void EndContext(DeviceState& s) {
  if (s.display == EGL_NO_DISPLAY) return;
  eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (s.context != EGL_NO_CONTEXT) eglDestroyContext(s.display, s.context);
  eglTerminate(s.display);
  eglReleaseThread();
  s.display = EGL_NO_DISPLAY;
  s.context = EGL_NO_CONTEXT;
  s.generation = 0;
}

}  // namespace

#if defined(__SANITIZE_THREAD__)
// Mesa's driver synchronises its rasteriser threads in code ThreadSanitizer does not see; what
// it reports from inside the driver is not ours to fix.
extern "C" const char* __tsan_default_suppressions() {
  return "race:_dri.so\nmutex:_dri.so\ndeadlock:_dri.so\nrace:libgallium\n";
}
#endif

#if defined(__clang__)
#if __has_feature(address_sanitizer) && __clang_major__ < 17
#define FERRULE_OLD_ASAN_TLS_GUESS 1
#endif
#elif defined(__SANITIZE_ADDRESS__) && __GNUC__ < 14
#define FERRULE_OLD_ASAN_TLS_GUESS 1
#endif
#if defined(FERRULE_OLD_ASAN_TLS_GUESS)
// The driver's LLVM gives each thread a small dynamic TLS block from malloc. The address
// sanitizer runtimes before GCC 14 and LLVM 17 take a block that starts 16 bytes into a page
// for an old glibc layout and record the two words before it (the allocator's own header) as
// its range; the leak checker then faults scanning that range at exit. Where the block lands
// follows from every allocation made before the context, so any change could trip it. Only
// processes that link the graphics device get this default; the environment still overrides.
// The price is that dynamic TLS is not scanned for roots; nothing of ours lives there.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

bool GraphicsDevice::Initialize(std::string& error) {
  DeviceState& s = State();
  if (s.generation != 0) {
    AssertMainThread("GraphicsDevice::Initialize");
    return true;
  }
  if (!MakeContext(s, error)) {
    EndContext(s);
    return false;
  }
  s.thread = std::this_thread::get_id();
  if (!s.exit_hook) {
    s.exit_hook = true;
    std::atexit([] { EndContext(State()); });
  }
  Log::Debug("graphics device: " + renderer() + ", " + version());
  return true;
}

bool GraphicsDevice::EnsureInitialized() {
  std::string error;
  if (Initialize(error)) return true;
  static bool logged = false;
  if (!logged) Log::Error("graphics device: " + error);
  logged = true;
  return false;
}

bool GraphicsDevice::initialized() { return State().generation != 0; }

void GraphicsDevice::Shutdown() { EndContext(State()); }

uint32_t GraphicsDevice::generation() { return State().generation; }

std::string GraphicsDevice::renderer() {
  if (!initialized()) return {};
  return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

std::string GraphicsDevice::version() {
  if (!initialized()) return {};
  return reinterpret_cast<const char*>(glGetString(GL_VERSION));
}

bool GraphicsDevice::supportsFloatTargets() { return State().float_targets; }

void GraphicsDevice::SimulateDeviceLoss() {
  DeviceState& s = State();
  if (s.generation == 0) return;
  AssertMainThread("GraphicsDevice::SimulateDeviceLoss");
  eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(s.display, s.context);
  eglTerminate(s.display);
  s.display = EGL_NO_DISPLAY;
  s.context = EGL_NO_CONTEXT;
  s.generation = 0;
  std::string error;
  if (!MakeContext(s, error)) {
    Log::Error("graphics device lost and not made again: " + error);
    EndContext(s);
  }
}

void GraphicsDevice::AssertMainThread(const char* function) {
  const DeviceState& s = State();
  if (s.generation != 0 && s.thread != std::this_thread::get_id()) {
    std::fprintf(stderr, "%s: called off the graphics device's thread\n", function);
    std::abort();
  }
}

}  // namespace engine
