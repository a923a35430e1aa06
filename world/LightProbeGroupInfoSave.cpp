// The probe store, the placed-copy recovery, the folded sampler and the cubemap baker.
#include "world/LightProbeGroupInfoSave.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

using engine::Vector3;

// -- LightProbeGroupInfoSave -----------------------------------------------------------------

void LightProbeGroupInfoSave::Awake() {
  // A store that wakes later replaces the earlier one, and its probes replace the scene's.
  s_instance = this;
  engine::LightmapSettings::SetLightProbes(lightProbes.get());
  // Cleared before the null check, so without a list every name lookup fails rather than finding
  // an old index.
  LightProbeGroupInfo_name2Index.clear();
  if (!lightProbeGroupInfos) {
    engine::Log::Error("light probe group info is null", this);
    return;
  }
  for (size_t i = 0; i < lightProbeGroupInfos->size(); ++i) {
    const std::string& name = (*lightProbeGroupInfos)[i].name;
    // emplace leaves an existing key alone, which is what keeps the first index.
    if (!LightProbeGroupInfo_name2Index.emplace(name, static_cast<int>(i)).second)
      engine::Log::Warning("LightProbeGroupInfoSave: template name \"" + name + "\" is given again at " +
                               std::to_string(i) + "; the first is kept",
                           this);
  }
}

std::optional<engine::SphericalHarmonicsL2> LightProbeGroupInfoSave::GetProbeMaterialBlock(
    const std::string& name, Vector3 offset, const engine::Renderer* renderer, bool quiet) {
  auto it = LightProbeGroupInfo_name2Index.find(name);
  if (it == LightProbeGroupInfo_name2Index.end()) {
    if (!quiet) engine::Log::Error("invalid name " + name, this);
    return std::nullopt;
  }
  const Vector3 corner = (*lightProbeGroupInfos)[static_cast<size_t>(it->second)].position;
  // Offset is a fraction of the template's extent: with the corner at (100, 0, 0) and size (9, 2,
  // 9), an offset of (0.5, 0.5, 0.5) samples (104.5, 1, 4.5).
  const Vector3 point{corner.x + offset.x * size.x, corner.y + offset.y * size.y, corner.z + offset.z * size.z};
  if (onSample) onSample(name, point);
  engine::SphericalHarmonicsL2 sh;
  engine::LightProbes::GetInterpolatedProbe(point, renderer, sh);
  return sh;
}

// -- LightProbeInfoRecover -------------------------------------------------------------------

void LightProbeInfoRecover::Awake() {
  // Gathered once, so renderers added below this object later are not lit by it.
  for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>()) m_renderers.push_back(r);
  // Runs parallel to m_renderers: block i belongs to renderer i and is created at its first
  // successful sample.
  m_blocks.resize(m_renderers.size());
}

void LightProbeInfoRecover::SetBaseContainerInfo(const std::string& name, Vector3 origin, Vector3 size, int angle) {
  // The sides become divisors when sampling. A rejected call changes nothing, so an earlier
  // placement stays in force.
  if (size.x == 0 || size.y == 0 || size.z == 0) {
    engine::Log::Error("LightProbeInfoRecover on " + gameObject()->name() + ": container size has a zero side", this);
    return;
  }
  containerName = name;
  containerOrigin = origin;
  containerSize = size;
  containerAngle = angle;
  // Turns by the rest of the full circle, which undoes the placement's yaw: 90 gives 270.
  m_rotation = engine::Quaternion::Euler(0, static_cast<float>(360 - angle), 0);
  // The turn is about the middle of the footprint in x and z, while y stays at the base.
  m_center = {origin.x + 0.5f * size.x, origin.y, origin.z + 0.5f * size.z};
  // A new placement may name another template, so its failure is logged afresh.
  m_warned_name = false;
  SetMaterialBlockProbeInfo();
  m_inited = true;
}

// Samples the store once for each renderer still alive and writes the result into that renderer's
// property block. It needs a container size without zero sides and the rotation and center that
// SetBaseContainerInfo computes.
void LightProbeInfoRecover::SetMaterialBlockProbeInfo() {
  LightProbeGroupInfoSave* store = LightProbeGroupInfoSave::Instance();
  if (store == nullptr) {
    // Logged once per component, since this can run every frame.
    if (!m_warned_store)
      engine::Log::Warning("LightProbeInfoRecover on " + gameObject()->name() + ": no light probe store; skipped", this);
    m_warned_store = true;
    return;
  }
  const Vector3 s = containerSize;
  for (size_t i = 0; i < m_renderers.size(); ++i) {
    engine::Renderer* r = m_renderers[i].get();
    if (r == nullptr) continue;
    const Vector3 p = r->transform()->position();
    // Moves the renderer into the unturned template, measured from its corner. With origin (10, 0,
    // 20), size (9, 2, 9) and angle 180 the center is (14.5, 0, 24.5); a renderer at x 16.5, z
    // 24.5 is 2 from it, turns to -2 and gets x 2.5 and z 4.5, so the fractions are 0.28 and 0.5.
    const Vector3 v = m_rotation * (p - m_center) + s * 0.5f;
    const Vector3 offset{v.x / s.x, p.y / s.y, v.z / s.z};
    // Passing the flag as quiet limits the bad-name error to one per placement, however many
    // renderers or frames follow.
    const auto sample = store->GetProbeMaterialBlock(containerName, offset, r, m_warned_name);
    if (!sample) {
      m_warned_name = true;
      continue;
    }
    if (!m_blocks[i]) m_blocks[i] = std::make_unique<engine::MaterialPropertyBlock>();
    // The current block is read first so that properties set by others go back along with the new
    // lighting.
    r->GetPropertyBlock(*m_blocks[i]);
    m_blocks[i]->SetSphericalHarmonics(*sample);
    r->SetPropertyBlock(*m_blocks[i]);
  }
}

