// Text form of Rect.
#include "engine/math/Rect.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << '(' << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ')';
}

}  // namespace engine
