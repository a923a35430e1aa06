// The package version and the installed patch version file.
#include "services/GameVersion.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "scripting/LuaFileLoader.h"
#include "services/PathUtil.h"

namespace {

// Supplies two version numbers: the one declared in the packaged configuration, kept here once
// known, and the one in the installed patch file, parsed afresh on each query.
// GetInstalledPatchVersion prefers the file and falls back to the package, so a missing or garbled
// file behaves like an install without a patch. Both texts pass through Trim and ParseDecimal. A
// value of -1 here means not known yet and makes the next query read again.
int32_t g_package_version = -1;
GameVersion::Reader g_reader;

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(kSpace);
  // A blank text ends here; substr with first at npos would throw.
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

// A whole decimal, optionally signed, that fits 32 bits.
std::optional<int32_t> ParseDecimal(std::string_view text) {
  // from_chars accepts a leading minus but not a plus, so the plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check rejects trailing characters, as in "12x"; ec reports text without digits and
  // values out of range, as in "99999999999".
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The file's version; none when it is missing, unreadable or not a decimal.
std::optional<int32_t> ReadVersionFile() {
  const std::string path = GameVersion::InstalledPatchVersionPath();
  // With an error code, a failed lookup counts as no file and does not throw.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return ParseDecimal(Trim(text.str()));
}

}  // namespace

int32_t GameVersion::GetVersionNumber(const std::optional<std::string>& bytes) {
  if (!bytes) return -1;
  std::string_view text = *bytes;
  text = text.substr(0, text.find('\n'));
  const std::size_t first = text.find('"');
  if (first == std::string_view::npos) return -1;
  std::string_view second = text.substr(first + 1);
  // Without a closing quote find gives npos and substr keeps the rest of the line, so v = "12
  // still yields 12.
  second = second.substr(0, second.find('"'));
  const std::optional<int32_t> number = ParseDecimal(Trim(second));
  if (!number) {
    engine::Log::Error("GameVersion: the version \"" + std::string(second) + "\" is not a decimal");
    return -1;
  }
  return *number;
}

int32_t GameVersion::GetPackageVersion() {
  if (g_package_version == -1) {
    const std::string name(kConfigurationFile);
    std::optional<std::string> bytes;
    try {
      bytes = g_reader ? g_reader(name) : LuaFileLoader::ReadResourceFile(name);
    } catch (const std::exception& e) {
      engine::Log::Error("GameVersion: cannot read " + name + ": " + e.what());
    }
    // Missing bytes leave the cache at -1, and so does text that does not parse, so either case is
    // retried on the next call.
    if (bytes) g_package_version = GetVersionNumber(bytes);
  }
  return g_package_version;
}

int32_t GameVersion::GetInstalledPatchVersion() {
  if (const std::optional<int32_t> installed = ReadVersionFile()) return *installed;
  return GetPackageVersion();
}

bool GameVersion::VersionFileExist() { return ReadVersionFile().has_value(); }

bool GameVersion::SetInstalledPatchVersion(int32_t versionNum) {
  std::string error;
  if (!engine::WriteFileAtomically(InstalledPatchVersionPath(), std::to_string(versionNum), error)) {
    engine::Log::Error("GameVersion: cannot write the installed patch version: " + error);
    return false;
  }
  return true;
}

void GameVersion::RemoveInstalledPatchVersionFile() {
  std::error_code ec;
  // Removing a file that does not exist sets no error, so repeated calls log nothing.
  std::filesystem::remove(InstalledPatchVersionPath(), ec);
  if (ec) engine::Log::Error("GameVersion: cannot delete " + InstalledPatchVersionPath() + ": " + ec.message());
}

std::string GameVersion::InstalledPatchVersionPath() {
  return PathUtil::GetPersistentDataPath("/" + std::string(INSTALLED_PATCH_VERSION_FILENAME));
}

void GameVersion::SetPackagedReader(Reader reader) { g_reader = std::move(reader); }

void GameVersion::ResetPackageVersion() { g_package_version = -1; }
