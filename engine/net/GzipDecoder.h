// A gzip decompression stream (zlib) whose output is capped, so a small body cannot
// inflate without bound.
//
//   engine::net::GzipDecoder gz;                       // cap: kGzipOutputCap
//   gz.Write(chunk1); gz.Write(chunk2);                // false once the data is bad
//   if (gz.Finish()) use(gz.output());                 // false: truncated or corrupt
//   std::string text, error;
//   engine::net::GzipDecoder::Decompress(bytes, &text, &error);   // the same in one call
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/net/NetConfig.h"

struct z_stream_s;

namespace engine::net {

class GzipDecoder {
 public:
  explicit GzipDecoder(std::size_t output_cap = kGzipOutputCap);
  GzipDecoder(const GzipDecoder&) = delete;
  GzipDecoder& operator=(const GzipDecoder&) = delete;
  ~GzipDecoder();

  // Inflates the next compressed bytes. Concatenated gzip members are accepted, as gzip
  // itself does. Returns false, with error() set, once the data is not gzip, is corrupt or
  // inflates past the cap; later calls then change nothing.
  bool Write(std::span<const std::uint8_t> input);
  bool Write(std::string_view input);
  // True when the input ended exactly at the end of a complete gzip member.
  bool Finish();

  const std::string& output() const { return m_output; }
  std::string TakeOutput() { return std::move(m_output); }
  const std::string& error() const { return m_error; }

  // The whole of input in one call; on failure *output is left as it was.
  static bool Decompress(std::span<const std::uint8_t> input, std::string* output,
                         std::string* error, std::size_t output_cap = kGzipOutputCap);
  static bool Decompress(std::string_view input, std::string* output, std::string* error,
                         std::size_t output_cap = kGzipOutputCap);

 private:
  bool Fail(std::string error);

  z_stream_s* m_stream = nullptr;
  std::size_t m_cap;
  std::string m_output;
  std::string m_error;
  bool m_member_ended = false;  // the last byte seen closed a member
  bool m_any_input = false;
};

}  // namespace engine::net
