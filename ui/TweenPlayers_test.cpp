// Players, paths, helpers and the components that copy fields after the frame's updates.
#include <gtest/gtest.h>

#include "engine/assets/Material.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneData.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/TweenAlpha.h"
#include "ui/TweenCanvasGroupAlpha.h"
#include "ui/TweenCanvasGroupAlphaSync.h"
#include "ui/TweenHelper.h"
#include "ui/TweenReset.h"
#include "ui/TweenTesting.h"

namespace Pelkar::UI::testing {
namespace {

using AnimationOrTween::Direction;
using AnimationOrTween::DisableCondition;

// Builds the usual cast for these tests: a target with stopped tweens, a player to start them, and
// path legs with equal timing.
class TweenPlayersTest : public TweenTest {
 protected:
  // A target with tweens of the given groups and durations, all stopped.
  engine::GameObject* Target(std::initializer_list<std::pair<int, float>> tweens) {
    engine::GameObject* go = engine::GameObject::Create("Target");
    for (auto [group, duration] : tweens) {
      auto* t = go->AddComponent<Probe>();
      t->tweenGroup = group;
      t->duration = duration;
      // Stopped, so a tween that is found enabled later was started by the test.
      t->set_enabled(false);
    }
    return go;
  }
  // The player sits on an object of its own, so deactivating the target does not deactivate the
  // player.
  PlayTween* Player(engine::GameObject* target) {
    auto* p = engine::GameObject::Create("Button")->AddComponent<PlayTween>();
    p->tweenTarget = target;
    return p;
  }
  std::vector<Probe*> Probes(engine::GameObject* go) { return go->GetComponents<Probe>(); }

