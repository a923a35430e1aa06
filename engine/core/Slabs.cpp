/*
 * Serves small requests from per-size classes, with sizes rounded up to 16 bytes: the slot freed
 * last comes first, else the next unused piece of the class's newest block. Zero and sizes above
 * kLargest bypass the classes. One mutex guards the classes and the block list, and blocks are
 * kept for good. Free finds the class again from the size alone.
 */
#include "engine/core/Slabs.h"

#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define FERRULE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define FERRULE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define FERRULE_POISON(p, n) ((void)(p), (void)(n))
#define FERRULE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::Slabs {

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kBlockBytes = 64 * 1024;

struct FreeSlot {
  FreeSlot* next;
};

struct SizeClass {
  FreeSlot* free = nullptr;
  // The unused tail of the newest block: fresh slots are handed out in address order.
  char* next = nullptr;
  char* end = nullptr;
};

struct State {
  std::mutex mutex;
  SizeClass classes[kClasses];
  std::vector<std::unique_ptr<char[]>> blocks;
};

// Never destroyed: objects freed during static destruction still find it.
State& state() {
  static State* s = new State;
  return *s;
}

// Sizes 1 to 16 give class 0, 17 gives 1 and 2048 gives 127, the last entry. Size 0 would wrap
// around, so callers divert it first.
std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* Allocate(std::size_t size) {
  if (size == 0 || size > kLargest) return ::operator new(size);
  const std::size_t slot = (ClassOf(size) + 1) * kGrain;
  State& s = state();
  std::lock_guard lock(s.mutex);
  SizeClass& c = s.classes[ClassOf(size)];
  if (c.free != nullptr) {
    FreeSlot* p = c.free;
    // The link lies inside the poisoned slot, so it can be read only after this.
    FERRULE_UNPOISON(p, slot);
    c.free = p->next;
    return p;
  }
  if (c.next == nullptr || c.end - c.next < static_cast<std::ptrdiff_t>(slot)) {
    // Rounded down to whole slots: 1936-byte slots fit 33 times, 63888 bytes.
    const std::size_t bytes = kBlockBytes / slot * slot;
    s.blocks.push_back(std::make_unique_for_overwrite<char[]>(bytes));
    c.next = s.blocks.back().get();
    c.end = c.next + bytes;
    FERRULE_POISON(c.next, bytes);
  }
  char* p = c.next;
  c.next += slot;
  FERRULE_UNPOISON(p, slot);
  return p;
}

void Free(void* p, std::size_t size) noexcept {
  if (p == nullptr) return;
  if (size == 0 || size > kLargest) {
    ::operator delete(p);
    return;
  }
  const std::size_t slot = (ClassOf(size) + 1) * kGrain;
  State& s = state();
  std::lock_guard lock(s.mutex);
  SizeClass& c = s.classes[ClassOf(size)];
  auto* f = static_cast<FreeSlot*>(p);
  // The link overlays the object's first bytes, so it is written before the slot is poisoned.
  f->next = c.free;
  c.free = f;
  // The whole slot, the link included: a stale virtual call through it is reported.
  FERRULE_POISON(p, slot);
}

}  // namespace engine::Slabs
