// The paths and switches that configure the script binding layer.
#include "scripting/LuaConst.h"

#include "engine/core/Application.h"

const std::string LuaConst::luaRelativeRootDir = "LuaFiles";
const std::string LuaConst::osDir = "Android";
const bool LuaConst::openLuaDebugger = false;

std::string LuaConst::luaResDir() {
  return engine::Application::persistentDataPath() + "/patches/" + luaRelativeRootDir + "/";
}
