// The shadow map, the projector's caster image and the light image over the screen.
#include "world/CustomShadowCamera.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"

using engine::RenderTexture;
using engine::RenderTextureFormat;

namespace world::detail {

// Makes the off-screen images for shadows and light and hands them to cameras, materials and
// global shader values. CustomShadowCamera creates its map once in Start, then renders and
// publishes the matching matrix in Update. DynamicShadowProjector and LightingSystem instead ask
// OwnedTarget::Ensure again and again: it returns true only when the texture was remade or
// dropped, which is when they link it anew. After a true result texture() may still be null, so
// the pointer has to be checked before use.
bool OwnedTarget::Ensure(int width, int height, int depth, RenderTextureFormat format, engine::FilterMode filter,
                         const engine::Object* owner, const char* what) {
  // Only size and device state are compared; a call that differs just in depth, format or filter
  // keeps the existing texture.
  if (m_rt && m_rt->IsCreated() && m_rt->width() == width && m_rt->height() == height) return false;
  if (!m_rt && width == m_refused_w && height == m_refused_h) return false;
  // Dropped before the size check, so a refused size leaves no image rather than one of the old
  // size.
  m_rt.reset();
  if (width < 1 || height < 1 || width > 8192 || height > 8192) {
    m_refused_w = width;
    m_refused_h = height;
    engine::Log::Error(std::string(what) + " of " + owner->name() + ": " + std::to_string(width) + " x " +
                           std::to_string(height) + " is not a size a render texture can have",
                       owner);
    return true;
  }
  // Forgetting the refused size lets it be reported again later: 9000 is refused, 512 works, and a
  // return to 9000 logs a new line.
  m_refused_w = m_refused_h = 0;
  m_rt = std::make_unique<RenderTexture>(width, height, depth, format, std::string(what) + " " + owner->name());
  m_rt->set_filterMode(filter);
  m_rt->set_wrapMode(engine::TextureWrapMode::Clamp);
  if (!m_rt->Create()) m_rt.reset();
  return true;
}

}  // namespace world::detail

// -- CustomShadowCamera ----------------------------------------------------------------------

void CustomShadowCamera::Start() {
  const int w = renderTextureSize.x, h = renderTextureSize.y;
  // Checked before anything is allocated; disabling the component also keeps Update from running
  // without a map.
  if (w < 1 || h < 1 || w > 8192 || h > 8192) {
    engine::Log::Error("CustomShadowCamera on " + gameObject()->name() + ": shadow map size " + std::to_string(w) +
                           " x " + std::to_string(h) + " is outside 1..8192; disabled",
                       this);
    set_enabled(false);
    return;
  }
  m_Rt = std::make_unique<RenderTexture>(w, h, 24, RenderTextureFormat::Default, "ShadowMap " + gameObject()->name());
  m_Rt->set_wrapMode(engine::TextureWrapMode::Clamp);
  m_Camera = GetComponent<engine::Camera>();
  if (engine::Camera* camera = m_Camera.get()) {
    camera->set_targetTexture(m_Rt.get());
    camera->SetReplacementShader(shader.get(), "RenderType");
    // A disabled camera is not drawn by the engine's own frame loop; the map is rendered only by
    // the explicit Render in Update.
    camera->set_enabled(false);
  }
  engine::Shader::SetGlobalTexture("_gShadowMapTexture", m_Rt.get());
  // Bias and strength are sent once, here, so later changes to the two fields do not reach the
  // shaders.
  engine::Shader::SetGlobalFloat("_gShadowBias", _gShadowBias);
  engine::Shader::SetGlobalFloat("_gShadowStrength", _gShadowStrength);
}

engine::Matrix4x4 CustomShadowCamera::GetLightProjectMatrix() const {
  const engine::Camera* camera = m_Camera.get();
  if (camera == nullptr) return engine::Matrix4x4::identity;
  // Applied from right to left: world to camera space first, then the projection. Without a camera
  // the identity is returned.
  return engine::Camera::GetGPUProjectionMatrix(camera->projectionMatrix(), false) * camera->worldToCameraMatrix();
}

