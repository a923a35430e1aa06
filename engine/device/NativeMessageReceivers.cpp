// The registry of native message receivers.
#include "engine/device/NativeMessageReceivers.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Player.h"
#include "engine/device/NativeMessages.h"

namespace engine {

namespace {

// Entries are kept behind unique_ptr so Find's pointers survive later registrations of
// other methods.
using Entries = std::map<const ComponentType*, std::vector<std::unique_ptr<MethodInfo>>>;

// Made on first registration (main thread), which also hooks delivery into every frame:
// without a receiver there is nothing a message could reach.
Entries& Registry() {
  static Entries* entries = [] {
    Player::AddHook(FrameHook::PlatformEvents, [] { NativeMessages::Deliver(); });
    return new Entries;
  }();
  return *entries;
}

}  // namespace

void NativeMessageReceivers::Add(const ComponentType& type, MethodInfo method) {
  auto& list = Registry()[&type];
  for (auto& entry : list) {
    if (entry->name == method.name) {
      entry = std::make_unique<MethodInfo>(std::move(method));
      return;
    }
  }
  list.push_back(std::make_unique<MethodInfo>(std::move(method)));
}

const MethodInfo* NativeMessageReceivers::Find(const ComponentType& type, std::string_view method) {
  const Entries& registry = Registry();
  for (const ComponentType* t = &type; t != nullptr; t = t->base()) {
    const auto it = registry.find(t);
    if (it == registry.end()) continue;
    for (const auto& entry : it->second)
      if (entry->name == method) return entry.get();
  }
  return nullptr;
}

}  // namespace engine
