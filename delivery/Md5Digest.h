// An MD5 digest fed piece by piece, so a patch archive is checked as it arrives instead of
// being read again once complete.
//
//   Md5Digest md5;
//   md5.Update(piece_one);
//   md5.Update(piece_two);
//   md5.HexDigest();                     // 32 lowercase hexadecimal digits; more may follow
//   Md5Digest::OfFile(path, md5, error); // a file's bytes, read in large pieces
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Md5Digest {
 public:
  Md5Digest();
  ~Md5Digest();
  Md5Digest(const Md5Digest&) = delete;
  Md5Digest& operator=(const Md5Digest&) = delete;

  void Update(std::string_view bytes);
  // The digest of everything fed so far; feeding may go on afterwards.
  std::string HexDigest() const;
  // Back to the digest of nothing.
  void Reset();
  // Bytes fed since the last Reset.
  int64_t length() const { return m_length; }

  // Feeds the whole file at path into digest (after a Reset); false with error set when it
  // cannot be read.
  static bool OfFile(const std::string& path, Md5Digest& digest, std::string& error);

 private:
  struct Context;
  std::unique_ptr<Context> m_context;
  int64_t m_length = 0;
};
