// The 7z and zip readers with the extraction rules: the first byte picks the format, the rest
// is the archive, unpacked into a fresh folder under a small cap; nothing may land outside it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "delivery/Uncompress.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path root = [] {
    engine::Log::SetStderrEnabled(false);
    std::string dir = (fs::temp_directory_path() / "ferrule-fuzz-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) std::abort();
    return fs::path(dir);
  }();
  if (size == 0) return 0;
  const fs::path out = root / "patches";
  fs::remove_all(root);
  fs::create_directories(out);
  const std::span<const uint8_t> bytes(data + 1, size - 1);
  constexpr uint64_t kCap = 4u << 20;
  if (data[0] & 1) {
    static_cast<void>(Uncompress::getTotalFilesNum(bytes));
    static_cast<void>(Uncompress::Decompress7zBuffer(bytes, out.string(), nullptr, {}, kCap));
  } else {
    static_cast<void>(Uncompress::DecompressBuffer(bytes, out.string(), kCap));
  }
  // Only the target folder may have been written.
  for (const auto& entry : fs::directory_iterator(root))
    if (entry.path() != out) std::abort();
  return 0;
}
