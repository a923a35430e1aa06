// Synthetic input: a list of timed taps, holds, drags and typed text played into the pointer.
//
//   std::string error;
//   auto script = engine::InputScript::Parse(R"([{"frame": 3, "tap": "Canvas/Shop/BtnBuy"},
//       {"time": 2.5, "drag": {"from": [900, 400], "to": [300, 400], "frames": 12}},
//       {"frame": 99, "text": "hi", "submit": true}])", error);
//   engine::PointerInput::SetSource(script.get());   // played once a frame from now on
//
// Each entry starts on the first frame whose number (from 1) reaches "frame", or whose
// unscaled time reaches "time" (neither: the first frame). With "when": a path, it also waits
// for an active object at that path, and then "after" seconds more of unscaled time (0 unless
// set), so input meant for a screen is played once the screen is up, however long it took to
// come. Kinds:
// - "tap": a position or a path; the finger goes down and, after "hold" seconds (0: at once),
//   comes up there;
// - "drag": {"from", "to", "frames"}: down at from, then one move a frame for frames frames
//   (10 unless set) in a straight line, up at to on the last;
// - "text": typed into the field that has the soft keyboard, then the done key with "submit";
// - "scroll": [dx, dy] for the wheel at the pointer's place.
// A position is [x, y] in screen pixels from the bottom left; a path names an object as
// GameObject::Find does and stands for the centre of its rect on screen (through its canvas's
// camera), or for its position through the first enabled camera. Paths are resolved when the
// entry starts: one that finds nothing logs an error naming the entry and the path, and the
// entry is skipped.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector2.h"
#include "engine/ui/PointerInput.h"

namespace engine {

class GameObject;

class InputScript : public PointerInput::Source {
 public:
  // A script from JSON text; nullptr with the reason (naming the entry) in error.
  static std::unique_ptr<InputScript> Parse(const std::string& text, std::string& error);
  // The same from a file.
  static std::unique_ptr<InputScript> Load(const std::string& path, std::string& error);

  void Step() override;
  // Every entry has run to its end.
  bool finished() const;

  // Where an object shows on screen (see above); none when it is not drawn anywhere.
  static std::optional<Vector2> ScreenPosition(const GameObject& go);

 private:
  struct Place {
    std::optional<Vector2> point;
    std::string path;
  };
  struct Entry {
    int index = 0;
    std::string source;   // the entry's JSON, for error lines
    std::optional<long> frame;
    std::optional<double> time;
    std::string when;
    double after = 0;
    enum Kind { Tap, Drag, Text, Scroll } kind = Tap;
    Place at, to;
    double hold = 0;
    int frames = 10;
    std::string text;
    bool submit = false;
    Vector2 scroll;
    // Progress.
    enum State { Waiting, Running, Done } state = Waiting;
    Vector2 from_point, to_point;
    double started_at = 0;
    std::optional<double> seen_at;   // when the "when" object was first found
    int step = 0;
  };

  static std::string ReadEntry(const nlohmann::json& j, Entry& e);
  static std::string ReadPlace(const nlohmann::json& j, Place& p);
  bool Resolve(const Entry& e, const Place& p, Vector2& out) const;
  void Advance(Entry& e);

  std::vector<Entry> m_entries;
};

}  // namespace engine
