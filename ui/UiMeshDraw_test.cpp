// The mask, the outline and the polygon drawn on the screen and read back. With
// FERRULE_TEST_SCREENSHOTS naming a folder, the picture is also written there as PNG.
#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "ui/DynamicMask.h"
#include "ui/OutlineExpand2D.h"
#include "ui/PolygonDraw.h"
#include "ui/UiEffectTesting.h"

namespace {

class UiMeshDrawTest : public ui_testing::UiEffectTest {
 protected:
  void SetUp() override {
    UiEffectTest::SetUp();
    DynamicMask::RegisterComponentType();
    OutlineExpand2D::RegisterComponentType();
    PolygonDraw::RegisterComponentType();
    engine::Screen::SetResolution(128, 128);
    MakeCamera({0, 0, 0, 1});
    canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
  }
  // The rect at (x, y), w x h, with a centred pivot.
  engine::GameObject* Centred(float x, float y, float w, float h, const char* name) {
    engine::GameObject* go = Box(canvas->gameObject(), x - w / 2, y - h / 2, w, h, name);
    auto* rt = go->GetComponent<engine::RectTransform>();
    rt->set_pivot({0.5f, 0.5f});
    rt->set_anchoredPosition({x, y});
    return go;
  }
  engine::Canvas* canvas = nullptr;
};

// The screen's alpha is blended too; only the colour is compared.
#define EXPECT_RGB(x, y, r, g, b) EXPECT_PIXEL(Opaque(ScreenPixel(x, y)), r, g, b, 255)
engine::Color32 Opaque(engine::Color32 c) { return {c.r, c.g, c.b, 255}; }

TEST_F(UiMeshDrawTest, TheMaskDimsAllButItsHoleAndThePolygonAndOutlineDrawOverIt) {
  Solid(canvas->gameObject(), 0, 0, 128, 128, {1, 1, 1, 1});
  auto* mask = Centred(64, 64, 128, 128, "Guide")->AddComponent<DynamicMask>();
  mask->set_color({0, 0, 0, 0.75f});
  mask->center = {-24, 24};
  mask->size = {48, 32};
  mask->borderSize = 6;
  mask->SetVerticesDirty();
  auto* chart = Centred(96, 32, 48, 48, "Chart")->AddComponent<PolygonDraw>();
  chart->set_color({0, 0, 1, 1});
  chart->sideColor = {255, 0, 0, 255};
  chart->thickness = 3;
  chart->SetVertices2CenterLength({1, 1, 1, 1, 1, 1});
  auto* label = Centred(96, 96, 40, 30, "Label")->AddComponent<engine::Text>();
  label->set_font(engine::Font::CreateDynamic("Arial"));   // the default face: real glyph coverage
  label->set_fontSize(24);
  label->set_alignment(engine::TextAnchor::MiddleCenter);
  label->set_text("H");
  auto* outline = label->gameObject()->AddComponent<OutlineExpand2D>();
  outline->outlineColor = {0, 1, 0, 1};
  outline->outlineWidth = 3;
  for (int i = 0; i < 12 && !chart->loadFini; ++i) Step();
  Step();
  Shoot("ui-meshes");

  // The mask: the frame dims to a quarter, the border ring inside the hole as well, the
  // hole's centre stays all but clear.
  EXPECT_RGB(8, 120, 64, 64, 64);
  EXPECT_RGB(40, 88, 255, 255, 255);
  EXPECT_RGB(18, 88, 64, 64, 64);    // 2 in from the hole's left edge
  EXPECT_RGB(40, 102, 64, 64, 64);   // inside its top border
  EXPECT_RGB(40, 110, 64, 64, 64);   // above the hole: the frame
  // The polygon: filled blue inside, its red band at the rim, the first corner on the left.
  EXPECT_RGB(96, 32, 0, 0, 255);
  EXPECT_RGB(73, 32, 255, 0, 0);
  EXPECT_RGB(96, 58, 64, 64, 64);   // outside it
  // The outline: green around the white glyph.
  auto count = [&](engine::Color32 want) {
    int n = 0;
    for (int y = 81; y < 111; ++y)
      for (int x = 76; x < 116; ++x)
        if (Opaque(ScreenPixel(x, y)) == want) ++n;
    return n;
  };
  EXPECT_GT(count({255, 255, 255, 255}), 20);
  EXPECT_GT(count({0, 255, 0, 255}), 20);
}

}  // namespace
