// Scene-data listeners of UI events: lookup of the receiving method and the JSON form.
#include "engine/ui/PersistentCall.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Resolves a listener's target and method name to a component when it is loaded and again on each
// call. FindReceiver is the shared lookup: a component must have the method itself, while a game
// object gives its first component that has it, in index order. FromJson fails on what Invoke only
// warns about, since a target may die or lose the component after loading.
Component* FindReceiver(Object* target, const std::string& method) {
  if (target == nullptr) return nullptr;
  if (auto* c = dynamic_cast<Component*>(target))
    return c->componentType().FindMethod(method) != nullptr ? c : nullptr;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    for (int i = 0; i < go->componentCount(); ++i) {
      Component* c = go->GetComponentAtIndex(i);
      if (c->componentType().FindMethod(method) != nullptr) return c;
    }
  }
  return nullptr;
}

}  // namespace

Component* PersistentCall::Receiver() const { return FindReceiver(target.get(), methodName); }

void PersistentCall::Invoke() const {
  Object* object = target.get();
  if (object == nullptr) {
    Log::Warning("UI event: the target of '" + methodName + "' is gone");
    return;
  }
  Component* receiver = FindReceiver(object, methodName);
  if (receiver == nullptr) {
    Log::Warning("UI event: '" + object->name() + "' has no method '" + methodName + "'", object);
    return;
  }
  // FindMethod cannot return null here, because FindReceiver has just found the method on this
  // same type.
  receiver->componentType().FindMethod(methodName)->call(*receiver, argument);
}

nlohmann::json FieldTraits<PersistentCall>::ToJson(const PersistentCall& call, FieldContext& ctx) {
  nlohmann::json j = {{"target", ctx.WriteReference(call.target.get())}, {"method", call.methodName}};
  // An empty argument is left out; FromJson reads a missing one back as empty text.
  if (!call.argument.empty()) j["argument"] = call.argument;
  return j;
}

// Returns an empty string on success, otherwise the error. The call is written only after the last
// check, so a failed load leaves it as it was.
std::string FieldTraits<PersistentCall>::FromJson(const nlohmann::json& j, PersistentCall& call,
                                                  FieldContext& ctx) {
  if (!j.is_object()) return "listener object expected";
  for (const auto& [key, value] : j.items()) {
    (void)value;
    if (key != "target" && key != "method" && key != "argument")
      return "unknown listener key '" + key + "'";
  }
  // The contains test must come first: operator[] on a const json object requires the key to
  // exist.
  if (!j.contains("method") || !j["method"].is_string() || j["method"].get<std::string>().empty())
    return "listener needs a method name";
  if (j.contains("argument") && !j["argument"].is_string()) return "listener argument must be a text";
  if (!j.contains("target")) return "listener needs a target";
  std::string error;
  Object* target = ctx.ReadReference(j["target"], error);
  if (!error.empty()) return "listener target: " + error;
  if (target == nullptr) return "listener target is null";
  const std::string method = j["method"].get<std::string>();
  if (FindReceiver(target, method) == nullptr)
    return "listener target '" + target->name() + "' has no method '" + method + "'";
  call.target = target;
  call.methodName = method;
  call.argument = j.value("argument", std::string());
  return {};
}

}  // namespace engine
