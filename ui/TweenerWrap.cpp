/*
 * Describes the tween classes to Lua, with one Register function for each. Kinds that have `from`,
 * `to` and `value` go through BeginKind and EndKind, and add members of their own between the two
 * calls; classes of another shape are listed by hand. The strings are the names scripts use, so
 * changing one breaks the scripts that use it, even where the C++ member keeps its name.
 */
#include "ui/TweenerWrap.h"

#include "ui/TweenAlpha.h"
#include "ui/TweenAmount.h"
#include "ui/TweenAnchoredPosX.h"
#include "ui/TweenAnchoredPosY.h"
#include "ui/TweenCanvasGroupAlpha.h"
#include "ui/TweenColor.h"
#include "ui/TweenFOV.h"
#include "ui/TweenHeight.h"
#include "ui/TweenHelper.h"
#include "ui/TweenOrthoSize.h"
#include "ui/TweenPath.h"
#include "ui/TweenPathParagraph.h"
#include "ui/TweenPosition.h"
#include "ui/TweenRotation.h"
#include "ui/TweenScale.h"
#include "ui/TweenSlider.h"
#include "ui/TweenTransform.h"
#include "ui/TweenTuoYuan.h"
#include "ui/TweenUV.h"
#include "ui/TweenVolume.h"
#include "ui/TweenWidth.h"

namespace {

using engine::lua::ClassBuilder;
using engine::lua::ModuleBuilder;
using engine::lua::Overload;
using Pelkar::UI::Tweener;

// A kind: based on Tweener, SetCurrentValueToStart (and End where it has one) among its
// functions, then `from`, `to` and whatever the kind adds before `value`.
template <class K>
ClassBuilder<K> BeginKind(ModuleBuilder module, std::string_view name, bool to_end = false) {
  // Names Tweener as the base; the members common to the tweens, such as Play and duration, are
  // listed once, in TweenerWrap::Register.
  ClassBuilder<K> c = module.Class<K, Tweener>(name);
  // The lambdas here take K itself. A pointer written &K::from has the type of the class that
  // declares the member, which may be a base of K.
  c.Func("SetCurrentValueToStart", [](K& k) { k.SetCurrentValueToStart(); });
  // Tweener's own entry already offers this function; a kind that passes to_end lists it under its
  // own name as well.
  if (to_end) c.Func("SetCurrentValueToEnd", [](K& k) { k.SetCurrentValueToEnd(); });
  // decltype gives the setter the field's declared type, such as Vector3 for TweenRotation.
  // Writing `from` or `to` only stores it; the object changes at a later update.
  c.Var("from", [](K& k) { return k.from; }, [](K& k, decltype(k.from) v) { k.from = v; });
  c.Var("to", [](K& k) { return k.to; }, [](K& k, decltype(k.to) v) { k.to = v; });
  // Handed back unfinished, so the caller can add its own members before EndKind.
  return c;
}

template <class K>
void EndKind(ClassBuilder<K>& c) {
  // The setter takes whatever type value() returns, which can differ from that of `from`:
  // TweenRotation has Euler angles there but a Quaternion here. Unlike `from` and `to`, a write
  // goes through set_value at once, without waiting for an update.
  c.Var("value", [](K& k) { return k.value(); }, [](K& k, decltype(k.value()) v) { k.set_value(v); });
}

template <class K>
void RegisterSimpleKind(ModuleBuilder module, std::string_view name, bool to_end = false) {
  // For kinds with nothing of their own to add between `to` and `value`.
  ClassBuilder<K> c = BeginKind<K>(module, name, to_end);
  EndKind(c);
}

}  // namespace

