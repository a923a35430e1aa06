/*
 * Shows a captured panel on a mesh of its own and drives the shader's progress over time.
 * CreateRenderer takes mesh and material from the kind's CreateRendererInner, then puts them on an
 * overlay canvas or a plain mesh renderer, which only borrow them. Play picks the direction,
 * Update writes the step into that same material until the duration is reached and then runs the
 * end callback, and ReleaseSource takes everything down. The mesh builders at the end share one
 * corner order: bottom left, top left, top right, bottom right.
 */
#include "ui/TransitionMesh.h"

#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/assets/Shader.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Application.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/VertexHelper.h"

namespace Pelkar {

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

// Lets the canvas pass draw the canvas renderer on its object, which holds the transition's
// mesh, material and texture as given: it builds nothing of its own.
class TransitionMeshGraphic : public engine::Graphic {
 public:
  void Rebuild() override {}
};

}  // namespace

// -- Play --------------------------------------------------------------------------------------

TransitionMesh::TransitionMesh(float duration, EndCallback endCallback, std::string kind)
    : TransitionBase(duration, std::move(endCallback)),
      stepId(engine::Shader::PropertyToID("_Step")),
      alphaId(engine::Shader::PropertyToID("_AlphaStep")),
      m_kind(std::move(kind)) {}

TransitionMesh::~TransitionMesh() = default;

void TransitionMesh::CreateRenderer(engine::Texture* texture, const std::vector<Vector3>& corners,
                                    const std::vector<Vector2>& cornerUVs, const RendererLayerInfo& info, bool overlay) {
  // The kinds and mesh builders index corners 0 to 3 without a check of their own, so the count is
  // settled here.
  if (corners.size() != 4 || cornerUVs.size() != 4)
    throw std::invalid_argument(m_kind + ": four corners and four corner UVs expected");
  // Runs before any object is created: when a kind throws over a shader or a resource, no
  // half-built renderer is left behind.
  Made made = CreateRendererInner(texture, corners, cornerUVs, overlay);
  m_mesh = std::move(made.mesh);
  m_material = std::move(made.material);

  engine::GameObject* go = engine::GameObject::Create(m_kind);
  go->set_layer(info.rendererLayer);
  renderer = go;
  if (overlay) {
    // Half the screen in pixels, for instance (640, 360) on a 1280 x 720 screen.
    m_material->SetVector("_HalfScreen", {engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f, 0, 0});
    m_material->EnableKeyword("ALPHA_FADE");
    auto* canvas = go->AddComponent<engine::Canvas>();
    // Some kinds carry data in these channels: Fold puts column numbers in the second UVs, Smash
    // puts triangle centres in the normals. The canvas has to pass both on to the shader.
    canvas->set_additionalShaderChannels(engine::kShaderChannelTexCoord1 | engine::kShaderChannelNormal);
    canvas->set_renderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->set_sortingLayerName(info.sortingLayerName);
    canvas->set_sortingOrder(info.sortingLayer);
    engine::GameObject* child = engine::GameObject::Create("Mesh", go->transform());
    child->set_layer(info.rendererLayer);
    // The corners are screen pixels, while a root overlay canvas is centred on the screen and
    // scaled by its factor: the child undoes that placement so the mesh lands where the panel is.
    child->transform()->set_position(Vector3::zero);
    // A root scale of 0.5 gives the child 2, so the two cancel out to 1. An axis scaled to 0 keeps
    // 1 instead of dividing by zero.
    const Vector3 scale = go->transform()->lossyScale();
    child->transform()->set_localScale(
        {scale.x != 0 ? 1 / scale.x : 1, scale.y != 0 ? 1 / scale.y : 1, scale.z != 0 ? 1 / scale.z : 1});
    child->AddComponent<TransitionMeshGraphic>();
    // Looked up first, so that a canvas renderer which came with the graphic is used and not added
    // twice.
    auto* cr = child->GetComponent<engine::CanvasRenderer>();
    if (cr == nullptr) cr = child->AddComponent<engine::CanvasRenderer>();
    // The slot has to exist before a material can be put into it.
    cr->set_materialCount(1);
    cr->SetMaterial(m_material.get(), 0);
    cr->SetTexture(texture);
    cr->SetMesh(m_mesh.get());
  } else {
    // Shared, not instanced: the steps Update writes into m_material must reach what is drawn, and
    // the transition stays the owner of both.
    go->AddComponent<engine::MeshFilter>()->set_sharedMesh(m_mesh.get());
    auto* mr = go->AddComponent<engine::MeshRenderer>();
    mr->set_sharedMaterial(m_material.get());
    mr->set_sortingLayerName(info.sortingLayerName);
    // Never culled: the shaders move the vertices far from where the mesh has them.
    m_mesh->set_bounds(engine::Bounds((corners[0] + corners[2]) / 2, {9999, 9999, 9999}));
  }
}

