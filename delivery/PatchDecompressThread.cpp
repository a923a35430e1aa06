// Starts the extraction worker of one archive on a thread of its own.
#include "delivery/PatchDecompressThread.h"

#include <system_error>
#include <utility>

#include "delivery/PatchDecompress.h"
#include "delivery/Uncompress.h"
#include "engine/core/Log.h"

// Builds a shared work item and runs it on a new thread. The lambda holds its own pointer to the
// item, which keeps it alive after this call returns.
std::jthread PatchDecompressThread::Start(std::shared_ptr<const std::vector<uint8_t>> buffer,
                                          std::string outPath,
                                          std::shared_ptr<std::atomic<int32_t>> decompressedFileNum,
                                          std::shared_ptr<std::atomic<int32_t>> compressRet) {
  // compressRet is copied, not moved, because the catch block still needs it.
  auto work = std::make_shared<PatchDecompress>(std::move(buffer), std::move(outPath),
                                                std::move(decompressedFileNum), compressRet);
  try {
    return std::jthread([work](std::stop_token stop) { work->Start(stop); });
  } catch (const std::system_error& e) {
    engine::Log::Error(std::string("cannot start the extraction thread: ") + e.what());
    // Without this store, a caller polling the result would see kRunning forever.
    if (compressRet != nullptr) {
      compressRet->store(Uncompress::kFailed, std::memory_order_release);
    }
    return std::jthread();
  }
}
