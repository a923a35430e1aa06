// Shaders by name. With no GPU a shader is only its name; the registry knows the ones that
// were registered (by the program, or by a material loaded from a bundle or resource).
//
//   engine::Shader* s = engine::Shader::Register("UI/Default-Outline");
//   engine::Shader::Find("UI/Default-Outline");   // s
//   engine::Shader::Find("No/Such");               // nullptr
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class Shader : public Object {
 public:
  // The registered shader of that name, or nullptr (also for an empty name).
  static Shader* Find(std::string_view name);
  // The shader of that name, made on first registration; nullptr for an empty name.
  // Registered shaders live for the process.
  static Shader* Register(std::string_view name);

 private:
  explicit Shader(std::string name) : Object(std::move(name)) {}
};

}  // namespace engine
