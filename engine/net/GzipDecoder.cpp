/*
 * Runs compressed bytes through zlib's inflate, one output buffer at a time, and gathers the
 * result in m_output. The z_stream keeps its state between calls to Write, so the input may be cut
 * at any byte; Finish then decides whether it stopped in a valid place. The first failure stays in
 * m_error and makes later calls to Write and Finish return false.
 */
#include "engine/net/GzipDecoder.h"

#include <algorithm>

#include <zlib.h>

namespace engine::net {

namespace {
// 15 window bits plus 16: a gzip wrapper, not zlib's own or raw deflate.
constexpr int kGzipWindowBits = 15 + 16;
constexpr std::size_t kChunk = 64 * 1024;
}  // namespace

// The z_stream is value-initialized because zlib reads its allocator and input fields during
// setup; null allocators select zlib's own. If setup fails, the null pointer keeps the destructor
// from calling inflateEnd.
GzipDecoder::GzipDecoder(std::size_t output_cap) : m_stream(new z_stream{}), m_cap(output_cap) {
  if (inflateInit2(m_stream, kGzipWindowBits) != Z_OK) {
    delete m_stream;
    m_stream = nullptr;
    m_error = "gzip: cannot start the decompressor";
  }
}

GzipDecoder::~GzipDecoder() {
  if (m_stream) {
    inflateEnd(m_stream);
    delete m_stream;
  }
}

bool GzipDecoder::Fail(std::string error) {
  // Keeps the first reason if one is already set.
  if (m_error.empty()) m_error = std::move(error);
  return false;
}

bool GzipDecoder::Write(std::string_view input) {
  return Write(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(input.data()), input.size()));
}

bool GzipDecoder::Write(std::span<const std::uint8_t> input) {
  if (!m_error.empty() || m_stream == nullptr) return false;
  if (input.empty()) return true;
  m_any_input = true;
  m_stream->next_in = const_cast<Bytef*>(input.data());
  m_stream->avail_in = static_cast<uInt>(input.size());
  unsigned char out[kChunk];
  while (m_stream->avail_in > 0) {
    // The reset waits until more bytes turn up, so m_member_ended is still true for Finish when
    // the input stops at a member's end.
    if (m_member_ended) {
      // Another member follows the one that ended.
      if (inflateReset(m_stream) != Z_OK) return Fail("gzip: cannot restart the decompressor");
      m_member_ended = false;
    }
    m_stream->next_out = out;
    m_stream->avail_out = sizeof out;
    const int rc = inflate(m_stream, Z_NO_FLUSH);
    const std::size_t produced = sizeof out - m_stream->avail_out;
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
      return Fail(std::string("gzip: ") + (m_stream->msg ? m_stream->msg : "corrupt data"));
    }
    // m_output never grows past m_cap, so the subtraction cannot wrap. The test comes before the
    // append: with a cap of 1000 and 65536 bytes produced, nothing is added.
    if (produced > m_cap - m_output.size()) {
      return Fail("gzip: output larger than " + std::to_string(m_cap) + " bytes");
    }
    m_output.append(reinterpret_cast<const char*>(out), produced);
    if (rc == Z_STREAM_END) {
      m_member_ended = true;
    } else if (rc == Z_BUF_ERROR && produced == 0) {
      break;  // needs more input than is left; wait for the next Write
    }
  }
  return true;
}

bool GzipDecoder::Finish() {
  if (!m_error.empty() || m_stream == nullptr) return false;
  if (!m_any_input) return Fail("gzip: no data");
  if (!m_member_ended) return Fail("gzip: data ends inside a member");
  return true;
}

bool GzipDecoder::Decompress(std::span<const std::uint8_t> input, std::string* output,
                             std::string* error, std::size_t output_cap) {
  // Inflates into a local decoder, so *output is assigned only after Finish has accepted the whole
  // input.
  GzipDecoder gz(output_cap);
  if (gz.Write(input) && gz.Finish()) {
    *output = gz.TakeOutput();
    return true;
  }
  if (error) *error = gz.error();
  return false;
}

bool GzipDecoder::Decompress(std::string_view input, std::string* output, std::string* error,
                             std::size_t output_cap) {
  return Decompress(std::span<const std::uint8_t>(
                        reinterpret_cast<const std::uint8_t*>(input.data()), input.size()),
                    output, error, output_cap);
}

}  // namespace engine::net
