// Ogg Vorbis decoding: real encoded sines, chains, the size cap, and broken files.
#include "engine/audio/OggVorbisFile.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/testing/OggBytes.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(OggVorbisFileTest, DecodesChannelsRateAndLength) {
  // The middle case asks for 0.25 * 22050 = 5512.5 frames, which no file can hold exactly, so the
  // length check allows one frame either way.
  const struct {
    int channels, rate;
    double seconds;
  } cases[] = {{1, 44100, 0.5}, {2, 22050, 0.25}, {4, 48000, 0.1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.channels) + " channels at " + std::to_string(c.rate));
    const Bytes bytes = testing::SineOgg(c.channels, c.rate, c.seconds);
    ASSERT_TRUE(OggVorbisFile::LooksLikeOgg(bytes));
    std::string error;
    auto ogg = OggVorbisFile::Decode(bytes, error);
    ASSERT_TRUE(ogg) << error;
    EXPECT_EQ(ogg->channels, c.channels);
    EXPECT_EQ(ogg->frequency, c.rate);
    // Vorbis keeps the exact length through the last page's granule position.
    EXPECT_NEAR(ogg->frames, c.seconds * c.rate, 1.0);
    ASSERT_EQ(ogg->samples.size(), static_cast<size_t>(ogg->frames) * c.channels);

    // Lossy, but the sine's loudness per channel survives: peak near 0.5 / (channel + 1).
    for (int ch = 0; ch < c.channels; ++ch) {
      float peak = 0;
      for (int i = 0; i < ogg->frames; ++i)
        peak = std::max(peak, std::abs(ogg->samples[static_cast<size_t>(i) * c.channels + ch]));
      // For the four-channel case the expected peaks are 0.5, 0.25, 0.167 and 0.125, so swapped
      // channels would show for the louder ones.
      EXPECT_NEAR(peak, 0.5 / (ch + 1), 0.05) << "channel " << ch;
    }
  }
}

TEST(OggVorbisFileTest, ChainedLinksDecodeAsOneClipWhenTheyAgree) {
  Bytes chain = testing::SineOgg(1, 22050, 0.2, 1);
  const Bytes second = testing::SineOgg(1, 22050, 0.3, 2);
  // A chained Ogg file is simply complete streams laid end to end.
  chain.insert(chain.end(), second.begin(), second.end());
  std::string error;
  auto ogg = OggVorbisFile::Decode(chain, error);
  ASSERT_TRUE(ogg) << error;
  // 0.2 s and 0.3 s add up to 11025 frames; the tolerance leaves one frame of rounding per link.
  EXPECT_NEAR(ogg->frames, 0.5 * 22050, 2.0);

  Bytes mixed = testing::SineOgg(1, 22050, 0.2, 1);
  const Bytes stereo = testing::SineOgg(2, 22050, 0.2, 2);
  mixed.insert(mixed.end(), stereo.begin(), stereo.end());
  // The mono link decodes first; the mismatch shows only at the first stereo block, and the
  // samples gathered so far are dropped with the result.
  EXPECT_FALSE(OggVorbisFile::Decode(mixed, error));
  EXPECT_EQ(error, "Ogg: the stream's links differ in channels or sample rate");
}

TEST(OggVorbisFileTest, RefusesWhatPassesTheSizeCap) {
  // The cap counts floats, so 8000 just admits the file while 7999 / 2 gives 3999 frames, one too
  // few. The expected text is the one built from the claimed length, before any decoding.
  const Bytes bytes = testing::SineOgg(2, 8000, 0.5);  // 4000 frames, 8000 floats
  std::string error;
  EXPECT_TRUE(OggVorbisFile::Decode(bytes, error, 8000)) << error;
  EXPECT_FALSE(OggVorbisFile::Decode(bytes, error, 7999));
  EXPECT_EQ(error, "Ogg: 4000 samples of 2 channels pass the clip size limit");
}

TEST(OggVorbisFileTest, BrokenFilesGiveAnErrorAndNoResult) {
  const Bytes good = testing::SineOgg(1, 22050, 0.3);
  // XOR with a nonzero value always changes the byte, and the page checksum covers it.
  auto flipped = [&](size_t at) {
    Bytes b = good;
    b[at] ^= 0x5A;
    return b;
  };
  // The magic and the stub pass the signature test but are shorter than the 27-byte page header,
  // so libogg waits for more and they count as truncated. The 40 junk bytes are long enough to be
  // examined as a header, and fail as bytes between pages.
  const struct {
    const char* name;
    Bytes bytes;
    const char* error;
  } cases[] = {
      {"empty", {}, "Ogg: not an Ogg file"},
      {"magic only", {'O', 'g', 'g', 'S'}, "Ogg: the file is truncated (it stops inside a page)"},
      {"stub page", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0}, "Ogg: the file is truncated (it stops inside a page)"},
      {"bit flip in a page", flipped(good.size() - 10),
       "Ogg: the data is corrupt (a page with a bad checksum or bytes between pages)"},
      {"trailing junk", [&] { Bytes b = good; b.insert(b.end(), 40, 0x11); return b; }(),
       "Ogg: the data is corrupt (a page with a bad checksum or bytes between pages)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(OggVorbisFile::Decode(c.bytes, error));
    if (*c.error != '\0') EXPECT_EQ(error, c.error);
    else EXPECT_EQ(error.rfind("Ogg: ", 0), 0u) << error;
  }
}

