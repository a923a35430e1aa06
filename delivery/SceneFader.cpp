// The application's full-screen black fade.
#include "delivery/SceneFader.h"

#include <algorithm>

#include "engine/assets/Texture2D.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/ui/ImmediateGui.h"

namespace {

const engine::Texture2D* BlackTexture() {
  // Leaked on purpose: a pass may still draw it while statics are torn down.
  static const engine::Texture2D* const texture = [] {
    auto* t = new engine::Texture2D(1, 1, "SceneFaderBlack");
    t->SetPixel32(0, 0, engine::Color32{0, 0, 0, 255});
    return t;
  }();
  return texture;
}

}  // namespace

void SceneFader::StartFadeOut(float fadeTime) {
  start = true;
  isFadeIn = false;
  alpha = 0;
  fadeOutTime = fadeTime;
}

void SceneFader::StartFadeIn(float fadeTime) {
  start = true;
  isFadeIn = true;
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  fadeInTime = fadeTime;
}

void SceneFader::OnGUI() {
  if (!start) return;
  // Not limited here: a finished fade-out keeps growing and is clamped when drawn. A pass
  // without frame time (a paused game) leaves it as it is: 0 / 0 would stick at NaN for a cut.
  const float dt = engine::Time::deltaTime();
  if (dt != 0 && isFadeIn) {
    alpha -= dt / fadeInTime;
  } else if (dt != 0) {
    alpha += dt / fadeOutTime;
  }
  engine::Color tint = engine::ImmediateGui::color();
  tint.a = std::clamp(alpha, 0.0f, 1.0f);
  engine::ImmediateGui::set_color(tint);
  engine::ImmediateGui::set_depth(kGuiDepth);
  const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::width()),
                            static_cast<float>(engine::Screen::height())};
  engine::ImmediateGui::DrawTexture(screen, BlackTexture());
}

void SceneFader::OnEnable() {
  m_gui_handler = engine::ImmediateGui::AddHandler(this, [this] { OnGUI(); });
}

void SceneFader::OnDisable() {
  engine::ImmediateGui::RemoveHandler(m_gui_handler);
  m_gui_handler = 0;
}

void SceneFader::RegisterComponentType() {
  engine::ComponentType::Register<SceneFader>("SceneFader");
}

void SceneFader::ResetForTests() {
  start = false;
  fadeInTime = 0.3f;
  fadeOutTime = 0.6f;
  alpha = 0;
  isFadeIn = false;
}
