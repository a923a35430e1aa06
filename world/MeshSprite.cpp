// Quad sprite buffers and the light sprite's light point.
#include "world/MeshSprite.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "world/LightSprite.h"

// Fills the quad's colour and second UV arrays and raises the dirty flag a mesh builder reads. A
// light sprite derives its second UV set from a world-space light point, recomputed when its
// matrix or light origin changes or the caller forces it. Enabled light sprites also stand in one
// shared list, joined on enable and left on disable.
void MeshSprite::UpdateColor() {
  colors.fill(color);
  _lastColor = color;
  _isMeshDirty = true;
}

void MeshSprite::UpdateUV1(engine::Vector2 uv) {
  uv1.fill(uv);
  _isMeshDirty = true;
}

engine::Renderer* MeshSprite::renderer() {
  if (m_renderer.get() == nullptr) m_renderer = GetComponent<engine::Renderer>();
  return m_renderer.get();
}

engine::MeshFilter* MeshSprite::meshFilter() {
  if (m_filter.get() == nullptr) m_filter = GetComponent<engine::MeshFilter>();
  return m_filter.get();
}

void MeshSprite::RegisterComponentType() {
  engine::ComponentType::Register<MeshSprite>("MeshSprite")
      .Field("color", &MeshSprite::color)
      .Field("sprite", &MeshSprite::sprite)
      .Field("sortingOrder", &MeshSprite::sortingOrder);
}

// -- Light sprites -------------------------------------------------------------------------

void LightSprite::OnEnable() { list.emplace_back(this); }

void LightSprite::OnDisable() {
  // Sweeps out handles whose sprite is gone, along with this one.
  std::erase_if(list, [this](const engine::Handle<LightSprite>& h) { return h.get() == this || h.get() == nullptr; });
}

void LightSprite::UpdateMeshData(bool forceUpdate) {
  const engine::Matrix4x4& m = transform()->localToWorldMatrix();
  if (!(m == _lastLocalToWorldMatrix) || !(lightOrigin == _lastLightOrigin) || forceUpdate) {
    _lastLocalToWorldMatrix = m;
    _lastLightOrigin = lightOrigin;
    SetWorldPosToUV1();
  }
  MeshSprite::UpdateMeshData(forceUpdate);
}

void LightSprite::SetWorldPosToUV1() {
  engine::Sprite* s = sprite.get();
  if (s == nullptr) return;
  const engine::Vector2 size = s->boundsSize();
  // lightOrigin is scaled by the sprite's size before the transform. A 2 x 4 sprite with origin
  // (0.5, 1) gives the local point (1, 4); moved to (10, 5), without rotation or scale, that is
  // (11, 9).
  const engine::Vector3 p = transform()->localToWorldMatrix().MultiplyPoint(
      {lightOrigin.x * size.x, lightOrigin.y * size.y, 0});
  UpdateUV1({p.x, p.y});
}

void LightSprite::RegisterComponentType() {
  engine::ComponentType::Register<LightSprite>("LightSprite")
      .Base<MeshSprite>()
      .Field("lightOrigin", &LightSprite::lightOrigin);
}
