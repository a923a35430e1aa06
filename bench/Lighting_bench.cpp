// What the lighting and post effects cost, glFinish included: bloom at 8 levels on a
// 1280 x 720 image against the same passes, programs and texture sizes driven by hand (and, in
// a frame with bloom, the light image, the projector shadow and an indexed light, the render
// textures made and names built after the first frame); probe interpolation at 10,000 points
// along a path through 1,000 probes against the weighted sum of four probes alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/LightProbes.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ShaderLibrary.h"
#include "world/BloomEffect.h"
#include "world/CustomPointLight.h"
#include "world/CustomShadowCamera.h"

namespace {

using namespace engine;

// The drawing benchmarks call this first, and the library may call a benchmark several times, so
// it can run repeatedly in one process. Without a device the process ends, since they would have
// nothing to measure.
void StartDevice() {
  std::string error;
  if (!GraphicsDevice::Initialize(error)) {
    std::fprintf(stderr, "no graphics device: %s\n", error.c_str());
    std::exit(1);
  }
  RenderPipeline::Install();
}

// Made on the first call, which needs the device started, and kept for the rest of the process;
// both bloom benchmarks read this one image. Its colour lies above their 0.5 threshold, so bloom
// has light to spread.
RenderTexture& Source() {
  static RenderTexture* t = [] {
    auto* rt = new RenderTexture(1280, 720, 0, RenderTextureFormat::Default, "source");
    rt->Create();
    Material fill(Shader::Find("Mesh/Unlit"), "fill");
    fill.SetColor("_Color", {1, 0.9f, 0.8f, 1});
    Graphics::Blit(nullptr, rt, &fill);
    return rt;
  }();
  return *t;
}

// -- Bloom ---------------------------------------------------------------------------------

void BM_Bloom8_Engine(benchmark::State& state) {
  StartDevice();
  GameObject* go = GameObject::Create("bloom");
  auto* bloom = go->AddComponent<BloomEffect>();
  bloom->bloomShader = Shader::Find("Fx/BloomBox");
  bloom->iterations = 8;
  bloom->threshold = 0.5f;
  RenderTexture dest(1280, 720, 0, RenderTextureFormat::Default, "dest");
  dest.Create();
  uint64_t made_after_first = 0;
  bool first = true;
  for (auto _ : state) {
    Graphics::BeginFrameRecord();
    bloom->OnRenderImage(&Source(), &dest);
    glFinish();
    // Textures made in the first frame are not counted; the counter below reports those made
    // later, so 0 means that later frames reused what was there.
    if (first) made_after_first = RenderTexture::madeCount(), first = false;
  }
  state.counters["made_after_first"] = static_cast<double>(RenderTexture::madeCount() - made_after_first);
  Object::DestroyImmediate(go);
}
BENCHMARK(BM_Bloom8_Engine)->Unit(benchmark::kMicrosecond);

// The same sixteen draws by hand: the four programs of Fx/BloomBox, the level sizes, a quad.
void BM_Bloom8_RawGL(benchmark::State& state) {
  StartDevice();
  Shader* shader = Shader::Find("Fx/BloomBox");
  const ShaderProgram* programs[4];
  for (int p = 0; p < 4; ++p) programs[p] = ShaderLibrary::Program(*shader, p, {});
  std::vector<RenderTexture*> levels;
  int w = 1280, h = 720;
  levels.push_back(RenderTexture::GetTemporary(w, h));
  // Sizes are halved with the remainder dropped: 1280 x 720, 640 x 360, 320 x 180, 160 x 90, 80 x
  // 45, 40 x 22, 20 x 11, 10 x 5. That gives eight levels; the side check would end the chain
  // earlier for a smaller image.
  for (int i = 1; i < 8 && w >= 4 && h >= 4; ++i) {
    w /= 2;
    h /= 2;
    levels.push_back(RenderTexture::GetTemporary(w, h));
  }
  for (RenderTexture* t : levels) t->Create();
  RenderTexture dest(1280, 720, 0, RenderTextureFormat::Default, "dest");
  dest.Create();
  Mesh quad;
  quad.set_vertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  quad.set_uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  quad.set_triangles({0, 1, 2, 2, 3, 0});
  // The quad stays bound for the whole run: draw binds no mesh, so nothing in the loop may bind
  // another.
  quad.Bind();
  // Maps the quad's 0 to 1 corners to -1 to 1 in clip space, so it fills the viewport whatever the
  // level's size.
  const Matrix4x4 vp = Matrix4x4::Ortho(0, 1, 0, 1, -1, 1);
  // Worked in linear light: 0.5 becomes about 0.214, k about 0.107, and the vector about {0.214,
  // 0.107, 0.214, 2.34}. The small addend keeps k above zero, so 0.25 / k would stay finite even
  // for a threshold of 0.
  const float t = Mathf::GammaToLinearSpace(0.5f), k = t * 0.5f + 0.00001f;
  const float threshold[4] = {t, t - k, 2 * k, 0.25f / k};
  struct Locations {
    int texel, main, source;
  } loc[4];
  // Uniform values are stored in the program object, so those that do not change are set once here
  // and survive the program switches in draw. A name that a program lacks gives -1, which
  // glUniform calls ignore.
  for (int p = 0; p < 4; ++p) {
    const unsigned prog = programs[p]->program;
    glUseProgram(prog);
    glUniformMatrix4fv(glGetUniformLocation(prog, "_MatrixVP"), 1, GL_FALSE, vp.m);
    glUniformMatrix4fv(glGetUniformLocation(prog, "_ObjectToWorld"), 1, GL_FALSE, Matrix4x4::identity.m);
    glUniform4fv(glGetUniformLocation(prog, "_Threshold"), 1, threshold);
    glUniform1f(glGetUniformLocation(prog, "_Intensity"), Mathf::GammaToLinearSpace(0.1f));
    loc[p] = {glGetUniformLocation(prog, "_MainTex_TexelSize"), glGetUniformLocation(prog, "_MainTex"),
              glGetUniformLocation(prog, "_SourceTex")};
    glUniform1i(loc[p].main, 0);
    if (loc[p].source >= 0) glUniform1i(loc[p].source, 1);
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  // from, fw and fh describe the texture being read, while the viewport follows the target, which
  // can differ in size. Reading 1280 x 720 gives a texel vector of about {0.00078, 0.00139, 1280,
  // 720}.
  auto draw = [&](int pass, unsigned from, int fw, int fh, RenderTexture* to) {
    glUseProgram(programs[pass]->program);
    const float texel[4] = {1.0f / fw, 1.0f / fh, float(fw), float(fh)};
    glUniform4fv(loc[pass].texel, 1, texel);
    glBindFramebuffer(GL_FRAMEBUFFER, to->framebuffer());
    glViewport(0, 0, to->width(), to->height());
    // Pass 2 adds onto what the target level already holds from the way down; the other passes
    // replace their target, so blending must be off for them.
    if (pass == 2) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE);
    } else {
      glDisable(GL_BLEND);
    }
    // Unit 1 is made active before the last draw of a frame, so unit 0 has to be selected again
    // before binding.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, from);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
  };
  const unsigned source = Source().ColorTexture();
  for (auto _ : state) {
    draw(0, source, 1280, 720, levels[0]);
    for (size_t i = 1; i < levels.size(); ++i)
      draw(1, levels[i - 1]->ColorTexture(), levels[i - 1]->width(), levels[i - 1]->height(), levels[i]);
    // j is unsigned, so the test compares before it decrements: with eight levels the body sees 6
    // down to 0 and then stops. These 7 draws, the 1 + 7 above and the last one make the sixteen.
    for (size_t j = levels.size() - 1; j-- > 0;)
      draw(2, levels[j + 1]->ColorTexture(), levels[j + 1]->width(), levels[j + 1]->height(), levels[j]);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, source);
    draw(3, levels[0]->ColorTexture(), 1280, 720, &dest);
    glFinish();
  }
  for (RenderTexture* l : levels) RenderTexture::ReleaseTemporary(l);
}
BENCHMARK(BM_Bloom8_RawGL)->Unit(benchmark::kMicrosecond);

