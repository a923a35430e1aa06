#include "ui/CardSeq.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"

namespace {

// A ring of card buttons under one object; each card has an icon (its first child) and an
// "effectRoot".
class CardSeqTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::PointerInput::Reset(); }

  CardSeq* MakeRing(int cards) {
    auto* root = engine::GameObject::Create("Ring");
    seq = root->AddComponent<CardSeq>();
    for (int i = 0; i < cards; ++i) {
      auto* card = engine::GameObject::Create("Card" + std::to_string(i));
      card->transform()->SetParent(root->transform(), false);
      card->AddComponent<engine::Image>();
      seq->btnCards.push_back(card->AddComponent<engine::Button>());
      auto* icon = engine::GameObject::Create("Icon");
      icon->transform()->SetParent(card->transform(), false);
      icon->AddComponent<engine::Image>();
      auto* effect = engine::GameObject::Create("effectRoot");
      effect->transform()->SetParent(card->transform(), false);
    }
    return seq;
  }
  engine::Transform* Card(int i) const { return seq->btnCards[static_cast<size_t>(i)]->transform(); }
  float Alpha(int i) const {
    return dynamic_cast<engine::Image*>(seq->btnCards[static_cast<size_t>(i)]->targetGraphic())->color().a;
  }
  float IconAlpha(int i) const { return Card(i)->GetChild(0)->GetComponent<engine::Image>()->color().a; }
  bool EffectShown(int i) const { return Card(i)->Find("effectRoot")->gameObject()->activeSelf(); }
  void DragTo(float x) {
    engine::PointerInput::Record({engine::PointerAction::Move, {x, 300}});
    seq->OnDrag();
  }
  // Frames until the automatic turn stops (bounded).
  int TurnUntilIdle() {
    int frames = 0;
    for (; frames < 500 && seq->needAutoRotate; ++frames) player.Step(1.0f / 30);
    return frames;
  }

  engine::Player player;
  CardSeq* seq = nullptr;
};

TEST_F(CardSeqTest, FourCardsAtRestStandOnTheRingWithTheFrontCardLast) {
  MakeRing(4);
  player.Step(1.0f / 30);
  const float side = 720.0f / 1080.0f;
  struct Expect {
    float scale, x;
  };
  const Expect expect[] = {{1, 0}, {side, 360}, {0.5f, 0}, {side, -360}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(Card(i)->localScale().x, expect[i].scale, 1e-4) << i;
    EXPECT_NEAR(Card(i)->localScale().z, expect[i].scale, 1e-4) << i;
    EXPECT_NEAR(Card(i)->localPosition().x, expect[i].x, 1e-3) << i;
    EXPECT_NEAR(Alpha(i), 0.4f + expect[i].scale * 0.6f, 1e-4) << i;
    EXPECT_NEAR(IconAlpha(i), std::pow(expect[i].scale, 10.0f), 1e-4) << i;
  }
  // Back card first, the front card last.
  EXPECT_EQ(Card(2)->GetSiblingIndex(), 0);
  EXPECT_EQ(Card(1)->GetSiblingIndex() + Card(3)->GetSiblingIndex(), 3);
  EXPECT_EQ(Card(0)->GetSiblingIndex(), 3);
  EXPECT_EQ(seq->GetSelectedCard(), 0);
  EXPECT_TRUE(EffectShown(0));
  EXPECT_FALSE(EffectShown(1));
  EXPECT_FALSE(EffectShown(2));
  EXPECT_FALSE(EffectShown(3));
  // The drag entries sit on the object's event trigger.
  auto* trigger = seq->GetComponent<engine::EventTrigger>();
  ASSERT_NE(trigger, nullptr);
  ASSERT_EQ(trigger->triggers().size(), 3u);
  EXPECT_EQ(trigger->triggers()[0].eventID, engine::EventTriggerType::BeginDrag);
  EXPECT_EQ(trigger->triggers()[1].eventID, engine::EventTriggerType::Drag);
  EXPECT_EQ(trigger->triggers()[2].eventID, engine::EventTriggerType::EndDrag);

  // Cards at equal depth keep their ring order, so the last card counts as the front.
  seq->radius = 0;
  seq->UpdateToCurrentAngle();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Card(i)->GetSiblingIndex(), i);
  EXPECT_EQ(seq->GetSelectedCard(), 3);
}

