// The immediate-mode GUI's handlers, passes and recorded draws.
#include "engine/ui/ImmediateGui.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Player.h"

namespace engine {

namespace {

struct Handler {
  int id;
  std::string owner;
  std::function<void()> fn;
};

struct State {
  std::vector<Handler> handlers;
  std::vector<ImmediateGui::Draw> draws;
  int next_id = 1;
  int depth = 0;
  Color color = Color::white;
  bool hooked = false;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

int ImmediateGui::AddHandler(const Object* owner, std::function<void()> handler) {
  State& s = S();
  if (!s.hooked) {
    s.hooked = true;
    Player::AddHook(FrameHook::AsyncSteps, [] {
      if (!S().handlers.empty()) RunPass();
    });
  }
  const int id = s.next_id++;
  s.handlers.push_back({id, owner ? owner->name() : std::string(), std::move(handler)});
  return id;
}

void ImmediateGui::RemoveHandler(int id) {
  auto& handlers = S().handlers;
  std::erase_if(handlers, [id](const Handler& h) { return h.id == id; });
}

void ImmediateGui::RunPass() {
  State& s = S();
  s.draws.clear();
  // A handler may add or remove handlers: run this pass's ids, skipping any removed meanwhile
  // (its owner may be gone), each on a copy that outlives a handler removing itself.
  std::vector<int> ids;
  for (const Handler& h : s.handlers) ids.push_back(h.id);
  for (const int id : ids) {
    auto found = std::find_if(s.handlers.begin(), s.handlers.end(),
                              [id](const Handler& h) { return h.id == id; });
    if (found == s.handlers.end()) continue;
    const Handler h = *found;
    s.depth = 0;
    s.color = Color::white;
    try {
      h.fn();
    } catch (const std::exception& e) {
      Log::Error("GUI pass of " + h.owner + " failed: " + e.what());
    } catch (...) {
      Log::Error("GUI pass of " + h.owner + " failed");
    }
  }
}

int ImmediateGui::depth() { return S().depth; }
void ImmediateGui::set_depth(int depth) { S().depth = depth; }
Color ImmediateGui::color() { return S().color; }
void ImmediateGui::set_color(Color color) { S().color = color; }

void ImmediateGui::DrawTexture(const Rect& position, const Texture2D* texture) {
  if (texture == nullptr) return;
  State& s = S();
  s.draws.push_back({Draw::Kind::Texture, position, {}, texture, s.color, s.depth});
}

void ImmediateGui::Label(const Rect& position, const std::string& text) {
  State& s = S();
  s.draws.push_back({Draw::Kind::Label, position, text, nullptr, s.color, s.depth});
}

const std::vector<ImmediateGui::Draw>& ImmediateGui::draws() { return S().draws; }

void ImmediateGui::ResetForTests() {
  State& s = S();
  s.handlers.clear();
  s.draws.clear();
  s.depth = 0;
  s.color = Color::white;
}

}  // namespace engine
