/*
 * Turns the bytes of a RIFF/WAVE file into interleaved floats, or into an error text. Decode first
 * walks the chunks and just records where the fmt and data bodies lie, so the two may come in
 * either order. ReadFormat then checks the fmt body, and the arithmetic after it leans on those
 * checks: the division by block_align and the stride through the samples. Sample converts one
 * stored value at a time. The little readers at the top do no bounds checks, so their callers must
 * measure the span first.
 */
#include "engine/audio/WavFile.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/audio/AudioConfig.h"

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint16_t U16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// The bytes are widened before the shift: p[3] would otherwise promote to int, and a value of 0x80
// or more shifted by 24 would land in the sign bit.
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Compares exactly four bytes, so p needs four readable ones and id at least four characters. Ids
// shorter than that carry a space, as in "fmt ".
bool HasId(const std::uint8_t* p, std::string_view id) {
  return std::memcmp(p, id.data(), 4) == 0;
}

// A chunk id for messages: printable characters only, so a corrupt id cannot garble a log.
std::string IdText(const std::uint8_t* p) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += (p[i] >= 0x20 && p[i] < 0x7F) ? static_cast<char>(p[i]) : '?';
  return out;
}

// What a file that is not WAV seems to be, for a more helpful refusal.
std::string_view Guess(std::span<const std::uint8_t> b) {
  if (b.size() >= 4 && HasId(b.data(), "OggS")) return "Ogg";
  if (b.size() >= 4 && HasId(b.data(), "fLaC")) return "FLAC";
  if (b.size() >= 4 && HasId(b.data(), "FORM")) return "AIFF";
  if (b.size() >= 3 && std::memcmp(b.data(), "ID3", 3) == 0) return "MPEG audio";
  // Eleven set bits in a row are the sync mark that opens an MPEG audio frame without an ID3 tag.
  if (b.size() >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0) return "MPEG audio";
  return {};
}

struct Format {
  std::uint16_t code = 0;
  int channels = 0;
  int frequency = 0;
  int block_align = 0;
  int bits = 0;
};

// Reads and checks the fmt chunk; an empty text when it can be decoded.
std::string ReadFormat(std::span<const std::uint8_t> body, Format& f) {
  if (body.size() < 16)
    return "WAV: the fmt chunk is too short (" + std::to_string(body.size()) + " bytes)";
  const std::uint8_t* p = body.data();
  f.code = U16(p);
  f.channels = U16(p + 2);
  // Kept unsigned until the range check has passed; a rate above INT_MAX would turn negative as an
  // int and slip under the upper limit.
  const std::uint32_t rate = U32(p + 4);
  f.block_align = U16(p + 12);
  f.bits = U16(p + 14);
  if (f.code == kFormatExtensible) {
    // The real format is the first two bytes of the sub-format GUID at offset 24.
    if (body.size() < 40)
      return "WAV: the extensible fmt chunk is too short (" + std::to_string(body.size()) + " bytes)";
    // The replaced code goes through the same checks below as a plain one, so Sample never meets
    // kFormatExtensible.
    f.code = U16(p + 24);
  }
  if (f.code == kFormatPcm) {
    if (f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32)
      return "WAV: unsupported PCM sample size of " + std::to_string(f.bits) + " bits";
  } else if (f.code == kFormatFloat) {
    if (f.bits != 32)
      return "WAV: unsupported float sample size of " + std::to_string(f.bits) + " bits";
  } else {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%04X", f.code);
    return std::string("WAV: unsupported sample format ") + hex + " (only PCM and IEEE float)";
  }
  if (f.channels < 1 || f.channels > kMaxAudioChannels)
    return "WAV: bad channel count " + std::to_string(f.channels);
  if (rate < 1 || rate > static_cast<std::uint32_t>(kMaxAudioFrequency))
    return "WAV: bad sample rate " + std::to_string(rate);
  f.frequency = static_cast<int>(rate);
  // Decode relies on this equality. With at least one channel and one byte per sample it rules out
  // a zero divisor, and it makes a frame exactly as long as the samples read from it: 2 channels
  // of 24 bits must give 6.
  if (f.block_align != f.channels * (f.bits / 8))
    return "WAV: block align " + std::to_string(f.block_align) + " does not match " +
           std::to_string(f.channels) + " channels of " + std::to_string(f.bits) + " bits";
  return {};
}

