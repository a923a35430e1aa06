// The circular cut-out on an image's material, and the grey switch of a panel's images,
// drawn and read back.
#include "ui/ImageAlphaTransition.h"

#include <gtest/gtest.h>

#include "ui/UISpriteGrey.h"
#include "ui/UiEffectTesting.h"

namespace {

// Draws small images through a camera canvas and checks the pixels read back, as well as the
// material state behind them. Both tests share the camera and canvas built in SetUp, add their own
// images and materials, and call Step before reading the screen.
class ImageEffectsTest : public ui_testing::UiEffectTest {
 protected:
  void SetUp() override {
    UiEffectTest::SetUp();
    camera = MakeCamera({0, 0, 0, 1}, 0, "Main");
    canvas = CameraCanvas(camera, "Canvas");
  }
  engine::Camera* camera = nullptr;
  engine::Canvas* canvas = nullptr;
};

TEST_F(ImageEffectsTest, TheCutOutShowsItsHoleOnEveryImageSharingTheMaterial) {
  engine::Material cut(engine::Shader::Find("UI/AlphaTransition"), "cut");
  engine::Image* left = Solid(canvas->gameObject(), 0, 0, 32, 32, {1, 1, 1, 1});
  engine::Image* right = Solid(canvas->gameObject(), 32, 32, 32, 32, {1, 1, 1, 1});
  // Both images point at one material while only the left one gets the component, so the hole in
  // the right one proves that no copy was made.
  left->set_material(&cut);
  right->set_material(&cut);
  auto* transition = left->gameObject()->AddComponent<ImageAlphaTransition>();
  transition->SetAlphaTransition(0.4f, 0.2f, {0.5f, 0.5f});
  EXPECT_EQ(transition->_Material(), &cut);
  EXPECT_FLOAT_EQ(cut.GetFloat("_Radius"), 0.4f);
  EXPECT_EQ(cut.GetVector("_AlphaUvCenter"), (engine::Vector4{0.5f, 0.5f, 0, 0}));
  Step();
  // Each 32 x 32 image: transparent at its centre, opaque at its corners, a ramp between.
  for (int origin : {0, 32}) {
    // The images are white, so black here is the background seen through the hole.
    EXPECT_PIXEL(ScreenPixel(origin + 16, origin + 16), 0, 0, 0, 255);
    EXPECT_PIXEL(ScreenPixel(origin + 1, origin + 1), 255, 255, 255, 255);
    // Pixel 26 is about 10.5 pixels from the centre, and 10.5 / 32 = 0.33 lies between the radii
    // 0.2 and 0.4. The bounds are loose because only a partial value matters.
    const int ramp = ScreenPixel(origin + 26, origin + 16).r;   // 0.33 of the image out
    EXPECT_GT(ramp, 60);
    EXPECT_LT(ramp, 230);
  }
  // The stored values are applied again by the short form; a wider hole covers more.
  transition->_Radius = 0.7f;
  // Writing the fields alone does not touch the material; the call below does. The point at 0.33
  // now falls inside the inner radius of 0.6 and turns black.
  transition->_InRadius = 0.6f;
  transition->SetAlphaTransition();
  Step();
  EXPECT_PIXEL(ScreenPixel(26, 16), 0, 0, 0, 255);
  EXPECT_PIXEL(ScreenPixel(58, 48), 0, 0, 0, 255);
}

TEST_F(ImageEffectsTest, SpriteGreyTurnsTheActiveImagesGreyAndBack) {
  engine::Material grey(engine::Shader::Find("UI/SpriteGrey"), "grey");
  engine::GameObject* panel = Box(canvas->gameObject(), 0, 0, 64, 64, "Panel");
  engine::Image* a = Solid(panel, 0, 0, 32, 64, {1, 0, 0, 1});
  // A child of the first image, not of the panel, so the switch has to reach deeper than direct
  // children.
  engine::Image* b = Solid(a->gameObject(), 32, 0, 32, 64, {0, 1, 0, 1});
  engine::Image* hidden = Solid(panel, 0, 0, 8, 8, {0, 0, 1, 1});
  // The inactive image must be left out, which is why two images are expected below and not three.
  hidden->gameObject()->SetActive(false);
  auto* switcher = panel->AddComponent<UISpriteGrey>();
  switcher->matGray = &grey;
  switcher->Change();
  EXPECT_EQ(a->material(), &grey);
  EXPECT_EQ(b->material(), &grey);
  EXPECT_NE(hidden->material(), &grey);
  EXPECT_EQ(switcher->images.size(), 2u);
  Step();
  // Red and green give different greys: 76 and 150 agree with the common luma weights, 0.299 and
  // 0.587 of 255.
  EXPECT_PIXEL(ScreenPixel(10, 10), 76, 76, 76, 255);
  EXPECT_PIXEL(ScreenPixel(50, 10), 150, 150, 150, 255);
  switcher->Clear();
  EXPECT_EQ(a->material(), engine::Graphic::defaultGraphicMaterial());
  Step();
  EXPECT_PIXEL(ScreenPixel(10, 10), 255, 0, 0, 255);
  EXPECT_PIXEL(ScreenPixel(50, 10), 0, 255, 0, 255);
}

}  // namespace
