// What `run` and `demo` share: the frame options and a player stepped by them.
//
//   FrameOptions frames;
//   if (ReadFrameOption(args, i, /*min_frames=*/0, frames, error)) { ... }   // --frames, --fixed-dt
//   FrameStepper stepper(frames.fixed_dt);
//   while (...) stepper.Step(engine::Application::targetFrameRate());
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Player.h"

namespace ferrule {

struct FrameOptions {
  std::optional<long> frames;     // none: no frame budget
  std::optional<float> fixed_dt;  // none: real time
};

// A whole number or a float, the whole text (no sign tricks beyond the number's own).
bool ParseNumber(const std::string& text, long& out);
bool ParseNumber(const std::string& text, float& out);

// When args[i] is --frames or --fixed-dt: reads its value (moving i past it) into options and
// returns true; error is set when the value is missing or bad. Otherwise returns false.
bool ReadFrameOption(const std::vector<std::string>& args, std::size_t& i, long min_frames,
                     FrameOptions& options, std::string& error);

// When args[i] is --screen: reads WxH (moving i past it) into width and height and returns true;
// error is set when the value is missing or not two whole numbers from 1 to 8192.
bool ReadScreenOption(const std::vector<std::string>& args, std::size_t& i, std::optional<std::pair<int, int>>& size,
                      std::string& error);

// The graphics device and the frame's rendering, with the screen at size (default 1280 x 720).
// False with the reason in error when there is no device.
bool StartRendering(const std::optional<std::pair<int, int>>& size, std::string& error);

// A player on a hand-driven clock advanced by the fixed delta, or on the steady clock.
class FrameStepper {
 public:
  explicit FrameStepper(std::optional<float> fixed_dt);

  engine::Player& player() { return *m_player; }

  // The pace of real-time runs before a script sets a target frame rate.
  static constexpr int kDefaultFrameRate = 30;

  // One frame. Real-time runs are then paced to fps frames a second (fps <= 0:
  // kDefaultFrameRate); fixed-delta runs step as fast as they can.
  void Step(int fps);

 private:
  std::optional<float> m_fixed_dt;
  std::unique_ptr<engine::Player> m_player;
  std::chrono::steady_clock::time_point m_next_frame = std::chrono::steady_clock::now();
};

}  // namespace ferrule
