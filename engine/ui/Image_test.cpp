#include "engine/ui/Image.h"

#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/assets/SpriteLookup.h"
#include "engine/assets/SpriteRef.h"

namespace engine {
namespace {

class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    texture = std::make_unique<Texture2D>(256, 128, "sheet");
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  }
  std::unique_ptr<Sprite> MakeSprite(float ppu, const char* name = "icon") {
    return Sprite::Create(texture.get(), {0, 0, 200, 100}, {0.25f, 0.25f}, ppu, name);
  }
  Image* MakeImage(const char* name = "Image") {
    return GameObject::Create(name, canvas->transform())->AddComponent<Image>();
  }

  Player player;
  std::unique_ptr<Texture2D> texture;
  Canvas* canvas = nullptr;
};

TEST_F(ImageTest, NativeSizeIsTheSpriteRectOverPixelsPerUnit) {
  struct Case {
    float sprite_ppu, canvas_ppu;
    Vector2 size;
  } cases[] = {
      {100, 100, {200, 100}},
      {200, 100, {100, 50}},   // a sharper sprite takes half the room
      {100, 200, {400, 200}},  // a canvas that counts more pixels per unit
  };
  Image* image = MakeImage();
  RectTransform* rt = image->rectTransform();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite_ppu);
    canvas->set_referencePixelsPerUnit(c.canvas_ppu);
    auto sprite = MakeSprite(c.sprite_ppu);
    rt->set_anchorMin({0.2f, 0.3f});
    rt->set_anchorMax({0.8f, 0.9f});
    image->set_sprite(sprite.get());
    image->SetNativeSize();
    EXPECT_EQ(rt->anchorMax(), (Vector2{0.2f, 0.3f}));  // anchors collapse to anchorMin
    EXPECT_FLOAT_EQ(rt->rect().width, c.size.x);
    EXPECT_FLOAT_EQ(rt->rect().height, c.size.y);
    EXPECT_FLOAT_EQ(image->preferredWidth(), c.size.x);
    image->set_sprite(nullptr);
  }
  // Nothing to size from: the rect stays.
  rt->set_sizeDelta({7, 7});
  image->SetNativeSize();
  EXPECT_EQ(rt->sizeDelta(), (Vector2{7, 7}));
}

TEST_F(ImageTest, SpritesFillAndTextures) {
  Image* image = MakeImage();
  EXPECT_EQ(image->mainTexture(), Graphic::whiteTexture());
  EXPECT_EQ(Graphic::whiteTexture()->GetPixel32(2, 2).a, 255);
  EXPECT_EQ(image->material(), Graphic::defaultGraphicMaterial());
  auto base = MakeSprite(100, "base");
  auto over = MakeSprite(100, "over");
  image->set_sprite(base.get());
  image->set_overrideSprite(over.get());
  EXPECT_EQ(image->activeSprite(), over.get());
  EXPECT_EQ(image->mainTexture(), texture.get());
  over.reset();  // a destroyed override falls back to the sprite
  EXPECT_EQ(image->activeSprite(), base.get());
  EXPECT_EQ(image->spriteName(), "base");

  image->set_fillAmount(1.5f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
  image->set_fillAmount(-0.2f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0);

  RawImage* raw = GameObject::Create("Raw", canvas->transform())->AddComponent<RawImage>();
  EXPECT_EQ(raw->mainTexture(), Graphic::whiteTexture());
  raw->set_texture(texture.get());
  raw->set_uvRect({0, 0, 0.5f, 1});
  raw->SetNativeSize();
  EXPECT_EQ(raw->rectTransform()->sizeDelta(), (Vector2{128, 128}));
}

TEST_F(ImageTest, DirtyMarksClearOnCanvasUpdateAndDepthFollowsTreeOrder) {
  Image* first = MakeImage("First");
  Image* second = MakeImage("Second");
  Image* child = GameObject::Create("Child", first->transform())->AddComponent<Image>();
  EXPECT_TRUE(first->verticesDirty());
  Canvas::ForceUpdateCanvases();
  EXPECT_FALSE(first->verticesDirty());
  first->set_color({1, 0, 0, 1});
  EXPECT_TRUE(first->verticesDirty());
  EXPECT_FALSE(first->materialDirty());
  Canvas::ForceUpdateCanvases();
  EXPECT_FALSE(first->verticesDirty());

  // Parents before children, siblings in order.
  EXPECT_EQ(first->depth(), 0);
  EXPECT_EQ(child->depth(), 1);
  EXPECT_EQ(second->depth(), 2);
  first->set_enabled(false);
  EXPECT_EQ(first->depth(), -1);
  EXPECT_EQ(second->depth(), 1);
  // A nested canvas starts its own count.
  second->gameObject()->AddComponent<Canvas>();
  EXPECT_EQ(second->depth(), 0);
  EXPECT_EQ(second->canvas(), second->GetComponent<Canvas>());
  auto* loose = GameObject::Create("Loose")->AddComponent<Image>();
  EXPECT_EQ(loose->depth(), -1);
}

TEST_F(ImageTest, SpriteNamesResolveThroughTheLookupAndUnknownOnesAreKept) {
  auto icon = MakeSprite(100, "icon_gold");
  SpriteLookup::SetResolver([&](std::string_view name) { return name == "icon_gold" ? icon.get() : nullptr; });
  EXPECT_EQ(SpriteRef::FromName("icon_gold").get(), icon.get());
  ScopedLogCapture capture;
  SpriteRef missing = SpriteRef::FromName("icon_gem");
  EXPECT_EQ(missing.get(), nullptr);
  EXPECT_EQ(missing.name(), "icon_gem");
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Sprite 'icon_gem' not found"));
  SpriteLookup::SetResolver(nullptr);
  EXPECT_EQ(SpriteLookup::Find("icon_gold"), nullptr);
}

}  // namespace
}  // namespace engine
