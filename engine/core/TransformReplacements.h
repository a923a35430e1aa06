// How many times a game object's transform was replaced (a RectTransform taking a plain
// Transform's place), so code that keeps transform pointers packed knows when to look them up
// again from their components.
//
//   if (engine::transform_replacements::count != seen) { /* refresh kept pointers */ }
#pragma once

#include <cstdint>

namespace engine::transform_replacements {

inline uint64_t count = 0;

}  // namespace engine::transform_replacements
