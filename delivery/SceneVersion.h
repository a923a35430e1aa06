// The counter of scene switches, so that results of requests made before a switch can be
// told apart and dropped.
//
//   int32_t v = SceneVersion::CurrentVersion();
//   SceneVersion::Update();                       // a scene switch
//   SceneVersion::CurrentVersion() == v;          // false: drop the late result
#pragma once

#include <cstdint>

class SceneVersion {
 public:
  SceneVersion() = delete;

  // Raises the counter by one; it wraps around, so compare values only for equality.
  static void Update();
  static int32_t CurrentVersion() { return version; }

  static inline int32_t version = 0;
};
