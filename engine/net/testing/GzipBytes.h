// Gzip members made in tests, for the decoders and the servers that answer with them.
//
//   res.set_content(engine::net::testing::Gzip("packed text"), "application/octet-stream");
#pragma once

#include <stdexcept>
#include <string>

#include <zlib.h>

namespace engine::net::testing {

inline std::string Gzip(const std::string& text) {
  z_stream s{};
  if (deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("Gzip: deflateInit2 failed");
  }
  std::string out(deflateBound(&s, text.size()) + 64, '\0');
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  s.avail_in = static_cast<uInt>(text.size());
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&s, Z_FINISH);
  out.resize(s.total_out);
  deflateEnd(&s);
  if (result != Z_STREAM_END) throw std::runtime_error("Gzip: deflate did not finish");
  return out;
}

}  // namespace engine::net::testing