  std::shared_ptr<TweenPathParagraph::List> Legs(int n, float delay, float duration) {
    auto legs = std::make_shared<TweenPathParagraph::List>();
    for (int i = 0; i < n; ++i) {
      // A new object for each leg, so that changing one leaves the others as they are.
      auto leg = std::make_shared<TweenPathParagraph>();
      leg->delay = delay;
      leg->duration = duration;
      legs->push_back(leg);
    }
    return legs;
  }
};

TEST_F(TweenPlayersTest, APlayerStartsDisabledAndSaysSo) {
  auto* p = Player(nullptr);
  EXPECT_FALSE(p->enabled());
  // Looks at the last entry, so nothing may log after the player's own message.
  EXPECT_EQ(log.back(), "tween awake2");
}

TEST_F(TweenPlayersTest, OnlyTheGroupPlaysAndTheFinishComesAfterTheLast) {
  // Group 0 has a short and a long tween, so one ends well before the other; group 1 must stay out
  // of it.
  engine::GameObject* go = Target({{0, 0.2f}, {0, 1.0f}, {1, 0.1f}});
  auto* p = Player(go);
  int finishes = 0;
  p->onFinished.AddListener([&] {
    EXPECT_EQ(PlayTween::current.get(), p);
    ++finishes;
  });
  p->Play(true);
  auto probes = Probes(go);
  EXPECT_TRUE(probes[0]->enabled() && probes[1]->enabled());
  EXPECT_FALSE(probes[2]->enabled());
  Step(0.3f);
  EXPECT_EQ(finishes, 0);
  p->Play(true);  // replayed while running: still one finish, after the last
  Step(0.3f);
  EXPECT_EQ(finishes, 0);
  // 1.1 s since the first Play, past the long tween's 1.0 s, but only 0.8 s since the second. A
  // finish here therefore also shows that replaying let the tween run on instead of starting it
  // over.
  Step(0.5f);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(p->mActive, 0);  // the running tween was not counted twice
  Step(0.3f);
  EXPECT_EQ(finishes, 1);
  // The listener saw the player in current; outside the callback it must be empty again.
  EXPECT_EQ(PlayTween::current.get(), nullptr);
}

TEST_F(TweenPlayersTest, ReverseDirectionPlaysBackwards) {
  engine::GameObject* go = Target({{0, 1}});
  auto* p = Player(go);
  p->playDirection = Direction::Reverse;
  // The argument is relative to playDirection: true on a Reverse player runs the tween backwards.
  p->Play(true);
  EXPECT_EQ(Probes(go)[0]->direction(), Direction::Reverse);
}

TEST_F(TweenPlayersTest, DisableAfterForwardDeactivatesOnlyAfterAForwardPlay) {
  for (bool forward : {true, false}) {
    engine::GameObject* go = Target({{0, 0.1f}});
    auto* p = Player(go);
    p->disableWhenFinished = DisableCondition::DisableAfterForward;
    p->set_enabled(true);
    // A backward play needs somewhere to come from: factor 1 is the end of the tween.
    if (!forward) Probes(go)[0]->set_tweenFactor(1);
    p->Play(forward);
    // 0.4 s for a 0.1 s tween, which leaves frames after the finish for the target to be
    // deactivated.
    for (int i = 0; i < 4; ++i) Step(0.1f);
    EXPECT_EQ(go->activeSelf(), !forward) << forward;
  }
  // No tweens at all: at once.
  engine::GameObject* bare = engine::GameObject::Create("Bare");
  auto* p = Player(bare);
  // With no tween to run the direction does not matter: the play is forward, the condition names
  // reverse, and the target still goes inactive.
  p->disableWhenFinished = DisableCondition::DisableAfterReverse;
  p->Play(true);
  EXPECT_FALSE(bare->activeSelf());
}

TEST_F(TweenPlayersTest, AnInactiveTargetPlaysOnlyWhenAskedToEnable) {
  engine::GameObject* go = Target({{0, 1}});
  go->SetActive(false);
  auto* p = Player(go);
  p->Play(true);
  EXPECT_FALSE(go->activeSelf());
  // The same player and target are used again, so this setting alone makes the difference between
  // the two plays.
  p->ifDisabledOnPlay = AnimationOrTween::EnableCondition::EnableThenPlay;
  p->Play(true);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_TRUE(Probes(go)[0]->enabled());
}

TEST_F(TweenPlayersTest, APathRunsLegByLegAndReportsOnce) {
  engine::GameObject* go = engine::GameObject::Create("Walker");
  auto* path = go->AddComponent<TweenPath>();
  path->wayPoints = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  path->SetParagraphs(Legs(2, 0.5f, 1));
  int reports = 0;
  path->onTweenPathFinish = [&](engine::GameObject* who) {
    EXPECT_EQ(who, go);
    EXPECT_EQ(TweenPath::current.get(), path);
    ++reports;
  };
  path->ResetToBegining();
  for (int i = 0; i < 6; ++i) Step(0.1f);  // 0.6 s: waited 0.5 s plus a frame, not moved yet
  EXPECT_EQ(go->transform()->position(), engine::Vector3::zero);
  // Now at 1.1 s, about half way through the 1 s leg, so x is near the middle of 0 to 10. The
  // bounds are wide so that a frame more or less does not matter.
  for (int i = 0; i < 5; ++i) Step(0.1f);
  EXPECT_GT(go->transform()->position().x, 2);
  EXPECT_LT(go->transform()->position().x, 8);
  // At 1.8 s the first leg is over and the second is waiting out its own 0.5 s, so the object
  // rests exactly on the middle point.
  for (int i = 0; i < 7; ++i) Step(0.1f);
  EXPECT_EQ(go->transform()->position(), (engine::Vector3{10, 0, 0}));
  EXPECT_EQ(path->curPointIndex, 1);
  // 2 s more cover the second wait and leg, 1.5 s together, with frames to spare in which a second
  // report would show.
  for (int i = 0; i < 20; ++i) Step(0.1f);
  EXPECT_EQ(go->transform()->position(), (engine::Vector3{10, 10, 0}));
  EXPECT_EQ(reports, 1);
  EXPECT_FALSE(path->enabled());
  EXPECT_EQ(TweenPath::current.get(), nullptr);
}

TEST_F(TweenPlayersTest, PathPointOperationsStayInBounds) {
  auto* path = Make<TweenPath>("Path");
  path->SetParagraphs(Legs(2, 0, 1));
  EXPECT_EQ(path->wayPoints.size(), 3u);
  path->SetPoint(1, 1, 2, 3);
  path->SetPoint(7, {9, 9, 9});  // ignored
  path->InsertPoint(1);
  ASSERT_EQ(path->wayPoints.size(), 4u);
  // The new point takes index 1 and pushes the one set above to index 2.
  EXPECT_EQ(path->wayPoints[1], engine::Vector3::zero);
  EXPECT_EQ(path->wayPoints[2], (engine::Vector3{1, 2, 3}));
  ASSERT_EQ(path->paragraphs->size(), 3u);
  // A new leg has duration 0 while those from Legs have 1, so this shows where it was put.
  EXPECT_EQ((*path->paragraphs)[1]->duration, 0);
  path->InsertPoint(9);  // ignored
  // 4 equals the number of points, the highest index accepted; with 3 legs the new one goes to
  // index 3.
  path->InsertPoint(4);  // at the end: the leg goes last
  EXPECT_EQ(path->wayPoints.size(), 5u);
  EXPECT_EQ(path->paragraphs->size(), 4u);
  path->DeletePoint(4);  // the last point takes the last leg
  EXPECT_EQ(path->wayPoints.size(), 4u);
  EXPECT_EQ(path->paragraphs->size(), 3u);
  path->DeletePoint(-1);
  // Goes from 4 points to 3, the fewest that DeletePoint leaves.
  path->DeletePoint(0);
  path->DeletePoint(0);  // refused at 3 points
  EXPECT_EQ(path->wayPoints.size(), 3u);
  auto legs = Legs(1, 0, 1);
  // One leg wants two points, so the count drops from 3 to 2 below.
  path->SetParagraphs(legs);
  EXPECT_EQ(path->paragraphs, legs);  // shared, not copied
  // Index 5 is past the single leg, so the null is not stored.
  path->SetParagraph(5, nullptr);
  EXPECT_EQ(path->wayPoints.size(), 2u);
}

TEST_F(TweenPlayersTest, APathWithoutLegsWarnsAndStaysStill) {
  auto* path = Make<TweenPath>("Empty");
  path->ResetToBegining();
  EXPECT_FALSE(path->enabled());
  EXPECT_NE(log.back().find("no paragraphs"), std::string::npos);
  // A frame must also pass without trouble while the path has neither points nor legs.
  Step();
}

TEST_F(TweenPlayersTest, ScenePathsResizeTheirPointsAfterLoading) {
  struct Case {
    int points;
    std::vector<float> first_x;
  };
  // Two legs want 3 points. Of 5 points the last three stay, x 2, 3 and 4; a single point is
  // followed by two zeros.
  for (Case c : {Case{5, {2, 3, 4}}, Case{1, {0, 0, 0}}}) {
    nlohmann::json points = nlohmann::json::array();
    // x is the point's index in the data, so the ones that are kept can be told apart.
    for (int i = 0; i < c.points; ++i) points.push_back({i, 0, 0});
    const nlohmann::json leg = {{"delay", 0}, {"duration", 1}, {"animationCurve", {{0, 0, 1, 1}, {1, 1, 1, 1}}}};
    const nlohmann::json doc = {
        {"objects",
         {{{"name", "Walker"},
           {"components",
            {{{"type", "Pelkar.UI.TweenPath"}, {"fields", {{"wayPoints", points}, {"paragraphs", {leg, leg}}}}}}}}}}};
    std::vector<engine::GameObject*> roots;
    ASSERT_EQ(engine::SceneData::Build(doc, *engine::SceneManager::GetActiveScene(), roots), "");
    auto* path = roots[0]->GetComponent<TweenPath>();
    ASSERT_EQ(path->wayPoints.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      if (c.points == 5) {
        EXPECT_EQ(path->wayPoints[i].x, c.first_x[i]);
      } else if (i > 0) {
        EXPECT_EQ(path->wayPoints[i], engine::Vector3::zero);
      }
    }
    EXPECT_FLOAT_EQ((*path->paragraphs)[1]->animationCurve.Evaluate(0.5f), 0.5f);
  }
}

TEST_F(TweenPlayersTest, SceneTweensPlayByThemselvesWithTheirListeners) {
  const char* doc = R"({"objects": [{"name": "Mover", "id": 1, "components": [
      {"type": "Pelkar.UI.TweenPosition", "fields": {"from": [0, 5, 0], "to": [10, 5, 0], "duration": 0.2,
       "method": 3, "onFinished": [{"target": {"ref": 1}, "method": "PlayReverse"}]}}]}]})";
  std::vector<engine::GameObject*> roots;
  ASSERT_EQ(engine::SceneData::Instantiate(doc, nullptr, roots), "");
  engine::Transform* t = roots[0]->transform();
  // Instantiating moves nothing yet: y is still 0, not the 5 that from holds.
  EXPECT_EQ(t->localPosition(), engine::Vector3::zero);
  Step(0.05f);
  EXPECT_GT(t->localPosition().x, 0);  // the start value, then the first step
  EXPECT_EQ(t->localPosition().y, 5);
  // 0.25 s in all, past the 0.2 s duration, so the forward run ends and its listener sends the
  // tween back.
  for (int i = 0; i < 4; ++i) Step(0.05f);
  auto* tween = roots[0]->GetComponent<TweenPosition>();
  EXPECT_EQ(tween->direction(), Direction::Reverse);  // the scene listener ran once
  EXPECT_TRUE(tween->enabled());
}

