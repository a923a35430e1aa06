// Bloom, the colour effect and the three render-target components.
#include "world/BloomEffect.h"

#include "engine/assets/Texture2D.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"

using engine::Graphics;
using engine::RenderTexture;

// -- BloomEffect -----------------------------------------------------------------------------

void BloomEffect::OnEnable() {
  if (auto* camera = GetComponent<engine::Camera>()) camera->allowHDR = false;
}

// Works as a pyramid in textures: the prefiltered image at full size, then halved copies, then
// each level drawn back into the next larger one. Each temporary texture taken here is released
// before the method returns.
void BloomEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
  // Built at the first image and kept, so bloomShader has to be set before the camera first
  // renders with this effect.
  if (!m_material) m_material = std::make_unique<engine::Material>(bloomShader.get(), "BloomEffect");
  engine::Material& m = *m_material;
  const float t = engine::Mathf::GammaToLinearSpace(threshold);
  // The small constant keeps k above zero when softKnee is 0; the 0.25 / k below would divide by
  // zero without it.
  const float k = t * softKnee + 0.00001f;
  // Knee terms worked out once here instead of for each pixel. Threshold 1 and softKnee 0.5 give k
  // = 0.5 and about (1, 0.5, 1, 0.5).
  m.SetVector("_Threshold", {t, t - k, 2 * k, 0.25f / k});
  // The setting is scaled before the conversion, so intensity 10 reaches the shader as 1.
  m.SetFloat("_Intensity", engine::Mathf::GammaToLinearSpace(intensity / 10));

  // The upper bound is the length of textures, so the loop below can't write past it.
  const int levels = engine::Mathf::Clamp(iterations, 1, kSlots);
  int w = source->width(), h = source->height();
  const engine::RenderTextureFormat f = source->format();
  RenderTexture* current = textures[0] = RenderTexture::GetTemporary(w, h, 0, f);
  Graphics::Blit(source, current, &m, boxDownPrefilterPass);
  int made = 1;
  for (int i = 1; i < levels; ++i) {
    // Tested before halving, so a halved level is never under 2 pixels on a side: a 9 x 5 source
    // gives 4 x 2 and stops there.
    if (w < 4 || h < 4) break;
    w /= 2;
    h /= 2;
    textures[i] = RenderTexture::GetTemporary(w, h, 0, f);
    Graphics::Blit(current, textures[i], &m, boxDownPass);
    current = textures[i];
    // Counts the levels that exist, which is fewer than levels after an early break; the way up
    // must start from this count.
    made = i + 1;
  }
  // Starts one below the smallest level. With three levels it draws 2 into 1, then 1 into 0; with
  // a single level it doesn't run and current is still the prefiltered image.
  for (int j = made - 2; j >= 0; --j) {
    Graphics::Blit(current, textures[j], &m, boxUpPass);
    // Released after the blit has read it. The slot is cleared with it, so textures holds no
    // pointer to a texture given back to the pool.
    RenderTexture::ReleaseTemporary(current);
    textures[j + 1] = nullptr;
    current = textures[j];
  }
  // Clears the slot alone; current still holds the texture until the release at the end.
  textures[0] = nullptr;
  if (debug) {
    // debugPass has the same index as boxUpPass, so this view draws the gathered bloom through the
    // up-sampling pass and leaves out the step that combines it with the source.
    Graphics::Blit(current, destination, &m, debugPass);
  } else {
    // The blit's input is the bloom, so the camera image has to reach the shader through a
    // property of its own.
    m.SetTexture("_SourceTex", source);
    Graphics::Blit(current, destination, &m, applyBloomPass);
  }
  RenderTexture::ReleaseTemporary(current);
}

// -- CameraColorEffect -----------------------------------------------------------------------

void CameraColorEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
  // Without a material the image goes through unchanged, so the camera still shows.
  Graphics::Blit(source, destination, _material.get(), -1);
}

// -- CreateRTForLowOverdraw ------------------------------------------------------------------

void CreateRTForLowOverdraw::Start() {
  if (!mCameraDraw) mCameraDraw = GetComponent<engine::Camera>();
  engine::Camera* camera = mCameraDraw.get();
  if (camera == nullptr) return;
  // Guards the divisions below against a zero or negative field value.
  const int scale = downScale < 1 ? 1 : downScale;
  // Integer division can reach 0 for a small viewport or a large scale, so each side is kept at 1
  // or more.
  const int w = std::max(1, camera->pixelWidth() / scale), h = std::max(1, camera->pixelHeight() / scale);
  mRenderTexture = std::make_unique<RenderTexture>(w, h, 16, engine::RenderTextureFormat::Default,
                                                   "LowOverdraw " + gameObject()->name());
  camera->set_targetTexture(mRenderTexture.get());
  // A camera without a child still draws into the texture; only the fitting of the quad is
  // skipped.
  if (transform()->childCount() == 0) return;
  engine::Transform* child = transform()->GetChild(0);
  if (auto* r = child->gameObject()->GetComponent<engine::Renderer>()) {
    // The renderer's own copy, freed with the renderer.
    if (engine::Material* own = r->material()) own->SetTexture("_MainTex", mRenderTexture.get());
  }
  const float s = camera->orthographicSize, a = camera->aspect();
  const engine::Rect r = camera->rect;
  // An orthographic view is 2 * size high and that times the aspect wide; dividing by the
  // viewport's share widens it to the whole screen. Size 5 with a rect height of 0.5 gives 20, and
  // cameraForUI divides once more, giving 40.
  float height = 2 * s / r.height, width = 2 * s * a / r.width;
  if (cameraForUI) {
    height /= r.height;
    width /= r.width;
  }
  child->set_localScale({width, height, 1});
}

