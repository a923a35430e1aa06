// Light probes: the interpolation's exactness, linearity, continuity and its hull and degenerate
// rules; harmonics reaching World/Lit; static batching drawing the same pixels in fewer draws.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "engine/assets/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/render/LightProbes.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTesting.h"
#include "engine/render/SphericalHarmonicsL2.h"
#include "engine/render/StaticBatching.h"

namespace engine {
namespace {

// A probe whose red constant term carries f; the interpolated red constant is then the
// weighted sum of f at the probes.
SphericalHarmonicsL2 Scalar(float f) {
  SphericalHarmonicsL2 sh;
  sh(0, 0) = f;
  return sh;
}

// Barycentric weights reproduce a linear field without error, so the tests can use Linear(p) as
// the exact answer at p, whatever tetrahedra were chosen. For example, Linear({1, 1, 1}) is 1.5 +
// 2 - 0.5 + 0.25 = 3.25.
float Linear(Vector3 p) { return 1.5f + 2 * p.x - 0.5f * p.y + 0.25f * p.z; }

// A lattice of nx x ny x nz probes one unit apart from the origin, carrying field.
std::unique_ptr<LightProbes> Lattice(int nx, int ny, int nz, float (*field)(Vector3) = Linear) {
  std::vector<Vector3> pos;
  std::vector<SphericalHarmonicsL2> sh;
  // z runs fastest, so the probe at (x, y, z) has index (x * ny + y) * nz + z.
  for (int x = 0; x < nx; ++x)
    for (int y = 0; y < ny; ++y)
      for (int z = 0; z < nz; ++z) {
        const Vector3 p{float(x), float(y), float(z)};
        pos.push_back(p);
        sh.push_back(Scalar(field(p)));
      }
  auto probes = std::make_unique<LightProbes>();
  probes->Set(pos, sh);
  return probes;
}

// Returns the interpolated red constant at p and checks on the way that the weights are
// non-negative and sum to 1. Both queries share hint, so in a volume the second starts from the
// cell where the first ended.
float At(LightProbes& probes, Vector3 p, int& hint) {
  const LightProbes::Weights w = probes.GetWeights(p, hint);
  float sum = 0;
  for (int k = 0; k < w.count; ++k) {
    EXPECT_GE(w.weight[k], 0.0f);
    sum += w.weight[k];
  }
  // An empty probe set gives a count of 0 and has no weights to sum.
  if (w.count > 0) EXPECT_NEAR(sum, 1.0f, 1e-5f);
  SphericalHarmonicsL2 out;
  probes.Interpolate(p, hint, out);
  return out(0, 0);
}

TEST(LightProbesTest, ProbesAreExactAtTheirPositionsAndALinearFieldIsReproducedInside) {
  std::unique_ptr<LightProbes> lattice = Lattice(4, 3, 5);
  LightProbes& probes = *lattice;
  probes.Tetrahedralize();
  EXPECT_GT(probes.tetrahedronCount(), 0);
  // -1 names no cell, so the first walk starts at the first finite one; later queries go on from
  // the cell found before.
  int hint = -1;
  for (int i = 0; i < probes.count(); ++i) {
    // A query that equals a probe position exactly is reduced to that single probe. Whole-number
    // coordinates are exact in float, so the comparison holds here.
    const LightProbes::Weights w = probes.GetWeights(probes.positions()[i], hint);
    ASSERT_EQ(w.count, 1);
    EXPECT_EQ(w.index[0], i);
  }
  // The fixed seed repeats the same points on each run, and the ranges match the lattice's extent
  // (4, 3 and 5 probes span 3, 2 and 4 units), so the samples stay within the hull.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> ux(0, 3), uy(0, 2), uz(0, 4);
  for (int i = 0; i < 300; ++i) {
    const Vector3 p{ux(rng), uy(rng), uz(rng)};
    EXPECT_NEAR(At(probes, p, hint), Linear(p), 1e-4f) << p.x << " " << p.y << " " << p.z;
  }
}

// A curved field, unlike Linear, gives different interpolants in neighbouring cells, so a jump at
// a shared face would show.
float Bumpy(Vector3 p) { return std::sin(p.x * 2.1f) + std::cos(p.y * 1.7f + p.z); }

TEST(LightProbesTest, TheResultIsContinuousAcrossCellsAndOutsideTheHull) {
  std::unique_ptr<LightProbes> lattice = Lattice(4, 4, 4, Bumpy);
  LightProbes& probes = *lattice;
  int hint = -1;
  // A path from outside, through the hull, and out again; small steps make small changes.
  const Vector3 a{-2, 1.3f, 0.7f}, b{5, 2.2f, 3.1f};
  float previous = At(probes, a, hint);
  // The path is about 7.5 units long, so one step moves about 0.004 units; a change of 0.05 would
  // then mean a jump, not a slope.
  for (int i = 1; i <= 2000; ++i) {
    const float t = i / 2000.0f;
    const float v = At(probes, a + (b - a) * t, hint);
    EXPECT_LT(std::fabs(v - previous), 0.05f) << "at step " << i;
    previous = v;
  }
}

TEST(LightProbesTest, OutsideTheHullThePointIsProjectedOntoTheNearestHullTriangle) {
  std::unique_ptr<LightProbes> lattice = Lattice(2, 2, 2);
  LightProbes& probes = *lattice;
  int hint = -1;
  // Above the top face: the field at the projection, which the face reproduces.
  EXPECT_NEAR(At(probes, {0.3f, 3, 0.6f}, hint), Linear({0.3f, 1, 0.6f}), 1e-4f);
  // Beyond a corner: the projection clamps to the corner.
  EXPECT_NEAR(At(probes, {4, 5, 6}, hint), Linear({1, 1, 1}), 1e-4f);
  // Beyond an edge: x and y clamp to 0 while z keeps its 0.5, giving 1.5 + 0.125 = 1.625.
  EXPECT_NEAR(At(probes, {-3, -1, 0.5f}, hint), Linear({0, 0, 0.5f}), 1e-4f);
}

TEST(LightProbesTest, DegenerateSetsUseTheSegmentTriangleOrSingleRule) {
  struct Case {
    const char* what;
    std::vector<Vector3> positions;
    Vector3 query;
    float want;
  };
  // The collinear set lists its middle point last, so the points must be sorted along the line
  // first. At x = 1.5 the probes at 1 and 2 hold 3.5 and 5.5 and weigh half each, giving 4.5; the
  // query's height of 3 drops out in the projection.
  const std::vector<Case> cases = {
      {"none", {}, {1, 2, 3}, 0},
      {"one", {{5, 5, 5}}, {0, 0, 0}, Linear({5, 5, 5})},
      {"collinear, between", {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}}, {1.5f, 3, 0}, Linear({1.5f, 0, 0})},
      {"collinear, past the end", {{0, 0, 0}, {2, 0, 0}}, {7, 0, 0}, Linear({2, 0, 0})},
      {"coplanar, inside", {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}, {2, 0, 2}}, {0.5f, 4, 1.5f}, Linear({0.5f, 0, 1.5f})},
      {"coplanar, outside", {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}, {2, 0, 2}}, {3, -1, 1}, Linear({2, 0, 1})},
  };
  for (const Case& c : cases) {
    std::vector<SphericalHarmonicsL2> sh;
    for (Vector3 p : c.positions) sh.push_back(Scalar(Linear(p)));
    LightProbes probes;
    probes.Set(c.positions, sh);
    // None of these sets forms a volume, so hint is neither read nor changed.
    int hint = -1;
    EXPECT_NEAR(At(probes, c.query, hint), c.want, 1e-4f) << c.what;
  }
}

