// Camera post effects and render targets: bloom from a prefilter and box down- and
// up-sampling (BloomEffect), one material over the image (CameraColorEffect), a camera drawn
// at a fraction of its pixel size onto a quad in front of it (CreateRTForLowOverdraw), a
// camera drawn for a UI raw image (CreateRenderTexture, the one the scripts drive) and a camera
// drawn into another object's material (Render2MatTex).
//
//   auto* bloom = camera_go->AddComponent<BloomEffect>();
//   bloom->bloomShader = engine::Shader::Find("Fx/BloomBox");
//   bloom->iterations = 4;   // 1280 x 720 -> levels 1280 x 720 ... 160 x 90, up again, pass 3
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "world/WorldFields.h"

class BloomEffect : public engine::Behaviour, public engine::ImageEffect {
 public:
  static constexpr int boxDownPrefilterPass = 0;
  static constexpr int boxDownPass = 1;
  static constexpr int boxUpPass = 2;
  static constexpr int applyBloomPass = 3;
  static constexpr int debugPass = 2;
  static constexpr int kSlots = 8;

  engine::Handle<engine::Shader> bloomShader;
  int iterations = 1;  // 1..8; others are clamped
  float intensity = 1;
  float threshold = 1;
  float softKnee = 0.5f;
  bool debug = false;

  engine::Material* bloomMaterial() const { return m_material.get(); }
  void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
  static void RegisterComponentType();

 protected:
  void OnEnable() override;

 private:
  std::unique_ptr<engine::Material> m_material;
  engine::RenderTexture* textures[kSlots] = {};
};

class CameraColorEffect : public engine::Behaviour, public engine::ImageEffect {
 public:
  engine::Handle<engine::Material> _material;
  void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
  static void RegisterComponentType();
};

class CreateRTForLowOverdraw : public engine::Behaviour {
 public:
  int downScale = 2;  // below 1 counts as 1
  bool cameraForUI = false;
  engine::RenderTexture* renderTexture() const { return mRenderTexture.get(); }
  static void RegisterComponentType();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Handle<engine::Camera> mCameraDraw;
  std::unique_ptr<engine::RenderTexture> mRenderTexture;
};

class CreateRenderTexture : public engine::Behaviour {
 public:
  engine::Handle<engine::RawImage> rawImage;

  void LoadRenderTexture(int width, int height);
  void Dispose();
  engine::RenderTexture* renderTexture() const { return m_renderTexture.get(); }
  // How a texture reaches the raw image (none clears it). The raw image shows 2-D textures; the
  // UI layer puts a function here that shows render textures too.
  static inline std::function<void(engine::RawImage&, engine::Texture*)> showOnRawImage;
  static void RegisterComponentType();

 protected:
  void OnDestroy() override;

 private:
  engine::Handle<engine::Camera> mCamera;
  std::unique_ptr<engine::RenderTexture> m_renderTexture;
};

class Render2MatTex : public engine::Behaviour {
 public:
  world::Size2i renderTextureSize{128, 128};
  engine::Handle<engine::GameObject> targetGameObject;
  std::string textureName;
  engine::RenderTexture* renderTexture() const { return mRenderTexture.get(); }
  static void RegisterComponentType();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Handle<engine::Camera> mCamera;
  std::unique_ptr<engine::RenderTexture> mRenderTexture;
};
