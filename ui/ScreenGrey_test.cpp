// The grey fade of a camera's picture, read back from the screen.
#include "ui/ScreenGrey.h"

#include <gtest/gtest.h>

#include "engine/render/ShaderLibrary.h"
#include "ui/UiEffectShaders.h"
#include "ui/UiEffectTesting.h"

namespace {

class ScreenGreyTest : public ui_testing::UiEffectTest {
 protected:
  void SetUp() override {
    UiEffectTest::SetUp();
    camera = MakeCamera({1, 0, 0, 1}, 0, "Main");
    material = std::make_unique<engine::Material>(engine::Shader::Find("UI/ScreenGrey"), "grey");
  }
  // Added disabled, set up, then enabled, as a scene would have it.
  ScreenGrey* AddGrey(bool with_shader = true) {
    // The object is inactive while the fields are filled in, because OnEnable would otherwise run
    // with no shader or material and switch the component off.
    engine::GameObject* go = camera->gameObject();
    go->SetActive(false);
    auto* grey = go->AddComponent<ScreenGrey>();
    if (with_shader) grey->curShader = engine::Shader::Find("UI/ScreenGrey");
    grey->curMaterial = material.get();
    go->SetActive(true);
    return grey;
  }

  engine::Camera* camera = nullptr;
  std::unique_ptr<engine::Material> material;
};

// Each step adds to the time already elapsed, so the rows stand for 0, 0.5, 1, 1.5, 2 and 5
// seconds.
TEST_F(ScreenGreyTest, TheDefaultFadeGoesFromColourToGreyAlongAnEaseInOutOverTwoSeconds) {
  ScreenGrey* grey = AddGrey();
  ASSERT_TRUE(grey->enabled());
  // Red's luminance is 0.299: 76 of 255. At time t the colour is red mixed towards it.
  struct Step {
    // The amounts follow 3t² - 2t³ with t the time over 2 seconds: t = 0.25 gives 0.1875 - 0.03125
    // = 0.15625. The last row runs past the end and must stay at 1.
    float dt, amount;
  } steps[] = {{0.0f, 0}, {0.5f, 0.15625f}, {0.5f, 0.5f}, {0.5f, 0.84375f}, {0.5f, 1}, {3, 1}};
  for (const Step& s : steps) {
    player->Step(s.dt);
    EXPECT_NEAR(grey->greyScaleAmount, s.amount, 1e-4f) << grey->timeEclapsed;
    EXPECT_NEAR(material->GetFloat("_Luminance"), s.amount, 1e-4f);
    // At amount 0.5 red falls from 255 to 166, and green and blue rise from 0 to 38. At amount 1
    // all three meet at 76.
    const int r = static_cast<int>(std::lround(255 + (76.245f - 255) * s.amount));
    const int gb = static_cast<int>(std::lround(76.245f * s.amount));
    EXPECT_PIXEL(ScreenPixel(10, 10), r, gb, gb, 255);
  }
  // Reset starts it over, as enabling again does.
  grey->ResetToBeginning();
  // A step of zero length draws a frame without moving the fade on, so the picture is pure red
  // again.
  player->Step(0);
  EXPECT_PIXEL(ScreenPixel(10, 10), 255, 0, 0, 255);
  grey->set_enabled(false);
  // A value other than 0 is planted while the component is off, so the 0 read afterwards must come
  // from OnEnable.
  grey->timeEclapsed = 5;
  grey->set_enabled(true);
  EXPECT_FLOAT_EQ(grey->timeEclapsed, 0);
}

TEST_F(ScreenGreyTest, NoDurationIsGreyAtOnce) {
  ScreenGrey* grey = AddGrey();
  // A zero duration must not be divided by; Update takes t as 1 instead, and even a step of zero
  // length shows full grey.
  grey->duration = 0;
  player->Step(0);
  EXPECT_FLOAT_EQ(grey->greyScaleAmount, 1);
  EXPECT_PIXEL(ScreenPixel(10, 10), 76, 76, 76, 255);
}

TEST_F(ScreenGreyTest, WithoutItsShaderOrMaterialItSwitchesOffAndThePictureStaysInColour) {
  // The material is set but the shader handle is empty, which alone is enough to switch the effect
  // off.
  EXPECT_FALSE(AddGrey(false)->enabled());
  player->Step(1);
  EXPECT_PIXEL(ScreenPixel(10, 10), 255, 0, 0, 255);
  // The first effect is taken off the camera's object before the second half adds another to the
  // same object.
  engine::Object::DestroyImmediate(camera->gameObject()->GetComponent<ScreenGrey>());

  engine::ShaderLibrary::ForceUnsupported("UI/ScreenGrey");
  engine::ScopedLogCapture quiet;
  EXPECT_FALSE(AddGrey()->enabled());
  player->Step(1);
  EXPECT_PIXEL(ScreenPixel(10, 10), 255, 0, 0, 255);
  // The shader is registered again so that the forced state does not carry over into other tests;
  // the last line checks that it is supported once more.
  engine::ShaderLibrary::RegisterBuiltins();
  UiEffectShaders::Register();
  EXPECT_TRUE(engine::Shader::Find("UI/ScreenGrey")->isSupported());
}

}  // namespace