// A call during a running play is ignored, so neither clock nor direction changes midway. Forward
// runs from stepStart to stepEnd, otherwise the reverse. The material gets its first step from the
// next Update, not from here.
void TransitionMesh::Play(bool forward) {
  if (isPlaying) return;
  now = forward ? stepStart : stepEnd;
  target = forward ? stepEnd : stepStart;
  isPlaying = true;
  elapseTime = 0;
}

void TransitionMesh::Update(float deltaTime) {
  if (!isPlaying) return;
  elapseTime += deltaTime;
  // The tick that reaches the duration writes no step, so the material keeps the last one.
  // isPlaying is cleared before the callback, which may therefore call Play again; nothing after
  // the callback would undo that.
  if (elapseTime >= duration) {
    isPlaying = false;
    if (endCallback) endCallback();
    return;
  }
  // With a duration of 2 and 0.5 elapsed, a play from 1 to 0 gives step 0.75 and "_AlphaStep" 1 -
  // 0.5625 = 0.4375.
  const float step = engine::Mathf::Lerp(now, target, elapseTime / duration);
  // ReleaseSource may have dropped the material during a play; the clock then still runs on to the
  // callback.
  if (m_material) {
    m_material->SetFloat(stepId, step);
    m_material->SetFloat(alphaId, 1 - step * step);
  }
}

// Takes down the object and what it draws with. The handle and owners are emptied, so a second
// call finds nothing to do. A play in progress is not stopped.
void TransitionMesh::ReleaseSource() {
  if (engine::GameObject* go = renderer.get()) {
    // Destroy is deferred and relies on a running player; without one the object is removed at
    // once.
    if (engine::Player::current() != nullptr)
      engine::Object::Destroy(go);
    else
      engine::Object::DestroyImmediate(go);
  }
  renderer = nullptr;
  m_material.reset();
  m_mesh.reset();
  m_data_textures.clear();
}

// -- What the kinds load ------------------------------------------------------------------------

std::unique_ptr<engine::Material> TransitionMesh::MakeMaterial(const std::string& shader, engine::Texture* mainTex,
                                                               bool overlay) {
  // On an overlay "UITransition/Blur" becomes "UI/UITransition/Blur", so a kind used both ways
  // needs both shaders packaged.
  const std::string name = overlay ? OverlayShaderPrefix + shader : shader;
  engine::Shader* found = engine::Shader::Find(name);
  // One the driver refused draws nothing: as good as missing.
  if (found == nullptr || !found->isSupported()) throw std::runtime_error("shader not found: " + name);
  auto material = std::make_unique<engine::Material>(found, name);
  material->set_mainTexture(mainTex);
  return material;
}

engine::Texture2D* TransitionMesh::PackagedTexture(const std::string& path) {
  auto* texture = engine::Resources::Load<engine::Texture2D>(path);
  if (texture == nullptr) throw std::runtime_error("packaged texture not found: " + path);
  return texture;
}

// The size is compared before the upload, and on a mismatch the unique_ptr frees the new texture.
// Point filtering keeps table entries from blending with their neighbours.
engine::Texture2D* TransitionMesh::DataTexture(const std::string& path, int width, int height,
                                               engine::TextureFormat format) {
  auto* data = engine::Resources::Load<engine::TextAsset>(path);
  if (data == nullptr) throw std::runtime_error("packaged data not found: " + path);
  auto texture = std::make_unique<engine::Texture2D>(width, height, format, false, true, path);
  if (data->bytes().size() != texture->rawDataSize())
    throw std::runtime_error(path + " holds " + std::to_string(data->bytes().size()) + " bytes, " +
                             std::to_string(texture->rawDataSize()) + " expected");
  texture->set_filterMode(engine::FilterMode::Point);
  texture->LoadRawTextureData(data->bytes());
  texture->Apply(false, true);
  m_data_textures.push_back(std::move(texture));
  // Stays valid when the vector grows, since only the owning pointers move; ReleaseSource ends its
  // life.
  return m_data_textures.back().get();
}

// -- Meshes -------------------------------------------------------------------------------------

