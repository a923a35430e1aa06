// The outline effect: grown glyph quads with their texture rectangles, the best-fit shader
// width and the shared materials.
#include "ui/OutlineExpand2D.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "engine/ui/Font.h"
#include "ui/UiMeshTesting.h"

namespace {

class OutlineExpand2DTest : public ui_testing::UiMeshTest {
 protected:
  void SetUp() override {
    UiMeshTest::SetUp();
    OutlineExpand2D::RegisterComponentType();
  }
  engine::Text* MakeText(float w, float h, int size, bool best_fit) {
    auto* text = Make<engine::Text>(w, h, "Label");
    text->set_font(engine::Font::CreateDynamic(engine::Font::kFixedFontName));
    text->set_fontSize(size);
    text->set_resizeTextForBestFit(best_fit);
    text->set_resizeTextMinSize(1);
    text->set_resizeTextMaxSize(size);
    text->set_text("A");
    return text;
  }
};

// One glyph quad (0, 0)..(10, 20) with texture (0.1, 0.2)..(0.3, 0.6), as two triangles.
engine::VertexHelper GlyphQuad() {
  engine::VertexHelper vh;
  vh.AddVert({0, 0, 0}, {255, 255, 255, 255}, {0.1f, 0.2f});
  vh.AddVert({0, 20, 0}, {255, 255, 255, 255}, {0.1f, 0.6f});
  vh.AddVert({10, 20, 0}, {255, 255, 255, 255}, {0.3f, 0.6f});
  vh.AddVert({10, 0, 0}, {255, 255, 255, 255}, {0.3f, 0.2f});
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
  return vh;
}

TEST_F(OutlineExpand2DTest, EveryCornerGrowsByTheWidthAndItsTextureCoordinateFollows) {
  auto* outline = engine::GameObject::Create("NoText")->AddComponent<OutlineExpand2D>();
  outline->outlineWidth = 2;
  engine::VertexHelper vh = GlyphQuad();
  outline->ModifyMesh(vh);
  ASSERT_EQ(vh.vertices().size(), 6u);
  // Texture units per local unit: 0.02 both ways, so 2 units outwards add 0.04.
  const std::map<std::pair<float, float>, std::pair<float, float>> want = {
      {{-2, -2}, {0.06f, 0.16f}}, {{-2, 22}, {0.06f, 0.64f}}, {{12, 22}, {0.34f, 0.64f}}, {{12, -2}, {0.34f, 0.16f}}};
  for (const engine::UIVertex& v : vh.vertices()) {
    auto it = want.find({v.position.x, v.position.y});
    ASSERT_NE(it, want.end()) << v.position.x << "," << v.position.y;
    EXPECT_NEAR(v.uv0.x, it->second.first, 1e-6f);
    EXPECT_NEAR(v.uv0.y, it->second.second, 1e-6f);
    EXPECT_NEAR(v.uv1.x, 0.1f, 1e-6f);
    EXPECT_NEAR(v.uv1.y, 0.2f, 1e-6f);
    EXPECT_NEAR(v.uv2.x, 0.3f, 1e-6f);
    EXPECT_NEAR(v.uv2.y, 0.6f, 1e-6f);
  }
  EXPECT_EQ(vh.indices(), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));

  // A triangle with an edge of length 0 adds no texture offset along it.
  engine::VertexHelper flat;
  flat.AddVert({0, 0, 0}, {255, 255, 255, 255}, {0.5f, 0.5f});
  flat.AddVert({0, 0, 0}, {255, 255, 255, 255}, {0.5f, 0.5f});
  flat.AddVert({10, 0, 0}, {255, 255, 255, 255}, {0.7f, 0.5f});
  flat.AddTriangle(0, 1, 2);
  outline->ModifyMesh(flat);
  for (const engine::UIVertex& v : flat.vertices()) {
    EXPECT_TRUE(std::isfinite(v.uv0.x) && std::isfinite(v.uv0.y));
  }
  EXPECT_NEAR(flat.vertices()[0].uv0.x, 0.46f, 1e-6f);
  EXPECT_NEAR(flat.vertices()[0].uv0.y, 0.5f, 1e-6f);
}