// Reads f.bits / 8 bytes at p. Floats pass through bit for bit and are not clamped, so a stored
// -1.5 stays -1.5.
float Sample(const std::uint8_t* p, const Format& f) {
  if (f.code == kFormatFloat) return std::bit_cast<float>(U32(p));
  switch (f.bits) {
    case 8:
      // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1, 192 gives 0.5.
      return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
      return static_cast<std::int16_t>(U16(p)) / 32768.0f;
    case 24: {
      std::int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
      // Extends the sign of a 24-bit value by hand: 0xFFFFFF becomes -1, and 0x800000 becomes
      // -8388608, which scales to -1.0.
      if (v & 0x800000) v -= 0x1000000;
      return static_cast<float>(v) / 8388608.0f;
    }
    default:
      // A double holds any 32-bit integer exactly, so rounding happens once, in the cast to float.
      return static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
  }
}

}  // namespace

bool WavFile::LooksLikeWav(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 12 && HasId(bytes.data(), "RIFF") && HasId(bytes.data() + 8, "WAVE");
}

std::optional<WavFile> WavFile::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
  error.clear();
  if (!LooksLikeWav(bytes)) {
    const std::string_view guess = Guess(bytes);
    error = guess.empty() ? "WAV: not a RIFF/WAVE file"
                          : "WAV: not a RIFF/WAVE file (it looks like " + std::string(guess) +
                                " data; only WAV and Ogg Vorbis files are decoded)";
    return std::nullopt;
  }

  // The walk is bounded by the bytes there are, not by the RIFF size: writers that stream
  // often leave that size zero or wrong.
  const std::size_t end = bytes.size();
  std::size_t pos = 12;
  std::span<const std::uint8_t> fmt_body, data_body;
  bool have_fmt = false, have_data = false;
  // The subtraction cannot wrap: the signature check ensures end is at least 12, and pos moves on
  // only when it stays below end.
  while (end - pos >= 8) {
    const std::uint8_t* head = bytes.data() + pos;
    const std::uint32_t size = U32(head + 4);
    const std::size_t body = pos + 8;
    // Compared with what is left rather than as body + size, a sum that a huge declared size could
    // overflow where size_t is 32 bits.
    if (size > end - body) {
      // A broken chunk after everything needed (trailing metadata cut short) is harmless.
      if (have_fmt && have_data) break;
      error = "WAV: the '" + IdText(head) + "' chunk runs past the end of the file (" +
              std::to_string(size) + " bytes declared, " + std::to_string(end - body) + " present)";
      return std::nullopt;
    }
    // The first chunk of each kind wins; a second fmt or data chunk is stepped over like an
    // unknown one.
    if (HasId(head, "fmt ") && !have_fmt) {
      fmt_body = bytes.subspan(body, size);
      have_fmt = true;
    } else if (HasId(head, "data") && !have_data) {
      data_body = bytes.subspan(body, size);
      have_data = true;
    }
    // Chunks are padded to an even length; the pad byte may be missing after the last one.
    const std::size_t padded = static_cast<std::size_t>(size) + (size & 1u);
    // Also ends the walk when the last pad byte is missing: 5 bytes left for a chunk of size 5
    // give padded 6, and advancing would put pos past end.
    if (padded >= end - body) break;
    pos = body + padded;
  }
  if (!have_fmt) {
    error = "WAV: no fmt chunk";
    return std::nullopt;
  }
  if (!have_data) {
    error = "WAV: no data chunk";
    return std::nullopt;
  }

  Format f;
  if (error = ReadFormat(fmt_body, f); !error.empty()) return std::nullopt;
  // Integer division drops a partial frame: 5 bytes of 16-bit mono make 2 frames.
  const std::size_t frames = data_body.size() / static_cast<std::size_t>(f.block_align);
  if (frames == 0) {
    error = "WAV: the data chunk holds no samples";
    return std::nullopt;
  }
  const std::size_t floats = frames * static_cast<std::size_t>(f.channels);
  // Tested before the resize, so an oversized clip is refused without allocating its samples.
  if (floats > kMaxClipFloats) {
    error = "WAV: " + std::to_string(frames) + " frames of " + std::to_string(f.channels) +
            " channels pass the clip size limit";
    return std::nullopt;
  }

  WavFile wav;
  wav.channels = f.channels;
  wav.frequency = f.frequency;
  wav.frames = static_cast<int>(frames);
  wav.bitsPerSample = f.bits;
  wav.isFloat = f.code == kFormatFloat;
  wav.samples.resize(floats);
  const std::size_t step = static_cast<std::size_t>(f.bits / 8);
  const std::uint8_t* p = data_body.data();
  for (std::size_t i = 0; i < floats; ++i, p += step) wav.samples[i] = Sample(p, f);
  return wav;
}

}  // namespace engine