TEST(LightProbesTest, TheScenesProbesAnswerPerRendererAndNoneGiveZero) {
  // Starts non-zero so that the check below fails unless the call really clears out.
  SphericalHarmonicsL2 out = Scalar(9);
  LightmapSettings::lightProbes = nullptr;
  LightProbes::GetInterpolatedProbe({0, 0, 0}, nullptr, out);
  EXPECT_EQ(out, SphericalHarmonicsL2{});
  std::unique_ptr<LightProbes> probes = Lattice(3, 3, 3);
  LightmapSettings::SetLightProbes(probes.get());
  LightProbes::GetInterpolatedProbe({0.5f, 1.5f, 1.25f}, nullptr, out);
  EXPECT_NEAR(out(0, 0), Linear({0.5f, 1.5f, 1.25f}), 1e-4f);
  // The setting is shared by the whole program, so it is cleared before probes goes out of scope.
  LightmapSettings::lightProbes = nullptr;
}

TEST(SphericalHarmonicsTest, EvaluateSumsTheBasisAndThePackingAgrees) {
  SphericalHarmonicsL2 sh;
  // Coefficients differ within a channel (red runs from 0.1 to 0.9), so two swapped terms in the
  // packing would change the sum.
  for (int ch = 0; ch < 3; ++ch)
    for (int i = 0; i < 9; ++i) sh(ch, i) = 0.1f * (i + 1) * (ch + 1);
  const Vector3 dirs[] = {{0, 0, -1}, {1, 2, 3}, {-0.3f, 0.9f, 0.1f}};
  for (Vector3 d : dirs) {
    // Evaluate gets the raw direction while the packed sum uses the unit one; they agree for {1,
    // 2, 3} only if length does not matter to Evaluate.
    const Vector3 n = d.normalized();
    const SphericalHarmonicsL2::Packed p = sh.Pack();
    // a carries the linear and constant terms, b the quadratic products; the remaining x² - y²
    // term is multiplied by shC.
    const Vector4 a = {n.x, n.y, n.z, 1}, b = {n.x * n.y, n.y * n.z, n.z * n.z, n.z * n.x};
    const float red = Vector4::Dot(p.shAr, a) + Vector4::Dot(p.shBr, b) + p.shC.x * (n.x * n.x - n.y * n.y);
    EXPECT_NEAR(sh.Evaluate(d).r, red, 1e-5f);
  }
  SphericalHarmonicsL2 ambient;
  ambient.AddAmbientLight({0.25f, 0.5f, 1, 1});
  EXPECT_NEAR(ambient.Evaluate({0, 1, 0}).g, 0.5f, 1e-6f);
  // Ambient light is the same in each direction, so red is 2 * 0.25 + 0.25 = 0.75.
  EXPECT_NEAR((ambient * 2 + ambient).Evaluate({1, 0, 0}).r, 0.75f, 1e-6f);
}