void TweenerWrap::Register(const ModuleBuilder& module) {
  // The parameter is const, so the class is opened on a copy of the builder.
  ModuleBuilder m = module;
  // Enumerations cross as integers and the setters cast them as given, so a script writes 2 to
  // style for PingPong. `current` is one static handle shared by all tweens. Setting tweenFactor
  // clamps it to 0..1 but shows nothing until the next step. amountPerDelta and direction have
  // getters only; reading either also takes up a changed duration.
  m.Class<Tweener, engine::Behaviour>("Tweener")
      .Func("Sample", &Tweener::Sample)
      .Func("SetOnFinishedCallback", &Tweener::SetOnFinishedCallback)
      .Func("PlayForward", &Tweener::PlayForward)
      .Func("PlayReverse", &Tweener::PlayReverse)
      .Func("Play", &Tweener::Play)
      .Func("ResetToBeginning", &Tweener::ResetToBeginning)
      .Func("Toggle", &Tweener::Toggle)
      .Func("SetCurrentValueToStart", [](Tweener& t) { t.SetCurrentValueToStart(); })
      .Func("SetCurrentValueToEnd", [](Tweener& t) { t.SetCurrentValueToEnd(); })
      .Func("OnDestroy", [](Tweener& t) { t.OnDestroy(); })
      .Var("current", &Tweener::current)
      .Var("onFinish", &Tweener::onFinish)
      .Var("method", [](Tweener& t) { return static_cast<int>(t.method); },
           [](Tweener& t, int v) { t.method = static_cast<Tweener::Method>(v); })
      .Var("style", [](Tweener& t) { return static_cast<int>(t.style); },
           [](Tweener& t, int v) { t.style = static_cast<Tweener::Style>(v); })
      .Var("animationCurve", &Tweener::animationCurve)
      .Var("ignoreTimeScale", &Tweener::ignoreTimeScale)
      .Var("canDropFrames", &Tweener::canDropFrames)
      .Var("delay", &Tweener::delay)
      .Var("duration", &Tweener::duration)
      .Var("steeperCurves", &Tweener::steeperCurves)
      .Var("tweenGroup", &Tweener::tweenGroup)
      .Var("onFinished", [](Tweener& t) { return &t.onFinished; },
           [](Tweener& t, Tweener::TweenerFinishedEvent* e) {
             // The getter hands out a pointer to the tween's own event, so listeners added through
             // it stay on the tween. Assigning copies another event over it; null, or the same
             // event given back, leaves it as it is.
             if (e != nullptr && e != &t.onFinished) t.onFinished = *e;
           })
      .Var("tweenFactor", &Tweener::tweenFactor, &Tweener::set_tweenFactor)
      .Var("amountPerDelta", [](Tweener& t) { return t.amountPerDelta(); })
      .Var("direction", [](Tweener& t) { return static_cast<int>(t.direction()); })
      .End();
}

void TweenAlphaWrap::Register(const ModuleBuilder& m) { RegisterSimpleKind<Pelkar::UI::TweenAlpha>(m, "TweenAlpha"); }
void TweenAmountWrap::Register(const ModuleBuilder& m) { RegisterSimpleKind<Pelkar::UI::TweenAmount>(m, "TweenAmount"); }

void TweenCanvasGroupAlphaWrap::Register(const ModuleBuilder& m) {
  using K = Pelkar::UI::TweenCanvasGroupAlpha;
  // The true asks for SetCurrentValueToEnd among this kind's own functions.
  ClassBuilder<K> c = BeginKind<K>(m, "TweenCanvasGroupAlpha", true);
  // The string follows the field's spelling letter for letter, and scripts must use it that way.
  c.Var("onCanvasGroupAlphaChged", &K::onCanvasGroupAlphaChged);
  EndKind(c);
}

void TweenColorWrap::Register(const ModuleBuilder& m) { RegisterSimpleKind<Pelkar::UI::TweenColor>(m, "TweenColor"); }
void TweenFOVWrap::Register(const ModuleBuilder& m) { RegisterSimpleKind<Pelkar::UI::TweenFOV>(m, "TweenFOV"); }
void TweenHeightWrap::Register(const ModuleBuilder& m) { RegisterSimpleKind<Pelkar::UI::TweenHeight>(m, "TweenHeight"); }
void TweenOrthoSizeWrap::Register(const ModuleBuilder& m) {
  RegisterSimpleKind<Pelkar::UI::TweenOrthoSize>(m, "TweenOrthoSize");
}

