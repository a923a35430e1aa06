// The card carousel.
#include "ui/CardSeq.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"

namespace {

constexpr float kDegToRad = 0.01745329f;
// The front effect looks at this many of the object's children; the last of them is the front.
constexpr int kEffectSlots = 4;

// Zero yields 0, so an angle difference of exactly zero adds no turns in BeginAutoRotateToCard.
int Sign(float v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace

void CardSeq::Start() {
  auto* trigger = GetComponent<engine::EventTrigger>();
  if (trigger == nullptr) trigger = gameObject()->AddComponent<engine::EventTrigger>();
  // The listeners capture a handle rather than this, so an event that arrives after the component
  // is gone finds null and does nothing.
  engine::Handle<CardSeq> self = this;
  trigger->AddEntry(engine::EventTriggerType::BeginDrag).callback.AddListener([self](engine::PointerEventData*) {
    if (CardSeq* s = self.get()) s->OnBeginDrag();
  });
  trigger->AddEntry(engine::EventTriggerType::Drag).callback.AddListener([self](engine::PointerEventData*) {
    if (CardSeq* s = self.get()) s->OnDrag();
  });
  trigger->AddEntry(engine::EventTriggerType::EndDrag).callback.AddListener([self](engine::PointerEventData*) {
    if (CardSeq* s = self.get()) s->OnEndDrag();
  });
  cardPairs.assign(btnCards.size(), CardPair{});
  for (size_t i = 0; i < btnCards.size(); ++i) {
    engine::Button* card = btnCards[i].get();
    // An empty slot gets no listener but keeps its place on the ring, so the other cards' indices
    // and angles do not shift.
    if (card == nullptr) continue;
    const int idx = static_cast<int>(i);
    card->onClick().AddListener([self, idx] {
      if (CardSeq* s = self.get()) s->BeginAutoRotateToCard(idx);
    });
  }
  if (btnCards.empty()) return;
  // The layout has to come first: ShowFrontEffect picks the front card by sibling index, which the
  // layout assigns.
  UpdateToCurrentAngle();
  ShowFrontEffect();
}

void CardSeq::Update() {
  // A drag holds the automatic turn still, so the two never change the angle in the same frame.
  if (isDragging || !needAutoRotate) return;
  const float d = autoRotateToAngle - rotateAngle;
  if (std::fabs(d) < 1) {
    // Left within a degree of the target, not snapped onto it.
    needAutoRotate = false;
    ShowFrontEffect();
    return;
  }
  float step = 0;
  // Close to the target each frame covers half of what is left: from 8 degrees away the rest goes
  // 4, 2, 1, 0.5, and the next frame stops. Farther out the turn runs at the full cap.
  if (std::fabs(d) < 10) {
    step = std::clamp(d / 2, -rotateMaxPerFrame, rotateMaxPerFrame);
  } else {
    step = rotateMaxPerFrame * static_cast<float>(Sign(d));
  }
  rotateAngle += step;
  UpdateToCurrentAngle();
}

void CardSeq::SetCard(int i) {
  const int n = static_cast<int>(btnCards.size());
  if (i < 0 || i >= n) return;
  // Cards stand 360 / n degrees apart and an angle of 0 is the front.
  const float phi = (rotateAngle + static_cast<float>(i) * 360.0f / static_cast<float>(n)) * kDegToRad;
  // The perspective factor is 1 at the front and shrinks with depth. With radius 360 and camera
  // distance 720, a card at the side gets 720 / 1080 = 0.667 and one at the back 720 / 1440 = 0.5.
  const float k = cameraDistance / (cameraDistance + radius * (1 - std::cos(phi)));
  if (static_cast<int>(cardPairs.size()) != n) cardPairs.assign(btnCards.size(), CardPair{});
  // Writes by ring index, although the last sort left the slots in depth order. The list is
  // consistent again only once every card has been written, as UpdateToCurrentAngle does before
  // sorting.
  cardPairs[static_cast<size_t>(i)] = {i, k};
  engine::Button* card = btnCards[static_cast<size_t>(i)].get();
  if (card == nullptr) return;
  engine::Transform* t = card->transform();
  t->set_localScale({k, k, k});
  t->set_localPosition({radius * std::sin(phi) * posXRatio, 0, 0});
  if (auto* image = dynamic_cast<engine::Image*>(card->targetGraphic())) {
    // With the default alphas a card at the back, k = 0.5, gets 0.4 + 0.5 * 0.6 = 0.7.
    image->set_color({1, 1, 1, alphaMin + alphaRatio * k * (1 - alphaMin)});
  }
  // The tenth power makes the first child's image fade out quickly away from the front: 1 there,
  // about 0.017 at the side and 0.001 at the back.
  if (engine::Transform* child = t->GetChild(0)) {
    if (auto* inner = child->GetComponent<engine::Image>()) inner->set_color({1, 1, 1, std::pow(k, 10.0f)});
  }
}

void CardSeq::UpdateToCurrentAngle() {
  const int n = static_cast<int>(btnCards.size());
  if (n == 0) return;
  for (int i = 0; i < n; ++i) SetCard(i);
  // Stable: cards at equal depth keep their ring order.
  std::stable_sort(cardPairs.begin(), cardPairs.end());
  // Going up from index 0 matters: each card moves to a place at or behind those already set, so
  // earlier placements stay put.
  for (size_t j = 0; j < cardPairs.size(); ++j) {
    if (engine::Button* card = btnCards[static_cast<size_t>(cardPairs[j].idx)].get()) {
      card->transform()->SetSiblingIndex(static_cast<int>(j));
    }
  }
}

// Runs at start and when an automatic turn ends, not during movement, so the effect stays on its
// previous card until the ring settles.
void CardSeq::ShowFrontEffect() {
  engine::Transform* t = transform();
  const int slots = std::min(kEffectSlots, t->childCount());
  for (int i = 0; i < slots; ++i) {
    engine::Transform* child = t->GetChild(i);
    if (engine::Transform* effect = child->Find("effectRoot")) {
      effect->gameObject()->SetActive(child->GetSiblingIndex() == kEffectSlots - 1);
    }
  }
}

void CardSeq::OnBeginDrag() {
  lastMousePosX = engine::PointerInput::position().x;
  isDragging = true;
  needAutoRotate = false;
}

void CardSeq::OnDrag() {
  const float x = engine::PointerInput::position().x;
  // At ratio 1, ten pixels turn the ring one degree. A jump of 200 pixels asks for 20 degrees and
  // gets the cap of 5; the rest is dropped, because the stored pointer position moves on
  // regardless.
  const float t = std::clamp(rotateRatio * (x - lastMousePosX) / 10, -rotateMaxPerFrame, rotateMaxPerFrame);
  lastMousePosX = x;
  lastRotateAngle = t;
  rotateAngle += t;
  UpdateToCurrentAngle();
}

void CardSeq::OnEndDrag() {
  isDragging = false;
  if (btnCards.empty()) return;
  const float a = 360.0f / static_cast<float>(btnCards.size());
  // Rounds up to a card step, with one degree of tolerance. For four cards at 100 degrees,
  // floor(189 / 90) = 2 gives 180, or 90 when the last drag step was negative; exactly 90 gives
  // floor(179 / 90) = 1 and stays at 90.
  const float b = std::floor((rotateAngle + a - 1) / a);
  BeginAutoRotateToAngle(lastRotateAngle < 0 ? a * b - a : a * b);
}

void CardSeq::BeginAutoRotateToCard(int cardIdx) {
  const int n = static_cast<int>(btnCards.size());
  if (n == 0) return;
  // The ring angle that brings this card to the front, cut to whole degrees by the integer
  // division.
  const int c = (-360 * cardIdx) / n;
  const float d = rotateAngle - static_cast<float>(c);
  // Adds the whole turns that put the target nearest to the current angle. At 300 degrees, card 1
  // of 4 has c = -90 and d = 390, which rounds to one turn, so the target is 270 rather than -90.
  const int turns = static_cast<int>(std::floor(std::fabs(d) / 360 + 0.5f));
  BeginAutoRotateToAngle(static_cast<float>(c + Sign(d) * turns * 360));
}

// Only records the target, replacing an earlier one; Update does the turning frame by frame.
void CardSeq::BeginAutoRotateToAngle(float angle) {
  autoRotateToAngle = angle;
  needAutoRotate = true;
}

// The list is sorted by rising perspective factor, so its last entry is the nearest card.
int CardSeq::GetSelectedCard() const { return cardPairs.empty() ? -1 : cardPairs.back().idx; }

void CardSeq::RegisterComponentType() {
  engine::ComponentType::Register<CardSeq>("CardSeq")
      .Field("btnCards", &CardSeq::btnCards)
      .Field("radius", &CardSeq::radius)
      .Field("cameraDistance", &CardSeq::cameraDistance)
      .Field("scaleRatio", &CardSeq::scaleRatio)
      .Field("posXRatio", &CardSeq::posXRatio)
      .Field("alphaMin", &CardSeq::alphaMin)
      .Field("alphaRatio", &CardSeq::alphaRatio)
      .Field("rotateAngle", &CardSeq::rotateAngle)
      .Field("rotateRatio", &CardSeq::rotateRatio)
      .Field("rotateMaxPerFrame", &CardSeq::rotateMaxPerFrame)
      .Field("isDragging", &CardSeq::isDragging)
      .Field("lastRotateAngle", &CardSeq::lastRotateAngle)
      .Field("needAutoRotate", &CardSeq::needAutoRotate)
      .Field("autoRotateToAngle", &CardSeq::autoRotateToAngle)
      .Field("lastMousePosX", &CardSeq::lastMousePosX);
}