TEST_F(CardSeqTest, DragTurnsAtMostItsCapAndTheEndSnapsInTheDragsDirection) {
  MakeRing(4);
  player.Step(1.0f / 30);
  engine::PointerInput::Record({engine::PointerAction::Move, {100, 300}});
  seq->OnBeginDrag();
  EXPECT_TRUE(seq->isDragging);
  DragTo(300);  // 200 pixels: 20 degrees, capped at 5
  EXPECT_FLOAT_EQ(seq->rotateAngle, 5);
  DragTo(320);
  EXPECT_FLOAT_EQ(seq->rotateAngle, 7);
  EXPECT_FLOAT_EQ(seq->lastRotateAngle, 2);

  struct Case {
    float angle, last, target;
  };
  const Case cases[] = {{100, 3, 180}, {100, -3, 90}, {90, 1, 90}, {-10, -2, -90}};
  for (const Case& c : cases) {
    seq->isDragging = true;
    seq->rotateAngle = c.angle;
    seq->lastRotateAngle = c.last;
    seq->OnEndDrag();
    EXPECT_FALSE(seq->isDragging);
    EXPECT_TRUE(seq->needAutoRotate);
    EXPECT_FLOAT_EQ(seq->autoRotateToAngle, c.target) << c.angle << " " << c.last;
  }
  // The automatic turn: 5 degrees a frame, then halves, stopping within a degree, unsnapped.
  seq->rotateAngle = 100;
  seq->BeginAutoRotateToAngle(180);
  player.Step(1.0f / 30);
  EXPECT_FLOAT_EQ(seq->rotateAngle, 105);
  TurnUntilIdle();
  EXPECT_FALSE(seq->needAutoRotate);
  EXPECT_LT(std::fabs(seq->rotateAngle - 180), 1);
  EXPECT_NE(seq->rotateAngle, 180);
  EXPECT_EQ(seq->GetSelectedCard(), 2);
  EXPECT_TRUE(EffectShown(2));
  EXPECT_FALSE(EffectShown(0));
  // A drag in progress holds the turn; a begin drag cancels it.
  seq->BeginAutoRotateToAngle(0);
  seq->isDragging = true;
  const float held = seq->rotateAngle;
  player.Step(1.0f / 30);
  EXPECT_EQ(seq->rotateAngle, held);
  seq->OnBeginDrag();
  EXPECT_FALSE(seq->needAutoRotate);
}

TEST_F(CardSeqTest, TappingACardTurnsToItsNearestEquivalentAngle) {
  MakeRing(4);
  player.Step(1.0f / 30);
  struct Case {
    float angle;
    int card;
    float target;
  };
  const Case cases[] = {{0, 1, -90}, {300, 1, 270}, {-90, 1, -90}, {-400, 3, -270}, {500, 2, 540}, {0, 0, 0}};
  for (const Case& c : cases) {
    seq->rotateAngle = c.angle;
    seq->BeginAutoRotateToCard(c.card);
    EXPECT_FLOAT_EQ(seq->autoRotateToAngle, c.target) << c.angle << " card " << c.card;
  }
  // The card button's click does the same, and the ring ends with that card in front.
  seq->rotateAngle = 0;
  seq->btnCards[3]->Press();
  EXPECT_FLOAT_EQ(seq->autoRotateToAngle, 90);
  TurnUntilIdle();
  EXPECT_EQ(seq->GetSelectedCard(), 3);
  EXPECT_EQ(Card(3)->GetSiblingIndex(), 3);
  EXPECT_TRUE(EffectShown(3));
}

TEST_F(CardSeqTest, SixCardsShowTheEffectOnlyOnTheFourthSibling) {
  MakeRing(6);
  player.Step(1.0f / 30);
  // Sorted by depth, the front card is sibling 5, past the four the effect rule looks at.
  EXPECT_EQ(Card(0)->GetSiblingIndex(), 5);
  int shown = 0;
  for (int i = 0; i < 6; ++i) {
    const int sibling = Card(i)->GetSiblingIndex();
    if (sibling < 4) {
      EXPECT_EQ(EffectShown(i), sibling == 3) << i;
    }
    shown += EffectShown(i) ? 1 : 0;
  }
  EXPECT_EQ(shown, 1 + 2);  // sibling 3, and the two past the first four, never touched
}

TEST_F(CardSeqTest, FewOrNoCardsChangeNothingTheyDoNotHave) {
  MakeRing(0);
  player.Step(1.0f / 30);
  EXPECT_EQ(seq->GetSelectedCard(), -1);
  seq->OnBeginDrag();
  DragTo(50);
  seq->OnEndDrag();
  seq->BeginAutoRotateToCard(1);
  EXPECT_FALSE(seq->needAutoRotate);
  player.Step(1.0f / 30);

  // Two cards: no child is sibling 3, so neither effect shows, and nothing past them is touched.
  MakeRing(2);
  player.Step(1.0f / 30);
  EXPECT_EQ(seq->GetSelectedCard(), 0);
  EXPECT_FALSE(EffectShown(0));
  EXPECT_FALSE(EffectShown(1));
}

}  // namespace
