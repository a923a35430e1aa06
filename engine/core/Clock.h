// Clocks the frame player reads real time from: steady for the program, manual for tests.
//
//   engine::ManualClock clock;
//   clock.Advance(0.5);
//   clock.Now();          // 0.5
#pragma once

#include <chrono>

namespace engine {

// Seconds since some fixed point, never going back.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;
};

// The real thing: std::chrono::steady_clock.
class SteadyClock final : public Clock {
 public:
  double Now() const override {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }
};

// Moves only when told to, so timed behaviour is tested without sleeping.
class ManualClock final : public Clock {
 public:
  double Now() const override { return m_now; }
  void Advance(double seconds) {
    if (seconds > 0) m_now += seconds;
  }

 private:
  double m_now = 0;
};

}  // namespace engine
