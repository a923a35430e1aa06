// Text form of Vector2.
#include "engine/math/Vector2.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, const Vector2& v) {
  return out << '(' << v.x << ", " << v.y << ')';
}

}  // namespace engine