// A whole frame with bloom, the light image, a projector shadow and an indexed light: after
// the first frame nothing is made and no name is built.
void BM_LightingFrame(benchmark::State& state) {
  StartDevice();
  Screen::SetResolution(1280, 720);
  auto player = std::make_unique<Player>();
  GameObject* main_go = GameObject::Create("main");
  // The object stays inactive until its components and their fields are in place, so that
  // activation meets a complete set-up; the projector is built the same way.
  main_go->SetActive(false);
  auto* main = main_go->AddComponent<Camera>();
  main->clearFlags = CameraClearFlags::SolidColor;
  main->cullingMask = 1;
  GameObject* light_go = GameObject::Create("light camera");
  auto* light_cam = light_go->AddComponent<Camera>();
  light_cam->set_enabled(false);
  light_cam->clearFlags = CameraClearFlags::SolidColor;
  light_cam->backgroundColor = {0.8f, 0.8f, 1, 1};
  Material overlay(Shader::Find("Fx/LightCombine"), "overlay");
  auto* lighting = main_go->AddComponent<LightingSystem>();
  lighting->lightCamera = light_cam;
  lighting->lightOverlayMaterial = &overlay;
  auto* bloom = main_go->AddComponent<BloomEffect>();
  bloom->bloomShader = Shader::Find("Fx/BloomBox");
  bloom->iterations = 8;
  main_go->SetActive(true);
  GameObject* proj_go = GameObject::Create("projector");
  proj_go->SetActive(false);
  Material shadow(Shader::Find("Fx/ProjectorShadow"), "shadow");
  proj_go->AddComponent<Projector>()->material = &shadow;
  proj_go->AddComponent<Camera>()->depth = -1;
  auto* dsp = proj_go->AddComponent<DynamicShadowProjector>();
  dsp->shadowCasterLayer = 1 << 8;
  proj_go->SetActive(true);
  GameObject::Create("fog light")->AddComponent<CustomLightFogDissolve>();
  player->Step(1.0f / 30);
  const uint64_t made = RenderTexture::madeCount();
  const int names = CustomLightFogDissolve::namesBuilt;
  for (auto _ : state) {
    player->Step(1.0f / 30);
    glFinish();
  }
  state.counters["made_after_first"] = static_cast<double>(RenderTexture::madeCount() - made);
  state.counters["names_after_first"] = CustomLightFogDissolve::namesBuilt - names;
  state.counters["pool_outstanding"] = RenderTexture::poolStats().outstanding;
  // Done by hand because the two materials are declared after player and would be destroyed before
  // it, while components still point to them.
  player.reset();
}
BENCHMARK(BM_LightingFrame)->Unit(benchmark::kMicrosecond);

