// The tween kinds: what each drives, their interpolation, their own disable handlers and
// what they do without a target.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/assets/Material.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "ui/TweenAlpha.h"
#include "ui/TweenAmount.h"
#include "ui/TweenAnchoredPosY.h"
#include "ui/TweenCanvasGroupAlpha.h"
#include "ui/TweenColor.h"
#include "ui/TweenFOV.h"
#include "ui/TweenHeight.h"
#include "ui/TweenOrthoSize.h"
#include "ui/TweenRotation.h"
#include "ui/TweenSlider.h"
#include "ui/TweenTesting.h"
#include "ui/TweenTransform.h"
#include "ui/TweenTuoYuan.h"
#include "ui/TweenUV.h"
#include "ui/TweenVolume.h"
#include "ui/TweenWidth.h"

namespace Pelkar::UI::testing {
namespace {

class TweenKindsTest : public TweenTest {};

// A renderer that is no sprite renderer (a mesh renderer, for the material lookups).
class MeshLike : public engine::Renderer {};

TEST_F(TweenKindsTest, TweenValueReportsWholeNumbersWithItsObject) {
  auto* t = Make<TweenValue>("Counter");
  t->from = 0;
  t->to = 10;
  std::vector<float> seen;
  t->updateAction = [&](float v) { seen.push_back(v); };
  t->Play(true);
  // The steps add up to about 1.2 and give uneven factors, so whole numbers can come only from the
  // tween's own cutting.
  for (int i = 0; i < 12; ++i) Step(0.0999f);
  ASSERT_FALSE(seen.empty());
  for (float v : seen) EXPECT_EQ(v, std::trunc(v));
  EXPECT_EQ(seen.back(), 10);
  t->Sample(0.999f, false);
  EXPECT_EQ(t->Value(), 9);  // 9.99 is reported as 9
  t->from = 0;
  t->to = -10;
  // From 0 to -10 at 0.29 is -2.9. Cutting toward zero gives -2, where rounding down would give
  // -3.
  t->Sample(0.29f, false);
  EXPECT_EQ(t->Value(), -2);
}

TEST_F(TweenKindsTest, AnchoredPosSnapsToTheEndOfItsDirectionWhenDisabled) {
  for (bool forward : {true, false}) {
    engine::GameObject* go = engine::GameObject::Create("Panel");
    auto* rect = go->AddComponent<engine::RectTransform>();
    // The x of 5 is there to show that the y tween leaves the other coordinate alone.
    rect->set_anchoredPosition({5, 0});
    auto* t = go->AddComponent<TweenAnchoredPosY>();
    t->from = -100;
    t->to = 100;
    t->Play(forward);
    Step(0.5f);
    // Disabling runs OnDisable, which writes `to` when mAmountPerDelta is at least 0 and `from`
    // otherwise: 100 for the forward pass, -100 for the backward one.
    t->set_enabled(false);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, forward ? 100 : -100);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 5);
    EXPECT_TRUE(t->mStarted);  // a later enable does not wait again
  }
}

TEST_F(TweenKindsTest, TweenColorSwitchesALightOffNearBlack) {
  engine::GameObject* go = engine::GameObject::Create("Lamp");
  auto* light = go->AddComponent<engine::Light>();
  auto* t = go->AddComponent<TweenColor>();
  // Makes the tween look up its target before the first write; set_value would do the same through
  // Cache.
  t->value();
  // Not exactly black: the light must go out at a small level, not just at zero.
  t->set_value({0.003f, 0.003f, 0.003f, 1});
  EXPECT_FALSE(light->enabled());
  // A single bright channel is enough to bring the light back on.
  t->set_value({0.5f, 0, 0, 1});
  EXPECT_TRUE(light->enabled());
  EXPECT_FLOAT_EQ(light->color.r, 0.5f);
}