class ProbeRenderTest : public render_testing::RenderTest {
 protected:
  // A quad whose lightmap UVs are its UVs.
  MeshRenderer* Quad(Material* material, Vector3 at, float size) {
    // The built-in quad is copied before its second UV set is written, so the shared mesh stays
    // unchanged. The copy is made once and used by each quad in the test.
    if (!m_quad) {
      m_quad = std::make_unique<Mesh>(*Mesh::Quad());
      m_quad->set_uv2(m_quad->uv(0));
    }
    GameObject* go = GameObject::Create("quad");
    go->transform()->set_position(at);
    go->transform()->set_localScale({size, size, 1});
    go->AddComponent<MeshFilter>()->set_sharedMesh(m_quad.get());
    auto* r = go->AddComponent<MeshRenderer>();
    r->set_sharedMaterial(material);
    return r;
  }
  std::unique_ptr<Mesh> m_quad;
};

TEST_F(ProbeRenderTest, WorldLitShowsTheHarmonicsInItsBlock) {
  MakeCamera({0, 0, 0, 1});
  // With black ambient light and no Light created, the quad's colour comes from the harmonics in
  // its block.
  RenderSettings::ambientLight = {0, 0, 0, 1};
  Material lit(Shader::Find("World/Lit"), "lit");
  MeshRenderer* r = Quad(&lit, {0, 0, 5}, 2);
  SphericalHarmonicsL2 sh;
  sh.AddAmbientLight({0.2f, 0.4f, 0.6f, 1});
  sh(1, 2) = -0.4f;   // green from -z, the side the quad faces the camera with
  MaterialPropertyBlock block;
  block.SetColor("_Color", {1, 1, 1, 1});
  block.SetSphericalHarmonics(sh);
  r->SetPropertyBlock(block);
  Step();
  // The z term touches green alone, so red and blue stay at the ambient 0.2 and 0.6, or 51 and 153
  // as bytes.
  const Color want = sh.Evaluate({0, 0, -1});
  EXPECT_TRUE(render_testing::Near(ScreenPixel(32, 32), int(want.r * 255 + 0.5f), int(want.g * 255 + 0.5f),
                                   int(want.b * 255 + 0.5f), 255));
}

