// The exceptions that cross the boundary between host code and scripts.
//
//   try { state.DoString("error('boom')"); }
//   catch (const engine::lua::ScriptError& e) { e.what(); }  // "DoString:1: boom\nstack traceback:..."
#pragma once

#include <stdexcept>
#include <string>

namespace engine::lua {

// A script error that reached host code: the script's error text, with its traceback when
// the failure came from a protected call.
class ScriptError : public std::runtime_error {
 public:
  explicit ScriptError(const std::string& text) : std::runtime_error(text) {}
};

// A script passed a wrong argument to a bound function; the adapter names the function.
class ArgumentError : public std::runtime_error {
 public:
  ArgumentError(int position, std::string expected, std::string got)
      : std::runtime_error(expected + " expected, got " + got),
        m_position(position), m_expected(std::move(expected)), m_got(std::move(got)) {}

  int position() const { return m_position; }
  const std::string& expected() const { return m_expected; }
  const std::string& got() const { return m_got; }

 private:
  int m_position;
  std::string m_expected;
  std::string m_got;
};

}  // namespace engine::lua
