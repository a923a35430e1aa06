// Installs the script file source, and reads files the way scripts are found.
#include "scripting/LuaFileLoader.h"

#include <memory>

#include "engine/lua/FileSource.h"
#include "scripting/ScriptFileSource.h"

LuaFileLoader* LuaFileLoader::instance = nullptr;

namespace {

std::shared_ptr<engine::lua::FileSource> SourceInUse() {
  if (auto source = engine::lua::FileSource::Current()) return source;
  return std::make_shared<ScriptFileSource>();
}

}  // namespace

LuaFileLoader::LuaFileLoader() { engine::lua::FileSource::Install(std::make_shared<ScriptFileSource>()); }

LuaFileLoader LuaFileLoader::Instance() { return LuaFileLoader(); }

std::optional<std::string> LuaFileLoader::ReadFile(const std::string& fileName) {
  return SourceInUse()->ReadFile(fileName);
}

std::optional<std::string> LuaFileLoader::ReadResourceFile(const std::string& fileName) {
  return SourceInUse()->ReadPackagedFile(fileName);
}
