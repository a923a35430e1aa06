// Tests of the texture holder's swaps into the renderer's own material.
#include "delivery/TextureContainer.h"

#include <gtest/gtest.h>

#include <memory>

#include "delivery/MaterialContainer.h"
#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::GameObject;

// Members are destroyed in reverse order, so the player, declared first, outlives the log capture,
// the textures and the shared material.
class TextureContainerTest : public ::testing::Test {
 protected:
  engine::Player player;
  engine::ScopedLogCapture log;
  engine::Texture2D day{1, 1, "day"};
  engine::Texture2D night{1, 1, "night"};
  engine::Material shared{engine::Shader::Find("Sprite/Default"), "shared"};
};

TEST_F(TextureContainerTest, SwapsIntoTheRenderersOwnMaterial) {
  GameObject* go = GameObject::Create("Lamp");
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  renderer->set_sharedMaterial(&shared);
  auto* holder = go->AddComponent<TextureContainer>();
  holder->textureName = "_MainTex";
  holder->texures = {&day, &night};

  holder->SetTexture(1);
  // The handle is null until a SetTexture call has fetched the material, so it can only be read
  // after the first swap.
  engine::Material* own = holder->material.get();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, &shared);  // a per-renderer copy; the shared one is untouched
  EXPECT_EQ(own->GetTexture("_MainTex"), &night);
  EXPECT_EQ(shared.GetTexture("_MainTex"), nullptr);
  holder->SetTexture(0);
  EXPECT_EQ(holder->material.get(), own);  // taken once
  EXPECT_EQ(own->GetTexture("_MainTex"), &day);
  EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());

  // With two textures, 2 is the first index past the end and -1 the nearest below the start.
  // Clearing the log each round ties the single error line to that index, and the property still
  // holding day from the earlier SetTexture(0) shows that a refused index changes nothing.
  for (int bad : {2, -1}) {
    log.Clear();
    holder->SetTexture(bad);
    EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 1u) << bad;
    EXPECT_EQ(own->GetTexture("_MainTex"), &day);
  }
}

TEST_F(TextureContainerTest, WithoutARendererItLogs) {
  auto* holder = GameObject::Create("Bare")->AddComponent<TextureContainer>();
  // Index 0 is valid here, which leaves the missing renderer as the only reason to fail.
  holder->texures = {&day};
  holder->SetTexture(0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Bare has no renderer"));
}

// Handles are compared by address: the copy must refer to the same night and shared objects, not
// to duplicates of them.
TEST_F(TextureContainerTest, HoldersKeepTheirArraysInCopies) {
  TextureContainer::RegisterComponentType();
  MaterialContainer::RegisterComponentType();
  GameObject* go = GameObject::Create("Lamp");
  auto* textures = go->AddComponent<TextureContainer>();
  textures->textureName = "_MainTex";
  textures->texures = {&day, &night};
  go->AddComponent<MaterialContainer>()->materials = {&shared};

  GameObject* copy = engine::Object::Instantiate(go);
  auto* copied = copy->GetComponent<TextureContainer>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->textureName, "_MainTex");
  // The size is asserted, not just expected, because the next line indexes entry 1.
  ASSERT_EQ(copied->texures.size(), 2u);
  EXPECT_EQ(copied->texures[1].get(), &night);
  ASSERT_EQ(copy->GetComponent<MaterialContainer>()->materials.size(), 1u);
  EXPECT_EQ(copy->GetComponent<MaterialContainer>()->materials[0].get(), &shared);
}

}  // namespace
