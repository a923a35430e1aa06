// The exceptions that cross the boundary between host code and scripts.
//
//   try { state.DoString("error('boom')"); }
//   catch (const engine::lua::ScriptError& e) { e.what(); }  // "DoString:1: boom\nstack traceback:..."
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/lua/Reference.h"

namespace engine::lua {

// A script error that reached host code: the script's error text, with its traceback when
// the failure came from a protected call.
class ScriptError : public std::runtime_error {
 public:
  explicit ScriptError(const std::string& text) : std::runtime_error(text) {}
  // A failed protected call: the text with its traceback, and the value the script raised.
  ScriptError(const std::string& text, Reference raised)
      : std::runtime_error(text), m_raised(std::make_shared<const Reference>(std::move(raised))) {}

  // The value the script raised (a message with its position, a table, ...), or nullptr
  // for an error made by host code. When it crosses back into a script of the same state
  // the adapter raises this value itself, so the script sees its error once and unchanged.
  const Reference* raised() const { return m_raised.get(); }

 private:
  std::shared_ptr<const Reference> m_raised;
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
