// The synthetic input's entries and their playing.
#include "engine/ui/InputScript.h"

#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

namespace {

bool IsPoint(const nlohmann::json& j) {
  return j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number();
}

}  // namespace

// -- Reading ----------------------------------------------------------------------------------

std::string InputScript::ReadPlace(const nlohmann::json& j, Place& p) {
  if (IsPoint(j)) {
    p.point = Vector2{j[0].get<float>(), j[1].get<float>()};
    return {};
  }
  if (j.is_string() && !j.get<std::string>().empty()) {
    p.path = j.get<std::string>();
    return {};
  }
  return "a position [x, y] or an object path expected";
}

std::string InputScript::ReadEntry(const nlohmann::json& j, Entry& e) {
  if (!j.is_object()) return "an object expected";
  int kinds = 0;
  for (const auto& [key, value] : j.items()) {
    if (key == "frame") {
      if (!value.is_number_integer() || value.get<long>() < 1) return "\"frame\" takes a whole number from 1";
      e.frame = value.get<long>();
    } else if (key == "time") {
      if (!value.is_number() || value.get<double>() < 0) return "\"time\" takes seconds from 0";
      e.time = value.get<double>();
    } else if (key == "when") {
      if (!value.is_string() || value.get<std::string>().empty()) return "\"when\" takes an object path";
      e.when = value.get<std::string>();
    } else if (key == "after") {
      if (!value.is_number() || value.get<double>() < 0) return "\"after\" takes seconds from 0";
      e.after = value.get<double>();
    } else if (key == "tap") {
      ++kinds;
      e.kind = Entry::Tap;
      if (std::string error = ReadPlace(value, e.at); !error.empty()) return "\"tap\": " + error;
    } else if (key == "hold") {
      if (!value.is_number() || value.get<double>() < 0) return "\"hold\" takes seconds from 0";
      e.hold = value.get<double>();
    } else if (key == "drag") {
      ++kinds;
      e.kind = Entry::Drag;
      if (!value.is_object() || !value.contains("from") || !value.contains("to"))
        return "\"drag\" takes {\"from\", \"to\", \"frames\"}";
      for (const auto& [k, v] : value.items())
        if (k != "from" && k != "to" && k != "frames") return "\"drag\": unknown key \"" + k + "\"";
      if (std::string error = ReadPlace(value["from"], e.at); !error.empty()) return "\"drag\" from: " + error;
      if (std::string error = ReadPlace(value["to"], e.to); !error.empty()) return "\"drag\" to: " + error;
      if (value.contains("frames")) {
        if (!value["frames"].is_number_integer() || value["frames"].get<int>() < 1)
          return "\"drag\" frames takes a whole number from 1";
        e.frames = value["frames"].get<int>();
      }
    } else if (key == "text") {
      ++kinds;
      e.kind = Entry::Text;
      if (!value.is_string()) return "\"text\" takes a string";
      e.text = value.get<std::string>();
    } else if (key == "submit") {
      if (!value.is_boolean()) return "\"submit\" takes true or false";
      e.submit = value.get<bool>();
    } else if (key == "scroll") {
      ++kinds;
      e.kind = Entry::Scroll;
      if (!IsPoint(value)) return "\"scroll\" takes [dx, dy]";
      e.scroll = {value[0].get<float>(), value[1].get<float>()};
    } else {
      return "unknown entry kind \"" + key + "\"";
    }
  }
  if (kinds == 0) return "no kind (tap, drag, text or scroll)";
  if (kinds > 1) return "more than one kind";
  if (e.frame && e.time) return "both \"frame\" and \"time\"";
  if (e.after > 0 && e.when.empty()) return "\"after\" belongs to \"when\"";
  if (e.hold > 0 && e.kind != Entry::Tap) return "\"hold\" belongs to a tap";
  if (e.submit && e.kind != Entry::Text) return "\"submit\" belongs to text";
  return {};
}

std::unique_ptr<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "input file is not JSON";
    return nullptr;
  }
  if (!doc.is_array()) {
    error = "input file must hold a list of entries";
    return nullptr;
  }
  auto script = std::unique_ptr<InputScript>(new InputScript());
  for (size_t i = 0; i < doc.size(); ++i) {
    Entry e;
    e.index = static_cast<int>(i) + 1;
    e.source = doc[i].dump();
    if (std::string why = ReadEntry(doc[i], e); !why.empty()) {
      error = "input entry " + std::to_string(e.index) + " " + e.source + ": " + why;
      return nullptr;
    }
    script->m_entries.push_back(std::move(e));
  }
  return script;
}

