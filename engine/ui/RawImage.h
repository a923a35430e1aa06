// A UI image showing a whole texture (a picture, or a render texture a camera draws into), or
// the part of it a UV rect names.
//
//   auto* raw = go->AddComponent<engine::RawImage>();
//   raw->set_texture(downloaded);                // 256 x 128 pixels
//   raw->set_uvRect({0, 0, 0.5f, 1});            // its left half
//   raw->SetNativeSize();                        // sizeDelta (128, 128)
#pragma once

#include "engine/assets/Texture2D.h"
#include "engine/math/Rect.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

class RawImage : public MaskableGraphic {
 public:
  RawImage() = default;

  Texture* texture() const { return m_texture.get(); }
  void set_texture(Texture* texture);
  // In texture fractions; (0, 0, 1, 1) is the whole texture.
  Rect uvRect() const { return m_uv_rect; }
  void set_uvRect(Rect rect);
  // The texture's pixels inside uvRect; nothing without a texture.
  void SetNativeSize();

  Texture* mainTexture() const override;

  static void RegisterComponentType();

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  Handle<Texture> m_texture;
  Rect m_uv_rect{0, 0, 1, 1};
};

}  // namespace engine
