// Client-wide data and the reader of the version-server settings file.
#include "services/GlobalData.h"

#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/lua/FileSource.h"

namespace {

// Fills five settings fields from lines of the form KEY = "value", on demand. A getter that finds
// its field empty calls InitUrlArgs, which gets the text through ReadSettings and passes it to
// ApplySettingsText; one read serves all five fields. The reader is shared by the whole process
// and guarded by a mutex, while the fields belong to the instance and have no lock.
constexpr std::string_view kSpace = " \t\v\f";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

std::vector<std::string> SplitEntries(std::string_view value) {
  std::vector<std::string> entries;
  while (true) {
    const auto semi = value.find(';');
    const std::string_view entry = Trim(value.substr(0, semi));
    // Blank entries are dropped, so " a ; ;b;; c " gives a, b and c.
    if (!entry.empty()) entries.emplace_back(entry);
    if (semi == std::string_view::npos) break;
    value.remove_prefix(semi + 1);
  }
  return entries;
}

std::mutex g_reader_mutex;
GlobalData::Reader g_reader;

std::optional<std::string> ReadSettings(const std::string& name) {
  GlobalData::Reader reader;
  {
    // The lock covers only the copy. The reader runs after it is released, so a reader that calls
    // SetSettingsReader does not deadlock.
    std::lock_guard<std::mutex> lock(g_reader_mutex);
    reader = g_reader;
  }
  if (reader) return reader(name);
  if (auto source = engine::lua::FileSource::Current()) return source->ReadFile(name);
  return std::nullopt;
}

}  // namespace

void GlobalData::SetSettingsReader(Reader reader) {
  std::lock_guard<std::mutex> lock(g_reader_mutex);
  g_reader = std::move(reader);
}

void GlobalData::InitUrlArgs() {
  const std::string name(kSettingsFile);
  std::optional<std::string> text;
  try {
    text = ReadSettings(name);
  } catch (const std::exception& e) {
    engine::Log::Error("GlobalData: cannot read " + name + ": " + e.what());
    return;
  }
  if (!text) {
    engine::Log::Error("GlobalData: cannot read " + name);
    return;
  }
  ApplySettingsText(*text);
}

void GlobalData::ApplySettingsText(std::string_view text) {
  // Editors may save the file with a byte-order mark; it is no part of the first key.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  while (!text.empty()) {
    // Either character ends a line, so "\r\n" yields an extra empty line, which the check for '='
    // skips.
    const auto end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    // The whole left side is the key, so "local SYS_CSTATE_FMT" matches none of the names below.
    const std::string_view key = Trim(line.substr(0, equals));
    std::string_view value = Trim(line.substr(equals + 1));
    // Shorter values have no two outer characters to remove, and size() - 2 would wrap around. A
    // value of just two quotes passes and sets the field to empty.
    if (value.size() < 2) continue;
    // The quotes around the value, or whatever its outer characters are.
    value = value.substr(1, value.size() - 2);

    // Each match overwrites its field, so the last line with a key wins; fields whose key is
    // absent keep their value.
    if (key == "SYS_VERSIONSVR_ADDR") versionSvrAddrArray = SplitEntries(value);
    else if (key == "SYS_VERSIONSVR_FMT") patchListUrlFmt = value;
    else if (key == "SYS_VERSIONSVR_NEW_FMT") patchListNewUrlFmt = value;
    else if (key == "SYS_ACTIVATION_FMT") activationUrlFmt = value;
    else if (key == "SYS_CSTATE_FMT") cstateUrlFmt = value;
  }
}

const std::vector<std::string>& GlobalData::GetVersionSvrAddrArray() {
  if (versionSvrAddrArray.empty()) InitUrlArgs();
  return versionSvrAddrArray;
}

const std::string& GlobalData::GetPatchListUrlFmt() {
  if (patchListUrlFmt.empty()) InitUrlArgs();
  return patchListUrlFmt;
}

const std::string& GlobalData::GetPatchListUrlNewFmt() {
  if (patchListNewUrlFmt.empty()) InitUrlArgs();
  return patchListNewUrlFmt;
}

const std::string& GlobalData::GetActivationUrlFmt() {
  if (activationUrlFmt.empty()) InitUrlArgs();
  return activationUrlFmt;
}

const std::string& GlobalData::GetCStateUrlFmt() {
  if (cstateUrlFmt.empty()) InitUrlArgs();
  return cstateUrlFmt;
}
