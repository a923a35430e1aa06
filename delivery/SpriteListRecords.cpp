// Reading the sprite lists' records.
#include "delivery/SpriteListRecords.h"

#include "engine/core/Log.h"

namespace {

constexpr std::string_view kTrailingSpace = " \t\r\n\v\f";

// The result is a view into the same text; a piece of nothing but white space becomes empty. For
// example, "/x/a.png\r" gives "/x/a.png".
std::string_view TrimTrailing(std::string_view s) {
  const size_t end = s.find_last_not_of(kTrailingSpace);
  return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

}  // namespace

// Both names are views into text, so a callback that keeps them must copy them.
void ForEachSpriteListRecord(
    std::string_view text, std::string_view file_name, std::string_view lacking,
    const std::function<void(const std::string& where, std::string_view first, std::string_view second)>&
        record) {
  size_t start = 0;
  int line = 0;
  for (size_t end = text.find('\n'); end != std::string_view::npos; start = end + 1, end = text.find('\n', start)) {
    // Blank and faulty lines count too, so the number in a warning matches the file.
    ++line;
    const std::string_view text_line = text.substr(start, end - start);
    const std::string where = std::string(file_name) + ":" + std::to_string(line) + ": ";
    // Only the first space separates: with two in a row, the second name comes out empty and the
    // record is skipped.
    const size_t space = text_line.find(' ');
    std::string_view first;
    std::string_view second;
    if (space != std::string_view::npos) {
      first = TrimTrailing(text_line.substr(0, space));
      const std::string_view rest = text_line.substr(space + 1);
      // For "/b.png extra" the cut falls at index 6, leaving "/b.png"; without a further space the
      // whole rest is taken.
      second = TrimTrailing(rest.substr(0, rest.find(' ')));
    }
    if (first.empty() || second.empty()) {
      // A blank line (perhaps a lone carriage return) is no record worth a warning.
      if (text_line.find_first_not_of(kTrailingSpace) != std::string_view::npos)
        engine::Log::Warning(where + "record without " + std::string(lacking) + ", skipped");
      continue;
    }
    record(where, first, second);
  }
}
