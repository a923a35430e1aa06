// A countdown shown on its object's UI text, ticking once a second on the game clock.
//
//   auto* timer = go->AddComponent<CountDownTimer>();        // go also carries a Text
//   timer->SetCountDownTimer(end_time, false, on_end, "Ends {0}", on_tick);
//   // the text reads "Ends 01:05" with 65 server seconds left, on_end runs once it is over
//   CountDownTimer::RegisterComponentType();                  // once, for Invoke by name
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/lua/FunctionRef.h"
#include "engine/ui/Text.h"

class CountDownTimer : public engine::Behaviour {
 public:
  CountDownTimer() = default;

  // Keeps the arguments and this object's text, shows the time left at once and, while the
  // countdown goes on, again every second from one second later.
  void SetCountDownTimer(int32_t endTime, bool alwaysShowHour, engine::lua::FunctionRef callback,
                         std::string formatStr, engine::lua::FunctionRef updateCall);
  // One tick: true while the countdown goes on.
  bool UpdateCountDown();
  void StopCountDownTimer();

  // "hh:mm:ss" (hours as wide as they need) when show_hour or an hour or more is left, else
  // "mm:ss"; put into format_str as "{0}" when that is not empty. Other braces stay as they are.
  static std::string FormatTime(int64_t secs, bool show_hour, const std::string& format_str);

  // Registers "CountDownTimer" and the method "UpdateCountDown" (idempotent).
  static void RegisterComponentType();

  // Server time in seconds since 1970 at which the countdown ends.
  int32_t endTime = 0;
  bool alwaysShowHour = true;
  engine::lua::FunctionRef callback;
  engine::lua::FunctionRef updateCall;
  engine::Handle<engine::Text> txtTime;
  std::string formatStr;

  // The countdown whose end callback runs now: one restarted from inside it does not end twice.
  static CountDownTimer* current;

 private:
  void RepeatUpdate() { UpdateCountDown(); }
};
