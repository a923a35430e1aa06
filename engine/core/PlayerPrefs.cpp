// Typed settings in memory, their JSON file and its crash-safe replacement.
#include "engine/core/PlayerPrefs.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;

// A key sits in values or in kept, never in both: Load puts each entry in one of them, and Set
// erases the kept one before storing. The transparent std::less<> lets find take a string_view
// without building a string.
struct PrefsState {
  bool loaded = false;
  // Cleared by a successful save or by Load, so a failed save stays pending.
  bool dirty = false;
  std::string path;  // the file the values were read from and are saved to
  std::map<std::string, Value, std::less<>> values;
  // Entries of kinds no setter writes, written back as they were read.
  std::map<std::string, nlohmann::json, std::less<>> kept;
  // The file could not be read: the next save first moves it aside.
  bool unreadable = false;
};

// A function-local static is built on the first call, so the state exists whenever the first user
// asks for it.
PrefsState& State() {
  static PrefsState state;
  return state;
}

// By default dump throws type_error on text that is not valid UTF-8, so this accepts just what
// SaveState can write. Without the check a bad text would sit in memory and make every later save
// throw.
bool IsValidUtf8(std::string_view text) {
  try {
    static_cast<void>(nlohmann::json(text).dump());
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

// The state is emptied and bound to path before anything can fail. An early return therefore
// leaves an empty but loaded state, and Loaded does not read the file again at each access.
void Load(PrefsState& state, const std::string& path) {
  state.values.clear();
  state.kept.clear();
  state.unreadable = false;
  state.dirty = false;
  state.loaded = true;
  state.path = path;
  if (path.empty()) return;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    if (ec) Log::Error("PlayerPrefs: cannot read " + path + ": " + ec.message() + "; starting empty");
    return;  // a first run: nothing stored yet
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("PlayerPrefs: cannot open " + path + ": " + std::strerror(errno) + "; starting empty");
    state.unreadable = true;
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json doc;
  // Tested on the raw text, before a document is built from it.
  if (JsonTooDeep(text.str())) {
    Log::Error("PlayerPrefs: " + path + " is corrupt (" + JsonDepthText() + "); starting empty");
    state.unreadable = true;
    return;
  }
  try {
    doc = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::exception& e) {
    Log::Error("PlayerPrefs: " + path + " is corrupt (" + e.what() + "); starting empty");
    state.unreadable = true;
    return;
  }
  // Text such as [1, 2] parses but has no keys, so it is handled like a parse failure.
  if (!doc.is_object()) {
    Log::Error("PlayerPrefs: " + path + " is corrupt (not a JSON object); starting empty");
    state.unreadable = true;
    return;
  }
  for (const auto& [key, item] : doc.items()) {
    if (item.is_number_integer()) {
      // The parser stores non-negative integers as unsigned and negative ones as signed, so each
      // is compared in its own type: 99999999999 exceeds 2147483647 and does not fit, while -5
      // takes the signed branch and does.
      const bool fits = item.is_number_unsigned()
                            ? item.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
                            : item.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                  item.get<std::int64_t>() <= std::numeric_limits<int>::max();
      if (fits) {
        state.values.emplace(key, static_cast<int>(item.get<std::int64_t>()));
        continue;
      }
    } else if (item.is_number_float()) {
      // Every double that rounds to a finite float is that float: the shortest text of
      // FLT_MAX reads back as a double a little above it.
      const double d = item.get<double>();
      // The limit lies halfway between FLT_MAX and 2^128; from there on a double would round to
      // infinity. 1e300 is beyond it and falls through to the kept entries.
      if (std::fabs(d) < 0x1.ffffffp127) {
        constexpr float kMax = std::numeric_limits<float>::max();
        // Clamped before the cast, because converting a double outside the range of float is
        // undefined in C++.
        const float f = d > kMax ? kMax : d < -kMax ? -kMax : static_cast<float>(d);
        state.values.emplace(key, f);
        continue;
      }
    } else if (item.is_string()) {
      state.values.emplace(key, item.get<std::string>());
      continue;
    }
    // Integers and floats that did not fit arrive here too, as their branches continue only on
    // success. The logged text is cut to 200 bytes; the kept entry is whole.
    Log::Error("PlayerPrefs: keeping \"" + key + "\" in " + path + " as it is: " +
               item.dump().substr(0, 200) + " is not an int, float or string value");
    state.kept.emplace(key, item);
  }
}

// The double nearest the shortest decimal that reads back as f, so the file says 0.1 for
// 0.1f rather than 0.10000000149011612.
double ShortestDouble(float f) {
  char buf[32];
  // to_chars writes no terminating null, so written.ptr marks the end of the text.
  const auto written = std::to_chars(buf, buf + sizeof buf, f);
  double d = f;
  std::from_chars(buf, written.ptr, d);
  return d;
}

// Builds the document, moves an unreadable file aside, then writes. With nothing changed it
// returns true before looking at the path, so it succeeds even without a folder.
bool SaveState(PrefsState& state) {
  if (!state.dirty) return true;
  if (state.path.empty()) {
    Log::Error("PlayerPrefs: no persistent data folder is configured; settings not saved");
    return false;
  }
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, item] : state.kept) doc[key] = item;
  for (const auto& entry : state.values) {
    const std::string& key = entry.first;
    const Value& value = entry.second;
    if (const float* f = std::get_if<float>(&value)) {
      // Stored as a double, 3.0f is written as 3.0, which Load reads back as a float and not as an
      // int.
      doc[key] = ShortestDouble(*f);
    } else {
      std::visit([&doc, &key](const auto& v) { doc[key] = v; }, value);
    }
  }
  if (state.unreadable) {
    // What could not be read may still be mended by hand: it goes aside, never away.
    const std::string aside = state.path + ".corrupt";
    std::error_code ec;
    // Must come before the write, which would replace the unreadable file.
    std::filesystem::rename(state.path, aside, ec);
    // If the rename failed because the file is gone, there is nothing left to keep and the save
    // goes on.
    if (ec && std::filesystem::exists(state.path)) {
      Log::Error("PlayerPrefs: cannot move the unreadable " + state.path + " aside: " + ec.message() +
                 "; settings not saved");
      return false;
    }
    if (!ec) Log::Warning("PlayerPrefs: the unreadable settings file was kept as " + aside);
    // Cleared before the write: the file has already left this path, so a retry after a failed
    // write has nothing to move.
    state.unreadable = false;
  }
  std::string error;
  if (!WriteFileAtomically(state.path, doc.dump(2) + "\n", error)) {
    Log::Error("PlayerPrefs: settings not saved: " + error);
    return false;
  }
  state.dirty = false;
  return true;
}

