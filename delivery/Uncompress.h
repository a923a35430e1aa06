// Static helpers over the archive library: the file count of an in-memory 7z archive, its
// extraction into a folder with a files-done counter, and the zip helpers.
//
//   std::vector<uint8_t> bytes = ReadWholeFile("patch_12.7z");
//   Uncompress::getTotalFilesNum(bytes);                          // 3 for three files; -1
//   unreadable std::atomic<int32_t> done{0}; Uncompress::Decompress7zBuffer(bytes, patch_home +
//   "/", &done);   // 1, and done == 3 Uncompress::DecompressBuffer(zip_bytes, "/tmp/out/"); // 1;
//   logs "decompress: 1"
//
// Every entry lands below the target folder or nothing is written: names that are absolute or
// hold a ".." segment, links, devices, pipes and sockets are refused, and the whole archive is
// checked before the first file is written. Each file is written to a temporary name beside
// its place and renamed over it once complete, so a failure never leaves a half-written file
// where an old one was; the renames wait until the whole archive is written, so a failed
// extraction leaves no file of its own behind and every old file as it was. Folders are made
// as needed; existing files of the same path are replaced. The bytes one archive unpacks to
// are capped (kUnpackedCap unless given): a small archive could otherwise fill the disk. Failures are logged as errors with the reason and given as a result other than 1.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <stop_token>
#include <string>

class Uncompress {
 public:
  Uncompress() = delete;

  // Results of the extraction calls. 1 is the success value the launcher tests for; the
  // others tell the log line's reader what went wrong. None is the launcher's running mark.
  static constexpr int32_t kSuccess = 1;
  static constexpr int32_t kUnreadable = -1;    // not an archive of the format, or damaged
  static constexpr int32_t kRefusedEntry = -2;  // an entry that may not be unpacked
  static constexpr int32_t kWriteFailed = -3;   // a folder or file could not be written
  static constexpr int32_t kStopped = -4;       // a stop was requested before the end
  static constexpr int32_t kFailed = -5;        // anything else: no memory, no thread

  // Most bytes one archive may unpack to, over all its files; passing it counts as an
  // unreadable archive. Raise it when a legitimate patch unpacks larger.
  static constexpr uint64_t kUnpackedCap = 1024ull * 1024 * 1024;

  // Files (entries other than folders) in an in-memory 7z archive; -1 when it cannot be read.
  // Reads the headers only.
  static int32_t getTotalFilesNum(std::span<const uint8_t> FileBuffer);

  // Unpacks an in-memory 7z archive into outPath with the stored folder paths. While it runs
  // it stores the number of files written so far into decompressedFileNum (when given, relaxed
  // ordering: it only shows progress). Checks stop between blocks. Safe on any thread; the
  // buffer and the counter must stay in place for the whole call.
  static int32_t Decompress7zBuffer(std::span<const uint8_t> buffer, const std::string& outPath,
                                    std::atomic<int32_t>* decompressedFileNum = nullptr,
                                    std::stop_token stop = {},
                                    uint64_t unpackedCap = kUnpackedCap);

  // Unpack a zip archive from a file or from memory into outPath, by the same rules, and log
  // "decompress: " followed by the result.
  static int32_t DoDecompression(const std::string& zipFile, const std::string& outPath,
                                 uint64_t unpackedCap = kUnpackedCap);
  static int32_t DecompressBuffer(std::span<const uint8_t> zipFileBuffer,
                                  const std::string& outPath, uint64_t unpackedCap = kUnpackedCap);
};