// Each object below offers one kind of target, so the lookup has to pass over the kinds that are
// missing. The last object has none and shows the fallback values.
TEST_F(TweenKindsTest, ColourAndAlphaFindTheirTargetInOrder) {
  // A sprite renderer alone.
  auto* sprite_go = engine::GameObject::Create("Sprite");
  auto* sprite = sprite_go->AddComponent<engine::SpriteRenderer>();
  auto* alpha = sprite_go->AddComponent<TweenAlpha>();
  alpha->set_value(0.25f);
  EXPECT_FLOAT_EQ(sprite->color().a, 0.25f);
  // A renderer's own material.
  auto* mesh_go = engine::GameObject::Create("Mesh");
  auto* renderer = mesh_go->AddComponent<MeshLike>();
  engine::Material shared(nullptr, "shared");
  shared.SetColor("_Color", engine::Color::white);
  renderer->set_sharedMaterial(&shared);
  auto* colour = mesh_go->AddComponent<TweenColor>();
  // The write must land on the renderer's own material. Were it to reach the shared one, other
  // renderers using that material would turn red too, which the white check below rules out.
  colour->set_value(engine::Color::red);
  EXPECT_EQ(renderer->material()->GetColor("_Color"), engine::Color::red);
  EXPECT_EQ(shared.GetColor("_Color"), engine::Color::white);
  // A graphic among the children.
  auto* parent = engine::GameObject::Create("Parent");
  // The image sits on the child and the parent has no graphic, so the tween must search downwards.
  auto* image = engine::GameObject::Create("Icon", parent->transform())->AddComponent<engine::Image>();
  auto* child_alpha = parent->AddComponent<TweenAlpha>();
  child_alpha->set_value(0.5f);
  EXPECT_FLOAT_EQ(image->color().a, 0.5f);
  // Red is still 1 because set_value reads the colour, changes its alpha and writes it back whole.
  EXPECT_FLOAT_EQ(image->color().r, 1);
  // Nothing at all.
  auto* empty_alpha = Make<TweenAlpha>("Empty");
  auto* empty_colour = empty_alpha->gameObject()->AddComponent<TweenColor>();
  // Get fails, so this write is dropped and the read below falls back to 1, not 0.
  empty_alpha->set_value(0);
  EXPECT_FLOAT_EQ(empty_alpha->value(), 1);
  EXPECT_EQ(empty_colour->value(), engine::Color::black);
}

TEST_F(TweenKindsTest, AnOvershootingCurveOvershootsOnlyTheOpenKinds) {
  // The curve reaches 1.2 halfway and settles at 1, so a sample at 0.5 carries a factor above the
  // normal range.
  const engine::AnimationCurve overshoot({{0, 0, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}});
  auto* scale = Make<TweenScale>("Pop");
  scale->from = engine::Vector3::zero;
  scale->to = engine::Vector3::one;
  scale->animationCurve = overshoot;
  auto* alpha = scale->gameObject()->AddComponent<TweenAlpha>();
  // Added after the tween but before its first sample, which works because TweenAlpha searches on
  // first use.
  scale->gameObject()->AddComponent<engine::Image>();
  alpha->from = 0;
  alpha->to = 1;
  alpha->animationCurve = overshoot;
  scale->Sample(0.5f, false);
  alpha->Sample(0.5f, false);
  // Open: 0 * (1 - 1.2) + 1 * 1.2 = 1.2. The alpha tween clamps 1.2 to 1 first and so ends at 0 +
  // (1 - 0) * 1 = 1.
  EXPECT_NEAR(scale->transform()->localScale().x, 1.2f, 1e-5f);
  EXPECT_FLOAT_EQ(alpha->value(), 1);
}

