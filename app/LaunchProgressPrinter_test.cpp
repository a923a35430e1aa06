// The launcher's rich texts as plain terminal lines.
#include "app/LaunchProgressPrinter.h"

#include <gtest/gtest.h>

namespace ferrule {
namespace {

TEST(LaunchProgressPrinterTest, TagsAndTheAnimatedDotsAreDropped) {
  // The second row has dots on both sides of the tag, which must vanish together. The rows with
  // 80.00% and 2.03M show that dots inside a text stay, as does the double space after
  // "decompressing".
  const std::pair<const char*, const char*> cases[] = {
      {"checking game server status<color=#1A1A1AFF>...</color>", "checking game server status"},
      {"checking game server status..<color=#1A1A1AFF>.</color>", "checking game server status"},
      {"checking game server status...", "checking game server status"},
      {"decompressing  80.00%<color=#1A1A1AFF>...</color>", "decompressing  80.00%"},
      {"512K / 2.03M", "512K / 2.03M"},
      {"", ""},
  };
  for (const auto& [rich, plain] : cases) EXPECT_EQ(LaunchProgressPrinter::PlainText(rich), plain) << rich;
}

}  // namespace
}  // namespace ferrule
