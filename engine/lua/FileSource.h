// The single global script file source through which every script file is found.
//
//   FileSource::Install(std::make_shared<MySource>());
//   auto bytes = FileSource::Current()->ReadFile("Lua/Booter");   // text or bytecode, or none
//   state.DoFile("Lua/Booter.lua");     // runs it as chunk "@Lua/Booter.lua"
//   lua: require("Lua.System.Util")     -- reads "Lua/System/Util" through the same source
//   state.Close();                      // disposes the installed source as well
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine::lua {

class FileSource {
 public:
  virtual ~FileSource() = default;

  // The bytes of a file by name (the source decides where it looks and whether ".lua" is
  // added), or none.
  virtual std::optional<std::string> ReadFile(const std::string& name) = 0;
  // The packaged copy only, or none.
  virtual std::optional<std::string> ReadPackagedFile(const std::string& name) = 0;
  // The text for a file found nowhere: the places looked at.
  virtual std::string NotFoundText(const std::string& name) = 0;

  // Replaces the installed source (main thread).
  static void Install(std::shared_ptr<FileSource> source);
  // The installed source, or nullptr.
  static std::shared_ptr<FileSource> Current();
  // Drops the installed source; closing a state does this.
  static void Dispose();
};

}  // namespace engine::lua
