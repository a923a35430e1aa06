// pread keeps no shared file position, and the open descriptor keeps reading the same file
// even if a patch renames a new one into its place.
#include "engine/assets/BundleFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

std::unique_ptr<BundleFile> BundleFile::Open(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "not a regular file";
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<BundleFile>(new BundleFile(fd, static_cast<uint64_t>(st.st_size)));
}

BundleFile::~BundleFile() { ::close(m_fd); }

bool BundleFile::PreadExactly(uint64_t offset, uint64_t length, uint8_t* out,
                              std::string& error) const {
  uint64_t done = 0;
  while (done < length) {
    const ssize_t n = ::pread(m_fd, out + done, static_cast<size_t>(length - done),
                              static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? std::strerror(errno) : "file shrank while reading";
      return false;
    }
    done += static_cast<uint64_t>(n);
  }
  return true;
}

bool BundleFile::ReadAt(uint64_t offset, uint64_t length, std::vector<uint8_t>& out,
                        std::string& error) const {
  if (offset > m_size || length > m_size - offset) {
    error = "read past the end of the file";
    return false;
  }
  const bool in_order = offset == m_last_end;
  m_last_end = offset + length;
  if (offset >= m_block_offset && offset - m_block_offset <= m_block.size() &&
      length <= m_block.size() - (offset - m_block_offset)) {
    const auto* from = m_block.data() + (offset - m_block_offset);
    out.assign(from, from + length);
    return true;
  }
  if (in_order && length < kReadAheadBytes / 4) {
    const uint64_t block = std::min<uint64_t>(kReadAheadBytes, m_size - offset);
    m_block.resize(static_cast<size_t>(block));
    if (!PreadExactly(offset, block, m_block.data(), error)) {
      m_block.clear();
      return false;
    }
    m_block_offset = offset;
    out.assign(m_block.data(), m_block.data() + length);
    return true;
  }
  out.resize(static_cast<size_t>(length));
  return PreadExactly(offset, length, out.data(), error);
}

}  // namespace engine