TEST_F(TweenKindsTest, TweenVolumeSilencesItsSourceAndComplainsWithoutOne) {
  auto* go = engine::GameObject::Create("Music");
  auto* source = go->AddComponent<engine::AudioSource>();
  auto* t = go->AddComponent<TweenVolume>();
  t->from = 1;
  t->to = 0;
  t->Sample(0.5f, false);
  EXPECT_TRUE(source->enabled());
  // From 1 to 0 at 0.995 leaves a volume of 0.005, which already counts as silence although it is
  // not zero.
  t->Sample(0.995f, false);
  EXPECT_FALSE(source->enabled());

  auto* lonely = Make<TweenVolume>("Mute");
  // With no source the first sample turns the tween off and logs a message that quotes the
  // object's name.
  lonely->Sample(0.5f, false);
  EXPECT_FALSE(lonely->enabled());
  EXPECT_NE(log.back().find("'Mute'"), std::string::npos);
}

TEST_F(TweenKindsTest, TweenSliderWithoutASliderLogsAndStops) {
  auto* t = Make<TweenSlider>("Bar");
  // One frame is enough for the tween to notice the missing slider, log it and disable itself.
  Step();
  EXPECT_FALSE(t->enabled());
  EXPECT_EQ(log.back(), "TweenSlider needs an Slider to work with");

  auto* go = engine::GameObject::Create("Bar2");
  auto* slider = go->AddComponent<engine::Slider>();
  // Added after the slider, so the tween has something to work with from the start.
  auto* ok = go->AddComponent<TweenSlider>();
  ok->from = 0;
  ok->to = 1;
  ok->Sample(0.25f, false);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

TEST_F(TweenKindsTest, TuoYuanRunsRoundItsCentre) {
  auto* go = engine::GameObject::Create("Moon");
  // Placed off the origin on purpose: a centre taken from here would shift the expected points
  // below.
  go->transform()->set_localPosition({3, 3, 0});
  auto* t = go->AddComponent<TweenTuoYuan>();
  t->set_enabled(false);
  Step();  // not started while disabled: the centre is still the origin
  t->set_enabled(true);
  // Long enough that the single step below hardly advances the run; the samples then set the
  // factor directly.
  t->duration = 100;
  Step();
  t->Sample(0, false);
  // Factor 0 lies 8 along x from the centre at the origin. With (3, 3) as the centre it would be
  // (11, 3).
  EXPECT_EQ(go->transform()->localPosition(), (engine::Vector3{8, 0, 0}));
  t->Sample(1, false);
  EXPECT_NEAR(go->transform()->localPosition().x, 8 * std::cos(57.29578f), 1e-4f);
  EXPECT_NEAR(go->transform()->localPosition().y, 4 * std::sin(57.29578f), 1e-4f);
}

TEST_F(TweenKindsTest, TweenTransformParentsUnderItsTargetOnceWhenFinished) {
  auto* slot = engine::GameObject::Create("Slot");
  slot->transform()->set_position({10, 0, 0});
  auto* go = engine::GameObject::Create("Card");
  auto* t = go->AddComponent<TweenTransform>();
  t->to = slot->transform();
  t->parentWhenFinished = true;
  t->duration = 0.2f;
  t->Play(true);
  // Half of the 0.2 duration: x is midway between 0 and 10, and the card must not have changed
  // parents yet.
  Step(0.1f);
  EXPECT_EQ(go->transform()->parent(), nullptr);
  EXPECT_NEAR(go->transform()->position().x, 5, 1e-4f);
  // The total of 0.25 passes the duration, so the run finishes and the parent changes.
  Step(0.15f);
  EXPECT_EQ(go->transform()->parent(), slot->transform());
  // World position, not local: the card must stay at 10 under a slot that is itself at 10.
  EXPECT_NEAR(go->transform()->position().x, 10, 1e-4f);
  Step(0.1f);
  EXPECT_FALSE(t->enabled());
}

// Goes through several kinds that share one panel, then a separate mesh for the texture offset.
// The steps build on each other, so values set earlier on the panel still stand later.
TEST_F(TweenKindsTest, RectCanvasGroupAmountRotationAndUV) {
  auto* go = engine::GameObject::Create("Panel");
  auto* rect = go->AddComponent<engine::RectTransform>();
  auto* width = go->AddComponent<TweenWidth>();
  auto* height = go->AddComponent<TweenHeight>();
  width->set_value(200);
  height->set_value(50);
  EXPECT_FLOAT_EQ(rect->rect().width, 200);
  EXPECT_FLOAT_EQ(height->value(), 50);

  auto* group = go->AddComponent<engine::CanvasGroup>();
  auto* fade = go->AddComponent<TweenCanvasGroupAlpha>();
  std::vector<float> reports;
  fade->onCanvasGroupAlphaChged = [&](float a) { reports.push_back(a); };
  fade->from = 1;
  fade->to = 0;
  fade->duration = 1;
  fade->Play(true);
  // Half of the duration of 1, so the alpha fades from 1 to 0.5, and LateUpdate makes the first
  // report.
  Step(0.5f);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
  Step(0);  // reported every frame, changed or not
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0], reports[1]);
  // Writes `to` straight to the group, with no frame or sample in between.
  fade->SetCurrentValueToEnd();
  EXPECT_FLOAT_EQ(group->alpha(), 0);

  auto* image = go->AddComponent<engine::Image>();
  auto* amount = go->AddComponent<TweenAmount>();
  amount->from = 0;
  amount->to = 1;
  amount->Sample(0.3f, false);
  EXPECT_NEAR(image->fillAmount(), 0.3f, 1e-6f);

  auto* spin = go->AddComponent<TweenRotation>();
  spin->to = {0, 0, 90};
  // Halfway to 90 degrees is 45, interpolated as Euler angles.
  spin->Sample(0.5f, false);
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 45, 1e-3f);
  spin->quaternionLerp = true;
  // At factor 1 the quaternion path must arrive at the same 90 degrees.
  spin->Sample(1, false);
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 90, 1e-3f);

  auto* mesh = engine::GameObject::Create("Water");
  engine::Material shared(nullptr, "water");
  mesh->AddComponent<MeshLike>()->set_sharedMaterial(&shared);
  auto* uv = mesh->AddComponent<TweenUV>();
  uv->to = {1, 0.5f};
  // Halfway to {1, 0.5} is {0.5, 0.25}. Just the offset moves; the scale must stay {1, 1}.
  uv->Sample(0.5f, false);
  EXPECT_EQ(uv->value(), (engine::Vector2{0.5f, 0.25f}));
  engine::Material* own = mesh->GetComponent<engine::Renderer>()->material();
  EXPECT_EQ(own->GetTextureOffset("_MainTex"), (engine::Vector2{0.5f, 0.25f}));
  EXPECT_EQ(own->GetTextureScale("_MainTex"), (engine::Vector2{1, 1}));
  EXPECT_EQ(shared.GetTextureOffset("_MainTex"), (engine::Vector2{0, 0}));  // the copy moves
}

TEST_F(TweenKindsTest, CameraKindsChangeTheLens) {
  auto* go = engine::GameObject::Create("Cam");
  auto* camera = go->AddComponent<engine::Camera>();
  auto* fov = go->AddComponent<TweenFOV>();
  fov->from = 30;
  fov->to = 60;
  // 30 * 0.5 + 60 * 0.5 = 45. That is also the default of both ends of the tween, so the sample at
  // 1 is what proves that the values set here are used.
  fov->Sample(0.5f, false);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 45);
  fov->Sample(1, false);
  EXPECT_FLOAT_EQ(fov->value(), 60);
  auto* ortho = go->AddComponent<TweenOrthoSize>();
  ortho->from = 2;
  ortho->to = 4;
  // 2 * 0.75 + 4 * 0.25 = 2.5, on the same camera as the field of view tween.
  ortho->Sample(0.25f, false);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 2.5f);
}

}  // namespace
}  // namespace Pelkar::UI::testing
