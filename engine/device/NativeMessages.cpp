// The native message queue and its delivery.
#include "engine/device/NativeMessages.h"

#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Graveyard.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/device/NativeMessageReceivers.h"

namespace engine {

namespace {

// Holds posted messages in one locked queue and hands them to component methods later. Post
// appends under the mutex; Deliver takes the whole queue at once and passes each message to
// DeliverOne, which looks up the object by name and asks NativeMessageReceivers for a method on
// each component.
struct Message {
  std::string object_name;
  std::string method;
  std::string text;
};

struct Queue {
  std::mutex mutex;
  std::vector<Message> messages;
};

// A function-local static, so the first use from whichever thread builds it exactly once.
Queue& TheQueue() {
  static Queue queue;
  return queue;
}

// Names only the method and object; the text is left out because these strings go to the log.
std::string Describe(const Message& m) { return "native message " + m.method + " to '" + m.object_name + "'"; }

void DeliverOne(const Message& m) {
  GameObject* go = GameObject::Find(m.object_name);
  if (go == nullptr) {
    Log::Warning(Describe(m) + ": no active object has that name");
    return;
  }
  // Handles, so a receiver may destroy its object or siblings without harm.
  Graveyard::Scope scope;
  Handle<GameObject> target = go;
  std::vector<Handle<Component>> components;
  // The component list is fixed before the first call, so components added by a receiver do not
  // get this message.
  for (int i = 0; i < go->componentCount(); ++i) components.emplace_back(go->GetComponentAtIndex(i));
  bool received = false;
  for (const Handle<Component>& h : components) {
    Component* c = h.get();
    // An earlier receiver of this same message destroyed the component.
    if (c == nullptr) continue;
    const MethodInfo* receiver = NativeMessageReceivers::Find(c->componentType(), m.method);
    if (receiver == nullptr) continue;
    // Set before the call, so a receiver that throws still counts as found and adds no warning.
    received = true;
    try {
      receiver->call(*c, m.text);
    } catch (const std::exception& e) {
      Log::Error(Describe(m) + " failed: " + e.what(), target.get());
    } catch (...) {
      Log::Error(Describe(m) + " failed with an unknown exception", target.get());
    }
  }
  if (!received) Log::Warning(Describe(m) + ": the object has no receiver for it", target.get());
}

}  // namespace

void NativeMessages::Post(std::string object_name, std::string method, std::string text) {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.messages.push_back({std::move(object_name), std::move(method), std::move(text)});
}

size_t NativeMessages::Deliver() {
  std::vector<Message> batch;
  {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    // Swapping keeps the lock short and releases it before receivers run; the mutex is not
    // recursive, so a receiver that posts would otherwise lock it twice on the same thread.
    batch.swap(q.messages);
  }
  for (const Message& m : batch) DeliverOne(m);
  // Counts dropped messages too: one for an unknown object still adds 1.
  return batch.size();
}

size_t NativeMessages::pendingCount() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  return q.messages.size();
}

void NativeMessages::Clear() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.messages.clear();
}

}  // namespace engine
