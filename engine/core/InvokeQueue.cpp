/*
 * Keeps delayed and repeating calls in one shared list and fires the due ones against the game
 * clock. Adding resolves the method name once, so a run needs just the stored pointer. Cancelling
 * marks entries dead rather than erasing them, since it may happen inside a call the run loop is
 * making; the loop sweeps them out after its pass.
 */
#include "engine/core/InvokeQueue.h"

#include <algorithm>
#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/Graveyard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

std::vector<InvokeQueue::Entry>& InvokeQueue::Entries() {
  // Never freed: behaviours left over at exit still cancel their calls in their destructors.
  static auto* entries = new std::vector<Entry>();
  return *entries;
}

void InvokeQueue::Add(Behaviour* host, std::string_view method, float delay, float rate) {
  const MethodInfo* info = host->componentType().FindMethod(method);
  // Methods that take text are refused because RunDue passes them an empty string.
  if (info == nullptr || info->takes_text) {
    Log::Error("Trying to Invoke method: " + host->componentType().name() + "." + std::string(method) +
                   " couldn't be called (no method of that name without arguments is registered)",
               host->gameObject());
    return;
  }
  const double due = Time::timeAsDouble() + (delay > 0 ? delay : 0);
  Entries().push_back({host, std::string(method), info, due, rate, true});
}

void InvokeQueue::Cancel(const Behaviour* host, std::string_view method) {
  for (Entry& e : Entries())
    if (e.live && e.host == host && e.method == method) e.live = false;
}

void InvokeQueue::CancelAll(const Behaviour* host) {
  for (Entry& e : Entries())
    if (e.host == host) e.live = false;
}

bool InvokeQueue::IsInvoking(const Behaviour* host, std::string_view method) {
  for (const Entry& e : Entries())
    if (e.live && e.host == host && (method.empty() || e.method == method)) return true;
  return false;
}

void InvokeQueue::RunDue() {
  std::vector<Entry>& entries = Entries();
  if (entries.empty()) return;
  Graveyard::Scope scope;
  const double now = Time::timeAsDouble();
  // Calls added by a call are not considered before the next frame.
  const size_t n = entries.size();
  for (size_t i = 0; i < n; ++i) {
    // The tolerance absorbs rounding in the summed frame times: a call due at 2.0 runs when the
    // clock reads 1.9999995.
    if (!entries[i].live || entries[i].due > now + 1e-6) continue;
    // Copied out first, because the call may add entries and reallocate the vector.
    Behaviour* host = entries[i].host;
    const MethodInfo* info = entries[i].info;
    if (entries[i].rate > 0) {
      // Stepping from the old due time keeps the rhythm: due 1.0 at rate 0.5 becomes 1.5 even when
      // now is 2.2.
      entries[i].due += entries[i].rate;
    } else {
      entries[i].live = false;
    }
    try {
      info->call(*host, std::string());
    } catch (const std::exception& e) {
      Log::Error(e.what(), host->gameObject());
    } catch (...) {
      Log::Error("unknown exception", host->gameObject());
    }
  }
  entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.live; }),
                entries.end());
}

void InvokeQueue::Clear() { Entries().clear(); }

}  // namespace engine