TEST_F(TweenPlayersTest, HelpersAndTweenReset) {
  engine::GameObject* go = engine::GameObject::Create("Panel");
  auto* image = go->AddComponent<engine::Image>();
  image->set_color({1, 1, 1, 0.7f});
  auto* alpha = go->AddComponent<TweenAlpha>();
  alpha->set_enabled(false);
  TweenHelper::FilterTweenAlphaComp(go, 0);
  // The tween starts from the alpha the image has now, so the fade begins without a jump.
  EXPECT_NEAR(alpha->from, 0.7f, 1e-6f);
  EXPECT_TRUE(alpha->enabled());
  for (int i = 0; i < 12; ++i) Step(0.1f);
  EXPECT_FLOAT_EQ(image->color().a, 0);

  TweenHelper::FilterTweenAlphaComp(nullptr, 0);  // nothing to do
  TweenHelper::PlayTweenScaleComponent(go, 0, 1, 1);  // no TweenScale: nothing

  auto* scale = go->AddComponent<TweenScale>();
  TweenHelper::SetTweenScaleComponent(go, 0.5f, 2, 3, 1);
  // One number sets all three axes, and the last argument becomes the delay.
  EXPECT_EQ(scale->to, (engine::Vector3{2, 2, 2}));
  EXPECT_EQ(scale->delay, 1);

  auto* child = engine::GameObject::Create("Child", go->transform());
  auto* probe = child->AddComponent<Probe>();
  // Half way and disabled, so that both the restart and the rewind show as changes.
  probe->set_tweenFactor(0.5f);
  probe->set_enabled(false);
  // Inactive while TweenReset is added, so that the activation below happens with it in place. The
  // probe sits on a child, so the reset has to reach below its own object.
  go->SetActive(false);
  go->AddComponent<TweenReset>();
  go->SetActive(true);
  EXPECT_TRUE(probe->enabled());
  EXPECT_FLOAT_EQ(probe->tweenFactor(), 0);
}

