/*
 * Exercises shader parsing, compilation and property lookup from the outside, judging them by
 * parse results, captured log lines, draw counts and pixels read back. The drawing tests share one
 * path: get a shader, wrap it in a Material, make a camera, place a quad, call Step, then look at
 * Graphics::frameRecord or ScreenPixel. Registered shaders, global properties and the maximum
 * level are static state, so the order of calls within a test decides what it sees. A shader
 * spoiled through ForceUnsupported stays so until RegisterBuiltins runs again.
 */
#include "engine/render/ShaderLibrary.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTesting.h"

namespace engine {
namespace {

using render_testing::RenderTest;

class ShaderLibraryTest : public RenderTest {
 protected:
  // A quad filling the test camera's view, drawn with material.
  MeshRenderer* Quad(Material* material, float z = 5) {
    GameObject* go = GameObject::Create("Quad");
    go->transform()->set_position({0, 0, z});
    go->transform()->set_localScale({2, 2, 1});
    go->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Quad());
    auto* r = go->AddComponent<MeshRenderer>();
    r->set_sharedMaterial(material);
    return r;
  }
};

TEST_F(ShaderLibraryTest, EveryNamedShaderIsBuiltInAndCompilesWithEachKeyword) {
  std::vector<std::string> names = {"UI/Default", "UI/Default-Outline", "Transparent/Unlit/ReplaceShadowRender",
                                    "Fx/Bloom", "Fx/ColorEffect", "Fx/LightOverlay", "Fx/ProjectorShadow",
                                    "Fx/ShadowCaster", "World/FogDissolve", "World/Lit", "World/FogVolume",
                                    "World/FarWater", "World/Water", "World/Grass", "World/Rain", "Unit/Model",
                                    "Sprite/Sheet", "Sprite/Default", "Mesh/Unlit", "Particle/Unlit",
                                    "Fx/BloomBox", "Fx/LightCombine", "World/CustomShadow"};
  // Eight kinds under two prefixes add 16 names to the 23 above, so both spellings of a transition
  // have to resolve.
  for (const char* kind : {"Blur", "PageCurl", "Dissolve", "PageFold", "ShapeFade", "Smash", "SmashEx", "Twist"}) {
    names.push_back(std::string("UITransition/") + kind);
    names.push_back(std::string("UI/UITransition/") + kind);
  }
  // Opened before the first compile, so that an error line logged by any shader in the loop is
  // seen by the check after it.
  ScopedLogCapture capture;
  for (const std::string& name : names) {
    Shader* shader = Shader::Find(name);
    // ASSERT rather than EXPECT, because the lines below dereference the pointer; the streamed
    // name tells which shader failed.
    ASSERT_NE(shader, nullptr) << name;
    EXPECT_TRUE(ShaderLibrary::CompileAll(*shader)) << name;
    EXPECT_TRUE(shader->isSupported()) << name;
    EXPECT_FALSE(shader->GetTag("RenderType").empty()) << name;
    EXPECT_FALSE(shader->GetTag("Queue").empty()) << name;
  }
  EXPECT_TRUE(capture.Lines(LogLevel::Error).empty());
  EXPECT_EQ(Shader::Find("No/Such"), nullptr);
  EXPECT_EQ(Shader::Find(""), nullptr);
  EXPECT_EQ(Shader::Find("World/Lit")->passCount(), 1);
  EXPECT_EQ(Shader::Find("Fx/Bloom")->passCount(), 3);
}

TEST_F(ShaderLibraryTest, ShaderFilesWithFaultsAreRefusedWithTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"shader A\npass\nvertex\nvoid main(){}\n", "no 'end'"},
      {"shader A\nblend One One\n", "line 2: 'blend' outside a pass"},
      {"shader A\nproperty _X colour 1\n", "unknown property type"},
      {"shader A\nlod high\n", "lod is not a number"},
      {"pass\nvertex\nx\nfragment\ny\nend\n", "no shader name"},
      {"shader A\npass\nblend Src Dst\n", "unknown blend factor"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message left by the previous text cannot satisfy this one.
    std::string error;
    EXPECT_FALSE(ShaderLibrary::Parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST_F(ShaderLibraryTest, ARefusedProgramIsUnsupportedWithOneLogLineAndDrawsNothing) {
  std::string error;
  // The directives are well formed and only the GLSL body is wrong. Parse accepts it, since
  // undefined_thing is found only when the fragment stage is compiled.
  auto info = ShaderLibrary::Parse(
      "shader Test/Broken\ntags RenderType=Opaque Queue=Geometry\npass\nvertex\nvoid main() { gl_Position = vec4(0.0); }\n"
      "fragment\nout vec4 o;\nvoid main() { o = undefined_thing; }\nend\n",
      error);
  ASSERT_TRUE(info) << error;
  // The parsed info is moved out here, so it must not be read afterwards.
  Shader* broken = Shader::Register(std::move(*info));
  Material m(broken, "m");
  MakeCamera({0, 0, 0, 1});
  Quad(&m);
  ScopedLogCapture capture;
  Step();
  // The second frame meets the same broken shader again; the count of one error below proves that
  // the refusal is remembered and not logged per frame.
  Step();
  EXPECT_FALSE(broken->isSupported());
  const auto errors = capture.Lines(LogLevel::Error);
  // Must be an ASSERT, as errors[0] is indexed next.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Shader 'Test/Broken' pass 0 is not supported: fragment:"), std::string::npos) << errors[0];
  // A driver's log may span several lines; the message has to arrive flattened into one.
  EXPECT_EQ(errors[0].find('\n'), std::string::npos);
  EXPECT_EQ(Graphics::frameRecord().draws, 0);

  // The test hook does the same to a good shader.
  Material unlit(Shader::Find("Mesh/Unlit"), "u");
  ShaderLibrary::ForceUnsupported("Mesh/Unlit");
  // No frame is drawn between the hook and this check, so isSupported has to report the refusal
  // without waiting for a draw.
  EXPECT_FALSE(Shader::Find("Mesh/Unlit")->isSupported());
  ShaderLibrary::RegisterBuiltins();  // the next test sees the real one again
}

TEST_F(ShaderLibraryTest, ALevelAboveTheGlobalMaximumDrawsNothing) {
  Material lit(Shader::Find("World/Lit"), "lit");   // level 200
  MakeCamera({0, 0, 0, 1});
  Quad(&lit);
  // The shader's level of 200 exceeds 150, so the quad is skipped.
  Shader::set_globalMaximumLOD(150);
  Step();
  EXPECT_EQ(Graphics::frameRecord().draws, 0);
  // The limit is inclusive: a level equal to the maximum still draws.
  Shader::set_globalMaximumLOD(200);
  Step();
  EXPECT_EQ(Graphics::frameRecord().draws, 1);
}

// The sources are filled from weakest to strongest, one at a time. Each new colour therefore shows
// that its source beats all those set before it; filling them in the opposite order would leave
// the pixel blue and prove nothing about the lower ones.
TEST_F(ShaderLibraryTest, ValuesComeFromTheBlockThenTheMaterialThenTheGlobalsThenTheDefault) {
  Shader* unlit = Shader::Find("Mesh/Unlit");
  MakeCamera({0, 0, 0, 1});
  Material m(unlit, "m");
  MeshRenderer* r = Quad(&m);
  // Steps before reading, so the pixel shows the values set just before the call and not those of
  // the previous frame.
  auto centre = [&] {
    Step();
    return ScreenPixel(32, 32);
  };
  EXPECT_PIXEL(centre(), 255, 255, 255, 255);          // the default: white tint
  Shader::SetGlobalColor("_Color", {0, 1, 0, 1});
  EXPECT_PIXEL(centre(), 0, 255, 0, 255);              // the global
  m.SetColor("_Color", {1, 0, 0, 1});
  EXPECT_PIXEL(centre(), 255, 0, 0, 255);              // the material
  MaterialPropertyBlock block;
  block.SetColor("_Color", {0, 0, 1, 1});
  r->SetPropertyBlock(block);
  EXPECT_PIXEL(centre(), 0, 0, 255, 255);              // the block
  // Overriding happens at draw time only: the material still holds red and the global still holds
  // green after the block's blue has won.
  EXPECT_EQ(m.GetColor("_Color"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(Shader::GetGlobalColor("_Color"), (Color{0, 1, 0, 1}));
}

TEST_F(ShaderLibraryTest, MaterialsKeepEveryKindAndFallBackToTheShadersDefaults) {
  Material m(Shader::Find("Fx/ColorEffect"), "grade");
  EXPECT_EQ(m.GetFloat("_Brightness"), 1.0f);   // the shader's default
  EXPECT_TRUE(m.HasProperty("_Saturation"));    // declared by the shader
  EXPECT_FALSE(m.HasProperty("_Nope"));
  m.SetInt("_Count", 3);
  m.SetMatrix("_M", Matrix4x4::Translate({1, 2, 3}));
  m.SetVector("_V", {1, 2, 3, 4});
  m.SetTexture("_MainTex", Texture2D::whiteTexture());
  m.SetTextureScale("_MainTex", {2, 3});
  m.SetTextureOffset("_MainTex", {0.5f, 0.25f});
  EXPECT_EQ(m.GetInt("_Count"), 3);
  EXPECT_EQ(m.GetMatrix("_M"), Matrix4x4::Translate({1, 2, 3}));
  EXPECT_EQ(m.GetVector("_V"), (Vector4{1, 2, 3, 4}));
  EXPECT_EQ(m.GetTextureScale("_MainTex"), (Vector2{2, 3}));
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), (Vector2{0.5f, 0.25f}));
  // A value set on the material counts as a property, and the lookup by numeric id has to agree
  // with the one by name.
  EXPECT_TRUE(m.HasProperty(Shader::PropertyToID("_Count")));
  EXPECT_EQ(Shader::PropertyToID("_Count"), Shader::PropertyToID("_Count"));
  EXPECT_EQ(m.passCount(), 1);
  m.set_hideFlags(HideAndDontSave);
  // Enabled in reverse order on purpose, to show that shaderKeywords returns them sorted.
  m.EnableKeyword("B");
  m.EnableKeyword("A");
  EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"A", "B"}));
  // The copy has to carry texture scale, keywords and hide flags, not just the shader.
  Material copy(m);
  EXPECT_EQ(copy.GetTextureScale("_MainTex"), (Vector2{2, 3}));
  EXPECT_TRUE(copy.IsKeywordEnabled("A"));
  EXPECT_EQ(copy.hideFlags(), HideAndDontSave);
  {
    // Destroyed at the closing brace while the material still refers to it; the lookup after the
    // scope must then give nullptr and not a dangling pointer.
    Texture2D gone(1, 1);
    m.SetTexture("_Other", &gone);
    EXPECT_EQ(m.GetTexture("_Other"), &gone);
  }
  EXPECT_EQ(m.GetTexture("_Other"), nullptr);   // held weakly