std::unique_ptr<InputScript> InputScript::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "input file not readable: " + path;
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto script = Parse(text.str(), error);
  if (!script) error = path + ": " + error;
  return script;
}

// -- Playing ----------------------------------------------------------------------------------

std::optional<Vector2> InputScript::ScreenPosition(const GameObject& go) {
  if (const auto* rt = dynamic_cast<const RectTransform*>(go.transform())) {
    if (const Canvas* canvas = go.GetComponentInParent<Canvas>(true)) {
      const Canvas* root = canvas->rootCanvas();
      const Camera* cam = nullptr;
      if (root->renderMode() != RenderMode::ScreenSpaceOverlay)
        cam = root->worldCamera() != nullptr ? root->worldCamera()
                                             : (root->renderMode() == RenderMode::WorldSpace ? Camera::main() : nullptr);
      Rect screen;
      if (!GraphicRaycaster::ScreenRect(*rt, cam, screen)) return std::nullopt;
      return screen.center();
    }
  }
  for (const Camera* cam : Camera::allCameras()) {
    if (!cam->isActiveAndEnabled()) continue;
    const Vector3 p = cam->WorldToScreenPoint(go.transform()->position());
    if (p.z < 0) return std::nullopt;
    return Vector2{p.x, p.y};
  }
  return std::nullopt;
}

bool InputScript::Resolve(const Entry& e, const Place& p, Vector2& out) const {
  if (p.point) {
    out = *p.point;
    return true;
  }
  const GameObject* go = GameObject::Find(p.path);
  if (go == nullptr) {
    Log::Error("input entry " + std::to_string(e.index) + ": no object at path \"" + p.path + "\"");
    return false;
  }
  const std::optional<Vector2> at = ScreenPosition(*go);
  if (!at) {
    Log::Error("input entry " + std::to_string(e.index) + ": \"" + p.path + "\" is not on screen");
    return false;
  }
  out = *at;
  return true;
}

void InputScript::Advance(Entry& e) {
  const double now = Time::unscaledTime();
  if (e.state == Entry::Waiting) {
    if (e.frame && Time::frameCount() < *e.frame) return;
    if (e.time && now < *e.time) return;
    if (!e.when.empty()) {
      if (!e.seen_at) {
        if (GameObject::Find(e.when) == nullptr) return;
        e.seen_at = now;
      }
      if (now - *e.seen_at < e.after) return;
    }
    e.state = Entry::Running;
    e.started_at = now;
    switch (e.kind) {
      case Entry::Tap:
        if (!Resolve(e, e.at, e.from_point)) {
          e.state = Entry::Done;
          return;
        }
        PointerInput::Push({PointerAction::Down, e.from_point});
        break;
      case Entry::Drag:
        if (!Resolve(e, e.at, e.from_point) || !Resolve(e, e.to, e.to_point)) {
          e.state = Entry::Done;
          return;
        }
        PointerInput::Push({PointerAction::Down, e.from_point});
        return;
      case Entry::Text:
        PointerInput::Push({PointerAction::Text, {}, e.text});
        if (e.submit) PointerInput::Push({PointerAction::Submit});
        e.state = Entry::Done;
        return;
      case Entry::Scroll:
        PointerInput::Push({PointerAction::Scroll, e.scroll});
        e.state = Entry::Done;
        return;
    }
  }
  if (e.state != Entry::Running) return;
  if (e.kind == Entry::Tap) {
    if (now - e.started_at < e.hold) return;
    PointerInput::Push({PointerAction::Up, e.from_point});
    e.state = Entry::Done;
  } else if (e.kind == Entry::Drag) {
    ++e.step;
    const Vector2 at = e.from_point + (e.to_point - e.from_point) * (static_cast<float>(e.step) / e.frames);
    PointerInput::Push({PointerAction::Move, at});
    if (e.step >= e.frames) {
      PointerInput::Push({PointerAction::Up, e.to_point});
      e.state = Entry::Done;
    }
  }
}

void InputScript::Step() {
  for (Entry& e : m_entries) Advance(e);
}

bool InputScript::finished() const {
  for (const Entry& e : m_entries)
    if (e.state != Entry::Done) return false;
  return true;
}

}  // namespace engine
