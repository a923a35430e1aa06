// The engine's own callback types that scripts can make: one tag per type, naming its
// signature, so two types of one signature stay two types.
//
//   engine::LowMemoryCallback::Signature         // void()
//   scripting::TypedCallback<engine::LogCallback> on_log = [](std::string text,
//       std::string trace, engine::LogType type) { ... };
//   on_log("boom", "", engine::LogType::Error);
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AsyncOperation;
class Camera;
class PlayableDirector;
class RectTransform;

// Kinds of message handed to a log callback.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// A UI event's action without arguments.
struct EventAction {
  using Signature = void();
};

// The advertising identifier's answer: the identifier, whether tracking is enabled, an error.
struct AdvertisingIdCallback {
  using Signature = void(std::string advertising_id, bool tracking_enabled, std::string error);
};

// The application's low-memory event.
struct LowMemoryCallback {
  using Signature = void();
};

// One message of the engine log: its text, its stack trace and its kind.
struct LogCallback {
  using Signature = void(std::string condition, std::string stack_trace, LogType type);
};

// A camera's render hooks.
struct CameraCallback {
  using Signature = void(Camera* camera);
};

// Re-applies the layout that drives a UI rectangle.
struct ReapplyDrivenLayout {
  using Signature = void(RectTransform* driven);
};

// An array of floats shared between the host and a script: the script reads and writes
// the host's block in place (an audio clip's samples to fill).
struct FloatArray {
  std::shared_ptr<std::vector<float>> block;
};

// An audio clip's sample reader: the block of samples to fill.
struct AudioSampleReader {
  using Signature = void(FloatArray samples);
};

// An audio clip's read position.
struct AudioPositionCallback {
  using Signature = void(int position);
};

}  // namespace engine
