// The failure of a call into the platform activity, as the platform reports it.
//
//   try {
//     engine::PlatformActivity::current().Call("radazBdcRoleLogin", {role, server, state, reason});
//   } catch (const engine::PlatformException& e) {
//     e.message();     // "no method radazBdcRoleLogin"
//     e.stackTrace();  // the platform's frames, one per line
//     e.source();      // what raised it (the activity's class)
//   }
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class PlatformException : public std::runtime_error {
 public:
  explicit PlatformException(std::string message, std::string stack_trace = {},
                             std::string source = {});

  // what() holds the message too.
  const std::string& message() const { return m_message; }
  const std::string& stackTrace() const { return m_stack_trace; }
  const std::string& source() const { return m_source; }

 private:
  std::string m_message;
  std::string m_stack_trace;
  std::string m_source;
};

}  // namespace engine
