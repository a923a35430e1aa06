// Starts the extraction worker of one archive on a thread of its own.
//
//   std::jthread worker = PatchDecompressThread::Start(bytes, patch_home + "/", done, ret);
//   // the main thread polls *ret (acquire) until it is no longer PatchDecompress::kRunning
//   worker.join();   // returns at once once the result is stored
//
// The thread shares the work item's state, so it may also be detached, or outlive its
// caller. Dropping a joinable std::jthread asks the worker to stop and waits for it: at quit
// no thread is left running, and an unfinished extraction ends with a failure result.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class PatchDecompressThread {
 public:
  PatchDecompressThread() = delete;

  // Makes a PatchDecompress with the four values and runs its Start on a new thread. When no
  // thread can be made, the failure is logged, stored in compressRet as a result other than
  // 1, and the returned thread is not joinable.
  static std::jthread Start(std::shared_ptr<const std::vector<uint8_t>> buffer, std::string outPath,
                            std::shared_ptr<std::atomic<int32_t>> decompressedFileNum,
                            std::shared_ptr<std::atomic<int32_t>> compressRet);
};
