// Every switch of the binding layer, each with when to change it.
//
//   engine::lua::kDoStringChunkName   // "=DoString"
#pragma once

namespace engine::lua {

// Chunk name of text run through State::DoString without a name of its own. The leading
// "=" makes Lua show it as given; change it only together with tests that match it.
inline constexpr const char* kDoStringChunkName = "=DoString";

// Stack slots a host-to-script call reserves up front (function, handler and arguments).
// Raise it when a typed call pushes more arguments than this.
inline constexpr int kCallStackReserve = 16;

// Level where the traceback of a failed protected call starts: 1 skips the handler.
inline constexpr int kTracebackLevel = 1;

// Functions of one C++ type (say every double(*)(double, double)) that get an adapter of
// their own, faster than one reading its closure's upvalue (see "Slot adapters" in
// Adapter.h). Each slot costs one small C function per type; registrations past the count
// still work, on the upvalue. Raise it when a type binds more hot functions than this.
inline constexpr int kAdapterSlots = 16;

// Folder separator used when a required module name turns its dots into folders.
inline constexpr char kModuleSeparator = '/';

}  // namespace engine::lua
