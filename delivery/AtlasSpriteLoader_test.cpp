// The atlas list's records: keys, replacements, white space and skipped records.
#include "delivery/AtlasSpriteLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

TEST(AtlasSpriteLoaderTest, ListRecordsFollowTheLineRules) {
  engine::ScopedLogCapture log;
  AtlasSpriteLoader::ResetForTests();
  AtlasSpriteLoader::Parse(
      "icons gold.png\r\n"      // trailing white space goes
      "nospace\n"               // skipped with a warning
      "icons\t silver.png\n"    // the atlas name's trailing white space goes too
      "other gold.png x y\n"    // replaces the first; later pieces ignored
      "\r\n"                    // blank: skipped quietly
      "last tail.png");         // no line feed: no record
  EXPECT_EQ(AtlasSpriteLoader::count(), 2u);
  EXPECT_EQ(AtlasSpriteLoader::GetAtlasName("gold.png"), "other");
  EXPECT_EQ(AtlasSpriteLoader::GetAtlasName("silver.png"), "icons");
  EXPECT_EQ(AtlasSpriteLoader::GetAtlasName("tail.png"), std::nullopt);
  EXPECT_EQ(AtlasSpriteLoader::GetAtlasName("gold"), std::nullopt);
  const std::vector<std::string> warnings = log.Lines(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].rfind("atlaslist.txt:2: ", 0), 0u) << warnings[0];
  AtlasSpriteLoader::ResetForTests();
}

}  // namespace
