// Shows a hero model rendered by its own camera into a render texture, turns the models when
// the player drags on their areas, and sets random animation triggers on a timer.
//
//   hero_view->StartAnimation();     // first tick after 0.5 s, then every animatorInterval
//   hero_view->OnAreaPointerDown(0, 100);
//   hero_view->OnAreaDrag(0, 130);   // model1 turns by -30 degrees of yaw
//
// The trigger index is drawn from 0 .. n - 2 of the n entries (the last is never drawn when
// there are two or more; a single entry is always drawn), as the game has always done.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"

class HeroModelRender : public engine::Behaviour {
 public:
  ~HeroModelRender() override;

  engine::Handle<engine::Camera> modelCamera;
  engine::Handle<engine::RawImage> rawImage;
  engine::Handle<engine::GameObject> modelRoot;
  engine::Handle<engine::GameObject> eventTriggerRoot0, eventTriggerRoot1;
  float animatorInterval = 3.5f;
  std::vector<std::string> animatorTriggers;
  engine::Handle<engine::GameObject> model1, model2;
  bool usingForBg = false;

  void StartAnimation();
  void UpdateAnimator();
  // The drag areas' handlers (area 0 turns model1, area 1 model2).
  void OnAreaPointerDown(int area, float pointer_x);
  void OnAreaDrag(int area, float pointer_x);

  engine::RenderTexture* renderTexture() const { return m_renderTexture.get(); }
  // The index UpdateAnimator draws from n entries: 0 .. n - 2 (0 when n is 1).
  static int PickTrigger(int n);

  static void RegisterComponentType();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ReleaseTexture();

  std::unique_ptr<engine::RenderTexture> m_renderTexture;
  engine::Handle<engine::Animator> modelAnimator;
  float lastMousePosX[2] = {0, 0};
};
