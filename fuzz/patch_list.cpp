// The version server's patch-list reply.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "delivery/SvrPatchCfg.h"

// Hands the raw bytes to the parser; ParseError is an accepted answer, any other exception ends
// the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    static_cast<void>(SvrPatchCfg::Parse(std::string_view(reinterpret_cast<const char*>(data), size)));
  } catch (const SvrPatchCfg::ParseError&) {
  }
  return 0;
}
