// A blurred backdrop for a pop-up panel: on request every camera is rendered into a small
// texture with the panel hidden, blurred by two four-tap passes and shown in the panel's raw
// image.
//
//   auto* blur = panel->AddComponent<Pelkar::Fx::UIBoxBlur>();
//   blur->_blurMaterial = material;     // "UI/BoxBlur" with _MaxResolution 720, _Downsample 4
//   blur->RenderImage();                // 1280 x 720 screen: a 320 x 180 "UI Box Blur Texture"
#pragma once

#include <memory>

#include "engine/assets/Material.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"

namespace Pelkar::Fx {

class UIBoxBlur : public engine::Behaviour {
 public:
  engine::Handle<engine::Material> _blurMaterial;
  engine::Handle<engine::GameObject> _unblurredRoot;
  engine::Handle<engine::Canvas> _unblurredCanvas;
  int _sampleWidth = 0;
  int _sampleHeight = 0;
  float _blurSize = 0.5f;
  engine::Handle<engine::RawImage> _blurredImage;
  bool _init = false;

  // Captures, blurs and shows the backdrop now (the set-up runs on the first call).
  void RenderImage();
  engine::RenderTexture* _blurredTexture() const { return m_result.get(); }

  static void RegisterComponentType();

 protected:
  void OnDestroy() override;

 private:
  void SetUp();

  std::unique_ptr<engine::RenderTexture> m_result;
};

}  // namespace Pelkar::Fx
