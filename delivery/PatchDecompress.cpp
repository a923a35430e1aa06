// The extraction worker's work item: one in-memory 7z archive unpacked into a folder.
#include "delivery/PatchDecompress.h"

#include <utility>

#include "delivery/Uncompress.h"
#include "engine/core/Log.h"

PatchDecompress::PatchDecompress(std::shared_ptr<const std::vector<uint8_t>> zipBuffer,
                                 std::string outPath,
                                 std::shared_ptr<std::atomic<int32_t>> decompressedFileNum,
                                 std::shared_ptr<std::atomic<int32_t>> compressRet)
    : zipBuffer(std::move(zipBuffer)),
      outPath(std::move(outPath)),
      decompressedFileNum(std::move(decompressedFileNum)),
      compressRet(std::move(compressRet)) {}

void PatchDecompress::Start(std::stop_token stop) {
  int32_t result = Uncompress::kUnreadable;
  if (zipBuffer == nullptr) {
    engine::Log::Error("archive unreadable: no bytes to unpack");
  } else {
    result = Uncompress::Decompress7zBuffer(*zipBuffer, outPath, decompressedFileNum.get(), stop);
  }
  // Release: the files written above are visible to whoever reads the result with acquire.
  if (compressRet != nullptr) compressRet->store(result, std::memory_order_release);
}
