// What the UI effects cost against the least the same work can cost. The blur of a 1280 x 720
// capture: RenderImage's two four-tap passes and its copy against the same program,
// framebuffers and draws issued by hand (both end with glFinish). The outline rebuild of
// 1,000 glyphs against a loop copying the same vertices once, with the heap allocations
// each rebuild makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/render/Gl.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponentTypes.h"
#include "ui/OutlineExpand2D.h"
#include "ui/UIBoxBlur.h"

// -- Heap allocations, counted for the whole program ------------------------------------------

// The replacements pair malloc with free; GCC cannot see that once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

void StartDevice() {
  std::string error;
  if (!GraphicsDevice::Initialize(error)) {
    std::fprintf(stderr, "no graphics device: %s\n", error.c_str());
    std::exit(1);
  }
  RenderPipeline::Install();
  Screen::SetResolution(1280, 720);
}

Material& BlurMaterial() {
  static Material* m = [] {
    Pelkar::Fx::UIBoxBlur::RegisterComponentType();
    auto* material = new Material(Shader::Find("UI/BoxBlur"), "blur");
    material->SetInt("_MaxResolution", 720);
    material->SetFloat("_Downsample", 1);
    material->SetFloat("_BlurSize", 0.5f);
    return material;
  }();
  return *m;
}

// -- The blur -----------------------------------------------------------------------------------

// No camera is enabled, so the capture itself draws nothing and the passes and copy remain.
void BM_BoxBlur_RenderImage(benchmark::State& state) {
  StartDevice();
  UiComponentTypes::RegisterAll();
  Player player;
  auto* blur = GameObject::Create("Panel")->AddComponent<Pelkar::Fx::UIBoxBlur>();
  blur->_blurMaterial = &BlurMaterial();
  blur->RenderImage();
  glFinish();
  for (auto _ : state) {
    blur->RenderImage();
    glFinish();
  }
  state.counters["outstanding"] = RenderTexture::poolStats().outstanding;
}
BENCHMARK(BM_BoxBlur_RenderImage)->Unit(benchmark::kMicrosecond);

