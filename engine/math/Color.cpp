// Text form of Color.
#include "engine/math/Color.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, const Color& c) {
  return out << '(' << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace engine
