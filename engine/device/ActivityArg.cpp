// Text forms of activity call arguments.
#include "engine/device/ActivityArg.h"

#include <charconv>
#include <ostream>

namespace engine {

namespace {

// Turns an argument into log text, choosing the form by its kind. Numbers go through
// std::to_chars, which gives the shortest digits that read back as the same value, whatever the
// locale.
template <class F>
std::string ShortestText(F value) {
  char buf[64];
  const auto result = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, result.ptr);
}

}  // namespace

std::string ActivityArg::ToString() const {
  // kind() is the variant's index cast to Kind, so the enumerators must keep the order string,
  // double, float.
  switch (kind()) {
    case Kind::Text: {
      std::string out = "\"";
      for (char ch : text()) {
        // Escaping keeps the closing quote unambiguous: a"b is written as "a\"b".
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
      }
      out += '"';
      return out;
    }
    case Kind::Double:
      return ShortestText(doubleValue());
    case Kind::Float:
      return ShortestText(floatValue()) + "f";
  }
  return {};
}

std::ostream& operator<<(std::ostream& out, const ActivityArg& arg) { return out << arg.ToString(); }

}  // namespace engine
