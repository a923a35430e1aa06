// The reader of binary table files: little-endian fields read one after another at a
// position the scripts move; every read checks its bounds.
//
//   RBinReader r;
//   r.Open("Data/skill.rbin");   // false when neither copy exists
//   r.ReadInt(4);                // signed 32-bit; ReadInt(1) is an unsigned byte
//   r.ReadString(5);             // exactly 5 bytes of UTF-8
//   r.ReadInt(8);                // bad argument past the end: throws, pos unchanged
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class RBinReader {
 public:
  RBinReader() = default;

  // Reads the whole file through ResourceMgr::GetFileRawData; pos goes to 0. False when no
  // data was found (the reader is then empty and every read fails).
  bool Open(const std::string& rbinFileName);
  void Close();
  // Unchecked: a bad position shows at the next read.
  void SetCurPos(int32_t pos) { m_pos = pos; }
  int32_t pos() const { return m_pos; }

  // 1: unsigned byte; 2 and 4: signed. Any other size reads nothing, gives 0 and still
  // moves the position by size.
  int32_t ReadInt(int32_t size);
  // 1, 2 and 4: unsigned. Other sizes as ReadInt.
  uint32_t ReadUInt(int32_t size);
  float ReadFloat();
  // Exact up to 2^53, as the scripts' numbers are.
  double ReadInt64();
  // size bytes as they are; 0 gives "". A negative size is an error.
  std::string ReadString(int32_t size);

  bool isOpen() const { return m_buffer.has_value(); }
  size_t size() const { return m_buffer ? m_buffer->size() : 0; }

  // "RBinReader" with the position and size, for the scripts' tostring.
  std::string ToString() const;

 private:
  // The bytes at pos for a read of width, after the bounds check; throws otherwise.
  const uint8_t* Take(int64_t width, const char* what);
  void Skip(int32_t size, const char* what);

  std::optional<std::vector<uint8_t>> m_buffer;
  int32_t m_pos = 0;
};
