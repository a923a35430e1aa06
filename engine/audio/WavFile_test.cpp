// WAV decoding: every sample format, chunk layouts, refusals, and truncated or corrupted files.
#include "engine/audio/WavFile.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioConfig.h"
#include "engine/audio/testing/WavBytes.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::Chunk;
using testing::FmtBody;
using testing::PutU16;
using testing::PutU32;
using testing::Riff;
using testing::WavBytes;

// Spells 32-bit values out in file byte order, so that a case can be written as the numbers it
// stores; 0x40000000 becomes 00 00 00 40.
Bytes Le32(std::initializer_list<std::uint32_t> values) {
  Bytes out;
  for (std::uint32_t v : values) PutU32(out, v);
  return out;
}

// One row of the format table: data is the raw body of the data chunk, expected the interleaved
// floats it must decode to. The frame count is not stored but derived from expected and channels,
// so expected must hold whole frames.
struct FormatCase {
  const char* name;
  std::uint16_t format;
  int bits;
  int channels;
  bool extensible;
  Bytes data;
  std::vector<float> expected;
};

// The results are compared for exact equality, which works because the integer formats are scaled
// by powers of two and the chosen values fit a float without rounding. The rows go for the
// extremes and the sign: in pcm24 the bytes FF FF FF must come out as -1 / 8388608, not as a large
// positive number.
TEST(WavFileTest, DecodesEverySampleFormat) {
  const FormatCase cases[] = {
      {"pcm8", 1, 8, 1, false, {0, 128, 255, 192}, {-1.0f, 0.0f, 127 / 128.0f, 0.5f}},
      {"pcm16 stereo", 1, 16, 2, false, {0x00, 0x00, 0x00, 0x40, 0x00, 0x80, 0xFF, 0x7F},
       {0.0f, 0.5f, -1.0f, 32767 / 32768.0f}},
      {"pcm24", 1, 24, 1, false, {0x00, 0x00, 0x40, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00},
       {0.5f, -1.0f, -1 / 8388608.0f, 1 / 8388608.0f}},
      {"pcm32", 1, 32, 1, false, Le32({0x40000000u, 0x80000000u, 0xFFFFFFFFu}),
       {0.5f, -1.0f, static_cast<float>(-1 / 2147483648.0)}},
      {"float32", 3, 32, 1, false, Le32({std::bit_cast<std::uint32_t>(0.25f), std::bit_cast<std::uint32_t>(-1.5f)}),
       {0.25f, -1.5f}},
      {"extensible pcm16, 3 channels", 1, 16, 3, true, {0x00, 0x40, 0x00, 0xC0, 0x00, 0x00},
       {0.5f, -0.5f, 0.0f}},
      {"extensible float", 3, 32, 2, true, Le32({std::bit_cast<std::uint32_t>(0.125f), std::bit_cast<std::uint32_t>(1.0f)}),
       {0.125f, 1.0f}},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto wav = WavFile::Decode(WavBytes(c.format, c.channels, 22050, c.bits, c.data, c.extensible), error);
    // Must be an ASSERT, since the lines below dereference wav. A failure leaves the whole test,
    // so the remaining rows do not run.
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(wav->channels, c.channels);
    EXPECT_EQ(wav->frequency, 22050);
    EXPECT_EQ(wav->bitsPerSample, c.bits);
    // For the extensible rows this shows that the code was taken from the sub-format, as the fmt
    // chunk itself starts with 0xFFFE.
    EXPECT_EQ(wav->isFloat, c.format == 3);
    EXPECT_EQ(wav->frames, static_cast<int>(c.expected.size()) / c.channels);
    EXPECT_EQ(wav->samples, c.expected);
  }
}

