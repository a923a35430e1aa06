// Cross-fades of graphics: one per graphic, stepped once a frame after the updates.
#include <algorithm>
#include <vector>

#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Moves a graphic's renderer colour or alpha from its current value to a target over time. The two
// CrossFade methods record the start value and hand the fade to BeginFade, which replaces the
// graphic's earlier fade in one shared list and, on first use, hooks StepFades into the frame.
// StepFades then advances the entries, applies them and drops the finished ones.
struct Fade {
  Handle<Graphic> graphic;
  Color from;
  Color to;
  float duration = 0;
  float elapsed = 0;
  bool unscaled = true;
  bool rgb = true;
  bool alpha_only = false;  // the renderer's own alpha, not its colour
  bool use_alpha = true;
};

std::vector<Fade>& Fades() {
  static std::vector<Fade> fades;
  return fades;
}

void Apply(const Fade& f, float t) {
  Graphic* g = f.graphic.get();
  if (g == nullptr) return;
  CanvasRenderer* cr = g->canvasRenderer();
  if (f.alpha_only) {
    cr->SetAlpha(f.from.a + (f.to.a - f.from.a) * t);
    return;
  }
  const Color now = Color::LerpUnclamped(f.from, f.to, t);
  Color c = cr->GetColor();
  if (f.rgb) c = {now.r, now.g, now.b, c.a};
  // Without use_alpha the renderer keeps its present alpha, because c was read from it just above.
  if (f.use_alpha) c.a = now.a;
  cr->SetColor(c);
}

void StepFades() {
  std::vector<Fade>& fades = Fades();
  for (Fade& f : fades) {
    f.elapsed += f.unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    Apply(f, std::clamp(f.elapsed / f.duration, 0.0f, 1.0f));
  }
  // Erasing comes after applying, so a fade that overshoots is still applied once at exactly t = 1
  // before it goes.
  std::erase_if(fades, [](const Fade& f) { return f.graphic.get() == nullptr || f.elapsed >= f.duration; });
}

void BeginFade(Fade fade) {
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    Player::AddHook(FrameHook::AsyncSteps, [] { StepFades(); });
  }
  std::vector<Fade>& fades = Fades();
  Graphic* g = fade.graphic.get();
  // One fade per graphic: a colour fade also ends a running alpha fade, and the reverse, leaving
  // the value reached so far.
  std::erase_if(fades, [g](const Fade& f) { return f.graphic.get() == g || f.graphic.get() == nullptr; });
  // Zero, negative and NaN durations jump to the target here, so StepFades divides only by
  // positive durations.
  if (!(fade.duration > 0)) {
    Apply(fade, 1);
    return;
  }
  fades.push_back(fade);
}

}  // namespace

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
  Fade f;
  f.graphic = Handle<Graphic>(this);
  f.from = canvasRenderer()->GetColor();
  f.to = target;
  f.duration = duration;
  f.unscaled = ignoreTimeScale;
  f.use_alpha = useAlpha;
  BeginFade(f);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  Fade f;
  f.graphic = Handle<Graphic>(this);
  f.from.a = canvasRenderer()->GetAlpha();
  f.to.a = alpha;
  f.duration = duration;
  f.unscaled = ignoreTimeScale;
  f.alpha_only = true;
  BeginFade(f);
}

int Graphic::crossFadeCount() {
  return static_cast<int>(std::count_if(Fades().begin(), Fades().end(),
                                        [](const Fade& f) { return f.graphic.get() != nullptr; }));
}

}  // namespace engine