void CreateRTForLowOverdraw::OnDestroy() {
  // The target is cleared only while it is still this texture, so one set later by other code
  // stays. It has to happen before the reset, or the camera would keep a pointer to a freed
  // texture.
  if (engine::Camera* camera = mCameraDraw.get(); camera && camera->targetTexture() == mRenderTexture.get())
    camera->set_targetTexture(nullptr);
  mRenderTexture.reset();
}

// -- CreateRenderTexture ---------------------------------------------------------------------

namespace {
void Show(engine::RawImage& image, engine::Texture* texture) {
  // A render texture fails the cast below and arrives as null, so without an installed function
  // the raw image is cleared instead of showing the camera.
  if (CreateRenderTexture::showOnRawImage) CreateRenderTexture::showOnRawImage(image, texture);
  else image.set_texture(dynamic_cast<engine::Texture2D*>(texture));
}
}  // namespace

// Can be called repeatedly: a call with a valid size replaces the former texture. A missing camera
// or raw image disables the component, while a bad size only logs.
void CreateRenderTexture::LoadRenderTexture(int width, int height) {
  mCamera = GetComponent<engine::Camera>();
  engine::Camera* camera = mCamera.get();
  engine::RawImage* image = rawImage.get();
  if (camera == nullptr || image == nullptr) {
    engine::Log::Error("camera or rawImage is null", this);
    set_enabled(false);
    return;
  }
  // Checked before the old texture is disposed of, so a refused size leaves the current picture in
  // place.
  if (width < 1 || height < 1 || width > 8192 || height > 8192) {
    engine::Log::Error("CreateRenderTexture on " + gameObject()->name() + ": " + std::to_string(width) + " x " +
                           std::to_string(height) + " is outside 1..8192; the shown texture is kept",
                       this);
    return;
  }
  if (m_renderTexture) Dispose();
  m_renderTexture = std::make_unique<RenderTexture>(width, height, 1, engine::RenderTextureFormat::Default,
                                                    "CreateRenderTexture " + gameObject()->name());
  m_renderTexture->set_antiAliasing(4);
  camera->set_targetTexture(m_renderTexture.get());
  Show(*image, m_renderTexture.get());
}

// Detaches the raw image and the camera first and frees the texture last, so neither is left
// pointing at freed memory.
void CreateRenderTexture::Dispose() {
  if (engine::RawImage* image = rawImage.get()) Show(*image, nullptr);
  if (engine::Camera* camera = mCamera.get(); camera && camera->targetTexture() == m_renderTexture.get())
    camera->set_targetTexture(nullptr);
  m_renderTexture.reset();
}

void CreateRenderTexture::OnDestroy() {
  // The check matters because Dispose clears the raw image even when no texture was made, which
  // would wipe a picture put there by other code.
  if (m_renderTexture) Dispose();
}

// -- Render2MatTex ---------------------------------------------------------------------------

void Render2MatTex::Awake() {
  mCamera = GetComponent<engine::Camera>();
  mRenderTexture = std::make_unique<RenderTexture>(renderTextureSize.x, renderTextureSize.y, 24,
                                                   engine::RenderTextureFormat::ARGB32,
                                                   "Render2MatTex " + gameObject()->name());
  if (engine::Camera* camera = mCamera.get()) camera->set_targetTexture(mRenderTexture.get());
  engine::GameObject* target = targetGameObject.get();
  if (target == nullptr) return;
  auto renderers = target->GetComponentsInChildren<engine::Renderer>();
  // Takes the first renderer found on the target or below it. The shared material is changed, so
  // other renderers that use the same material show the camera too.
  if (!renderers.empty() && renderers[0]->sharedMaterial() != nullptr)
    renderers[0]->sharedMaterial()->SetTexture(textureName, mRenderTexture.get());
}

void Render2MatTex::OnDestroy() {
  if (engine::Camera* camera = mCamera.get()) camera->set_targetTexture(nullptr);
  mRenderTexture.reset();
}

// -- Registration ----------------------------------------------------------------------------

void BloomEffect::RegisterComponentType() {
  // The strings are the keys that scene data uses for these fields, so renaming one breaks data
  // already saved under the old key.
  engine::ComponentType::Register<BloomEffect>("BloomEffect")
      .Field("bloomShader", &BloomEffect::bloomShader)
      .Field("iterations", &BloomEffect::iterations)
      .Field("intensity", &BloomEffect::intensity)
      .Field("threshold", &BloomEffect::threshold)
      .Field("softKnee", &BloomEffect::softKnee)
      .Field("debug", &BloomEffect::debug);
}

void CameraColorEffect::RegisterComponentType() {
  engine::ComponentType::Register<CameraColorEffect>("CameraColorEffect")
      .Field("_material", &CameraColorEffect::_material);
}

void CreateRTForLowOverdraw::RegisterComponentType() {
  // mCameraDraw is not registered, so scene data can't set it and Start takes the camera on the
  // same object.
  engine::ComponentType::Register<CreateRTForLowOverdraw>("CreateRTForLowOverdraw")
      .Field("downScale", &CreateRTForLowOverdraw::downScale)
      .Field("cameraForUI", &CreateRTForLowOverdraw::cameraForUI);
}

void CreateRenderTexture::RegisterComponentType() {
  engine::ComponentType::Register<CreateRenderTexture>("CreateRenderTexture")
      .Field("rawImage", &CreateRenderTexture::rawImage);
}

void Render2MatTex::RegisterComponentType() {
  engine::ComponentType::Register<Render2MatTex>("Render2MatTex")
      .Field("renderTextureSize", &Render2MatTex::renderTextureSize)
      .Field("targetGameObject", &Render2MatTex::targetGameObject)
      .Field("textureName", &Render2MatTex::textureName);
}
