// The off-screen images of the custom lighting: the shadow map of a dedicated camera
// (CustomShadowCamera), a projector shadow whose caster image an orthographic camera renders
// (DynamicShadowProjector), and a low-resolution light image laid over the main camera's image
// (LightingSystem). Each owns and releases its images; sizes the device refuses give one error
// line per wanted size and no image until the size changes.
//
//   auto* shadow = shadow_go->AddComponent<CustomShadowCamera>();   // beside a Camera
//   shadow->renderTextureSize = {1024, 1024};
//   shadow->shader = engine::Shader::Find("Fx/ShadowCaster");
//   // first update: "_gShadowMapTexture", "_gShadowBias", "_gShadowStrength";
//   // every frame: one render and "_gWorldToShadow"
#pragma once

#include <memory>

#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "world/WorldFields.h"

namespace world::detail {
// A render texture kept at a wanted size: made again when the size changes or the device lost
// it; a refused size is reported once and not tried again until the size changes.
class OwnedTarget {
 public:
  // True when the texture had to be made (or dropped); texture() is then the new one or none.
  bool Ensure(int width, int height, int depth, engine::RenderTextureFormat format, engine::FilterMode filter,
              const engine::Object* owner, const char* what);
  engine::RenderTexture* texture() const { return m_rt.get(); }
  void Release() { m_rt.reset(); }

 private:
  std::unique_ptr<engine::RenderTexture> m_rt;
  int m_refused_w = 0, m_refused_h = 0;
};
}  // namespace world::detail

class CustomShadowCamera : public engine::Behaviour {
 public:
  world::Size2i renderTextureSize{1024, 1024};
  engine::Handle<engine::Shader> shader;
  float _gShadowBias = 0.005f;
  float _gShadowStrength = 0.5f;
  bool updateOnce = false;

  engine::Matrix4x4 GetLightProjectMatrix() const;
  engine::RenderTexture* shadowMap() const { return m_Rt.get(); }
  static void RegisterComponentType();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override { m_Rt.reset(); }

 private:
  engine::Handle<engine::Camera> m_Camera;
  std::unique_ptr<engine::RenderTexture> m_Rt;
};

class DynamicShadowProjector : public engine::Behaviour {
 public:
  int rtWidth = 512;
  int rtHeight = 512;
  int shadowCasterLayer = 0;
  int shadowReceiveLayer = -1;
  float orthographic = 3;

  void Reset();
  void ConfigureRendterTexture();
  engine::RenderTexture* casterImage() const { return m_rt.texture(); }
  static void RegisterComponentType();

 protected:
  void Awake() override { Reset(); }
  void Update() override { ConfigureRendterTexture(); }
  void OnDestroy() override { m_rt.Release(); }

 private:
  engine::Handle<engine::Projector> _projector;
  engine::Handle<engine::Camera> _camera;
  world::detail::OwnedTarget m_rt;
};

// The image-effect half of LightingSystem (RenderCallbacks has an image hook of its own).
class LightingSystemImage : public engine::ImageEffect {
 protected:
  virtual void RenderLightImage(engine::RenderTexture* source, engine::RenderTexture* destination) = 0;

 private:
  void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) final {
    RenderLightImage(source, destination);
  }
};

class LightingSystem : public engine::Behaviour, public engine::RenderCallbacks, public LightingSystemImage {
 public:
  engine::Handle<engine::Camera> lightCamera;
  int ambientTextureWidth = 128;
  int ambientTextureHeight = 128;
  engine::Handle<engine::Material> lightOverlayMaterial;
  int cullingMask = 0;

  engine::RenderTexture* ambientTexture() const { return m_ambient.texture(); }
  engine::RenderTexture* screenBlitTexture() const { return m_screen.texture(); }
  static void RegisterComponentType();

 protected:
  void OnEnable() override;
  void OnPreRender() override;
  void RenderLightImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
  void OnDestroy() override;

 private:
  engine::Camera* MainCamera();
  engine::Handle<engine::Camera> _mainCamera;
  world::detail::OwnedTarget m_ambient;
  world::detail::OwnedTarget m_screen;
};
