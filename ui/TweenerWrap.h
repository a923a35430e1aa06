// The scripts' view of the tweens: Tweener and its kinds, TweenTuoYuan, TweenPath and its
// legs, and the library TweenHelper. Each Register adds one type to the given module.
//
//   TweenerWrap::Register(pelkar_ui);      // class "Tweener" in "Pelkar.UI"
//   TweenAlphaWrap::Register(pelkar_ui);
#pragma once

#include "engine/lua/Lua.h"

#define FERRULE_TWEEN_WRAP(Name) \
  struct Name##Wrap {            \
    static void Register(const engine::lua::ModuleBuilder& module); \
  };

FERRULE_TWEEN_WRAP(Tweener)
FERRULE_TWEEN_WRAP(TweenAlpha)
FERRULE_TWEEN_WRAP(TweenAmount)
FERRULE_TWEEN_WRAP(TweenCanvasGroupAlpha)
FERRULE_TWEEN_WRAP(TweenColor)
FERRULE_TWEEN_WRAP(TweenFOV)
FERRULE_TWEEN_WRAP(TweenHeight)
FERRULE_TWEEN_WRAP(TweenOrthoSize)
FERRULE_TWEEN_WRAP(TweenPosition)
FERRULE_TWEEN_WRAP(TweenRotation)
FERRULE_TWEEN_WRAP(TweenScale)
FERRULE_TWEEN_WRAP(TweenSlider)
FERRULE_TWEEN_WRAP(TweenTransform)
FERRULE_TWEEN_WRAP(TweenWidth)
FERRULE_TWEEN_WRAP(TweenAnchoredPosX)
FERRULE_TWEEN_WRAP(TweenAnchoredPosY)
FERRULE_TWEEN_WRAP(TweenVolume)
FERRULE_TWEEN_WRAP(TweenUV)
FERRULE_TWEEN_WRAP(TweenTuoYuan)
FERRULE_TWEEN_WRAP(TweenPath)
FERRULE_TWEEN_WRAP(TweenPathParagraph)
FERRULE_TWEEN_WRAP(TweenHelper)

#undef FERRULE_TWEEN_WRAP