void TweenPositionWrap::Register(const ModuleBuilder& m) {
  using K = Pelkar::UI::TweenPosition;
  ClassBuilder<K> c = BeginKind<K>(m, "TweenPosition");
  // Added between the two calls, which puts it after `to` and before `value`.
  c.Var("worldSpace", &K::worldSpace);
  EndKind(c);
}

void TweenRotationWrap::Register(const ModuleBuilder& m) {
  using K = Pelkar::UI::TweenRotation;
  ClassBuilder<K> c = BeginKind<K>(m, "TweenRotation");
  // OnUpdate reads the flag each time, so a change made during a run takes effect at the next
  // update.
  c.Var("quaternionLerp", &K::quaternionLerp);
  EndKind(c);
}

void TweenScaleWrap::Register(const ModuleBuilder& m) {
  using K = Pelkar::UI::TweenScale;
  ClassBuilder<K> c = BeginKind<K>(m, "TweenScale");
  c.Var("updateTable", &K::updateTable);
  EndKind(c);
}

// A script's first use of `value` may be what looks the slider up, and so what logs the error and
// disables the tween when there is none.
void TweenSliderWrap::Register(const ModuleBuilder& m) { RegisterSimpleKind<Pelkar::UI::TweenSlider>(m, "TweenSlider"); }

void TweenTransformWrap::Register(const ModuleBuilder& module) {
  using K = Pelkar::UI::TweenTransform;
  ModuleBuilder m = module;
  // Listed by hand because the class has no value() for EndKind to bind. Its two ends are handles
  // to transforms; while `to` is empty, updates change nothing.
  m.Class<K, Tweener>("TweenTransform")
      .Var("from", &K::from)
      .Var("to", &K::to)
      .Var("parentWhenFinished", &K::parentWhenFinished)
      .End();
}

void TweenWidthWrap::Register(const ModuleBuilder& m) { RegisterSimpleKind<Pelkar::UI::TweenWidth>(m, "TweenWidth"); }

// Shared by the X and Y kinds, which differ here only in their type, their name and whether
// SetCurrentValueToEnd is listed.
template <class K>
void RegisterAnchored(const ModuleBuilder& m, std::string_view name, bool to_end) {
  ClassBuilder<K> c = BeginKind<K>(m, name, to_end);
  // A lambda on K works even if worldSpace is declared in a base class, where &K::worldSpace would
  // carry the base's type.
  c.Var("worldSpace", [](K& k) { return k.worldSpace; }, [](K& k, bool v) { k.worldSpace = v; });
  EndKind(c);
}

void TweenAnchoredPosXWrap::Register(const ModuleBuilder& m) {
  RegisterAnchored<Pelkar::UI::TweenAnchoredPosX>(m, "TweenAnchoredPosX", false);
}
void TweenAnchoredPosYWrap::Register(const ModuleBuilder& m) {
  // Passes true where the X kind passes false, so this one lists SetCurrentValueToEnd itself.
  RegisterAnchored<Pelkar::UI::TweenAnchoredPosY>(m, "TweenAnchoredPosY", true);
}
// Writing `value` sets the volume alone; the source is switched on or off in OnUpdate, so that
// follows at the next update.
void TweenVolumeWrap::Register(const ModuleBuilder& m) { RegisterSimpleKind<Pelkar::UI::TweenVolume>(m, "TweenVolume"); }
// On an object without a renderer, `value` reads as zero and writes to it are dropped.
void TweenUVWrap::Register(const ModuleBuilder& m) { RegisterSimpleKind<Pelkar::UI::TweenUV>(m, "TweenUV"); }

void TweenTuoYuanWrap::Register(const ModuleBuilder& module) {
  ModuleBuilder m = module;
  // An orbit has no `from`, `to` or `value`, which BeginKind and EndKind need, so its members are
  // listed here. A change to w or h shows at the next update, as OnUpdate reads them each time.
  m.Class<TweenTuoYuan, Tweener>("TweenTuoYuan")
      .Func("SetCurrentValueToStart", [](TweenTuoYuan& t) { t.SetCurrentValueToStart(); })
      .Var("w", &TweenTuoYuan::w)
      .Var("h", &TweenTuoYuan::h)
      .End();
}

