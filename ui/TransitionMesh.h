// The transitions that show the captured panel on a mesh of their own with a transition
// shader, and the eight kinds.
//
//   Pelkar::TransitionTwist twist(1, on_end);
//   twist.CreateRenderer(capture, corners, uvs, layer_info, /*overlay=*/true);
//   // an object "TransitionTwist": an overlay canvas whose child draws the 61 x 61 grid
//   twist.Play(true);
//   twist.Update(0.5f);     // "_Step" 0.5, "_AlphaStep" 0.75
//   twist.ReleaseSource();  // the object is destroyed, mesh and material freed
//
// Missing shaders, data resources or data of the wrong size throw std::runtime_error from
// CreateRenderer; the renderer is then not built.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "ui/TransitionBase.h"

namespace Pelkar {

class TransitionMesh : public TransitionBase {
 public:
  static constexpr const char* OverlayShaderPrefix = "UI/";

  // kind is the class name the renderer object is named after.
  TransitionMesh(float duration, EndCallback endCallback, std::string kind);
  ~TransitionMesh() override;

  int stepId;
  int alphaId;
  float stepStart = 1;
  float stepEnd = 0;
  float target = 0;
  float now = 0;
  float elapseTime = 0;
  engine::Handle<engine::GameObject> renderer;
  engine::Material* material() const { return m_material.get(); }
  engine::Mesh* mesh() const { return m_mesh.get(); }
  const std::string& kind() const { return m_kind; }

  void CreateRenderer(engine::Texture* texture, const std::vector<engine::Vector3>& corners,
                      const std::vector<engine::Vector2>& cornerUVs, const RendererLayerInfo& rendererLayerInfo,
                      bool overlay) override;
  void Play(bool forward) override;
  void Update(float deltaTime) override;
  void ReleaseSource() override;

  struct Made {
    std::unique_ptr<engine::Mesh> mesh;
    std::unique_ptr<engine::Material> material;
  };
  // Slot 6: the kind's mesh and material over the four corners.
  virtual Made CreateRendererInner(engine::Texture* mainTex, const std::vector<engine::Vector3>& corners,
                                   const std::vector<engine::Vector2>& cornerUVs, bool overlay) = 0;

 protected:
  // The material of the shader name (with the overlay prefix on an overlay canvas), main
  // texture set; throws when the shader is not there.
  static std::unique_ptr<engine::Material> MakeMaterial(const std::string& shader, engine::Texture* mainTex,
                                                        bool overlay);
  // A packaged texture; throws when missing.
  static engine::Texture2D* PackagedTexture(const std::string& path);
  // A point-filtered, linear texture without mip maps holding exactly the bytes of the packaged
  // data resource, which must be exactly the texture's size; not readable afterwards. Kept
  // by the transition (materials hold textures weakly).
  engine::Texture2D* DataTexture(const std::string& path, int width, int height, engine::TextureFormat format);

 private:
  std::string m_kind;
  std::unique_ptr<engine::Mesh> m_mesh;
  std::unique_ptr<engine::Material> m_material;
  std::vector<std::unique_ptr<engine::Texture2D>> m_data_textures;
};

// -- Meshes the kinds share ------------------------------------------------------------------------

namespace transition_mesh {

// c0..c3 with UVs u0..u3, triangles (0, 1, 2) and (2, 3, 0).
std::unique_ptr<engine::Mesh> Quad(const std::vector<engine::Vector3>& c, const std::vector<engine::Vector2>& u);
// W x H cells over the rectangle: vertex (i, j) at index i * (H + 1) + j.
std::unique_ptr<engine::Mesh> Grid(const std::vector<engine::Vector3>& c, const std::vector<engine::Vector2>& u,
                                   int width, int height);
// W x H cells of two separate triangles each, split by the parity of column and row.
// local: positions in cell-local units (0.1 a side) instead of the rectangle's.
std::unique_ptr<engine::Mesh> Pieces(const std::vector<engine::Vector3>& c, const std::vector<engine::Vector2>& u,
                                     int width, int height, bool local);

}  // namespace transition_mesh

}  // namespace Pelkar
