// Stored settings: typed values by key, kept in a JSON file in the persistent data folder.
//
//   engine::PlayerPrefs::SetString("KEY_CURRENT_LANGUAGE_TAG", "en");
//   engine::PlayerPrefs::GetInt("ScreenResolution", 2);       // 2 until set
//   engine::PlayerPrefs::GetInt("KEY_CURRENT_LANGUAGE_TAG");  // 0: it holds a string
//   engine::PlayerPrefs::Save();                              // written safely to disk
//
// The file is Application::persistentDataPath() + "/PlayerPrefs.json", a JSON object whose
// members are the keys: whole numbers are int values, numbers with a fraction or exponent
// are float values, texts are string values. It is read on first use (or by Reload).
//
// Set only changes memory. Changes reach the disk on Save, which the program also calls
// when it quits normally; a run that ends otherwise loses its unsaved changes but never the
// file. Save writes a temporary file beside it, flushes it to the disk and renames it into
// place, so the file is always either the old one or the new one, complete.
//
// A file that cannot be read as such an object is logged as an error and the settings start
// empty; the file itself stays as it was until a Save with changes moves it aside as
// "PlayerPrefs.json.corrupt" (replacing an older one) and writes the new file. Single entries
// of a kind no setter writes (true, null, arrays, out-of-range numbers) are logged, read by
// no getter and written back unchanged at every save until a setter or a delete replaces them.
//
// Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  PlayerPrefs() = delete;

  static void SetInt(std::string_view key, int value);
  // Throws std::invalid_argument for NaN or an infinity (JSON cannot hold them).
  static void SetFloat(std::string_view key, float value);
  // Throws std::invalid_argument when the key or the text is not valid UTF-8.
  static void SetString(std::string_view key, std::string_view value);
  // The stored value, or default_value when the key is missing or holds another type.
  static int GetInt(std::string_view key, int default_value = 0);
  static float GetFloat(std::string_view key, float default_value = 0.0f);
  static std::string GetString(std::string_view key, std::string_view default_value = "");

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the settings when they changed since they were read or last saved. False (and
  // an error logged) when writing failed; the changes stay in memory for the next Save.
  static bool Save();
  // Reads the file again, dropping unsaved changes. When the persistent data folder
  // changes, the next use saves pending changes to the old folder and reads the new one.
  static void Reload();

  // Where the settings live now; empty while no persistent data folder is configured.
  static std::string FilePath();
};

}  // namespace engine
