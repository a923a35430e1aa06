// The paths and switches that configure the script binding layer.
//
//   LuaConst::luaRelativeRootDir;   // "LuaFiles"
//   LuaConst::luaResDir();          // "<persistentDataPath>/patches/LuaFiles/"
#pragma once

#include <string>

class LuaConst {
 public:
  // The packaged script folder, relative to the packaged resources.
  static const std::string luaRelativeRootDir;
  // The patched script folder: "{0}/patches/{1}/" with the persistent data path and
  // luaRelativeRootDir; it ends with "/". Follows the configured persistent folder.
  static std::string luaResDir();
  // Platform folder name.
  static const std::string osDir;
  // Off: a file's chunk is named after the file name as given.
  static const bool openLuaDebugger;
};
