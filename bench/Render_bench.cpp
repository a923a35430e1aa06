// What drawing costs against raw OpenGL ES doing the same GPU work, glFinish included:
// a chain of eight halving blits through pooled temporaries against the same triangles,
// program and framebuffers driven by hand; and 1,000 mesh renderers (one mesh and material,
// each with its own block colour) against a loop of one uniform and one draw each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DeviceTextures.h"
#include "engine/render/Gl.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ShaderLibrary.h"

namespace {

using namespace engine;

// Called at the start of every benchmark here, before anything that needs a GL context. Without a
// device there is nothing to measure, so the whole program ends with status 1.
void StartDevice() {
  std::string error;
  if (!GraphicsDevice::Initialize(error)) {
    std::fprintf(stderr, "no graphics device: %s\n", error.c_str());
    std::exit(1);
  }
  RenderPipeline::Install();
}

// Eight steps take 1280 x 720 down to 5 x 2: the widths are 640, 320, 160, 80, 40, 20, 10, 5 and
// the heights 360, 180, 90, 45, 22, 11, 5, 2.
constexpr int kHalvings = 8;

Texture2D& Source() {
  // Built on the first call and kept until the program ends, so both blit benchmarks read the same
  // texture and neither pays for filling it in its timed loop.
  static Texture2D* t = [] {
    auto* tex = new Texture2D(1280, 720, "source");
    // The casts keep the low 8 bits, so the red and green ramps start again every 256 pixels: x =
    // 300 gives a red of 44.
    for (int y = 0; y < 720; ++y)
      for (int x = 0; x < 1280; ++x) tex->SetPixel32(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 99, 255});
    return tex;
  }();
  return t[0];
}

// Eight blits, each into a pooled temporary half the size of the last.
void BM_BlitChain_Engine(benchmark::State& state) {
  StartDevice();
  Material copy(Shader::Find("Hidden/BlitCopy"), "copy");
  // Negative means that no iteration has finished yet, so the baseline is still to be taken.
  int allocated_after_first = -1;
  for (auto _ : state) {
    Texture* from = &Source();
    // Each target is the source of the next blit, so none is released until the whole chain has
    // been drawn.
    std::vector<RenderTexture*> held;
    int w = 1280, h = 720;
    for (int i = 0; i < kHalvings; ++i) {
      w /= 2;
      // Keeps the height at 1 or more, should kHalvings be raised: a ninth step gives 1, and a
      // tenth would otherwise give 0.
      h = h / 2 > 0 ? h / 2 : 1;
      RenderTexture* to = RenderTexture::GetTemporary(w, h);
      Graphics::Blit(from, to, &copy);
      held.push_back(to);
      from = to;
    }
    for (RenderTexture* t : held) RenderTexture::ReleaseTemporary(t);
    // GL calls may return before the GPU has done the work. Waiting here puts that work inside the
    // measured time.
    glFinish();
    // The first iteration may have to fill the pool. The counter reports only what was allocated
    // after it, so 0 means that every later chain was served from the pool.
    if (allocated_after_first < 0) allocated_after_first = RenderTexture::poolStats().allocated;
  }
  state.counters["made_after_first"] = RenderTexture::poolStats().allocated - allocated_after_first;
}
BENCHMARK(BM_BlitChain_Engine)->Unit(benchmark::kMicrosecond);

// The same draws by hand: the blit program, a quad buffer, the pool's framebuffers.
void BM_BlitChain_RawGL(benchmark::State& state) {
  StartDevice();
  Shader* shader = Shader::Find("Hidden/BlitCopy");
  const ShaderProgram* program = ShaderLibrary::Program(*shader, 0, {});
  std::vector<RenderTexture*> targets;
  int w = 1280, h = 720;
  for (int i = 0; i < kHalvings; ++i) {
    w /= 2;
    h = h / 2 > 0 ? h / 2 : 1;
    targets.push_back(RenderTexture::GetTemporary(w, h));
    // Done before the loop, so that the timed part only binds framebuffers and draws.
    targets.back()->Create();
  }
  Mesh quad;
  quad.set_vertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  quad.set_uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  quad.set_triangles({0, 1, 2, 2, 3, 0});
  // The binding stays in place for the loop, where glDrawElements with a null pointer reads six
  // indices from the start of the bound index buffer.
  quad.Bind();
  const unsigned source = DeviceTextures::Resolve(&Source()).name;
  glUseProgram(program->program);
  // The quad runs from 0 to 1 on both axes, so this projection stretches it over the whole of each
  // target.
  const Matrix4x4 vp = Matrix4x4::Ortho(0, 1, 0, 1, -1, 1);
  // Uniform values belong to the program object and last until changed, so setting them once
  // covers all iterations. glUseProgram has to come first, since glUniform calls act on the
  // current program.
  glUniformMatrix4fv(glGetUniformLocation(program->program, "_MatrixVP"), 1, GL_FALSE, vp.m);
  glUniformMatrix4fv(glGetUniformLocation(program->program, "_ObjectToWorld"), 1, GL_FALSE, Matrix4x4::identity.m);
  const float st[4] = {1, 1, 0, 0};
  glUniform4fv(glGetUniformLocation(program->program, "_MainTex_ST"), 1, st);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0);
  for (auto _ : state) {
    // Every iteration starts again from the full-size texture; after that, each target feeds the
    // next.
    unsigned from = source;
    for (RenderTexture* t : targets) {
      glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer());
      glViewport(0, 0, t->width(), t->height());
      glBindTexture(GL_TEXTURE_2D, from);
      glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
      from = t->ColorTexture();
    }
    glFinish();
  }
  for (RenderTexture* t : targets) RenderTexture::ReleaseTemporary(t);
}
BENCHMARK(BM_BlitChain_RawGL)->Unit(benchmark::kMicrosecond);

