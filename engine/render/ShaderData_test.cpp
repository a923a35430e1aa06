#include "engine/render/ShaderData.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetsTesting.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"

namespace engine {
namespace {

TEST(ShaderDataTest, TheFourResourcesHaveTheirSizesAndLoadByName) {
  EXPECT_EQ(ShaderData::Curl().size(), 1600u);
  EXPECT_EQ(ShaderData::Smash().size(), 524288u);
  EXPECT_EQ(ShaderData::Smash(), ShaderData::Smash());   // the same bytes every time
  asset_testing::TempFolder dir;
  std::string error;
  ASSERT_TRUE(ShaderData::WriteAll(dir.Path("Resources/ShaderData"), error)) << error;
  Resources::SetRoot(dir.Path("Resources"));
  auto* curl = Resources::Load<TextAsset>("ShaderData/curl");
  ASSERT_NE(curl, nullptr);
  EXPECT_EQ(curl->bytes().size(), 1600u);
  Texture2D param(10, 10, TextureFormat::RGBAFloat, false, true, "_ParamTex");
  EXPECT_TRUE(param.LoadRawTextureData(curl->bytes()));
  auto* dissolve = Resources::Load<Texture2D>("ShaderData/dissolve");
  ASSERT_NE(dissolve, nullptr);
  EXPECT_EQ(dissolve->width(), 128);
  ASSERT_NE(Resources::Load<Texture2D>("ShaderData/shapefade"), nullptr);
  EXPECT_EQ(Resources::Load<TextAsset>("ShaderData/smash")->bytes().size(), 524288u);
  Resources::SetRoot("");
}

}  // namespace
}  // namespace engine
