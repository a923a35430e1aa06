// The play settings shared by the tween and animation players.
//
//   using namespace Pelkar::UI::AnimationOrTween;
//   if (tween->direction() == Direction::Reverse) ...
#pragma once

namespace Pelkar::UI::AnimationOrTween {

enum class Direction { Reverse = -1, Toggle = 0, Forward = 1 };

enum class Trigger {
  OnClick = 0,
  OnHover = 1,
  OnPress = 2,
  OnHoverTrue = 3,
  OnHoverFalse = 4,
  OnPressTrue = 5,
  OnPressFalse = 6,
  OnActivate = 7,
  OnActivateTrue = 8,
  OnActivateFalse = 9,
  OnDoubleClick = 10,
  OnSelect = 11,
  OnSelectTrue = 12,
  OnSelectFalse = 13,
};

enum class EnableCondition { DoNothing = 0, EnableThenPlay = 1, IgnoreDisabledState = 2 };

enum class DisableCondition { DisableAfterReverse = -1, DoNotDisable = 0, DisableAfterForward = 1 };

}  // namespace Pelkar::UI::AnimationOrTween
