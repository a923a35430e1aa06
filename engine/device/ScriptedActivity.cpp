// The scripted test activity.
#include "engine/device/ScriptedActivity.h"

#include <ostream>
#include <utility>

namespace engine {

// Plays the platform side of activity calls from tables that a test fills by method name. All
// three kinds of call go through Record, which stores the call, then throws a set failure or runs
// a handler; a getter afterwards looks up its answer. The tables are keyed by method name alone,
// so a failure or handler applies to instance, getter and static calls of that name alike.
void ScriptedActivity::SetGetter(std::string method, std::optional<std::string> value) {
  m_getters.insert_or_assign(std::move(method), std::move(value));
}

void ScriptedActivity::ThrowOn(std::string method, PlatformException error) {
  m_failures.insert_or_assign(std::move(method), std::move(error));
}

// Does nothing when no failure is set for that name.
void ScriptedActivity::StopThrowing(std::string_view method) {
  if (auto it = m_failures.find(method); it != m_failures.end()) m_failures.erase(it);
}

void ScriptedActivity::OnCall(std::string method, Handler handler) {
  m_handlers.insert_or_assign(std::move(method), std::move(handler));
}

std::vector<ActivityCall> ScriptedActivity::CallsOf(std::string_view method) const {
  std::vector<ActivityCall> out;
  for (const ActivityCall& call : m_calls)
    if (call.method == method) out.push_back(call);
  return out;
}

void ScriptedActivity::Record(ActivityCall call) {
  // Stored before the throw, so a test can also see calls that failed.
  m_calls.push_back(call);
  // A set failure wins over a handler: the handler for that name does not run. The entry stays, so
  // later calls throw too.
  if (auto it = m_failures.find(call.method); it != m_failures.end()) throw it->second;
  // A copy: the handler may register another handler, or call the activity again.
  if (auto it = m_handlers.find(call.method); it != m_handlers.end()) {
    Handler handler = it->second;
    handler(call);
  }
}

void ScriptedActivity::CallMethod(std::string_view method, const Args& args) {
  Record({ActivityCall::Kind::Method, {}, std::string(method), args});
}

std::optional<std::string> ScriptedActivity::CallGetterMethod(std::string_view method) {
  // Runs before the lookup, so a handler may still set this getter's answer for the very call it
  // is handling.
  Record({ActivityCall::Kind::Getter, {}, std::string(method), {}});
  const auto it = m_getters.find(method);
  if (it == m_getters.end())
    throw PlatformException("no method " + std::string(method), "at ScriptedActivity." + std::string(method),
                            "ScriptedActivity");
  // May be nullopt: a getter set to return nothing differs from one missing in the table, which
  // throws above.
  return it->second;
}

void ScriptedActivity::CallStaticMethod(std::string_view class_name, std::string_view method,
                                        const Args& args) {
  Record({ActivityCall::Kind::Static, std::string(class_name), std::string(method), args});
}

// Prints the kind as a prefix, none for an instance method: a getter getSerial gives "getter
// getSerial()".
std::ostream& operator<<(std::ostream& out, const ActivityCall& call) {
  switch (call.kind) {
    case ActivityCall::Kind::Method:
      break;
    case ActivityCall::Kind::Getter:
      out << "getter ";
      break;
    case ActivityCall::Kind::Static:
      out << "static " << call.class_name << ".";
      break;
  }
  return out << DescribeActivityCall(call.method, call.args);
}

}  // namespace engine