// -- Light probes --------------------------------------------------------------------------

constexpr int kPoints = 10000;

// 1,000 probes: a 10 x 10 x 10 lattice two units apart, each with its own harmonics.
LightProbes& Probes() {
  static LightProbes* probes = [] {
    auto* p = new LightProbes();
    std::vector<Vector3> pos;
    std::vector<SphericalHarmonicsL2> sh;
    for (int x = 0; x < 10; ++x)
      for (int y = 0; y < 10; ++y)
        for (int z = 0; z < 10; ++z) {
          pos.push_back({x * 2.0f, y * 2.0f, z * 2.0f});
          SphericalHarmonicsL2 s;
          // Three colour channels of nine coefficients: the probe at x = 1, y = 2, z = 3 gets 0.01
          // * (1 + 2 + 6) = 0.09 for c = 1, i = 2.
          for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 9; ++i) s(c, i) = 0.01f * (x + y * c + z * i);
          sh.push_back(s);
        }
    p->Set(pos, sh);
    p->Tetrahedralize();
    return p;
  }();
  return *probes;
}

// A winding path through the lattice, as a moving renderer would take.
std::vector<Vector3> Path() {
  std::vector<Vector3> out;
  for (int i = 0; i < kPoints; ++i) {
    const float t = i / float(kPoints);
    // x and y swing between 1 and 17 and z runs from 1 to just under 17, inside the lattice's 0 to
    // 18. Successive points are less than 0.02 apart against a probe spacing of 2, so neighbours
    // usually share a tetrahedron.
    out.push_back({9 + 8 * std::sin(t * 6.28f * 3), 9 + 8 * std::sin(t * 6.28f * 2 + 1), 1 + 16 * t});
  }
  return out;
}

void BM_ProbeInterpolation_Engine(benchmark::State& state) {
  LightProbes& probes = Probes();
  const std::vector<Vector3> path = Path();
  SphericalHarmonicsL2 out;
  for (auto _ : state) {
    // Each iteration starts with no known tetrahedron and then passes the hint from point to
    // point, so the iterations repeat the same walk.
    int hint = -1;
    for (const Vector3& p : path) {
      probes.Interpolate(p, hint, out);
      benchmark::DoNotOptimize(out);
    }
  }
  state.counters["tetrahedra"] = probes.tetrahedronCount();
}
BENCHMARK(BM_ProbeInterpolation_Engine)->Unit(benchmark::kMicrosecond);

// The lower bound: the same four probes and weights per point, known beforehand; only the sum.
void BM_ProbeInterpolation_WeightedSumOnly(benchmark::State& state) {
  LightProbes& probes = Probes();
  const std::vector<Vector3> path = Path();
  std::vector<LightProbes::Weights> weights;
  int hint = -1;
  for (const Vector3& p : path) weights.push_back(probes.GetWeights(p, hint));
  const auto& baked = probes.bakedProbes();
  SphericalHarmonicsL2 out;
  for (auto _ : state) {
    for (const LightProbes::Weights& w : weights) {
      // AddScaled adds to what is there, so the sum must start from zero for each point.
      out.Clear();
      for (int k = 0; k < w.count; ++k) out.AddScaled(baked[w.index[k]], w.weight[k]);
      benchmark::DoNotOptimize(out);
    }
  }
}
BENCHMARK(BM_ProbeInterpolation_WeightedSumOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
