// The tower editor's files: the chapter files in the configuration folder, read and written.
//
//   Tower::ChapterListing list = Tower::ListChapterFiles(Tower::ConfigDir(data_dir));
//   for (const Tower::ChapterFile& f : list.files) Tower::ReadLines(f.path);   // throws if unreadable
//   Tower::WriteAtomically(Tower::ChapterPath(data_dir, 3), "301 8\n");      // throws on failure
//
// Names follow "chapter*?.txt" (case-sensitive); the part after "chapter" must be all digits
// (else the file is skipped with a warning). Of two files of one number ("chapter03.txt",
// "chapter3.txt") the unpadded one counts; both are named in `duplicates`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tower {

struct ChapterFile {
  int chapter = 0;
  std::string name;   // "chapter3.txt"
  std::string path;
};

struct ChapterListing {
  std::vector<ChapterFile> files;   // one per chapter number, ascending
  std::vector<std::pair<std::string, std::string>> duplicates;   // (counted, other) names
};

std::string ConfigDir(const std::string& data_dir);
std::string ChapterPath(const std::string& data_dir, int chapterId);

// A missing folder lists as empty. Skipped names and duplicates are warned about.
ChapterListing ListChapterFiles(const std::string& config_dir);

// The file's lines: split at "\n", "\r\n" or "\r", a break at the end adds no line, a
// leading byte-order mark dropped. A file that cannot be read throws std::runtime_error.
std::vector<std::string> ReadLines(const std::string& path);
// A line trimmed of ASCII white space and split at every single space.
std::vector<std::string_view> SplitFields(std::string_view line);
// Optional '-' and decimal digits only, within 32 bits.
std::optional<int> ParseDecimal(std::string_view text);
// A name as it may be shown in a log line: quoted, control bytes escaped.
std::string Quoted(std::string_view text);

// Replaces path with text whole (temporary file and rename), creating its folders; a
// failure throws std::runtime_error and leaves the old file.
void WriteAtomically(const std::string& path, const std::string& text);

}  // namespace Tower