void CustomShadowCamera::Update() {
  engine::Camera* camera = m_Camera.get();
  if (camera == nullptr || !m_Rt) return;
  // The image and the matrix must come from the same camera pose, or shadows would be looked up in
  // the wrong place; hence both are made in one update.
  camera->Render();
  engine::Shader::SetGlobalMatrix("_gWorldToShadow", GetLightProjectMatrix());
  // The map and matrix of this one render stay in use; enabling the component again gives one
  // more.
  if (updateOnce) set_enabled(false);
}

// -- DynamicShadowProjector ------------------------------------------------------------------

void DynamicShadowProjector::Reset() {
  _projector = GetComponent<engine::Projector>();
  _camera = GetComponent<engine::Camera>();
  engine::Projector* projector = _projector.get();
  engine::Camera* camera = _camera.get();
  // The projector is set up first because the camera below copies its size. With the default
  // shadowReceiveLayer of -1 the ignore mask becomes -1 & 0, so no layer is left out.
  if (projector != nullptr) {
    projector->orthographic = true;
    projector->orthographicSize = orthographic;
    // No layer is named "Everything": the look-up gives -1, every bit.
    projector->ignoreLayers = engine::LayerMask::NameToLayer("Everything") & ~shadowReceiveLayer;
  }
  if (camera != nullptr) {
    // Used directly as a bit mask, not as a layer number: layer 8 is given as 256.
    camera->cullingMask = shadowCasterLayer;
    camera->orthographic = true;
    camera->orthographicSize = projector ? projector->orthographicSize : orthographic;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {1, 1, 1, 0};
    camera->SetReplacementShader(engine::Shader::Find("Transparent/Unlit/ReplaceShadowRender"), "RenderType");
  }
  ConfigureRendterTexture();
}

void DynamicShadowProjector::ConfigureRendterTexture() {
  engine::Camera* camera = _camera.get();
  // The usual case on each Update: the right texture is in place and nothing needs to be touched.
  if (camera != nullptr && camera->targetTexture() == m_rt.texture() && m_rt.texture() != nullptr &&
      m_rt.texture()->IsCreated() && m_rt.texture()->width() == rtWidth && m_rt.texture()->height() == rtHeight)
    return;
  // Detached first, because Ensure may free the texture the camera still points to. A target set
  // by someone else is left alone.
  if (camera != nullptr && camera->targetTexture() == m_rt.texture()) camera->set_targetTexture(nullptr);
  if (!m_rt.Ensure(rtWidth, rtHeight, 0, RenderTextureFormat::ARGB32, engine::FilterMode::Bilinear, gameObject(),
                   "ShadowCaster"))
    return;
  if (m_rt.texture() == nullptr) return;
  if (camera != nullptr) camera->set_targetTexture(m_rt.texture());
  if (engine::Projector* projector = _projector.get(); projector && projector->material)
    projector->material->SetTexture("_ShadowTex", m_rt.texture());
}

// -- LightingSystem --------------------------------------------------------------------------

engine::Camera* LightingSystem::MainCamera() {
  if (!_mainCamera) _mainCamera = GetComponent<engine::Camera>();
  return _mainCamera.get();
}

void LightingSystem::OnEnable() {
  engine::Camera* light = lightCamera.get();
  // lightCamera must be assigned before this component is enabled; otherwise it switches itself
  // off and has to be enabled again.
  if (light == nullptr) {
    set_enabled(false);
    return;
  }
  // The light camera takes over the main camera's framing so that the light image lines up with
  // the picture it is laid over.
  if (engine::Camera* main = MainCamera()) {
    light->orthographic = true;
    light->orthographicSize = main->orthographicSize;
    light->set_aspect(main->aspect());
  }
  light->cullingMask = cullingMask;
}