TEST_F(ProbeRenderTest, StaticBatchingDrawsTheSameLightmappedPixelsInFewerDraws) {
  MakeCamera({0, 0, 0, 1});
  // A lightmap with a red left half and a blue right half; each quad's scale-offset picks one.
  Texture2D lightmap(2, 2, TextureFormat::RGBA32, false, "lightmap");
  // Point filtering keeps the two texels from blending, so each half stays pure red or pure blue.
  lightmap.set_filterMode(FilterMode::Point);
  for (int y = 0; y < 2; ++y) {
    lightmap.SetPixel32(0, y, {255, 0, 0, 255});
    lightmap.SetPixel32(1, y, {0, 0, 255, 255});
  }
  lightmap.Apply();
  LightmapSettings::lightmaps = {{&lightmap, nullptr, nullptr}};
  Material lit(Shader::Find("World/Lit"), "lit");
  GameObject* piece = GameObject::Create("piece");
  MeshRenderer* left = Quad(&lit, {-0.5f, 0, 5}, 1);
  MeshRenderer* right = Quad(&lit, {0.5f, 0, 5}, 1);
  // The values are scale x, scale y, offset x, offset y. A quad's centre at u = 0.5 maps to 0.25
  // on the left, in the red texel, and to 0.75 on the right, in the blue one.
  left->set_lightmapScaleOffset({0.5f, 1, 0, 0});
  right->set_lightmapScaleOffset({0.5f, 1, 0.5f, 0});
  for (MeshRenderer* r : {left, right}) {
    r->set_lightmapIndex(0);
    r->transform()->SetParent(piece->transform());
    r->gameObject()->isStatic = true;
  }
  // This frame, drawn before combining, is the baseline for both the pixels and the draw count.
  Step();
  const Color32 before_left = ScreenPixel(16, 32), before_right = ScreenPixel(48, 32);
  EXPECT_TRUE(render_testing::Near(before_left, 255, 0, 0, 255));
  EXPECT_TRUE(render_testing::Near(before_right, 0, 0, 255, 255));
  const int draws_before = Graphics::frameRecord().draws;

  EXPECT_EQ(StaticBatching::Combine(piece), 1);
  // The source renderer must be off after combining, or its quad would be drawn a second time.
  EXPECT_FALSE(left->enabled());
  Step();
  // The quads had different scale-offsets, so unchanged colours show that each kept its own half
  // of the lightmap in the merge.
  EXPECT_TRUE(render_testing::Near(ScreenPixel(16, 32), 255, 0, 0, 255));
  EXPECT_TRUE(render_testing::Near(ScreenPixel(48, 32), 0, 0, 255, 255));
  // Two quad draws become one; comparing with the earlier frame keeps the check independent of
  // other draws.
  EXPECT_EQ(Graphics::frameRecord().draws, draws_before - 1);
}

}  // namespace
}  // namespace engine