// The same draws by hand: the blur program with a quad whose four texture coordinate sets
// are the taps (one buffer per pass), the copy program, the pool's framebuffers.
void BM_BoxBlur_RawGL(benchmark::State& state) {
  StartDevice();
  Material& material = BlurMaterial();
  Shader* blur_shader = material.shader();
  const ShaderProgram* blur = ShaderLibrary::Program(*blur_shader, 0, {});
  const ShaderProgram* copy = ShaderLibrary::Program(*Shader::Find("Hidden/BlitCopy"), 0, {});
  const int w = 1280, h = 720;
  RenderTexture* capture = RenderTexture::GetTemporary(w, h, 24);
  RenderTexture* pass[2] = {RenderTexture::GetTemporary(w, h), RenderTexture::GetTemporary(w, h)};
  RenderTexture result(w, h, 0);
  for (RenderTexture* t : {capture, pass[0], pass[1], &result}) t->Create();

  // Per vertex: position (3), then four taps (2 each).
  unsigned vao[2], vbo[2], ibo = 0;
  glGenVertexArrays(2, vao);
  glGenBuffers(2, vbo);
  glGenBuffers(1, &ibo);
  const float corners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  const uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
  for (int p = 0; p < 2; ++p) {
    const float o = 0.5f * static_cast<float>(p) + 0.5f;
    const float taps[4][2] = {{-o, -o}, {-o, o}, {o, o}, {o, -o}};
    std::vector<float> data;
    for (const auto& c : corners) {
      data.insert(data.end(), {c[0], c[1], 0});
      for (const auto& t : taps) data.insert(data.end(), {c[0] + t[0] / w, c[1] + t[1] / h});
    }
    glBindVertexArray(vao[p]);
    glBindBuffer(GL_ARRAY_BUFFER, vbo[p]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    const GLsizei stride = 11 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    for (int t = 0; t < 4; ++t) {
      glEnableVertexAttribArray(4 + t);
      glVertexAttribPointer(4 + t, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(static_cast<uintptr_t>((3 + 2 * t) * sizeof(float))));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
  }
  glVertexAttrib4f(3, 1, 1, 1, 1);
  const Matrix4x4 vp = Matrix4x4::Ortho(0, 1, 0, 1, -1, 1);
  const float st[4] = {1, 1, 0, 0};
  for (const ShaderProgram* program : {blur, copy}) {
    glUseProgram(program->program);
    glUniformMatrix4fv(glGetUniformLocation(program->program, "_MatrixVP"), 1, GL_FALSE, vp.m);
    glUniformMatrix4fv(glGetUniformLocation(program->program, "_ObjectToWorld"), 1, GL_FALSE,
                       Matrix4x4::identity.m);
    glUniform4fv(glGetUniformLocation(program->program, "_MainTex_ST"), 1, st);
  }
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0);
  glViewport(0, 0, w, h);
  for (auto _ : state) {
    glUseProgram(blur->program);
    unsigned from = capture->ColorTexture();
    for (int p = 0; p < 2; ++p) {
      glBindFramebuffer(GL_FRAMEBUFFER, pass[p]->framebuffer());
      glBindTexture(GL_TEXTURE_2D, from);
      glBindVertexArray(vao[p]);
      glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
      from = pass[p]->ColorTexture();
    }
    glUseProgram(copy->program);
    glBindFramebuffer(GL_FRAMEBUFFER, result.framebuffer());
    glBindTexture(GL_TEXTURE_2D, from);
    glBindVertexArray(vao[0]);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glFinish();
  }
  glBindVertexArray(0);
  glDeleteVertexArrays(2, vao);
  glDeleteBuffers(2, vbo);
  glDeleteBuffers(1, &ibo);
  for (RenderTexture* t : {capture, pass[0], pass[1]}) RenderTexture::ReleaseTemporary(t);
}
BENCHMARK(BM_BoxBlur_RawGL)->Unit(benchmark::kMicrosecond);

// -- The outline --------------------------------------------------------------------------------

constexpr int kGlyphs = 1000;

// 1,000 glyph quads in rows of 50, each with its own texture rectangle.
VertexHelper Glyphs() {
  VertexHelper vh;
  for (int g = 0; g < kGlyphs; ++g) {
    const float x = static_cast<float>(g % 50) * 12, y = static_cast<float>(g / 50) * 20;
    const float u = static_cast<float>(g % 32) / 32, v = static_cast<float>(g / 32) / 32;
    const int base = vh.currentVertCount();
    vh.AddVert({x, y, 0}, {255, 255, 255, 255}, {u, v});
    vh.AddVert({x, y + 16, 0}, {255, 255, 255, 255}, {u, v + 1.0f / 32});
    vh.AddVert({x + 10, y + 16, 0}, {255, 255, 255, 255}, {u + 1.0f / 32, v + 1.0f / 32});
    vh.AddVert({x + 10, y, 0}, {255, 255, 255, 255}, {u + 1.0f / 32, v});
    vh.AddTriangle(base, base + 1, base + 2);
    vh.AddTriangle(base + 2, base + 3, base);
  }
  return vh;
}

// Each iteration starts from the text's own vertices, restored outside the timing.
void BM_OutlineRebuild_Effect(benchmark::State& state) {
  UiComponentTypes::RegisterAll();
  OutlineExpand2D::RegisterComponentType();
  Player player;
  auto* outline = GameObject::Create("Label")->AddComponent<OutlineExpand2D>();
  const VertexHelper text = Glyphs();
  VertexHelper vh = text;
  outline->ModifyMesh(vh);   // the first rebuild grows the scratch list
  const long before = g_allocations.load();
  for (auto _ : state) {
    state.PauseTiming();
    vh = text;
    state.ResumeTiming();
    outline->ModifyMesh(vh);
    benchmark::DoNotOptimize(vh.vertices().data());
  }
  state.counters["allocs_per_rebuild"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OutlineRebuild_Effect)->Unit(benchmark::kMicrosecond);

// The floor: the text's triangle list copied once.
void BM_OutlineRebuild_CopyOnce(benchmark::State& state) {
  const VertexHelper vh = Glyphs();
  std::vector<UIVertex> list;
  list.reserve(vh.indices().size());
  for (auto _ : state) {
    list.clear();
    for (uint32_t i : vh.indices()) list.push_back(vh.vertices()[i]);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_OutlineRebuild_CopyOnce)->Unit(benchmark::kMicrosecond);

}  // namespace
