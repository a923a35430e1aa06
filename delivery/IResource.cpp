// The loadable handle's completion event and scene-object references.
#include "delivery/IResource.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "scripting/ExceptionPrefix.h"

namespace VizodivevidaVavev {

int IResource::AddCompleted(CompletedHandler handler) {
  const int id = m_next_handler_id++;
  m_completed.emplace_back(id, std::move(handler));
  return id;
}

void IResource::RemoveCompleted(int id) {
  auto it = std::find_if(m_completed.begin(), m_completed.end(),
                         [id](const auto& entry) { return entry.first == id; });
  if (it != m_completed.end()) m_completed.erase(it);
}

bool IResource::Update() {
  UpdateRequires();
  if (!isDone()) return true;
  if (m_completed.empty()) return false;

  // The invocation list as it stands now: handlers added while these run wait for a later
  // Update, and one removed meanwhile still runs, as with a copied delegate.
  std::vector<std::pair<int, CompletedHandler>> invoked = m_completed;
  // Keeps this handle alive through its handlers, which may drop the last other owner.
  std::shared_ptr<IResource> self = shared_from_this();
  for (auto& [id, handler] : invoked) {
    if (!handler) continue;
    try {
      handler(self);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string(kExceptionPrefix) + e.what());
    } catch (...) {
      engine::Log::Error(std::string(kExceptionPrefix) + "unknown failure in a completion handler of " + name);
    }
  }
  for (const auto& entry : invoked) RemoveCompleted(entry.first);
  return false;
}

void IResource::Require(engine::Object* obj) {
  m_requires.emplace_back(obj);
  Retain();
}

void IResource::Dequire(engine::Object* obj) {
  if (obj == nullptr) return;
  // By the object's cell, not its address: a new object may reuse a dead one's address.
  auto it = std::find_if(m_requires.begin(), m_requires.end(),
                         [obj](const auto& h) { return h.cell() == obj->cell(); });
  if (it == m_requires.end()) return;
  m_requires.erase(it);
  Release();
}

void IResource::UpdateRequires() {
  for (size_t i = m_requires.size(); i-- > 0;) {
    if (m_requires[i] == nullptr) {
      m_requires.erase(m_requires.begin() + static_cast<std::ptrdiff_t>(i));
      Release();
    }
  }
}

}  // namespace VizodivevidaVavev
