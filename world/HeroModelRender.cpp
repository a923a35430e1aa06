// The hero view: its texture, drags and animation ticks.
#include "world/HeroModelRender.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Random.h"

// Gives the model camera a render texture sized to the image on Awake and takes it back on
// destruction. StartAnimation starts a timer that calls UpdateAnimator by name, which picks an
// entry and fires its triggers. Pointer handlers keep one last x per area and turn that area's
// model by the difference.
HeroModelRender::~HeroModelRender() = default;

void HeroModelRender::Awake() {
  engine::Camera* cam = modelCamera.get();
  // A background view only lowers its camera's depth; it gets no texture, so ReleaseTexture later
  // finds nothing to do.
  if (usingForBg) {
    if (cam != nullptr) cam->depth = -1;
    return;
  }
  engine::RawImage* raw = rawImage.get();
  if (cam == nullptr || raw == nullptr) return;
  // The laid-out size (the size delta when the anchors meet), at least one pixel a side.
  const engine::Rect r = raw->rectTransform()->rect();
  // The cast truncates before the minimum applies: a width of 0.8 becomes 0, then 1.
  const int w = std::max(1, static_cast<int>(r.width));
  const int h = std::max(1, static_cast<int>(r.height));
  m_renderTexture = std::make_unique<engine::RenderTexture>(w, h, 1);
  m_renderTexture->set_antiAliasing(4);
  cam->set_targetTexture(m_renderTexture.get());
}

void HeroModelRender::OnDestroy() { ReleaseTexture(); }

void HeroModelRender::ReleaseTexture() {
  if (!m_renderTexture) return;
  // The camera is detached before the texture goes, but only if it still draws into this one; a
  // target set by other code stays.
  if (engine::Camera* cam = modelCamera.get(); cam != nullptr && cam->targetTexture() == m_renderTexture.get())
    cam->set_targetTexture(nullptr);
  m_renderTexture->Release();
  m_renderTexture.reset();
}

void HeroModelRender::StartAnimation() {
  // Drops the earlier timer, so repeated calls don't stack ticks.
  CancelInvoke();
  if (animatorInterval > 0)
    InvokeRepeating("UpdateAnimator", 0.5f, animatorInterval);
  else
    Invoke("UpdateAnimator", 0.5f);  // no interval to repeat at: one tick
}

int HeroModelRender::PickTrigger(int n) {
  if (n <= 1) return 0;
  // The upper bound is exclusive: with n 3 the draw is 0 or 1.
  return engine::Random::Shared().Range(0, n - 1);
}

void HeroModelRender::UpdateAnimator() {
  engine::GameObject* root = modelRoot.get();
  if (root == nullptr || animatorTriggers.empty()) return;
  // The animator is looked up on the root's first child and kept; once it is gone, the next tick
  // looks again, so a replaced model is picked up.
  if (modelAnimator.get() == nullptr) {
    engine::Transform* t = root->transform();
    if (t->childCount() == 0) return;
    modelAnimator = t->GetChild(0)->gameObject()->GetComponent<engine::Animator>();
    if (modelAnimator.get() == nullptr) return;
  }
  const std::string& entry = animatorTriggers[PickTrigger(static_cast<int>(animatorTriggers.size()))];
  size_t from = 0;
  // "run;jump" sets "run" from 0 to 3 and "jump" from 4 to 8; from then becomes 9, past the size
  // 8, and the loop ends.
  while (from <= entry.size()) {
    size_t to = entry.find(';', from);
    if (to == std::string::npos) to = entry.size();
    modelAnimator->SetTrigger(entry.substr(from, to - from));
    from = to + 1;
  }
}

void HeroModelRender::OnAreaPointerDown(int area, float pointer_x) {
  // The check also guards the two-element array.
  if (area == 0 || area == 1) lastMousePosX[area] = pointer_x;
}

void HeroModelRender::OnAreaDrag(int area, float pointer_x) {
  if (area != 0 && area != 1) return;
  engine::GameObject* model = (area == 0 ? model1 : model2).get();
  if (model == nullptr) return;
  engine::Transform* t = model->transform();
  engine::Vector3 e = t->localEulerAngles();
  e.y -= pointer_x - lastMousePosX[area];  // a degree per pixel
  t->set_localEulerAngles(e);
  // Moving the reference makes each drag event incremental: going from 100 to 130 and then 150
  // turns by 30 and then 20, not 50.
  lastMousePosX[area] = pointer_x;
}

void HeroModelRender::RegisterComponentType() {
  engine::ComponentType::Register<HeroModelRender>("HeroModelRender")
      .Field("modelCamera", &HeroModelRender::modelCamera)
      .Field("rawImage", &HeroModelRender::rawImage)
      .Field("modelRoot", &HeroModelRender::modelRoot)
      .Field("eventTriggerRoot0", &HeroModelRender::eventTriggerRoot0)
      .Field("eventTriggerRoot1", &HeroModelRender::eventTriggerRoot1)
      .Field("animatorInterval", &HeroModelRender::animatorInterval)
      .Field("animatorTriggers", &HeroModelRender::animatorTriggers)
      .Field("model1", &HeroModelRender::model1)
      .Field("model2", &HeroModelRender::model2)
      .Field("usingForBg", &HeroModelRender::usingForBg)
      .Method("StartAnimation", &HeroModelRender::StartAnimation)
      .Method("UpdateAnimator", &HeroModelRender::UpdateAnimator);
}
