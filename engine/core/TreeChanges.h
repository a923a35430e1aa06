// A count of the changes to the object tree that cached views of it (the UI raycast's screen
// rectangles) key on: placement, rects, parents and sibling order, objects made or removed,
// activation, components added or removed, behaviours enabled, fields written from data.
// A view keeps what it computed while the count stays the same. One thread runs the tree.
#pragma once

#include <cstdint>

namespace engine::TreeChanges {

inline std::uint64_t g_count = 1;

inline void Note() { ++g_count; }
inline std::uint64_t Count() { return g_count; }

}  // namespace engine::TreeChanges
