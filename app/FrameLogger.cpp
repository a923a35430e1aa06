/*
 * Logs a label with the engine's frame count, skipping frames by an interval, and registers both
 * settings as named fields.
 */
#include "app/FrameLogger.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace ferrule {

void FrameLogger::Update() {
  const int frame = engine::Time::frameCount();
  // An interval of 0 or less logs each frame and never reaches the modulo.
  if (every > 1 && frame % every != 0) return;
  engine::Log::Info(label + " " + std::to_string(frame), this);
}

void FrameLogger::Register() {
  engine::ComponentType::Register<FrameLogger>("FrameLogger")
      .Field("label", &FrameLogger::label)
      .Field("every", &FrameLogger::every);
}

}  // namespace ferrule
