// Shaders by name: each registered shader is a description (properties with defaults, tags,
// a level, passes with their GLSL ES 3.00 sources, keywords) that the rendering layer
// compiles on its device. Find knows only registered shaders.
//
//   engine::Shader* s = engine::Shader::Find("UI/Default");   // the built-in one, once registered
//   engine::Shader::Find("No/Such");                           // nullptr
//   int id = engine::Shader::PropertyToID("_MainTex");         // the same id for the same name
//   engine::Shader::SetGlobalColor("_FogColor", {0.5f, 0.5f, 0.5f, 1});
//   engine::Shader::EnableKeyword("FOG_LINEAR");               // a global keyword
//   s->GetTag("Queue");                                        // "Transparent"
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ShaderPropertySheet.h"
#include "engine/core/Object.h"

namespace engine {

enum class ShaderPropertyType { Float, Range, Int, Color, Vector, Matrix, Texture };

struct ShaderPropertyInfo {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  Vector4 value;            // the default of a number, colour or vector
  std::string texture;      // the default of a texture: "white", "black", "grey" or "bump"
};

// How a pass writes: blend factors are GL enum values (0 = blending off).
struct ShaderPassInfo {
  std::string name;
  std::string vertex;
  std::string fragment;
  unsigned blendSrc = 0;
  unsigned blendDst = 0;
  bool zWrite = true;
  unsigned zTest = 0x0203;   // GL_LEQUAL; 0x0207 (GL_ALWAYS) turns the test off
  unsigned cull = 0;         // GL_BACK or GL_FRONT culls; 0 draws both faces
};

struct ShaderInfo {
  std::string name;
  std::vector<ShaderPropertyInfo> properties;
  std::map<std::string, std::string, std::less<>> tags;
  int lod = 100;
  std::vector<std::string> keywords;   // the keywords the sources test (#ifdef)
  std::vector<ShaderPassInfo> passes;
};

// Compiled programs: the rendering layer keeps them here, so they go with the shader.
class ShaderDeviceData {
 public:
  virtual ~ShaderDeviceData() = default;
};

class Shader : public Object {
 public:
  // The registered shader of that name, or nullptr (also for an empty name).
  static Shader* Find(std::string_view name);
  // Registers (or replaces the description of) the shader of info.name; registered shaders
  // live for the process, so materials may hold them.
  static Shader* Register(ShaderInfo info);
  static std::vector<Shader*> All();

  const ShaderInfo& info() const { return m_info; }
  int passCount() const { return static_cast<int>(m_info.passes.size()); }
  std::string GetTag(std::string_view tag) const;
  const ShaderPropertyInfo* FindProperty(std::string_view name) const;

  // False once the driver refused one of its programs (its log is in the engine log) or a
  // test forced it; an unsupported shader draws nothing.
  bool isSupported() const { return m_supported; }
  void MarkUnsupported() { m_supported = false; }
  // Levels above maximumLOD (this shader's) or globalMaximumLOD draw nothing.
  int maximumLOD() const { return m_maximum_lod; }
  void set_maximumLOD(int lod) { m_maximum_lod = lod; }
  static int globalMaximumLOD();
  static void set_globalMaximumLOD(int lod);
  bool drawable() const;

  ShaderDeviceData* deviceData() const { return m_device.get(); }
  void set_deviceData(std::unique_ptr<ShaderDeviceData> data) { m_device = std::move(data); }

  // -- Property ids ---------------------------------------------------------------------------
  static int PropertyToID(std::string_view name);
  static const std::string& IDToName(int id);

  // -- Globals: what every draw sees after its block and material -----------------------------
  static void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
  static void SetGlobalFloat(int id, float value) { globals().SetFloat(id, value); }
  static void SetGlobalInt(std::string_view name, int value) { globals().SetInt(PropertyToID(name), value); }
  static void SetGlobalColor(std::string_view name, Color value) { globals().SetColor(PropertyToID(name), value); }
  static void SetGlobalVector(std::string_view name, Vector4 value) { globals().SetVector(PropertyToID(name), value); }
  static void SetGlobalMatrix(std::string_view name, const Matrix4x4& value) { globals().SetMatrix(PropertyToID(name), value); }
  static void SetGlobalTexture(std::string_view name, Texture* value) { globals().SetTexture(PropertyToID(name), value); }
  static void SetGlobalFloatArray(std::string_view name, std::vector<float> values) {
    globals().SetFloatArray(PropertyToID(name), std::move(values));
  }
  static void SetGlobalVectorArray(std::string_view name, const std::vector<Vector4>& values) {
    globals().SetVectorArray(PropertyToID(name), values);
  }
  // Getters answer 0, clear, identity or none for a global never set.
  static float GetGlobalFloat(std::string_view name);
  static int GetGlobalInt(std::string_view name) { return static_cast<int>(GetGlobalFloat(name)); }
  static Color GetGlobalColor(std::string_view name);
  static Vector4 GetGlobalVector(std::string_view name);
  static Matrix4x4 GetGlobalMatrix(std::string_view name);
  static Texture* GetGlobalTexture(std::string_view name);
  static std::vector<float> GetGlobalFloatArray(std::string_view name);

  static void EnableKeyword(std::string_view keyword);
  static void DisableKeyword(std::string_view keyword);
  static bool IsKeywordEnabled(std::string_view keyword);
  static const std::vector<std::string>& globalKeywords();

  static ShaderPropertySheet& globals();
  // Globals, global keywords and the global level back to their defaults.
  static void ResetGlobals();

 private:
  explicit Shader(ShaderInfo info);

  ShaderInfo m_info;
  bool m_supported = true;
  int m_maximum_lod = 0x7fffffff;
  std::unique_ptr<ShaderDeviceData> m_device;
};

}  // namespace engine