TEST(WavFileTest, ReadsChunksInAnyOrderAndSkipsOthers) {
  // 0x4000 is 16384, or 0.5 after division by 32768; 0xC000 is -16384, or -0.5. The lone 0x11 is
  // half a sample.
  const Bytes data = {0x00, 0x40, 0x00, 0xC0, 0x11};  // two samples and a partial one
  const Bytes list = {'I', 'N', 'F', 'O', 'x'};        // odd size: padded
  const Bytes fmt = FmtBody(1, 1, 8000, 16);
  // Tolerated just because it follows both needed chunks; the same overrun earlier in the file is
  // an error.
  const Bytes cut_tail = {'j', 'u', 'n', 'k', 0xFF, 0xFF, 0, 0, 1, 2};  // declares 65535 bytes
  // The first layout has data ahead of fmt, so the samples cannot be converted while the chunks
  // are being walked. The odd LIST body in both checks that the pad byte is skipped; without that
  // the next id would be read one byte early.
  const std::vector<Bytes> layouts[] = {
      {Chunk("LIST", list), Chunk("data", data), Chunk("fmt ", fmt)},
      {Chunk("fmt ", fmt), Chunk("LIST", list), Chunk("data", data), cut_tail},
  };
  for (const auto& chunks : layouts) {
    std::string error;
    auto wav = WavFile::Decode(Riff(chunks), error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->frames, 2);  // the partial frame is dropped
    EXPECT_EQ(wav->samples, (std::vector<float>{0.5f, -0.5f}));
  }

  // The RIFF size is not trusted either way: zero (a streaming writer) still decodes.
  Bytes zero_size = WavBytes(1, 1, 8000, 16, data);
  // Bytes 4 to 7 hold the RIFF size, right after the "RIFF" id.
  zero_size[4] = zero_size[5] = zero_size[6] = zero_size[7] = 0;
  std::string error;
  EXPECT_TRUE(WavFile::Decode(zero_size, error)) << error;
}

// The default data is two valid frames of 16-bit mono, so a refusal in those cases comes from the
// fmt chunk and not from missing samples.
Bytes WithFmt(const Bytes& fmt, const Bytes& data = {0, 0, 0, 0}) {
  const std::vector<Bytes> chunks = {Chunk("fmt ", fmt), Chunk("data", data)};
  return Riff(chunks);
}

// Overwrites two bytes in little-endian order in its own copy of b; at + 1 must lie inside it. On
// a fmt body, offset 0 is the format code, 12 the block align and 14 the bits.
Bytes Patched(Bytes b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
  return b;
}

