// A countdown shown on its object's UI text.
#include "services/CountDownTimer.h"

#include <cstdio>
#include <utility>

#include "engine/core/ComponentType.h"
#include "services/GameTime.h"

CountDownTimer* CountDownTimer::current = nullptr;

namespace {

constexpr std::string_view kUpdateMethod = "UpdateCountDown";
constexpr std::string_view kPlaceholder = "{0}";

std::string TwoDigits(int64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
  return text;
}

// Restores the guard however the end callback leaves.
class CurrentScope {
 public:
  explicit CurrentScope(CountDownTimer* timer) : m_former(CountDownTimer::current) {
    CountDownTimer::current = timer;
  }
  ~CurrentScope() { CountDownTimer::current = m_former; }
  CurrentScope(const CurrentScope&) = delete;
  CurrentScope& operator=(const CurrentScope&) = delete;

 private:
  CountDownTimer* m_former;
};

}  // namespace

void CountDownTimer::RegisterComponentType() {
  engine::ComponentType::Register<CountDownTimer>("CountDownTimer")
      .Method(std::string(kUpdateMethod), &CountDownTimer::RepeatUpdate);
}

void CountDownTimer::SetCountDownTimer(int32_t end_time, bool always_show_hour,
                                       engine::lua::FunctionRef end_callback, std::string format_str,
                                       engine::lua::FunctionRef update_call) {
  endTime = end_time;
  alwaysShowHour = always_show_hour;
  callback = std::move(end_callback);
  formatStr = std::move(format_str);
  updateCall = std::move(update_call);
  txtTime = GetComponent<engine::Text>();
  CancelInvoke(kUpdateMethod);
  if (UpdateCountDown()) InvokeRepeating(kUpdateMethod, 1.0f, 1.0f);
}

bool CountDownTimer::UpdateCountDown() {
  // Truncated toward zero: half a second past the end still shows 00:00.
  const auto secs = static_cast<int64_t>(static_cast<double>(endTime) - GameTime::CurrentSecondsSinceEpoch());
  if (secs < 0) {
    CancelInvoke(kUpdateMethod);
    if (current != nullptr) return false;
    CurrentScope scope(this);
    if (callback.alive()) callback.Call();
    return false;
  }
  if (updateCall.alive()) updateCall.Call();
  if (txtTime) txtTime->set_text(FormatTime(secs, alwaysShowHour, formatStr));
  return true;
}

void CountDownTimer::StopCountDownTimer() { CancelInvoke(kUpdateMethod); }

std::string CountDownTimer::FormatTime(int64_t secs, bool show_hour, const std::string& format_str) {
  std::string time;
  if (secs >= 3600 || show_hour) {
    time = TwoDigits(secs / 3600) + ":" + TwoDigits(secs % 3600 / 60) + ":" + TwoDigits(secs % 60);
  } else {
    time = TwoDigits(secs % 3600 / 60) + ":" + TwoDigits(secs % 60);
  }
  if (format_str.empty()) return time;
  std::string out;
  size_t from = 0;
  for (size_t at; (at = format_str.find(kPlaceholder, from)) != std::string::npos;) {
    out.append(format_str, from, at - from);
    out += time;
    from = at + kPlaceholder.size();
  }
  out.append(format_str, from, std::string::npos);
  return out;
}