// The state for the current folder, read on first use or after the folder changed.
PrefsState& Loaded() {
  PrefsState& state = State();
  const std::string path = PlayerPrefs::FilePath();
  // The path is compared at each access, which is how a changed folder is noticed.
  if (state.loaded && state.path == path) return state;
  // Must run before Load, which clears the values and replaces the path.
  if (state.loaded) SaveState(state);  // pending changes belong to the old folder
  Load(state, path);
  return state;
}

// Marks the state dirty even when the new value equals the old one. Assigning the variant replaces
// the type along with the value.
void Set(std::string_view key, Value value) {
  PrefsState& state = Loaded();
  if (const auto kept = state.kept.find(key); kept != state.kept.end()) state.kept.erase(kept);
  const auto it = state.values.find(key);
  if (it != state.values.end()) {
    it->second = std::move(value);
  } else {
    state.values.emplace(std::string(key), std::move(value));
  }
  state.dirty = true;
}

// Null both for a missing key and for a value of another type; nothing is converted, so an int 5
// asked for as a float is not found. The pointer leads into the map, so callers copy the value at
// once.
template <class T>
const T* Find(std::string_view key) {
  PrefsState& state = Loaded();
  const auto it = state.values.find(key);
  return it == state.values.end() ? nullptr : std::get_if<T>(&it->second);
}

// Setters call this before Set, so a refused key leaves the settings untouched.
void CheckKey(std::string_view key, const char* setter) {
  if (!IsValidUtf8(key)) {
    throw std::invalid_argument(std::string("PlayerPrefs.") + setter + ": the key is not valid UTF-8");
  }
}

}  // namespace

std::string PlayerPrefs::FilePath() {
  const std::string& folder = Application::persistentDataPath();
  return folder.empty() ? std::string() : folder + "/PlayerPrefs.json";
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  CheckKey(key, "SetInt");
  Set(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  CheckKey(key, "SetFloat");
  if (!std::isfinite(value)) {
    throw std::invalid_argument("PlayerPrefs.SetFloat: \"" + std::string(key) +
                                "\" must be a finite number");
  }
  Set(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  CheckKey(key, "SetString");
  if (!IsValidUtf8(value)) {
    throw std::invalid_argument("PlayerPrefs.SetString: the text for \"" + std::string(key) +
                                "\" is not valid UTF-8");
  }
  Set(key, std::string(value));
}

int PlayerPrefs::GetInt(std::string_view key, int default_value) {
  const int* v = Find<int>(key);
  return v ? *v : default_value;
}

float PlayerPrefs::GetFloat(std::string_view key, float default_value) {
  const float* v = Find<float>(key);
  return v ? *v : default_value;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view default_value) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(default_value);
}

// Looks in values only: a kept entry counts as missing although it is still written to the file.
bool PlayerPrefs::HasKey(std::string_view key) {
  PrefsState& state = Loaded();
  return state.values.find(key) != state.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  PrefsState& state = Loaded();
  const auto kept = state.kept.find(key);
  const auto it = state.values.find(key);
  // Deleting an unknown key leaves the state clean, so it causes no write.
  if (kept == state.kept.end() && it == state.values.end()) return;
  if (kept != state.kept.end()) state.kept.erase(kept);
  if (it != state.values.end()) state.values.erase(it);
  state.dirty = true;
}

void PlayerPrefs::DeleteAll() {
  PrefsState& state = Loaded();
  state.values.clear();
  state.kept.clear();
  // Set even when there was nothing to delete, so the next Save writes an empty object.
  state.dirty = true;
}

bool PlayerPrefs::Save() { return SaveState(Loaded()); }

// Uses State and not Loaded, which could save pending changes first.
void PlayerPrefs::Reload() { Load(State(), FilePath()); }

}  // namespace engine