void TweenPathWrap::Register(const ModuleBuilder& module) {
  using Pelkar::UI::TweenPath;
  using Pelkar::UI::TweenPathStyle;
  ModuleBuilder m = module;
  // Based on Behaviour, not Tweener, so it brings its own style, current and finish callback, and
  // Tweener's play functions are not part of it. SetPoint has two C++ forms under one script name:
  // an index with a Vector3, or an index with three floats. The casts are needed to pick each
  // form, since the bare name is ambiguous.
  m.Class<TweenPath, engine::Behaviour>("TweenPath")
      .Func("DeletePoint", &TweenPath::DeletePoint)
      .Func("InsertPoint", &TweenPath::InsertPoint)
      .Func("SetPoint", Overload(static_cast<void (TweenPath::*)(int, engine::Vector3)>(&TweenPath::SetPoint),
                                 static_cast<void (TweenPath::*)(int, float, float, float)>(&TweenPath::SetPoint)))
      .Func("SetParagraph", &TweenPath::SetParagraph)
      .Func("OnDestroy", [](TweenPath& p) { p.OnDestroy(); })
      .Func("OnParagraphFini", &TweenPath::OnParagraphFini)
      .Func("ResetToBegining", &TweenPath::ResetToBegining)
      .Func("Update", [](TweenPath& p) { p.Update(); })
      .Func("ResizeWayPoints", &TweenPath::ResizeWayPoints)
      .Func("SetParagraphs", &TweenPath::SetParagraphs)
      .Func("OnAfterDeserialize", &TweenPath::OnAfterDeserialize)
      .Var("worldSpace", &TweenPath::worldSpace)
      .Var("style", [](TweenPath& p) { return static_cast<int>(p.style); },
           [](TweenPath& p, int v) { p.style = static_cast<TweenPathStyle>(v); })
      .Var("lookForward", &TweenPath::lookForward)
      .Var("lockRotation", &TweenPath::lockRotation)
      .Var("lockZDirection", &TweenPath::lockZDirection)
      .Var("onTweenPathFinish", &TweenPath::onTweenPathFinish)
      .Var("current", &TweenPath::current)
      .Var("wayPoints", &TweenPath::wayPoints)
      .Var("paragraphs", &TweenPath::paragraphs)
      .End();
}

void TweenPathParagraphWrap::Register(const ModuleBuilder& module) {
  using Pelkar::UI::TweenPathParagraph;
  ModuleBuilder m = module;
  // No base class is named, and this is the one class here registered with New: a small record of
  // delay, duration and curve that scripts can create themselves.
  m.Class<TweenPathParagraph>("TweenPathParagraph")
      .New()
      .Var("delay", &TweenPathParagraph::delay)
      .Var("duration", &TweenPathParagraph::duration)
      .Var("animationCurve", &TweenPathParagraph::animationCurve)
      .End();
}

void TweenHelperWrap::Register(const ModuleBuilder& module) {
  ModuleBuilder m = module;
  // Opened as a library, not a class: a set of functions under one name, with no variables and no
  // base.
  m.Library("TweenHelper")
      .Func("PlayTweenValueComponent", &TweenHelper::PlayTweenValueComponent)
      .Func("PlayTweenScaleComponent", &TweenHelper::PlayTweenScaleComponent)
      .Func("SetTweenScaleComponent", &TweenHelper::SetTweenScaleComponent)
      .Func("SetUITweenPositionComponent", &TweenHelper::SetUITweenPositionComponent)
      .Func("ReplayTweenComponent", &TweenHelper::ReplayTweenComponent)
      .Func("FilterTweenAmountComp", &TweenHelper::FilterTweenAmountComp)
      .Func("FilterTweenAlphaComp", &TweenHelper::FilterTweenAlphaComp)
      .Func("FilterTweenSliderComp", &TweenHelper::FilterTweenSliderComp)
      .End();
}
