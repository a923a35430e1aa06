// Adapters generated from a host function's signature: the error texts, kept out of line so
// that no adapter's call path carries them.
#include "engine/lua/Adapter.h"

#include <mutex>
#include <stdexcept>
#include <string>

#include "engine/lua/Messages.h"

namespace engine::lua::detail {

std::mutex& AdapterSlotsMutex() {
  static std::mutex mutex;
  return mutex;
}

void ThrowIndexNil(const char* name) {
  throw std::runtime_error(Format(kIndexNil, {name != nullptr ? name : "?"}));
}

void ThrowArgumentCount(int top, const char* type_name, bool ctor) {
  if (ctor) throw std::runtime_error(std::string(kInvalidCtorArguments) + type_name + ".New");
  throw std::runtime_error(Format(kNoOverload, {std::to_string(top)}));
}

void ThrowNoOverload(const char* name, const char* type_name, bool ctor) {
  if (ctor) throw std::runtime_error(std::string(kInvalidCtorArguments) + type_name + ".New");
  throw std::runtime_error(std::string(kInvalidArguments) + type_name + "." + name);
}

}  // namespace engine::lua::detail
