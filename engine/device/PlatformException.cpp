// The failure of a call into the platform activity.
#include "engine/device/PlatformException.h"

#include <utility>

namespace engine {

PlatformException::PlatformException(std::string message, std::string stack_trace, std::string source)
    : std::runtime_error(message),
      m_message(std::move(message)),
      m_stack_trace(std::move(stack_trace)),
      m_source(std::move(source)) {}

}  // namespace engine
