#include "engine/assets/Crc32.h"

#include <gtest/gtest.h>

#include <string_view>

namespace engine {
namespace {

std::span<const uint8_t> Span(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

TEST(Crc32Test, MatchesTheZlibChecksumAndContinuesAcrossPieces) {
  const std::pair<std::string_view, uint32_t> cases[] = {
      {"", 0x00000000u},
      {"a", 0xE8B7BE43u},
      {"123456789", 0xCBF43926u},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
  };
  for (const auto& [text, crc] : cases) EXPECT_EQ(Crc32::Compute(Span(text)), crc) << text;
  EXPECT_EQ(Crc32::Update(Crc32::Compute(Span("12345")), Span("6789")), 0xCBF43926u);
}

}  // namespace
}  // namespace engine
