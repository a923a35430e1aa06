// Installs the script file source, and reads script and text files the way scripts are found.
//
//   LuaFileLoader::Instance();                          // a fresh source is now the global one
//   LuaFileLoader::ReadFile("Lua/System/SystemSetting"); // patched copy, else packaged, else none
//   LuaFileLoader::ReadResourceFile("Lua/Configuration"); // the packaged copy only
#pragma once

#include <optional>
#include <string>

class LuaFileLoader {
 public:
  // Creating a loader installs a new ScriptFileSource as the binding layer's single global
  // file source, replacing the one installed before.
  LuaFileLoader();

  // A new loader on every call (so a new source each time); `instance` stays empty. The
  // script host relies on this: disposing a state disposes the global source as well.
  static LuaFileLoader Instance();
  static LuaFileLoader* instance;

  // The bytes of a script or text file from the global source: the patched copy, else the
  // packaged copy; none when neither exists. Without an installed source, the same lookup.
  static std::optional<std::string> ReadFile(const std::string& fileName);
  // The packaged copy only; none when missing.
  static std::optional<std::string> ReadResourceFile(const std::string& fileName);
};
