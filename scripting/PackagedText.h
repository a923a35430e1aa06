// Packaged text resources by name, read through the engine's packaged resources.
//
//   PackagedText::Load("LuaFiles/Lua/Booter.lua");   // the bytes, or none
#pragma once

#include <optional>
#include <string>

class PackagedText {
 public:
  // The resource's bytes; none when it is missing, or when the name is rooted or climbs
  // out with "..". The loaded resource is unloaded at once, so a later call reads it again.
  static std::optional<std::string> Load(const std::string& name);
};
