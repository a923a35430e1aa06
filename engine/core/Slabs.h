// Fixed-size slots carved from large blocks, one free list per size. Objects of one size
// allocated one after another sit one after another in memory, so a frame loop that visits
// them in creation order reads memory in order instead of hopping over the heap.
//
//   void* p = engine::Slabs::Allocate(sizeof(Tween));   // a slot of Tween's size class
//   engine::Slabs::Free(p, sizeof(Tween));               // back on that class's free list
//
// Sizes above kLargest go to the global operator new. Thread-safe. Free slots are poisoned
// for AddressSanitizer, so a use after free is still caught.
#pragma once

#include <cstddef>

namespace engine::Slabs {

inline constexpr std::size_t kLargest = 2048;

void* Allocate(std::size_t size);
// size must be the one the slot was allocated with.
void Free(void* p, std::size_t size) noexcept;

}  // namespace engine::Slabs
