// The bundle container: header, then the index it announces, checked against the input's size.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/assets/BundleFormat.h"

// Parses a header from the leading bytes and then an index from what follows; short inputs and
// refused headers end the run early.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  if (size < engine::BundleFormat::kHeaderSize) return 0;
  engine::BundleFormat::Header header;
  if (!engine::BundleFormat::ParseHeader(file.first(engine::BundleFormat::kHeaderSize), size, header).empty())
    return 0;
  const std::span<const uint8_t> rest = file.subspan(engine::BundleFormat::kHeaderSize);
  engine::BundleIndex index;
  // index_size comes from the input, so it is cut to the bytes present: first() must not be asked
  // for more.
  static_cast<void>(engine::BundleFormat::ParseIndex(header, rest.first(std::min<size_t>(rest.size(), header.index_size)), index));
  return 0;
}