void LightProbeInfoRecover::Update() {
  // Waits for a successful SetBaseContainerInfo; before that the center and rotation aren't
  // computed.
  if (updatePerFrame && m_inited) SetMaterialBlockProbeInfo();
}

// -- CustomLightProb.LightProbSet ------------------------------------------------------------

void CustomLightProb::LightProbSet::OnWillRenderObject() {
  // Looked up on first render and again if the handle has become empty.
  if (!m_renderer) m_renderer = GetComponent<engine::Renderer>();
  engine::Renderer* r = m_renderer.get();
  if (r == nullptr) return;
  const Vector3 p = transform()->position();
  // fmod keeps the sign of its first argument: 14.5 folds to 2.5 and -7 to -1. The height isn't
  // folded.
  m_last = {std::fmod(p.x, 6.0f), p.y, std::fmod(p.z, 6.0f)};
  engine::SphericalHarmonicsL2 sh;
  engine::LightProbes::GetInterpolatedProbe(m_last, r, sh);
  if (!m_block) m_block = std::make_unique<engine::MaterialPropertyBlock>();
  r->GetPropertyBlock(*m_block);
  m_block->SetSphericalHarmonics(sh);
  r->SetPropertyBlock(*m_block);
}

// -- Pelkar.LightCubemapProbe ----------------------------------------------------------------

void Pelkar::LightCubemapProbe::Bake(engine::Cubemap* bakeCubemap) {
  if (bakeCubemap == nullptr) {
    engine::Log::Error("Please set the cube map!", this);
    return;
  }
  // Builds a temporary sphere around this object with a camera at its center, renders the
  // surroundings into the cubemap and removes both before returning.
  engine::GameObject* sphere = engine::GameObject::Create("CubemapCube");
  sphere->transform()->set_position(transform()->position());
  sphere->transform()->set_rotation(engine::Quaternion::identity);
  sphere->transform()->set_localScale({areaSize, areaSize, areaSize});
  sphere->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::Mesh::Sphere());
  auto* renderer = sphere->AddComponent<engine::MeshRenderer>();
  if (cubeMaterial) renderer->set_sharedMaterial(cubeMaterial.get());
  engine::GameObject* camera_go = engine::GameObject::Create("CubemapCamera");
  auto* camera = camera_go->AddComponent<engine::Camera>();
  // Six square views of 90 degrees cover all directions without gaps or overlap.
  camera->fieldOfView = 90;
  camera->nearClipPlane = 0.01f;
  // The far plane follows the sphere's scale: an areaSize of 4 puts it at 2.
  camera->farClipPlane = areaSize * 0.5f;
  // As a child of the sphere, the camera is destroyed with it below.
  camera_go->transform()->SetParent(sphere->transform(), false);
  camera_go->transform()->set_localPosition({0, 0, 0});
  camera_go->transform()->set_localRotation(engine::Quaternion::identity);
  camera_go->transform()->set_localScale({1, 1, 1});
  camera->RenderToCubemap(bakeCubemap);
  // Must come after the render; the immediate form leaves no helper object in the scene once Bake
  // returns.
  engine::Object::DestroyImmediate(sphere);
}

// -- Registration ----------------------------------------------------------------------------

void LightProbeGroupInfoSave::RegisterComponentType() {
  // The shared size is static and not registered, so it isn't part of a store's own data.
  engine::ComponentType::Register<LightProbeGroupInfoSave>("LightProbeGroupInfoSave")
      .Field("lightProbes", &LightProbeGroupInfoSave::lightProbes)
      .Field("lightProbeGroupInfos", &LightProbeGroupInfoSave::lightProbeGroupInfos);
}

void LightProbeInfoRecover::RegisterComponentType() {
  // Loaded values alone don't start the sampling; SetBaseContainerInfo still has to be called.
  engine::ComponentType::Register<LightProbeInfoRecover>("LightProbeInfoRecover")
      .Field("containerName", &LightProbeInfoRecover::containerName)
      .Field("containerOrigin", &LightProbeInfoRecover::containerOrigin)
      .Field("containerAngle", &LightProbeInfoRecover::containerAngle)
      .Field("updatePerFrame", &LightProbeInfoRecover::updatePerFrame)
      .Field("containerSize", &LightProbeInfoRecover::containerSize);
}

void CustomLightProb::LightProbSet::RegisterComponentType() {
  // No fields to register: the renderer, block and sample point are all made while rendering.
  engine::ComponentType::Register<LightProbSet>("CustomLightProb.LightProbSet");
}

void Pelkar::LightCubemapProbe::RegisterComponentType() {
  engine::ComponentType::Register<LightCubemapProbe>("Pelkar.LightCubemapProbe")
      .Field("areaSize", &LightCubemapProbe::areaSize)
      .Field("cubeMaterial", &LightCubemapProbe::cubeMaterial);
}
