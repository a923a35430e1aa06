// The script file source: every script file is looked up in the patch folder first, then in
// the packaged resources, with ".lua" appended when missing.
//
//   engine::lua::FileSource::Install(std::make_shared<ScriptFileSource>());
//   source.ReadFile("Lua/Booter");          // "<luaResDir>/Lua/Booter.lua", else the packaged
//                                           // "LuaFiles/Lua/Booter.lua", else none
//   source.NotFoundText("Lua/Booter.lua");  // "Lua/Booter\n\tno file 'LuaFiles/Lua/Booter.lua'..."
#pragma once

#include <optional>
#include <string>

#include "engine/lua/FileSource.h"

// No state of its own: no search paths, no packaged archives. A rooted name or one with a
// ".." segment is found nowhere.
class ScriptFileSource : public engine::lua::FileSource {
 public:
  std::optional<std::string> ReadFile(const std::string& name) override;
  std::optional<std::string> ReadPackagedFile(const std::string& name) override;
  std::string NotFoundText(const std::string& name) override;

  // The name with ".lua" appended unless it already ends so.
  static std::string WithExtension(const std::string& name);
};
