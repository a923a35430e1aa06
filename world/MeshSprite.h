// The vertex buffers of one quad sprite: positions, two UV sets, colours, tangents and the
// six indices, with a dirty flag for whoever builds a mesh from them.
//
//   sprite->color = {1, 0, 0, 1};
//   sprite->UpdateColor();          // all four vertex colours, mesh marked dirty
//   sprite->UpdateUV1({0.5f, 2});   // all four entries of the second UV set
#pragma once

#include <array>
#include <cstdint>

#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

class MeshSprite : public engine::Behaviour {
 public:
  engine::Color color{1, 1, 1, 1};
  engine::Handle<engine::Sprite> sprite;
  int sortingOrder = 0;

  void UpdateColor();
  void UpdateUV1(engine::Vector2 uv);
  virtual void UpdateMeshData(bool forceUpdate) { (void)forceUpdate; }

  bool isMeshDirty() const { return _isMeshDirty; }
  const std::array<engine::Vector2, 4>& uv1Buffer() const { return uv1; }
  const std::array<engine::Color, 4>& colorBuffer() const { return colors; }
  engine::Renderer* renderer();
  engine::MeshFilter* meshFilter();

  static void RegisterComponentType();

 protected:
  std::array<engine::Vector3, 4> vertices{};
  std::array<engine::Vector2, 4> uv0{};
  std::array<engine::Vector2, 4> uv1{};
  std::array<engine::Color, 4> colors{};
  std::array<engine::Vector4, 4> tangents{{{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}}};
  std::array<std::uint32_t, 6> triangles{2, 1, 0, 1, 2, 3};

 private:
  engine::Color _lastColor;
  engine::Handle<engine::Sprite> _lastSprite;
  bool _isMeshDirty = false;
  engine::Handle<engine::Renderer> m_renderer;
  engine::Handle<engine::MeshFilter> m_filter;
};
