// A bundle file kept open for reads at given offsets; the loaders' helper.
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

 private:
  BundleFile(int fd, uint64_t size) : m_fd(fd), m_size(size) {}
  int m_fd;
  uint64_t m_size;
};

}  // namespace engine
