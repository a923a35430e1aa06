// The binary table reader over a file's bytes, moved and read the way scripts do.
//
// The input is the file; the same bytes, read from the end backwards, choose the reads: an
// operation and a size or position each. Every read either succeeds inside the buffer or
// throws; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "delivery/RBinReader.h"
#include "delivery/ResourceMgr.h"

namespace {
std::vector<uint8_t> g_file;
}  // namespace

// The one data file this target serves: the fuzz input.
std::optional<std::vector<uint8_t>> ResourceMgr::GetFileRawData(const std::string&) { return g_file; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_file.assign(data, data + size);
  RBinReader reader;
  if (!reader.Open("Data/fuzz.rbin")) return 0;
  size_t steps = 0;
  for (size_t i = size; i >= 2 && steps < 256; i -= 2, ++steps) {
    const uint8_t op = data[i - 1];
    const int32_t arg = static_cast<int8_t>(data[i - 2]);
    try {
      switch (op % 7) {
        case 0: reader.ReadInt(arg); break;
        case 1: reader.ReadUInt(arg); break;
        case 2: reader.ReadFloat(); break;
        case 3: reader.ReadInt64(); break;
        case 4: reader.ReadString(arg); break;
        case 5: reader.SetCurPos(arg * 3); break;
        default: static_cast<void>(reader.ToString()); break;
      }
    } catch (const std::exception&) {
    }
  }
  return 0;
}
