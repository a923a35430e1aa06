// Frame time facts, set by the frame player once per frame and read by everyone.
//
//   engine::Time::deltaTime();     // scaled seconds of this frame
//   engine::Time::set_timeScale(0.5f);
//   engine::Time::frameCount();    // 1 in the first frame
#pragma once

namespace engine {

class Player;

// Static and read-only except for the time scale and the fixed step. Game time ("time",
// "deltaTime") is scaled by timeScale; the unscaled values follow the frame's real delta;
// realtimeSinceStartup follows the player's clock.
class Time {
 public:
  static float deltaTime() { return s_delta_time; }
  static float unscaledDeltaTime() { return s_unscaled_delta_time; }
  static float time() { return static_cast<float>(s_time); }
  static float unscaledTime() { return static_cast<float>(s_unscaled_time); }
  static float realtimeSinceStartup() { return static_cast<float>(s_realtime); }
  static int frameCount() { return s_frame_count; }
  static float timeScale() { return s_time_scale; }
  // Negative values are refused (kept at the old value).
  static void set_timeScale(float scale) {
    if (scale >= 0) s_time_scale = scale;
  }
  static float fixedDeltaTime() { return s_fixed_delta_time; }
  static void set_fixedDeltaTime(float step) {
    if (step > 0) s_fixed_delta_time = step;
  }

  // The same clocks in double precision, for waits that must not drift over a long run.
  static double timeAsDouble() { return s_time; }
  static double realtimeAsDouble() { return s_realtime; }

 private:
  friend class Player;
  static void Reset() {
    s_delta_time = s_unscaled_delta_time = 0;
    s_time = s_unscaled_time = s_realtime = 0;
    s_frame_count = 0;
    s_time_scale = 1;
    s_fixed_delta_time = 0.02f;
  }

  static inline float s_delta_time = 0;
  static inline float s_unscaled_delta_time = 0;
  static inline double s_time = 0;
  static inline double s_unscaled_time = 0;
  static inline double s_realtime = 0;
  static inline int s_frame_count = 0;
  static inline float s_time_scale = 1;
  static inline float s_fixed_delta_time = 0.02f;
};

}  // namespace engine
