// The shared frame options and the stepping of the player.
#include "app/FrameStepper.h"

#include <charconv>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"

namespace ferrule {

// from_chars skips no leading blanks and takes no plus sign. It stops at the first character that
// doesn't fit, so "12x" parses 12 but fails the end test, with out already changed.
bool ParseNumber(const std::string& text, long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// stof throws on text without a number and on overflow; both become false here. It also accepts
// "nan" and "inf", so callers must check the range themselves.
bool ParseNumber(const std::string& text, float& out) {
  try {
    std::size_t used = 0;
    out = std::stof(text, &used);
    return used == text.size();
  } catch (...) {
    return false;
  }
}

// On success i rests on the value, not after it, so the caller's own loop increment moves to the
// next argument. A true result with error set still means the option was recognised.
bool ReadFrameOption(const std::vector<std::string>& args, std::size_t& i, long min_frames,
                     FrameOptions& options, std::string& error) {
  const std::string& arg = args[i];
  if (arg != "--frames" && arg != "--fixed-dt") return false;
  if (i + 1 >= args.size()) {
    error = arg + " needs a value";
    return true;
  }
  const std::string& value = args[++i];
  if (arg == "--frames") {
    long n = 0;
    if (!ParseNumber(value, n) || n < min_frames) {
      error = "--frames takes a whole number of frames (at least " + std::to_string(min_frames) +
              "), not '" + value + "'";
      return true;
    }
    options.frames = n;
  } else {
    float dt = 0;
    // Written as !(dt > 0) so that NaN, which fails every comparison, is refused too; infinity
    // falls to the upper bound.
    if (!ParseNumber(value, dt) || !(dt > 0) || dt > 10) {
      error = "--fixed-dt takes seconds per frame (0 < S <= 10), not '" + value + "'";
      return true;
    }
    options.fixed_dt = dt;
  }
  return true;
}

bool ReadScreenOption(const std::vector<std::string>& args, std::size_t& i, std::optional<std::pair<int, int>>& size,
                      std::string& error) {
  if (args[i] != "--screen") return false;
  if (i + 1 >= args.size()) {
    error = "--screen needs a value";
    return true;
  }
  const std::string& value = args[++i];
  const std::size_t x = value.find('x');
  long w = 0, h = 0;
  // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
  // isn't a whole number. The bounds are checked as long, before the narrowing to int.
  if (x == std::string::npos || !ParseNumber(value.substr(0, x), w) || !ParseNumber(value.substr(x + 1), h) ||
      w < 1 || h < 1 || w > 8192 || h > 8192) {
    error = "--screen takes WIDTHxHEIGHT in pixels (1 to 8192 each), not '" + value + "'";
    return true;
  }
  size = std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
  return true;
}

bool StartRendering(const std::optional<std::pair<int, int>>& size, std::string& error) {
  if (!engine::GraphicsDevice::Initialize(error)) return false;
  // Each run starts at its own size: an earlier run's in this process is no default.
  engine::Screen::SetResolution(size ? size->first : 1280, size ? size->second : 720);
  engine::RenderPipeline::Install();
  return true;
}

// The clock's kind follows m_fixed_dt for the stepper's whole life; the unchecked cast in Step
// relies on that.
FrameStepper::FrameStepper(std::optional<float> fixed_dt) : m_fixed_dt(fixed_dt) {
  std::unique_ptr<engine::Clock> clock;
  if (m_fixed_dt) {
    clock = std::make_unique<engine::ManualClock>();
  } else {
    clock = std::make_unique<engine::SteadyClock>();
  }
  m_player = std::make_unique<engine::Player>(std::move(clock));
}

void FrameStepper::Step(int fps) {
  if (m_fixed_dt) {
    static_cast<engine::ManualClock&>(m_player->clock()).Advance(*m_fixed_dt);
    m_player->Step(*m_fixed_dt);
    return;
  }
  m_player->Step();
  // -1 (no target set) is the platform's own pace, 30 frames a second on the phones; an
  // unpaced loop would keep a core busy while the launcher waits at a notice.
  if (fps <= 0) fps = kDefaultFrameRate;
  using steady = std::chrono::steady_clock;
  // The deadline advances from the previous deadline, not from now, so a slightly late wake-up
  // shortens the next wait instead of adding up.
  m_next_frame += std::chrono::duration_cast<steady::duration>(std::chrono::duration<double>(1.0 / fps));
  const steady::time_point now = steady::now();
  if (m_next_frame > now) {
    std::this_thread::sleep_until(m_next_frame);
  } else {
    // After a slow frame the missed time is dropped; otherwise the following frames would run
    // unpaced to catch up.
    m_next_frame = now;
  }
}

}  // namespace ferrule
