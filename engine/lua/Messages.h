// Every message text of the binding layer, in one place.
//
//   Format(kNoOverload, {"3"});   // "no overload for method takes '3' arguments"
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::lua {

// The system's own adapter texts; these are matched letter for letter by scripts and tests.
inline constexpr std::string_view kNoOverload = "no overload for method takes '{0}' arguments";
// Has no placeholder, so Format would return it unchanged; details have to be appended after the
// trailing space.
inline constexpr std::string_view kInvalidArguments = "invalid arguments to method: ";
inline constexpr std::string_view kInvalidCtorArguments = "invalid arguments to ctor method: ";
inline constexpr std::string_view kIndexNil = "attempt to index {0} on a nil value";
inline constexpr std::string_view kDelegateNotRegistered = "Delegate {0} not register";

// The layer's own texts.
inline constexpr std::string_view kBadArgument = "bad argument #{0} to '{1}' ({2} expected, got {3})";
inline constexpr std::string_view kReadOnly = "variable '{0}' is read-only";
inline constexpr std::string_view kNoMember = "field or property '{0}' does not exist on {1}";
inline constexpr std::string_view kDeadCall =
    "script function called after its state was closed (generation {0})";
inline constexpr std::string_view kNotAFunction = "script function '{0}' not found";
inline constexpr std::string_view kCannotOpen = "cannot open ";
inline constexpr std::string_view kBinaryChunk = "attempt to load a binary chunk as text ({0})";
inline constexpr std::string_view kNoFileSource = "no script file source installed";
inline constexpr std::string_view kBadResult = "result #{0}: {1} expected, got {2}";
inline constexpr std::string_view kUnknownHostError = "unknown host exception";
inline constexpr std::string_view kStackOverflow = "script stack overflow";
inline constexpr std::string_view kNotRegistered = "class {0} is not registered in this state";
inline constexpr std::string_view kUnbalancedSample = "Profiler.EndSample without BeginSample";

// Fills {0}, {1}, ... with the given texts.
inline std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
  // Arguments are appended to a separate output and not scanned again, so an argument that itself
  // contains "{0}" appears literally.
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t i = 0; i < pattern.size(); ++i) {
    // The bound on i + 2 keeps both look-aheads inside the pattern. One digit is recognised: in
    // "{10}" the character at i + 2 is '0', not '}', so the text is copied as it stands.
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
        pattern[i + 1] >= '0' && pattern[i + 1] <= '9') {
      size_t n = static_cast<size_t>(pattern[i + 1] - '0');
      // An index past the arguments adds nothing, yet the placeholder is still consumed: "a{1}b"
      // with one argument gives "ab".
      if (n < args.size()) out += *(args.begin() + n);
      // Moves to the closing brace, and the loop's ++i steps past it: a placeholder at 5 resumes
      // the scan at 8.
      i += 2;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace engine::lua