TEST_F(TweenPlayersTest, AnimatedComponentsWriteAfterTheFrame) {
  engine::GameObject* go = engine::GameObject::Create("Widget");
  auto* rect = go->AddComponent<engine::RectTransform>();
  auto* image = go->AddComponent<engine::Image>();
  auto* r = go->AddComponent<AnimatedRect>();
  EXPECT_FLOAT_EQ(rect->rect().width, 1);  // applied once when enabled
  auto* a = go->AddComponent<AnimatedAlpha>();
  r->width = 40;
  r->height = 20;
  a->alpha = 0.25f;
  Step();
  EXPECT_FLOAT_EQ(rect->rect().width, 40);
  EXPECT_FLOAT_EQ(rect->rect().height, 20);
  EXPECT_FLOAT_EQ(image->color().a, 0.25f);
  auto* c = go->AddComponent<AnimatedColor>();
  c->color = engine::Color::red;
  Step();
  // AnimatedAlpha is still on the object with 0.25, and the image must end up exactly red all the
  // same.
  EXPECT_EQ(image->color(), engine::Color::red);
}

TEST_F(TweenPlayersTest, EffectsBelowAFadingGroupFadeWithIt) {
  engine::GameObject* panel = engine::GameObject::Create("Panel");
  panel->AddComponent<engine::CanvasGroup>();
  auto* fade = panel->AddComponent<TweenCanvasGroupAlpha>();
  fade->from = 1;
  fade->to = 0;
  fade->duration = 1;
  // Held back until the effects and the sync are in place, so the fade is timed from Play.
  fade->set_enabled(false);
  engine::GameObject* fx = engine::GameObject::Create("Fx", panel->transform());
  engine::Material shared(nullptr, "glow");
  shared.SetColor("_Color", {1, 0.5f, 0, 1});
  auto* effect = fx->AddComponent<engine::MeshRenderer>();
  effect->set_sharedMaterial(&shared);
  engine::GameObject* sparks = engine::GameObject::Create("Sparks", fx->transform());
  auto* particles = sparks->AddComponent<engine::ParticleSystem>();
  particles->set_sharedMaterial(&shared);
  // Added after the renderers; the check below comes before any frame, so the copies must exist as
  // soon as the component does.
  auto* sync = fx->AddComponent<TweenCanvasGroupAlphaSync>();
  // Particle renderers first, each copy also their trail material; then mesh renderers.
  ASSERT_EQ(sync->mats.size(), 2u);
  EXPECT_EQ(particles->trailMaterial.get(), sync->mats[0].get());
  EXPECT_EQ(effect->sharedMaterial(), sync->mats[1].get());
  EXPECT_TRUE(sync->enabled());
  fade->Play(true);
  // Half of a 1 s fade from 1 to 0 leaves alpha 0.5; green keeps its own 0.5, since only alpha
  // follows the group.
  Step(0.5f);
  const engine::Color c = effect->sharedMaterial()->GetColor("_Color");
  EXPECT_NEAR(c.a, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(c.g, 0.5f);
  EXPECT_FLOAT_EQ(shared.GetColor("_Color").a, 1);  // the copy changes, not the asset
  // The fade goes on to about 0.3 without the sync, while the copy stays at the 0.5 it last
  // received.
  sync->set_enabled(false);
  Step(0.2f);
  EXPECT_NEAR(effect->sharedMaterial()->GetColor("_Color").a, 0.5f, 1e-5f);
  // The material is a local of this test, so the effects go while it still exists.
  engine::Object::DestroyImmediate(fx);

  // Without a tween above, or without effects, it switches itself off.
  auto* lonely = engine::GameObject::Create("Lonely")->AddComponent<TweenCanvasGroupAlphaSync>();
  EXPECT_FALSE(lonely->enabled());
}

}  // namespace
}  // namespace Pelkar::UI::testing