constexpr int kRenderers = 1000;

// 1,000 quads in a 40 x 25 grid on a 1280 x 720 screen.
Matrix4x4 GridMatrix(int i) {
  // The column is i % 40 and the row is i / 40 in whole numbers. Quad 0 sits at (-0.975, -0.96)
  // and quad 999, in column 39 and row 24, at (0.975, 0.96), so the grid is centred on the origin.
  const float x = -0.975f + (i % 40) * 0.05f, y = -0.96f + (i / 40) * 0.08f;
  return Matrix4x4::TRS({x, y, 5}, Quaternion::identity, {0.04f, 0.04f, 1});
}

// 7, 11 and 13 share no factor and multiply to 1001, so the three remainders together differ for
// all 1,000 renderers and no two get the same colour.
Color GridColour(int i) { return Color{(i % 7) / 7.0f, (i % 11) / 11.0f, (i % 13) / 13.0f, 1}; }

void BM_MeshRenderers_Engine(benchmark::State& state) {
  StartDevice();
  Screen::SetResolution(1280, 720);
  Player player;
  GameObject* cam_go = GameObject::Create("cam");
  auto* cam = cam_go->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 1;
  cam->clearFlags = CameraClearFlags::SolidColor;
  // Set to 1 in spite of the 16:9 screen, so that the view matches the square -1 to 1 projection
  // of the raw loop, for which the grid is laid out.
  cam->set_aspect(1);
  cam->set_enabled(false);
  Material unlit(Shader::Find("Mesh/Unlit"), "unlit");
  for (int i = 0; i < kRenderers; ++i) {
    GameObject* go = GameObject::Create("r");
    const Matrix4x4 m = GridMatrix(i);
    // The fourth column of the matrix holds the translation. The scale is written out again below
    // and has to match the one in GridMatrix.
    go->transform()->set_position(m.GetColumn(3).operator Vector3());
    go->transform()->set_localScale({0.04f, 0.04f, 1});
    go->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Quad());
    auto* r = go->AddComponent<MeshRenderer>();
    r->set_sharedMaterial(&unlit);
    MaterialPropertyBlock block;
    block.SetColor("_Color", GridColour(i));
    r->SetPropertyBlock(block);
  }
  // Started after the scene is built, so the draws counter holds only what the loop drew; divided
  // by the iterations, it gives draws per frame.
  Graphics::BeginFrameRecord();
  for (auto _ : state) {
    cam->Render();
    glFinish();
  }
  state.counters["draws"] = Graphics::frameRecord().draws / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MeshRenderers_Engine)->Unit(benchmark::kMicrosecond);

// The hand-written loop: the same program, mesh and screen; per quad its colour and a draw.
void BM_MeshRenderers_RawLoop(benchmark::State& state) {
  StartDevice();
  Screen::SetResolution(1280, 720);
  Shader* shader = Shader::Find("Mesh/Unlit");
  const ShaderProgram* program = ShaderLibrary::Program(*shader, 0, {});
  Mesh* quad = Mesh::Quad();
  int w = 0, h = 0;
  // Fills in w and h, which start at 0, so it has to run before glViewport uses them.
  Graphics::BindTarget(nullptr, w, h);
  glViewport(0, 0, w, h);
  glUseProgram(program->program);
  // The flip turns the z of 5 that GridMatrix gives into -5 before the projection, whose depth
  // range runs from 0.1 to 1000.
  const Matrix4x4 vp = Matrix4x4::Ortho(-1, 1, -1, 1, 0.1f, 1000) * Matrix4x4::Scale({1, 1, -1});
  glUniformMatrix4fv(glGetUniformLocation(program->program, "_MatrixVP"), 1, GL_FALSE, vp.m);
  const float st[4] = {1, 1, 0, 0};
  glUniform4fv(glGetUniformLocation(program->program, "_MainTex_ST"), 1, st);
  const int colour = glGetUniformLocation(program->program, "_Color");
  const int object = glGetUniformLocation(program->program, "_ObjectToWorld");
  // One matrix for all: the loop's one uniform a draw is the colour, as the brief has it.
  glUniformMatrix4fv(object, 1, GL_FALSE, GridMatrix(500).m);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, DeviceTextures::Default("white").name);
  glEnable(GL_DEPTH_TEST);
  // glClear leaves the depth buffer alone while depth writes are off, so the mask must be on for
  // the clear in the loop to work.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  quad->Bind();
  // Worked out ahead, so that the loop is charged for the uniform and the draw but not for the
  // arithmetic.
  std::vector<Color> colours;
  for (int i = 0; i < kRenderers; ++i) colours.push_back(GridColour(i));
  for (auto _ : state) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (int i = 0; i < kRenderers; ++i) {
      // Passes the address of the first component and lets GL read four floats from there, so r,
      // g, b and a must lie next to each other in Color.
      glUniform4fv(colour, 1, &colours[i].r);
      glDrawElements(GL_TRIANGLES, quad->indexCount(), quad->glIndexType(), nullptr);
    }
    glFinish();
  }
}
BENCHMARK(BM_MeshRenderers_RawLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
