// Delayed and repeating calls of behaviours' methods by name, on the game clock.
//
//   b->Invoke("Fire", 2);                 // once, two seconds of game time from now
//   b->InvokeRepeating("Tick", 0, 0.5f);  // from the next frame on, every half second
//   b->CancelInvoke("Tick");
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;
struct MethodInfo;

// The player runs due calls once per frame, in the routine phase, before the routines; a
// repeating call fires at most once per frame and catches up over the following frames.
// Calls go on while the behaviour is disabled; they end when it is destroyed.
class InvokeQueue {
 public:
  static void Add(Behaviour* host, std::string_view method, float delay, float rate);
  static void Cancel(const Behaviour* host, std::string_view method);
  static void CancelAll(const Behaviour* host);
  // An empty method name asks about any.
  static bool IsInvoking(const Behaviour* host, std::string_view method);
  static void RunDue();
  static void Clear();

 private:
  struct Entry {
    Behaviour* host;  // removed from the queue before the host goes
    std::string method;
    const MethodInfo* info;
    double due;
    float rate;  // <= 0: once
    bool live;
  };
  static std::vector<Entry>& Entries();
};

}  // namespace engine
