// How a pool grows when it runs low: by one member, or by as many as it already has.
#pragma once

namespace Pelkar {

enum class PoolInflationType {
  INCREMENT = 0,
  DOUBLE = 1,
};

}  // namespace Pelkar
