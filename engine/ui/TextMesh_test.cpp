#include "engine/ui/TextMesh.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"

namespace engine {
namespace {

TEST(TextMeshTest, GlyphQuadsScaledByCharacterSizeAndAnchoredAtTheOrigin) {
  Player player;
  GameObject* go = GameObject::Create("Label");
  auto* label = go->AddComponent<TextMesh>();
  label->set_font(Font::CreateDynamic(Font::kFixedFontName));
  EXPECT_EQ(label->mesh(), nullptr);  // no text, nothing drawn
  label->set_text("abcd");
  label->set_fontSize(20);  // the fixed font: 10 pixels a code point, 20 a line
  label->set_characterSize(2);
  label->set_anchor(TextAnchor::MiddleCenter);
  Mesh* mesh = label->mesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->vertices().size(), 16u);
  const Bounds b = mesh->bounds();
  // 40 x 20 pixels at 10 pixels a unit, doubled: 8 x 4 units around the origin.
  EXPECT_NEAR(b.size().x, 8, 1e-4);
  EXPECT_NEAR(b.size().y, 4, 1e-4);
  EXPECT_NEAR(b.center.x, 0, 1e-4);
  EXPECT_NEAR(b.center.y, 0, 1e-4);
  // A change rebuilds; the same mesh object is drawn.
  label->set_text("ab");
  EXPECT_EQ(label->mesh(), mesh);
  EXPECT_EQ(mesh->vertices().size(), 8u);
}

}  // namespace
}  // namespace engine