// Triangles are grown four at a time: the same triangles come out bit for bit whatever their
// order and whichever others share their step, indices past the vertices skipped, unused
// vertices dropped; two to nine triangles, so every size of last step is met.
TEST_F(OutlineExpand2DTest, EveryIndexOrderGrowsTheSameTriangles) {
  auto* outline = engine::GameObject::Create("NoText")->AddComponent<OutlineExpand2D>();
  outline->outlineWidth = 1.5f;
  for (int glyphs = 1; glyphs <= 4; ++glyphs) {
    for (bool lone : {false, true}) {
      SCOPED_TRACE(testing::Message() << glyphs << " quads" << (lone ? " and a lone triangle" : ""));
      engine::VertexHelper quads;
      for (int q = 0; q < glyphs; ++q) {
        const float x = 13.0f * static_cast<float>(q), u = 0.3f * static_cast<float>(q);
        const int base = quads.currentVertCount();
        quads.AddVert({x, 0, 0}, {255, 255, 255, 255}, {u, 0.1f});
        quads.AddVert({x + 2, 17, 0}, {255, 255, 255, 255}, {u + 0.01f, 0.7f});  // sheared, as italics
        quads.AddVert({x + 12, 17, 0}, {255, 255, 255, 255}, {u + 0.29f, 0.7f});
        quads.AddVert({x + 10, 0, 0}, {255, 255, 255, 255}, {u + 0.28f, 0.1f});
        quads.AddTriangle(base, base + 1, base + 2);
        quads.AddTriangle(base + 2, base + 3, base);
      }
      if (lone) {  // upside down, its first edge the more horizontal
        const int base = quads.currentVertCount();
        quads.AddVert({60, 30, 0}, {255, 255, 255, 255}, {0.5f, 0.9f});
        quads.AddVert({50, 31, 0}, {255, 255, 255, 255}, {0.2f, 0.95f});
        quads.AddVert({52, 20, 0}, {255, 255, 255, 255}, {0.25f, 0.6f});
        quads.AddTriangle(base, base + 1, base + 2);
      }
      // The same triangles back to front, a skipped triple among them, and an unused vertex.
      engine::VertexHelper shuffled;
      for (const engine::UIVertex& v : quads.vertices()) shuffled.AddVert(v);
      shuffled.AddVert({99, 99, 0}, {255, 255, 255, 255}, {0.9f, 0.9f});
      const std::vector<uint32_t> order = quads.indices();
      const size_t triangles = order.size() / 3;
      for (size_t t = triangles; t-- > 0;) {
        shuffled.AddTriangle(static_cast<int>(order[3 * t]), static_cast<int>(order[3 * t + 1]),
                             static_cast<int>(order[3 * t + 2]));
        if (t == 1) shuffled.AddTriangle(1000, 1001, 1002);
      }
      outline->ModifyMesh(quads);
      outline->ModifyMesh(shuffled);
      ASSERT_EQ(quads.vertices().size(), 3 * triangles);
      ASSERT_EQ(shuffled.vertices().size(), 3 * triangles);
      EXPECT_EQ(shuffled.indices(), quads.indices());
      for (size_t t = 0; t < triangles; ++t) {
        for (size_t k = 0; k < 3; ++k) {
          const engine::UIVertex& a = quads.vertices()[3 * t + k];
          const engine::UIVertex& b = shuffled.vertices()[3 * (triangles - 1 - t) + k];
          EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "triangle " << t << " corner " << k;
        }
      }
    }
  }
}

TEST_F(OutlineExpand2DTest, TheShaderWidthFollowsBestFitAndRoundsHalvesToTheEvenTenth) {
  // "A" in Fixed is half its size wide: a 7.5 x 15 rect fits it at 15 of its 30 points.
  engine::Text* text = MakeText(7.5f, 15, 30, true);
  auto* outline = text->gameObject()->AddComponent<OutlineExpand2D>();
  struct Case {
    float width, want;
  } cases[] = {{2, 1.0f}, {2.5f, 1.2f}, {3.5f, 1.8f}, {0.5f, 0.2f}};
  for (const Case& c : cases) {
    outline->outlineWidth = c.width;
    text->SetVerticesDirty();
    const engine::CanvasRenderer& cr = Rebuilt(text);
    EXPECT_EQ(text->cachedTextGenerator().fontSizeUsedForBestFit(), 15);
    EXPECT_FLOAT_EQ(outline->outlineWidthForRendering, c.want) << c.width;
    EXPECT_FLOAT_EQ(text->material()->GetFloat("_OutlineWidth"), c.want) << c.width;
    // The quads still grow by the whole width: the glyph is 7.5 wide.
    float lo = 1e9f, hi = -1e9f;
    for (const engine::UIVertex& v : cr.vertices()) {
      lo = std::min(lo, v.position.x);
      hi = std::max(hi, v.position.x);
    }
    EXPECT_NEAR(hi - lo, 7.5f + 2 * c.width, 1e-4f) << c.width;
  }
  // A size of 0 counts as no best-fit change.
  text->set_fontSize(0);
  outline->outlineWidth = 2;
  engine::VertexHelper vh = GlyphQuad();
  outline->ModifyMesh(vh);
  EXPECT_FLOAT_EQ(outline->outlineWidthForRendering, 2);
}

TEST_F(OutlineExpand2DTest, StartSharesOneMaterialPerColourAndWidthAndTurnsOnTheChannels) {
  engine::Text* a = MakeText(100, 30, 20, false);
  engine::Text* b = MakeText(100, 30, 20, false);
  engine::Text* c = MakeText(100, 30, 20, false);
  auto* oa = a->gameObject()->AddComponent<OutlineExpand2D>();
  auto* ob = b->gameObject()->AddComponent<OutlineExpand2D>();
  auto* oc = c->gameObject()->AddComponent<OutlineExpand2D>();
  oa->outlineColor = ob->outlineColor = {0.25f, 0.5f, 1, 1};
  oc->outlineColor = {1, 0, 0, 1};
  oa->outlineWidth = 2;
  ob->outlineWidth = 2.05f;
  oc->outlineWidth = 2;
  const size_t records = OutlineExpand2D::outlineExpand2DMaterialMgr().size();
  player.Step(1.0f / 30);
  EXPECT_EQ(a->material(), b->material());
  EXPECT_NE(a->material(), c->material());
  EXPECT_EQ(OutlineExpand2D::outlineExpand2DMaterialMgr().size(), records + 2);
  EXPECT_EQ(a->material()->shader(), engine::Shader::Find("UI/Default-Outline"));
  EXPECT_EQ(a->material()->GetColor("_OutlineColor"), (engine::Color{0.25f, 0.5f, 1, 1}));
  EXPECT_EQ(canvas->additionalShaderChannels() & 3, 3);
  EXPECT_EQ(OutlineExpand2D::GetMaterial({1, 0, 0, 1}, 2.1f), c->material());
  EXPECT_NE(OutlineExpand2D::GetMaterial({1, 0, 0, 1}, 2.11f), c->material());
}

}  // namespace
