// The extraction worker's work item: one in-memory 7z archive unpacked into a folder.
//
//   auto bytes = std::make_shared<const std::vector<uint8_t>>(ReadWholeFile("12"));
//   auto done = std::make_shared<std::atomic<int32_t>>(0);
//   auto ret = std::make_shared<std::atomic<int32_t>>(PatchDecompress::kRunning);
//   PatchDecompress(bytes, patch_home + "/", done, ret).Start();
//   ret->load(std::memory_order_acquire);   // 1: every file is complete on disk
//
// The work item shares ownership of the bytes and of both integers, so either side may go
// away first: the worker keeps what it writes to alive until it ends.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

class PatchDecompress {
 public:
  // compressRet holds this until the worker stores its result.
  static constexpr int32_t kRunning = -9999999;

  PatchDecompress(std::shared_ptr<const std::vector<uint8_t>> zipBuffer, std::string outPath,
                  std::shared_ptr<std::atomic<int32_t>> decompressedFileNum,
                  std::shared_ptr<std::atomic<int32_t>> compressRet);

  // The worker body: unpacks zipBuffer into outPath with full paths, keeping
  // decompressedFileNum at the number of files written, then stores the result (1 for
  // success) in compressRet with release ordering, after the last file is complete. A stop
  // request ends it early with a failure result. Never throws; stores exactly once.
  void Start(std::stop_token stop = {});

  std::shared_ptr<const std::vector<uint8_t>> zipBuffer;
  std::string outPath;
  std::shared_ptr<std::atomic<int32_t>> decompressedFileNum;
  std::shared_ptr<std::atomic<int32_t>> compressRet;
};
