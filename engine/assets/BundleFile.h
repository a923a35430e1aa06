// A bundle file kept open for reads at given offsets, with read-ahead for reads in order;
// the loaders' helper. Main thread only.
// Include AssetBundle.h instead.
//
//   std::string error;
//   auto file = engine::BundleFile::Open("/data/AssetBundle/ui", error);   // nullptr: error
//   std::vector<uint8_t> bytes;
//   file->ReadAt(44, 100, bytes, error);                                  // false: error
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class BundleFile {
 public:
  static std::unique_ptr<BundleFile> Open(const std::string& path, std::string& error);
  ~BundleFile();
  BundleFile(const BundleFile&) = delete;
  BundleFile& operator=(const BundleFile&) = delete;

  // The size when opened.
  uint64_t size() const { return m_size; }
  // Exactly length bytes at offset into out; a short file is an error.
  bool ReadAt(uint64_t offset, uint64_t length, std::vector<uint8_t>& out, std::string& error) const;

  // Read-ahead: a small read that starts where the last one ended reads kReadAheadBytes at
  // once, and the reads that follow within them are served from memory. Bundles hold many
  // small assets back to back and are often loaded in order; random reads are unaffected.
  static constexpr uint64_t kReadAheadBytes = 64 * 1024;

 private:
  BundleFile(int fd, uint64_t size) : m_fd(fd), m_size(size) {}
  bool PreadExactly(uint64_t offset, uint64_t length, uint8_t* out, std::string& error) const;

  int m_fd;
  uint64_t m_size;
  mutable std::vector<uint8_t> m_block;  // bytes from m_block_offset on
  mutable uint64_t m_block_offset = 0;
  mutable uint64_t m_last_end = UINT64_MAX;
};

}  // namespace engine
