// The reader of binary table files.
#include "delivery/RBinReader.h"

#include <cstring>
#include <limits>
#include <stdexcept>

#include "delivery/ResourceMgr.h"

namespace {

// Builds the value byte by byte, so the result doesn't depend on the machine's byte order or on
// alignment. Width may be at most 4; the caller must already have checked the bounds.
uint32_t Le(const uint8_t* p, int width) {
  uint32_t v = 0;
  // Starts at the last, highest byte: FF 00 gives 0, then 255.
  for (int i = width - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

}  // namespace

bool RBinReader::Open(const std::string& rbinFileName) {
  // The old buffer is replaced even when the file isn't found, so a failed Open also ends access
  // to the earlier file.
  m_buffer = ResourceMgr::GetFileRawData(rbinFileName);
  m_pos = 0;
  return m_buffer.has_value();
}

void RBinReader::Close() {
  m_buffer.reset();
  m_pos = 0;
}

const uint8_t* RBinReader::Take(int64_t width, const char* what) {
  if (!m_buffer) throw std::runtime_error(std::string("RBinReader.") + what + ": no file is open");
  // 64-bit arithmetic: neither a huge width nor a position near the 32-bit limit can wrap.
  const int64_t pos = m_pos;
  const int64_t size = static_cast<int64_t>(m_buffer->size());
  // With 9 bytes, width 4 at position 7 would end at 11 and throws; width 2 ends at 9 and passes.
  // The position moves only after this check, so a failed read can be caught and tried again.
  if (pos < 0 || width < 0 || pos + width > size) {
    throw std::runtime_error(std::string("RBinReader.") + what + ": reading " + std::to_string(width) +
                             " bytes at position " + std::to_string(pos) + " goes beyond the end (" +
                             std::to_string(size) + " bytes)");
  }
  // Points into the buffer, so it is valid only until the next Open or Close.
  const uint8_t* at = m_buffer->data() + pos;
  m_pos = static_cast<int32_t>(pos + width);
  return at;
}

// Moves without looking at the file's end; a negative size moves back. A position outside the data
// is reported by the next read.
void RBinReader::Skip(int32_t size, const char* what) {
  if (!m_buffer) throw std::runtime_error(std::string("RBinReader.") + what + ": no file is open");
  const int64_t next = static_cast<int64_t>(m_pos) + size;
  if (next < std::numeric_limits<int32_t>::min() || next > std::numeric_limits<int32_t>::max())
    throw std::runtime_error(std::string("RBinReader.") + what + ": position out of range");
  m_pos = static_cast<int32_t>(next);
}

int32_t RBinReader::ReadInt(int32_t size) {
  switch (size) {
    case 1: return *Take(1, "ReadInt");
    // The narrowing gives the sign: FF FF is 65535 from Le and becomes -1. The single byte above
    // has no such cast, so FF stays 255.
    case 2: return static_cast<int16_t>(Le(Take(2, "ReadInt"), 2));
    case 4: return static_cast<int32_t>(Le(Take(4, "ReadInt"), 4));
    default: Skip(size, "ReadInt"); return 0;
  }
}

uint32_t RBinReader::ReadUInt(int32_t size) {
  switch (size) {
    case 1: return *Take(1, "ReadUInt");
    case 2: return Le(Take(2, "ReadUInt"), 2);
    case 4: return Le(Take(4, "ReadUInt"), 4);
    default: Skip(size, "ReadUInt"); return 0;
  }
}

float RBinReader::ReadFloat() {
  const uint32_t bits = Le(Take(4, "ReadFloat"), 4);
  float f;
  // Copies the bit pattern; a cast of the number would convert its value instead.
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

double RBinReader::ReadInt64() {
  const uint8_t* p = Take(8, "ReadInt64");
  // The low half comes first in the file; the high half is widened before the shift, which would
  // otherwise exceed its 32 bits.
  const uint64_t v = static_cast<uint64_t>(Le(p, 4)) | (static_cast<uint64_t>(Le(p + 4, 4)) << 32);
  // Made signed first, so eight FF bytes give -1 and not a huge positive number.
  return static_cast<double>(static_cast<int64_t>(v));
}

std::string RBinReader::ReadString(int32_t size) {
  if (size < 0) throw std::runtime_error("RBinReader.ReadString: negative size " + std::to_string(size));
  const uint8_t* p = Take(size, "ReadString");
  // Comes after Take, so even an empty string needs an open file and a position inside it.
  if (size == 0) return {};
  return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(size));
}

std::string RBinReader::ToString() const {
  return "RBinReader(pos " + std::to_string(m_pos) + ", size " + std::to_string(size()) + ")";
}
