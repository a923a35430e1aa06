// The shader files built into the program (engine/render/shaders), by file name.
#pragma once

#include <string_view>
#include <vector>

namespace engine {

struct ShaderSourceFile {
  std::string_view file;
  std::string_view text;
};

const std::vector<ShaderSourceFile>& ShaderSourceFiles();

}  // namespace engine
