// Card buttons on a horizontal ring seen in perspective: a sideways drag turns the ring, the
// drag's end snaps it to a card, and a tap on a card turns that card to the front.
//
//   // an object with four card buttons among its children, each with an "effectRoot" child:
//   auto* seq = go->AddComponent<CardSeq>();
//   seq->btnCards = {card0, card1, card2, card3};
//   // first frame: event-trigger drag entries, click listeners, the layout, card 0 in front
//   seq->BeginAutoRotateToCard(1);   // turns to -90 degrees, at most 5 degrees a frame
//   seq->GetSelectedCard();          // 1 once there
//
// Nearer cards draw over farther ones: the layout re-orders the cards' siblings by depth.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"

struct CardPair {
  int idx = 0;
  float distanceRatio = 0;

  friend bool operator<(const CardPair& a, const CardPair& b) { return a.distanceRatio < b.distanceRatio; }
};

class CardSeq : public engine::Behaviour {
 public:
  std::vector<engine::Handle<engine::Button>> btnCards;
  float radius = 360;
  float cameraDistance = 720;
  // Configuration only: the scale follows the perspective factor alone.
  float scaleRatio = 1;
  float posXRatio = 1;
  float alphaMin = 0.4f;
  float alphaRatio = 1;
  float rotateAngle = 0;
  float rotateRatio = 1;
  float rotateMaxPerFrame = 5;
  bool isDragging = false;
  float lastRotateAngle = 0;
  bool needAutoRotate = false;
  float autoRotateToAngle = 0;
  std::vector<CardPair> cardPairs;
  float lastMousePosX = 0;

  void OnBeginDrag();
  void OnDrag();
  void OnEndDrag();
  void BeginAutoRotateToCard(int cardIdx);
  void BeginAutoRotateToAngle(float angle);
  // The front card's index, -1 without cards.
  int GetSelectedCard() const;
  void UpdateToCurrentAngle();
  void SetCard(int i);

  static void RegisterComponentType();

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowFrontEffect();
};
