/*
 * Finds, reads and writes the numbered chapter files of the tower editor. The listing filters the
 * names in a folder, groups them by number in an ordered map and keeps one file for each chapter.
 * Reading goes in stages: a file becomes lines, a line becomes fields, and a field becomes a
 * number or nothing. Nothing is kept between calls. File system failures are thrown as
 * std::runtime_error, while names that do not fit are skipped so that one odd file does not hide
 * the rest.
 */
#include "tools/tower/ChapterFiles.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "tools/tower/TowerEditorGlobal.h"

namespace Tower {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "chapter";
constexpr std::string_view kSuffix = ".txt";

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Spelled out because std::isspace depends on the locale and is undefined for negative char
// values, which UTF-8 bytes can be.
bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::string ConfigDir(const std::string& data_dir) {
  return data_dir + "/" + TowerEditorGlobal::CONFIG_PATH;
}

// The number is never padded (chapter 3 gives "chapter3.txt"), the same form that ListChapterFiles
// prefers among duplicates.
std::string ChapterPath(const std::string& data_dir, int chapterId) {
  return ConfigDir(data_dir) + "/chapter" + std::to_string(chapterId) + ".txt";
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  // The bytes must be unsigned: a negative char would pass the test for control bytes and index
  // the hex table below zero. A newline, 0x0a, becomes \x0a, while bytes from 0x80 up go through
  // unchanged.
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

ChapterListing ListChapterFiles(const std::string& config_dir) {
  ChapterListing listing;
  std::error_code ec;
  if (!fs::is_directory(config_dir, ec)) return listing;
  std::map<int, std::vector<ChapterFile>> by_number;
  fs::directory_iterator it(config_dir, ec);
  if (ec) throw std::runtime_error("cannot list " + config_dir + ": " + ec.message());
  // When increment fails, the iterator becomes the end iterator and the loop stops, so the error
  // is looked at after the loop; without that check a partial listing would pass for a full one.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // At least one character must stand between prefix and suffix, which also keeps the length in
    // the substr below from wrapping. "chapter.txt" has exactly 11 characters and is passed over
    // without a warning.
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix))
      continue;
    const std::string_view number =
        std::string_view(name).substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    // AllDigits comes first because ParseDecimal accepts a minus sign, which would let
    // "chapter-3.txt" in. A number too large for int ends as nullopt as well.
    const std::optional<int> chapter = AllDigits(number) ? ParseDecimal(number) : std::nullopt;
    if (!chapter) {
      engine::Log::Warning("tower editor: skipped " + Quoted(name) + " in " + config_dir +
                           ": the part after \"chapter\" is not a chapter number");
      continue;
    }
    // Links are followed, so a link to a regular file counts; a folder with a matching name does
    // not.
    if (!it->is_regular_file(ec)) {
      engine::Log::Warning("tower editor: skipped " + Quoted(name) + " in " + config_dir + ": not a file");
      continue;
    }
    by_number[*chapter].push_back({*chapter, name, (fs::path(config_dir) / name).string()});
  }
  if (ec) throw std::runtime_error("cannot list " + config_dir + ": " + ec.message());
  // Directory order is unspecified, so sorting makes the same file win on each run: "chapter3.txt"
  // is shorter than "chapter03.txt" and ends up at index 0.
  for (auto& [number, files] : by_number) {
    // The unpadded name counts; among padded ones only, the shortest, then by name.
    std::sort(files.begin(), files.end(), [&](const ChapterFile& a, const ChapterFile& b) {
      return a.name.size() != b.name.size() ? a.name.size() < b.name.size() : a.name < b.name;
    });
    for (size_t i = 1; i < files.size(); ++i) {
      listing.duplicates.emplace_back(files[0].name, files[i].name);
      engine::Log::Warning("tower editor: " + Quoted(files[0].name) + " and " + Quoted(files[i].name) +
                           " are both chapter " + std::to_string(number) + "; " + Quoted(files[0].name) +
                           " counts");
    }
    listing.files.push_back(files[0]);
  }
  return listing;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::error_code ec;
  // A directory may open as a stream on some platforms, so it is refused here. A missing path
  // passes this test and fails at the open below, where errno gives the reason.
  if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) throw std::runtime_error("cannot read " + path + ": not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("cannot read " + path);
  // Left in place, the mark would become part of the first field and keep it from parsing as a
  // number.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    // Steps over the second half of "\r\n" so that the pair is one break. In "a\r\nb" the index
    // moves from 1 to 2 and the next line starts at 3.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The views point into the caller's text, which must outlive them. Two spaces in a row give an
// empty field, so "301  8" has three fields, and a blank line has one empty field. Tabs inside the
// line do not separate.
std::vector<std::string_view> SplitFields(std::string_view line) {
  while (!line.empty() && IsAsciiSpace(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsAsciiSpace(line.back())) line.remove_suffix(1);
  std::vector<std::string_view> fields;
  size_t start = 0;
  // The loop runs one step past the last character so that the final field is closed too.
  for (size_t i = 0; i <= line.size(); ++i)
    if (i == line.size() || line[i] == ' ') {
      fields.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  return fields;
}

std::optional<int> ParseDecimal(std::string_view text) {
  const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  if (!AllDigits(digits)) return std::nullopt;
  int value = 0;
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A value out of range, such as 2147483648, is refused here and not clamped.
  if (err != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void WriteAtomically(const std::string& path, const std::string& text) {
  std::error_code ec;
  const fs::path folder = fs::path(path).parent_path();
  fs::create_directories(folder, ec);
  if (ec) throw std::runtime_error("cannot create " + folder.string() + ": " + ec.message());
  // A stray temporary (a link, say) must not be written through.
  fs::remove(path + ".tmp", ec);
  std::string error;
  if (!engine::WriteFileAtomically(path, text, error)) throw std::runtime_error(error);
}

}  // namespace Tower
