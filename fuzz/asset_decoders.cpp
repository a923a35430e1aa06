// The asset decoders of bundle entries: the first byte picks the entry kind, the rest is the
// entry's bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/assets/AssetDecoder.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetStderrEnabled(false);
    return true;
  }();
  static_cast<void>(quiet);
  if (size == 0) return 0;
  const auto kind = static_cast<engine::BundleEntryKind>(1 + data[0] % 7);
  const std::span<const uint8_t> bytes(data + 1, size - 1);
  std::string error;
  const auto object = engine::AssetDecoder::Decode(kind, engine::AssetDecoder::NaturalType(kind), "fuzz", bytes,
                                             [](std::string_view) { return nullptr; }, error);
  return 0;
}