TEST(OggVorbisFileTest, EveryTruncationIsRefused) {
  // A cut anywhere (inside the headers, mid-page, or at a page boundary before the end)
  // must fail cleanly; sanitizers watch the reads.
  const Bytes good = testing::SineOgg(2, 22050, 0.2);
  // Spreads about 97 cuts over the file; the minimum of 1 keeps the loop moving for a very small
  // one.
  const size_t step = std::max<size_t>(1, good.size() / 97);
  // Starts with an empty input and stops short of the full size, since the uncut file would
  // decode.
  for (size_t cut = 0; cut < good.size(); cut += step) {
    std::string error;
    const Bytes part(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_FALSE(OggVorbisFile::Decode(part, error)) << "cut at " << cut;
    EXPECT_FALSE(error.empty());
  }
}

// The page starts in an Ogg file, found by their capture pattern.
std::vector<size_t> PageStarts(const Bytes& b) {
  std::vector<size_t> starts;
  // Written as i + 4 <= size because size - 4 would wrap around for inputs under four bytes.
  for (size_t i = 0; i + 4 <= b.size(); ++i)
    if (b[i] == 'O' && b[i + 1] == 'g' && b[i + 2] == 'g' && b[i + 3] == 'S') starts.push_back(i);
  return starts;
}

TEST(OggVorbisFileTest, WellFormedPagesWithBadContentsAreRefused) {
  // A page dropped from the middle: every page checks out, the stream has a gap.
  const Bytes good = testing::SineOgg(2, 44100, 4.0);
  const auto starts = PageStarts(good);
  // Pages 3 and 4 are both indexed below, and the file must still end with its own closing page.
  ASSERT_GE(starts.size(), 5u);
  // Leaves out the page at index 3. Each checksum covers its own page only, so CheckPages passes;
  // the jump in page sequence numbers is what the decoder then reports as a hole.
  Bytes gap(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(starts[3]));
  gap.insert(gap.end(), good.begin() + static_cast<std::ptrdiff_t>(starts[4]), good.end());
  std::string error;
  EXPECT_FALSE(OggVorbisFile::Decode(gap, error));
  EXPECT_EQ(error, "Ogg: the data is corrupt (a gap in the stream)");

  // An Ogg stream that carries something other than Vorbis.
  ogg_stream_state os;
  ogg_stream_init(&os, 9);
  std::uint8_t text[] = "not a vorbis header";
  ogg_packet packet{};
  packet.packet = text;
  packet.bytes = sizeof text;
  packet.b_o_s = 1;
  // Marks the page as closing its stream. Without it CheckPages would call the file truncated and
  // the Vorbis check would never be reached.
  packet.e_o_s = 1;
  ogg_stream_packetin(&os, &packet);
  Bytes other;
  // The page points into memory owned by the stream, so its bytes have to be copied out before
  // ogg_stream_clear. Flushing forces out a page even for so little data.
  ogg_page page;
  while (ogg_stream_flush(&os, &page) != 0) testing::AppendPage(other, page);
  ogg_stream_clear(&os);
  EXPECT_FALSE(OggVorbisFile::Decode(other, error));
  EXPECT_EQ(error, "Ogg: the stream is not Vorbis audio");
}

TEST(OggVorbisFileTest, PageBoundaryTruncationIsNamed) {
  const Bytes good = testing::SineOgg(1, 22050, 1.0);
  // Cutting where the last page begins leaves only whole pages with good checksums and no stray
  // bytes, so the missing end-of-stream flag is the one sign of the cut.
  const size_t last = PageStarts(good).back();
  // A cut at 0 would leave nothing and give the "not an Ogg file" error instead.
  ASSERT_GT(last, 0u);
  std::string error;
  EXPECT_FALSE(OggVorbisFile::Decode(std::span(good).first(last), error));
  EXPECT_EQ(error, "Ogg: the file is truncated (its last page does not end the stream)");
}

}  // namespace
}  // namespace engine
