// One argument of a call into the platform activity: a text, a double or a float.
//
//   engine::ActivityArg a = "goods-1";        // Kind::Text
//   engine::ActivityArg b = 4.99;             // Kind::Double
//   engine::ActivityArg c = 3.0f;             // Kind::Float
//   a.ToString();                             // "\"goods-1\""
//   b.ToString();                             // "4.99"
//   c.ToString();                             // "3f"
//
// The kind is part of the call: the activity's methods are picked by their argument types,
// so a price passed as a double and a duration passed as a float are different calls. An
// int converts to neither on purpose (it would be ambiguous); say which one you mean.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class ActivityArg {
 public:
  enum class Kind { Text, Double, Float };

  ActivityArg(std::string text) : m_value(std::move(text)) {}
  ActivityArg(std::string_view text) : m_value(std::string(text)) {}
  ActivityArg(const char* text) : m_value(std::string(text)) {}
  ActivityArg(double value) : m_value(value) {}
  ActivityArg(float value) : m_value(value) {}
  ActivityArg(int) = delete;

  Kind kind() const { return static_cast<Kind>(m_value.index()); }
  // Each throws std::bad_variant_access for another kind.
  const std::string& text() const { return std::get<std::string>(m_value); }
  double doubleValue() const { return std::get<double>(m_value); }
  float floatValue() const { return std::get<float>(m_value); }

  // For logs and test output: texts quoted, numbers in their shortest exact form.
  std::string ToString() const;

  bool operator==(const ActivityArg& other) const = default;

 private:
  std::variant<std::string, double, float> m_value;
};

// Lets test frameworks print arguments.
std::ostream& operator<<(std::ostream& out, const ActivityArg& arg);

}  // namespace engine