namespace transition_mesh {

std::unique_ptr<Mesh> Quad(const std::vector<Vector3>& c, const std::vector<Vector2>& u) {
  auto mesh = std::make_unique<Mesh>();
  mesh->set_vertices({c[0], c[1], c[2], c[3]});
  mesh->set_uv({u[0], u[1], u[2], u[3]});
  mesh->set_triangles({0, 1, 2, 2, 3, 0});
  return mesh;
}

// Expects an upright rectangle: the steps come from corners 0, 1 and 3 alone, and every vertex
// takes the z of corner 0. Width and height must be at least 1, as both are divisors.
std::unique_ptr<Mesh> Grid(const std::vector<Vector3>& c, const std::vector<Vector2>& u, int width, int height) {
  std::vector<Vector3> positions;
  std::vector<Vector2> uvs;
  const float dx = (c[3].x - c[0].x) / width, dy = (c[1].y - c[0].y) / height;
  const float du = (u[3].x - u[0].x) / width, dv = (u[1].y - u[0].y) / height;
  for (int i = 0; i <= width; ++i)
    for (int j = 0; j <= height; ++j) {
      positions.push_back({c[0].x + dx * i, c[0].y + dy * j, c[0].z});
      uvs.push_back({u[0].x + du * i, u[0].y + dv * j});
    }
  std::vector<uint32_t> indices;
  const uint32_t h = static_cast<uint32_t>(height);
  for (int i = 0; i < width; ++i)
    for (int j = 0; j < height; ++j) {
      // The cell's bottom left vertex. With height 5, cell (1, 2) starts at 1 * 6 + 2 = 8; its
      // corners are 8, 9, 15 and 14, giving triangles (8, 9, 15) and (15, 14, 8).
      const uint32_t e = static_cast<uint32_t>(i) * (h + 1) + static_cast<uint32_t>(j);
      indices.insert(indices.end(), {e, e + 1, e + h + 2, e + h + 2, e + h + 1, e});
    }
  auto mesh = std::make_unique<Mesh>();
  // 16-bit indices cannot count beyond 65535.
  if (positions.size() > 65535) mesh->set_indexFormat(engine::IndexFormat::UInt32);
  mesh->set_vertices(std::move(positions));
  mesh->set_uv(std::move(uvs));
  mesh->set_triangles(std::move(indices));
  return mesh;
}

// Gives each triangle three vertices of its own, six a cell, so that the shader can move it
// without dragging its neighbours. What the shader needs to know of a triangle is repeated on all
// three: its number in the second UVs when local, otherwise its centre in the normals.
std::unique_ptr<Mesh> Pieces(const std::vector<Vector3>& c, const std::vector<Vector2>& u, int width, int height,
                             bool local) {
  std::vector<Vector3> positions, normals;
  std::vector<Vector2> uvs, pieces;
  const float dx = (c[3].x - c[0].x) / width, dy = (c[1].y - c[0].y) / height;
  const float du = (u[3].x - u[0].x) / width, dv = (u[1].y - u[0].y) / height;
  for (int t = 0; t < width; ++t)
    for (int r = 0; r < height; ++r) {
      // Corners of the cell: 0 (x0, y0), 1 (x0, y1), 2 (x1, y1), 3 (x1, y0).
      Vector3 p[4];
      if (local) {
        p[0] = {0, 0, 0}, p[1] = {0, 0.1f, 0}, p[2] = {0.1f, 0.1f, 0}, p[3] = {0.1f, 0, 0};
      } else {
        const float x0 = c[0].x + dx * t, x1 = c[0].x + dx * (t + 1);
        const float y0 = c[0].y + dy * r, y1 = c[0].y + dy * (r + 1);
        p[0] = {x0, y0, c[0].z}, p[1] = {x0, y1, c[0].z}, p[2] = {x1, y1, c[0].z}, p[3] = {x1, y0, c[0].z};
      }
      const float u0 = u[0].x + du * t, u1 = u[0].x + du * (t + 1);
      const float v0 = u[0].y + dv * r, v1 = u[0].y + dv * (r + 1);
      const Vector2 q[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
      // Same parity: split from bottom left to top right; otherwise from top left to bottom right.
      static constexpr int kSame[6] = {0, 1, 2, 0, 2, 3};
      static constexpr int kOther[6] = {0, 1, 3, 1, 2, 3};
      const int* order = (t % 2) == (r % 2) ? kSame : kOther;
      // Two numbers a cell, counted up the columns: with height 10, cell (3, 4) gets 2 * 34 = 68,
      // and its triangles are 68 and 69.
      const float piece = 2.0f * static_cast<float>(height * t + r);
      for (int tri = 0; tri < 2; ++tri) {
        // A position, not a direction, although it travels in the normals.
        const Vector3 centre = (p[order[tri * 3]] + p[order[tri * 3 + 1]] + p[order[tri * 3 + 2]]) / 3;
        for (int k = 0; k < 3; ++k) {
          positions.push_back(p[order[tri * 3 + k]]);
          uvs.push_back(q[order[tri * 3 + k]]);
          normals.push_back(centre);
          pieces.push_back({piece + static_cast<float>(tri), 0});
        }
      }
    }
  // No vertex is shared, so index i is simply vertex i. Sized here because positions is moved away
  // below.
  std::vector<uint32_t> indices(positions.size());
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint32_t>(i);
  auto mesh = std::make_unique<Mesh>();
  mesh->set_vertices(std::move(positions));
  mesh->set_uv(std::move(uvs));
  if (local)
    mesh->set_uv2(std::move(pieces));
  else
    mesh->set_normals(std::move(normals));
  mesh->set_triangles(std::move(indices));
  return mesh;
}

}  // namespace transition_mesh

}  // namespace Pelkar
