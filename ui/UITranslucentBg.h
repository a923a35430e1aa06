// A frozen backdrop for a pop-up panel: on request every camera is rendered, with the panel
// hidden, into a texture of at most 720 pixels on its short side, shown in the panel's raw
// image.
//
//   auto* bg = panel->AddComponent<UITranslucentBg>();    // panel has a RawImage
//   bg->RenderImage();                                     // 1280 x 720: "translucren Texture"
#pragma once

#include <memory>

#include "engine/assets/Material.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"

class UITranslucentBg : public engine::Behaviour {
 public:
  int _sampleWidth = 0;
  int _sampleHeight = 0;
  engine::Handle<engine::RawImage> _rawmage;
  // The raw image's material at set-up; kept, not used.
  engine::Handle<engine::Material> _material;
  bool _init = false;
  engine::Handle<engine::GameObject> _transRoot;
  engine::Handle<engine::Canvas> _transCanvas;

  void RenderImage();
  engine::RenderTexture* _renderTexture() const { return m_result.get(); }

  static void RegisterComponentType();

 protected:
  void OnDestroy() override;

 private:
  void SetUp();

  std::unique_ptr<engine::RenderTexture> m_result;
};
