// The base of every host callback type, as the scripts see it ("Binding.Callback").
//
//   const CallbackBase& cb = some_callback;
//   cb.size();    // entries in its invocation list
#pragma once

#include <cstddef>

namespace engine::lua {

class CallbackBase {
 public:
  virtual ~CallbackBase() = default;
  virtual size_t size() const = 0;
};

}  // namespace engine::lua
