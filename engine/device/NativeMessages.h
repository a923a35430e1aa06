// Messages from the platform to the scripts' receivers: a method with one text, called by
// name on a named scene object, queued from any thread and delivered on the main thread.
//
//   // on any thread (the platform's side):
//   engine::NativeMessages::Post("SdkObject", "onLoginSuccess", R"({"data":{"uid":"7"}})");
//   // on the main thread, once per frame:
//   engine::NativeMessages::Deliver();   // 1: the receivers of "SdkObject" ran
//
// Delivery finds the first active object of that name (GameObject::Find) and calls the
// method on each of its components whose type registered it in NativeMessageReceivers;
// nothing else is reachable. An unknown object, or an object without such a receiver, gets
// a warning line and the message is dropped. A receiver that throws is logged as an error
// and the other receivers still run. The text is never logged: it may carry a login token.
//
// This is an in-process API only; nothing reads messages from a socket, file or another
// process.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

class NativeMessages {
 public:
  NativeMessages() = delete;

  // Any thread. Queued in order for the next Deliver.
  static void Post(std::string object_name, std::string method, std::string text = {});

  // Main thread, from the frame loop. Delivers, in the order posted, the messages queued
  // before the call; messages posted meanwhile (by a receiver or another thread) wait for
  // the next call. Returns how many messages were taken from the queue.
  static size_t Deliver();

  // Any thread.
  static size_t pendingCount();
  // Drops every queued message (a fresh world in tests).
  static void Clear();
};

}  // namespace engine