// The rows also pin the order of the checks. The 12-bit row keeps a block align made for 16 bits,
// yet must be refused for its sample size, because that is tested first.
TEST(WavFileTest, RefusesBrokenFilesWithAReason) {
  const Bytes fmt16 = FmtBody(1, 1, 8000, 16);
  Bytes data_too_long = WavBytes(1, 1, 8000, 16, Bytes{0, 0, 0, 0});
  // Offset 40 is 12 bytes of RIFF header, 8 of fmt chunk header, 16 of fmt body and the 4 of the
  // "data" id.
  data_too_long[40] = 0x10;  // the data chunk's size: 16 bytes, 4 there
  Bytes fmt_too_long = WithFmt(fmt16);
  // Offsets 16 to 19 are the size of the first chunk. The largest 32-bit value would wrap a
  // careless sum of position and size.
  fmt_too_long[16] = fmt_too_long[17] = fmt_too_long[18] = fmt_too_long[19] = 0xFF;
  const struct {
    const char* name;
    Bytes bytes;
    const char* error;
  } cases[] = {
      {"empty", {}, "WAV: not a RIFF/WAVE file"},
      {"ogg", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0}, "it looks like Ogg data; only WAV and Ogg Vorbis files are decoded"},
      {"mp3", {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0, 0, 0}, "it looks like MPEG audio data"},
      {"riff, not wave", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "WAV: not a RIFF/WAVE file"},
      {"header only", Riff(std::vector<Bytes>{}), "WAV: no fmt chunk"},
      {"no data", Riff(std::vector<Bytes>{Chunk("fmt ", fmt16)}), "WAV: no data chunk"},
      {"short fmt", WithFmt(Bytes(fmt16.begin(), fmt16.begin() + 14)), "WAV: the fmt chunk is too short (14 bytes)"},
      {"short extensible", WithFmt(Patched(fmt16, 0, 0xFFFE)), "WAV: the extensible fmt chunk is too short (16 bytes)"},
      {"adpcm", WithFmt(FmtBody(2, 1, 8000, 4)), "WAV: unsupported sample format 0x0002 (only PCM and IEEE float)"},
      {"12-bit", WithFmt(Patched(fmt16, 14, 12)), "WAV: unsupported PCM sample size of 12 bits"},
      {"double", WithFmt(FmtBody(3, 1, 8000, 64), Bytes(8, 0)), "WAV: unsupported float sample size of 64 bits"},
      {"no channels", WithFmt(FmtBody(1, 0, 8000, 16)), "WAV: bad channel count 0"},
      {"too many channels", WithFmt(FmtBody(1, kMaxAudioChannels + 1, 8000, 8)), "WAV: bad channel count 33"},
      {"rate 0", WithFmt(FmtBody(1, 1, 0, 16)), "WAV: bad sample rate 0"},
      {"rate too high", WithFmt(FmtBody(1, 1, kMaxAudioFrequency + 1, 16)), "WAV: bad sample rate 768001"},
      {"block align", WithFmt(Patched(fmt16, 12, 3)), "WAV: block align 3 does not match 1 channels of 16 bits"},
      {"data too long", data_too_long, "WAV: the 'data' chunk runs past the end of the file (16 bytes declared, 4 present)"},
      {"fmt too long", fmt_too_long, "WAV: the 'fmt ' chunk runs past the end of the file (4294967295 bytes declared"},
      {"less than a frame", WithFmt(FmtBody(1, 2, 8000, 16), Bytes{1, 2, 3}), "WAV: the data chunk holds no samples"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(WavFile::Decode(c.bytes, error));
    // Matched as a part of the message, so a row may give just the piece that matters.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// Every cut and many corruptions of a valid file either decode consistently or give an
// error: nothing reads past the bytes (the sanitizers watch).
TEST(WavFileTest, TruncatedAndCorruptedFilesNeverOverrun) {
  // 30 bytes are five frames of two 24-bit channels; the multiplier spreads varied byte values
  // over them.
  Bytes data;
  for (int i = 0; i < 30; ++i) data.push_back(static_cast<std::uint8_t>(i * 37));
  const std::vector<Bytes> chunks = {Chunk("fmt ", FmtBody(1, 2, 44100, 24, true)),
                                     Chunk("LIST", Bytes{'a', 'b', 'c'}), Chunk("data", data)};
  const Bytes good = Riff(chunks);
  // Accepts either outcome but no mixture: a result comes with an empty error and a sample count
  // that fits its frames, a refusal comes with a text.
  auto check = [](const Bytes& bytes) {
    std::string error;
    auto wav = WavFile::Decode(bytes, error);
    if (wav) {
      EXPECT_EQ(error, "");
      EXPECT_GT(wav->frames, 0);
      EXPECT_EQ(wav->samples.size(), static_cast<std::size_t>(wav->frames) * wav->channels);
    } else {
      EXPECT_FALSE(error.empty());
    }
  };
  for (std::size_t n = 0; n < good.size(); ++n) {
    SCOPED_TRACE("cut at " + std::to_string(n));
    // The prefix is copied into a vector of its own, so that a read past the cut leaves the
    // allocation and a sanitizer can see it. A view into good would hide it.
    check(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)));
  }
  // Flips across the headers (the first 80 bytes hold every length and count).
  for (std::size_t at = 0; at < 80; ++at) {
    // The masks flip the lowest bit, the highest bit and the whole byte, giving off-by-one sizes
    // as well as huge ones. Some flips still decode, such as those in the ignored RIFF size.
    for (std::uint8_t mask : {0x01, 0x80, 0xFF}) {
      SCOPED_TRACE("flip at " + std::to_string(at));
      Bytes bad = good;
      bad[at] ^= mask;
      check(bad);
    }
  }
}

}  // namespace
}  // namespace engine
