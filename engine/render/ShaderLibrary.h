// The built-in shaders (engine/render/shaders/*.shader) and their programs on the device.
//
//   engine::ShaderLibrary::RegisterBuiltins();          // every built-in name Find knows
//   const engine::ShaderProgram* p = engine::ShaderLibrary::Program(*shader, 0, keywords);
//   engine::ShaderLibrary::ForceUnsupported("World/Water");   // test hook
//
// A shader file is a few directive lines and GLSL ES 3.00 bodies (docs/rendering.md):
//   shader UI/Default
//   tags RenderType=Transparent Queue=Transparent
//   lod 100
//   property _MainTex texture white
//   property _Color color 1 1 1 1
//   keywords ALPHA_FADE
//   pass
//   blend SrcAlpha OneMinusSrcAlpha
//   zwrite off
//   vertex
//   ...   (main() of the vertex stage; the common declarations come first)
//   fragment
//   ...
//   end
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Shader.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {

// One uniform of a linked program and the value last given to it.
struct ProgramUniform {
  int location = -1;
  unsigned type = 0;      // GL type
  int count = 1;          // array length
  int property = -1;      // Shader::PropertyToID of its name (arrays without "[0]")
  int unit = -1;          // texture unit of a sampler
  int scale_offset_of = -1;  // "<tex>_ST": the texture property it describes
  int texel_size_of = -1;    // "<tex>_TexelSize"
  float last[16] = {};
  bool uploaded = false;
};

struct ShaderProgram {
  unsigned program = 0;
  std::vector<ProgramUniform> uniforms;
  GlNames names;
};

class ShaderLibrary {
 public:
  // Parses every built-in file and registers its shader (again: re-registers them, and
  // forgets ForceUnsupported).
  static void RegisterBuiltins();
  // RegisterBuiltins the first time only.
  static void EnsureBuiltins();
  // The names of the built-in shaders, sorted.
  static std::vector<std::string> BuiltinNames();

  // Parses one shader file; none with the reason in error.
  static std::optional<ShaderInfo> Parse(std::string_view text, std::string& error);

  // The program of pass for the enabled keywords among the shader's own (others are ignored);
  // compiled on first use. nullptr when the device is missing or the driver refuses it (the
  // shader is then unsupported and its log is one error line).
  static const ShaderProgram* Program(Shader& shader, int pass, const std::vector<std::string>& keywords);
  // Compiles every pass without keywords and with each keyword alone; false when one fails.
  static bool CompileAll(Shader& shader);

  // Test hook: the next compile of that shader fails as a driver refusal would.
  static void ForceUnsupported(std::string_view name);
};

}  // namespace engine
