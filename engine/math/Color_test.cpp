// Colours: HSV conversion, packing to bytes, arithmetic and constants.
#include "engine/math/Color.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks colour conversions and arithmetic channel by channel, so a failure shows which channel is
// off. HSV rows are run in both directions from one table, while packed colours are compared
// exactly because their rounding is part of what is tested.
void ExpectNear(Color actual, Color expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST(ColorTest, HsvConvertsBothWays) {
  struct Case {
    float h, s, v;
    Color rgb;
  } cases[] = {
      {0.0f, 1.0f, 1.0f, Color::red},          {1.0f / 3, 1.0f, 1.0f, Color::green},
      {2.0f / 3, 1.0f, 1.0f, Color::blue},     {0.5f, 1.0f, 1.0f, Color::cyan},
      {5.0f / 6, 1.0f, 1.0f, Color::magenta},  {0.0f, 0.0f, 0.5f, Color::gray},
      {0.0f, 0.0f, 0.0f, Color::black},        {1.0f / 12, 1.0f, 1.0f, {1.0f, 0.5f, 0.0f, 1.0f}},
      {0.75f, 0.5f, 0.8f, {0.6f, 0.4f, 0.8f, 1.0f}},
  };
  // Each row has to survive the way back as well, so greys and black are listed with hue 0 and
  // saturation 0, the values RGBToHSV reports for them.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "h=" << c.h << " s=" << c.s << " v=" << c.v);
    ExpectNear(Color::HSVToRGB(c.h, c.s, c.v), c.rgb);
    // Starting at -1, which no row expects, exposes an output that was never written.
    float h = -1, s = -1, v = -1;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5f);
    EXPECT_NEAR(s, c.s, 1e-5f);
    EXPECT_NEAR(v, c.v, 1e-5f);
  }
  ExpectNear(Color::HSVToRGB(1.25f, 1, 1), Color::HSVToRGB(0.25f, 1, 1));  // hue wraps
  // With zero saturation the value goes straight to all three channels, so 2 stays 2 in HDR and is
  // cut to 1 in the next check.
  ExpectNear(Color::HSVToRGB(0, 0, 2.0f), {2, 2, 2, 1});
  ExpectNear(Color::HSVToRGB(0, 0, 2.0f, false), Color::white);
}

TEST(ColorTest, Color32RoundsAndClamps) {
  struct Case {
    Color color;
    Color32 packed;
  } cases[] = {
      {Color::white, {255, 255, 255, 255}}, {Color::clear, {0, 0, 0, 0}},
      {{0.5f, 0.2f, 1.5f, -0.5f}, {128, 51, 255, 0}}, {Color::yellow, {255, 235, 4, 255}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Color32(c.color), c.packed);
  }
  ExpectNear(Color(Color32{255, 0, 51, 128}), {1.0f, 0.0f, 0.2f, 128 / 255.0f});
  // The parentheses around the braces keep the macro from splitting its argument at the commas.
  EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 0.5f), (Color32{128, 128, 128, 128}));
}

TEST(ColorTest, ArithmeticLerpAndGrayscale) {
  ExpectNear(Color::Lerp(Color::black, Color::white, 0.5f), {0.5f, 0.5f, 0.5f, 1.0f});
  ExpectNear(Color::Lerp(Color::black, Color::white, 3.0f), Color::white);
  ExpectNear(Color::LerpUnclamped(Color::clear, Color::red, 2.0f), {2, 0, 0, 2});
  // Alpha is added like any other channel, hence 2.
  ExpectNear(Color::red + Color::green, {1, 1, 0, 2});
  ExpectNear(Color::white * Color{0.5f, 0.25f, 1, 0}, {0.5f, 0.25f, 1, 0});
  ExpectNear(Color::white / 2.0f, {0.5f, 0.5f, 0.5f, 0.5f});
  EXPECT_FLOAT_EQ(Color::white.grayscale(), 1.0f);
  EXPECT_FLOAT_EQ(Color::red.grayscale(), 0.299f);
  EXPECT_TRUE(Color::gray == Color::grey);
  // The alphas differ by about 1e-6, inside the tolerance of operator== but not equal for Equals.
  EXPECT_TRUE((Color{0.5f, 0.5f, 0.5f, 1.000001f}) == Color::gray);
  EXPECT_FALSE((Color{0.5f, 0.5f, 0.5f, 1.000001f}).Equals(Color::gray));
  EXPECT_THROW(Color{}[4], std::out_of_range);
}

}  // namespace
}  // namespace engine