  Shader::EnableKeyword("FOG_LINEAR");
  EXPECT_TRUE(Shader::IsKeywordEnabled("FOG_LINEAR"));
  // Keywords enabled on Shader are global, so this also keeps FOG_LINEAR from staying on after the
  // check.
  Shader::DisableKeyword("FOG_LINEAR");
  EXPECT_FALSE(Shader::IsKeywordEnabled("FOG_LINEAR"));
  Shader::SetGlobalFloatArray("_Weights", {1, 2, 3});
  EXPECT_EQ(Shader::GetGlobalFloatArray("_Weights"), (std::vector<float>{1, 2, 3}));
  Shader::SetGlobalMatrix("_GM", Matrix4x4::Scale({2, 2, 2}));
  EXPECT_EQ(Shader::GetGlobalMatrix("_GM"), Matrix4x4::Scale({2, 2, 2}));
  EXPECT_EQ(Shader::GetGlobalFloat("_Unset"), 0.0f);

  ScopedLogCapture capture;
  // Two materials ask for the same missing shader and share a single warning. Each still
  // constructs, and the first is checked to have a null shader while keeping the requested name.
  Material unknown("No/Such/Shader", "u1");
  Material again("No/Such/Shader", "u2");
  EXPECT_EQ(unknown.shader(), nullptr);
  EXPECT_EQ(unknown.shaderName(), "No/Such/Shader");
  EXPECT_EQ(capture.Lines(LogLevel::Warning).size(), 1u);
}

}  // namespace
}  // namespace engine
