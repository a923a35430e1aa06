// The component methods that native messages may reach, registered by the system per
// component type; no other method can be called from outside.
//
//   using engine::NativeMessageReceivers;
//   NativeMessageReceivers::Register<LoginReceiver>("SetUid", &LoginReceiver::SetUid);  // (text)
//   NativeMessageReceivers::Register<LoginReceiver>("Relogin", &LoginReceiver::Relogin); // ()
//   NativeMessageReceivers::Find(engine::ComponentType::Of<LoginReceiver>(), "SetUid");  // found
//   NativeMessageReceivers::Find(engine::ComponentType::Of<LoginReceiver>(), "Reset");   // nullptr
//
// This is a list of its own, not a flag on the component type's by-name methods: what scene
// data, timelines and Invoke may call is wider than what the platform may. Main thread only
// (fill it at start-up).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace engine {

class NativeMessageReceivers {
 public:
  NativeMessageReceivers() = delete;

  // Registering the same type and method again replaces the old entry. A method without
  // arguments ignores the message's text.
  template <class T>
  static void Register(std::string method, void (T::*fn)(const std::string&)) {
    Add(ComponentType::Of<T>(), {std::move(method), true, [fn](Component& c, const std::string& s) {
                                   (static_cast<T&>(c).*fn)(s);
                                 }});
  }
  template <class T>
  static void Register(std::string method, void (T::*fn)(std::string)) {
    Add(ComponentType::Of<T>(), {std::move(method), true, [fn](Component& c, const std::string& s) {
                                   (static_cast<T&>(c).*fn)(s);
                                 }});
  }
  template <class T>
  static void Register(std::string method, void (T::*fn)()) {
    Add(ComponentType::Of<T>(), {std::move(method), false, [fn](Component& c, const std::string&) {
                                   (static_cast<T&>(c).*fn)();
                                 }});
  }

  // The receiver of type's entry (or of its registered bases, nearest first), or nullptr.
  // The pointer lives until the same type and method are registered again.
  static const MethodInfo* Find(const ComponentType& type, std::string_view method);

 private:
  static void Add(const ComponentType& type, MethodInfo method);
};

}  // namespace engine
