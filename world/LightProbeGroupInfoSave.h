// Probe lighting for placed copies of templates: the scene-wide store of baked probes and
// template corners (LightProbeGroupInfoSave), the component that maps a turned, placed copy's
// renderers back into its template's reference copy (LightProbeInfoRecover), the simpler
// folded sampler CustomLightProb.LightProbSet, and the authoring-time cubemap baker
// Pelkar.LightCubemapProbe.
//
//   // the store names template "house" with its reference corner at (100, 0, 0)
//   recover->SetBaseContainerInfo("house", {10, 0, 20}, {9, 2, 9}, 90);
//   // each renderer's block now holds the probe light sampled in the reference copy
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/Cubemap.h"
#include "engine/assets/Material.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Graphics.h"
#include "engine/render/LightProbes.h"
#include "engine/render/Renderer.h"
#include "world/WorldFields.h"

class LightProbeGroupInfoSave : public engine::Behaviour {
 public:
  struct LightProbeGroupInfo {
    std::string name;
    engine::Vector3 position;
    static constexpr auto Fields() {
      return std::make_tuple(world::F("name", &LightProbeGroupInfo::name),
                             world::F("position", &LightProbeGroupInfo::position));
    }
  };

  // The store created last; none before the first and once it is destroyed.
  static LightProbeGroupInfoSave* Instance() { return s_instance.get(); }
  // One template's extent in world units, shared by all.
  static inline engine::Vector3 size{9, 2, 9};

  engine::Handle<engine::LightProbes> lightProbes;
  std::optional<std::vector<LightProbeGroupInfo>> lightProbeGroupInfos;
  std::map<std::string, int> LightProbeGroupInfo_name2Index;

  // The probe light at offset (template units) in the named template, or none (an error line
  // "invalid name NAME" unless quiet). renderer keeps the walk's start between calls.
  std::optional<engine::SphericalHarmonicsL2> GetProbeMaterialBlock(const std::string& name, engine::Vector3 offset,
                                                                    const engine::Renderer* renderer = nullptr,
                                                                    bool quiet = false);
  // Test hook: every world point sampled, with its template's name.
  static inline std::function<void(const std::string&, engine::Vector3)> onSample;

  static void RegisterComponentType();

 protected:
  void Awake() override;

 private:
  static inline engine::Handle<LightProbeGroupInfoSave> s_instance;
};

class LightProbeInfoRecover : public engine::Behaviour {
 public:
  std::string containerName;
  engine::Vector3 containerOrigin;
  int containerAngle = 0;
  bool updatePerFrame = false;
  engine::Vector3 containerSize{9, 2, 9};

  void SetBaseContainerInfo(const std::string& name, engine::Vector3 origin, engine::Vector3 size, int angle);
  void SetMaterialBlockProbeInfo();
  static void RegisterComponentType();

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Vector3 m_center;
  engine::Quaternion m_rotation = engine::Quaternion::identity;
  bool m_inited = false;
  bool m_warned_store = false;
  bool m_warned_name = false;  // per placement
  std::vector<engine::Handle<engine::Renderer>> m_renderers;
  std::vector<std::unique_ptr<engine::MaterialPropertyBlock>> m_blocks;
};

namespace CustomLightProb {

class LightProbSet : public engine::Behaviour, public engine::RenderCallbacks {
 public:
  static void RegisterComponentType();
  // Where the last render sampled (the folded position).
  engine::Vector3 lastSamplePoint() const { return m_last; }

 protected:
  void OnWillRenderObject() override;

 private:
  engine::Handle<engine::Renderer> m_renderer;
  std::unique_ptr<engine::MaterialPropertyBlock> m_block;
  engine::Vector3 m_last;
};

}  // namespace CustomLightProb

namespace Pelkar {

class LightCubemapProbe : public engine::Behaviour {
 public:
  float areaSize = 1;
  engine::Handle<engine::Material> cubeMaterial;

  void Bake(engine::Cubemap* bakeCubemap);
  static void RegisterComponentType();
};

}  // namespace Pelkar
