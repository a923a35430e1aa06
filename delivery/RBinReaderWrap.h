// The scripts' class RBinReader, in the global module.
//
//   RBinReaderWrap::Register(engine::lua::Module(L));
//   lua: local r = RBinReader.New(); if r:Open("Data/skill.rbin") then print(r:ReadInt(4)) end
#pragma once

#include "engine/lua/Lua.h"

class RBinReaderWrap {
 public:
  static void Register(const engine::lua::ModuleBuilder& module);
};