void LightingSystem::OnPreRender() {
  if (!isActiveAndEnabled() || !lightCamera) return;
  if (m_ambient.Ensure(ambientTextureWidth, ambientTextureHeight, 0, RenderTextureFormat::ARGB32,
                       engine::FilterMode::Bilinear, gameObject(), "LightImage"))
    lightCamera->set_targetTexture(m_ambient.texture());
}

void LightingSystem::RenderLightImage(RenderTexture* source, RenderTexture* destination) {
  engine::Camera* light = lightCamera.get();
  engine::Material* overlay = lightOverlayMaterial.get();
  // If any part is missing the picture is passed on unchanged; returning without a copy would
  // leave the destination unfilled.
  if (!isActiveAndEnabled() || light == nullptr || overlay == nullptr || m_ambient.texture() == nullptr) {
    engine::Graphics::Blit(source, destination);
    return;
  }
  // Rendered before the overlay step, which reads this image as _AddTexture.
  light->Render();
  // The result can be ignored here, as the texture is fetched and bound afresh on every call.
  m_screen.Ensure(source->width(), source->height(), 0, RenderTextureFormat::ARGB32, engine::FilterMode::Point,
                  gameObject(), "LightScreen");
  RenderTexture* screen = m_screen.texture();
  if (screen == nullptr) {
    engine::Graphics::Blit(source, destination);
    return;
  }
  // The blend takes both inputs from the material by name, which is why the first Blit has no
  // source. It goes to the intermediate image, and the second Blit copies that to the destination.
  overlay->SetTexture("_AddTexture", m_ambient.texture());
  overlay->SetTexture("_BaseTexture", source);
  screen->DiscardContents();
  engine::Graphics::Blit(nullptr, screen, overlay, -1);
  engine::Graphics::Blit(screen, destination);
}

void LightingSystem::OnDestroy() {
  // Cleared before the release so that the light camera, which may outlive this component, does
  // not keep a pointer to a freed texture.
  if (engine::Camera* light = lightCamera.get(); light && light->targetTexture() == m_ambient.texture())
    light->set_targetTexture(nullptr);
  m_ambient.Release();
  m_screen.Release();
}

// -- Registration ----------------------------------------------------------------------------

void CustomShadowCamera::RegisterComponentType() {
  engine::ComponentType::Register<CustomShadowCamera>("CustomShadowCamera")
      .Field("renderTextureSize", &CustomShadowCamera::renderTextureSize)
      .Field("shader", &CustomShadowCamera::shader)
      .Field("_gShadowBias", &CustomShadowCamera::_gShadowBias)
      .Field("_gShadowStrength", &CustomShadowCamera::_gShadowStrength)
      .Field("updateOnce", &CustomShadowCamera::updateOnce);
}

void DynamicShadowProjector::RegisterComponentType() {
  // Size changes are picked up by the next Update; the layers and orthographic take effect only
  // through Reset.
  engine::ComponentType::Register<DynamicShadowProjector>("DynamicShadowProjector")
      .Field("rtWidth", &DynamicShadowProjector::rtWidth)
      .Field("rtHeight", &DynamicShadowProjector::rtHeight)
      .Field("shadowCasterLayer", &DynamicShadowProjector::shadowCasterLayer)
      .Field("shadowReceiveLayer", &DynamicShadowProjector::shadowReceiveLayer)
      .Field("orthographic", &DynamicShadowProjector::orthographic);
}

// The ambient size is read before each render, while cullingMask is applied only in OnEnable.
void LightingSystem::RegisterComponentType() {
  engine::ComponentType::Register<LightingSystem>("LightingSystem")
      .Field("lightCamera", &LightingSystem::lightCamera)
      .Field("ambientTextureWidth", &LightingSystem::ambientTextureWidth)
      .Field("ambientTextureHeight", &LightingSystem::ambientTextureHeight)
      .Field("lightOverlayMaterial", &LightingSystem::lightOverlayMaterial)
      .Field("cullingMask", &LightingSystem::cullingMask);
}
