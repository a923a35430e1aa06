// Drawing: meshes with a material pass, blits between textures, copies, pixel reads, and the
// per-frame record tests read.
//
//   engine::Graphics::Blit(source, target, material);        // every pass of material
//   engine::Graphics::Blit(source, nullptr);                  // copy to the screen
//   engine::Graphics::CopyTexture(a, b);
//   engine::Graphics::ReadPixels(tex, {0, 0, 4, 4}, 0, 0);    // from the active target
//   engine::Graphics::frameRecord().draws;                     // draw calls this frame
#pragma once

#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Texture2D.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

namespace engine {

struct SphericalHarmonicsL2;

// Property values set for one renderer's draws, above its material's.
class MaterialPropertyBlock {
 public:
  void SetFloat(std::string_view name, float v) { m_sheet.SetFloat(Shader::PropertyToID(name), v); }
  void SetFloat(int id, float v) { m_sheet.SetFloat(id, v); }
  void SetInt(std::string_view name, int v) { m_sheet.SetInt(Shader::PropertyToID(name), v); }
  void SetColor(std::string_view name, Color v) { m_sheet.SetColor(Shader::PropertyToID(name), v); }
  void SetColor(int id, Color v) { m_sheet.SetColor(id, v); }
  void SetVector(std::string_view name, Vector4 v) { m_sheet.SetVector(Shader::PropertyToID(name), v); }
  void SetMatrix(std::string_view name, const Matrix4x4& v) { m_sheet.SetMatrix(Shader::PropertyToID(name), v); }
  void SetTexture(std::string_view name, Texture* t) { m_sheet.SetTexture(Shader::PropertyToID(name), t); }
  void SetFloatArray(std::string_view name, std::vector<float> v) {
    m_sheet.SetFloatArray(Shader::PropertyToID(name), std::move(v));
  }
  void SetVectorArray(std::string_view name, const std::vector<Vector4>& v) {
    m_sheet.SetVectorArray(Shader::PropertyToID(name), v);
  }
  // A light probe's light, as World/Lit reads it (_SHAr, _SHAg, _SHAb, _SHBr, _SHBg, _SHBb, _SHC).
  void SetSphericalHarmonics(const SphericalHarmonicsL2& sh);
  float GetFloat(std::string_view name) const;
  Color GetColor(std::string_view name) const;
  Vector4 GetVector(std::string_view name) const;
  Texture* GetTexture(std::string_view name) const;
  std::vector<float> GetFloatArray(std::string_view name) const;
  bool isEmpty() const { return m_sheet.empty(); }
  void Clear() { m_sheet.Clear(); }
  const ShaderPropertySheet& sheet() const { return m_sheet; }

 private:
  ShaderPropertySheet m_sheet;
};

// What one frame did, for tests: renders, blits and copies in order, and draw counts.
struct RenderEvent {
  enum class Kind { CameraRender, Blit, Copy } kind;
  std::string material;   // Blit: the material's name ("" for the plain copy)
  int pass = -1;          // Blit: the pass, -1 for all
  std::string source;     // texture name, "" for none
  std::string target;     // texture name, "screen" for the screen
  int draws = 0;          // CameraRender: draw calls it made
  int width = 0;          // Blit: the target's size
  int height = 0;
};

struct FrameRecord {
  std::vector<RenderEvent> events;
  int draws = 0;
  int cameraRenders = 0;
};

// The matrices and facts of the view a draw belongs to.
struct ViewState {
  Matrix4x4 view = Matrix4x4::identity;
  Matrix4x4 projection = Matrix4x4::identity;
  Vector3 cameraPosition;
  int targetWidth = 1;
  int targetHeight = 1;
};

class Graphics {
 public:
  // Draws pass of material's shader (all passes with pass -1) for mesh at matrix. Values are
  // looked up in block, then material, then the globals, then the shader's defaults. Draws
  // nothing without a device or for a missing or unsupported shader. extra_keywords come
  // from the frame (fog, lightmaps) and are added to the material's and the globals'.
  static void DrawMesh(Mesh& mesh, const Matrix4x4& matrix, Material& material, int pass,
                       const ShaderPropertySheet* block = nullptr,
                       const std::vector<std::string>& extra_keywords = {}, Shader* shader_override = nullptr);
  // The view following draws use (set by cameras and blits).
  static void SetView(const ViewState& view);
  static const ViewState& view();

  // Draws source (none: no texture) through material (none: a plain copy) into target
  // (none: the screen), filling it.
  static void Blit(Texture* source, RenderTexture* target, Material* material = nullptr, int pass = -1);
  // As Blit, the four texture coordinates offset by offsets (in source texels).
  static void BlitMultiTap(Texture* source, RenderTexture* target, Material* material,
                           const std::vector<Vector2>& offsets, int pass = -1);
  // The whole of src into dst (same size; a Texture2D's device copy only).
  static bool CopyTexture(Texture* src, Texture* dst);
  // Pixels of rect in the active target (or the screen) into dest at (x, y), rows from the
  // bottom; dest is then applied by the caller as usual.
  static bool ReadPixels(Texture2D& dest, const Rect& rect, int x, int y);

  // Binds target (none: the screen) for drawing, with its size; false when it cannot be made.
  static bool BindTarget(RenderTexture* target, int& width, int& height);

  static const FrameRecord& frameRecord();
  static FrameRecord& mutableFrameRecord();
  static void BeginFrameRecord();
};

}  // namespace engine
