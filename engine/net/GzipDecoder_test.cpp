// The capped gzip stream: whole and piecewise input, concatenated members, bad data.
#include "engine/net/GzipDecoder.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/net/testing/GzipBytes.h"

namespace engine::net {
namespace {

using engine::net::testing::Gzip;

TEST(GzipDecoderTest, WholeAndByteByByteGiveTheSameText) {
  std::string text;
  // The text comes to 208890 bytes, so the one-call path has to fill the 64 KiB output buffer more
  // than three times.
  for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + "\n";
  const std::string packed = Gzip(text);

  std::string out, error;
  ASSERT_TRUE(GzipDecoder::Decompress(packed, &out, &error)) << error;
  EXPECT_EQ(out, text);

  GzipDecoder gz;
  // One byte per call splits the gzip header, the deflate codes and the trailer across calls,
  // which tests the state kept between them.
  for (char c : packed) ASSERT_TRUE(gz.Write(std::string_view(&c, 1))) << gz.error();
  ASSERT_TRUE(gz.Finish()) << gz.error();
  EXPECT_EQ(gz.output(), text);
}

TEST(GzipDecoderTest, EmptyTextAndConcatenatedMembers) {
  // Starts non-empty to show that success with an empty text still overwrites the output.
  std::string out = "old", error;
  ASSERT_TRUE(GzipDecoder::Decompress(Gzip(""), &out, &error)) << error;
  EXPECT_EQ(out, "");
  ASSERT_TRUE(GzipDecoder::Decompress(Gzip("abc") + Gzip("def"), &out, &error)) << error;
  EXPECT_EQ(out, "abcdef");
}

TEST(GzipDecoderTest, BadInputFailsAndLeavesTheOutputAlone) {
  const std::string packed = Gzip("some text that is long enough to matter");
  std::string corrupt = packed;
  // The last 8 bytes are the CRC-32 and then the length, 4 bytes each, so size - 6 is the third
  // CRC byte.
  corrupt[corrupt.size() - 6] ^= 0x55;  // inside the CRC-32 trailer
  const std::string cases[] = {
      "",                                    // nothing at all
      "plain text, not gzip",                // no gzip magic
      packed.substr(0, packed.size() - 3),   // truncated
      corrupt,                               // checksum mismatch
      packed + "trailing",                   // garbage after the member
  };
  for (const std::string& input : cases) {
    // Fresh strings for each case, so neither the kept output nor the error can come from an
    // earlier one.
    std::string out = "kept", error;
    EXPECT_FALSE(GzipDecoder::Decompress(input, &out, &error)) << input.size();
    EXPECT_EQ(out, "kept");
    EXPECT_FALSE(error.empty());
  }
}

TEST(GzipDecoderTest, InflatingPastTheCapFails) {
  const std::string packed = Gzip(std::string(1 << 20, 'z'));  // 1 MiB of one letter
  std::string out, error;
  EXPECT_FALSE(GzipDecoder::Decompress(packed, &out, &error, 1000));
  EXPECT_NE(error.find("larger than 1000"), std::string::npos) << error;
  // The cap is inclusive: 1 << 20 bytes of text pass a cap of exactly 1 << 20.
  EXPECT_TRUE(GzipDecoder::Decompress(packed, &out, &error, 1 << 20)) << error;
  EXPECT_EQ(out.size(), 1u << 20);

  GzipDecoder gz(10);
  EXPECT_FALSE(gz.Write(packed));
  // This call is refused because of the recorded error, before zlib sees the input.
  EXPECT_FALSE(gz.Write(packed));  // stays failed
  EXPECT_FALSE(gz.Finish());
}

}  // namespace
}  // namespace engine::net
