// The records of the sprite lists ("atlaslist.txt", "pnglist.txt"): one per line-feed-ended
// line, two names separated by a space, anything after a further space ignored.
//
//   ForEachSpriteListRecord(text, "atlaslist.txt", "an atlas and a png name",
//                           [](const std::string& where, std::string_view atlas, std::string_view png) {...});
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Calls record(where, first, second) for each record, where being "<file>:<line>: " for a
// warning of its own. A record missing either name is skipped with a warning naming what it
// lacks; blank lines are skipped quietly, as is whatever follows the last line feed.
void ForEachSpriteListRecord(
    std::string_view text, std::string_view file_name, std::string_view lacking,
    const std::function<void(const std::string& where, std::string_view first, std::string_view second)>&
        record);
