// Per-renderer lightmap restore for world pieces: LightmapInfo (renderers and terrains, restored
// at first update, then static batching), CustomLightmapInfo (renderers, restored when
// created) and StaticBatchOnStart (static batching alone).
//
//   auto* info = piece->AddComponent<LightmapInfo>();
//   info->SaveInfo();              // authoring: every lightmapped renderer's index and scale-offset
//   // ... saved with the template; when a copy runs its first update: LoadInfo, then batching
#pragma once

#include <tuple>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector4.h"
#include "engine/render/Renderer.h"
#include "world/WorldFields.h"

class LightmapInfo : public engine::Behaviour {
 public:
  struct RendererInfo {
    engine::Handle<engine::Renderer> renderer;
    // A component that is an engine::LightmapTarget (a terrain).
    engine::Handle<engine::Component> terrain;
    int lightmapIndex = -1;
    engine::Vector4 lightmapScaleOffset{1, 1, 0, 0};
    static constexpr auto Fields() {
      return std::make_tuple(world::F("renderer", &RendererInfo::renderer), world::F("terrain", &RendererInfo::terrain),
                             world::F("lightmapIndex", &RendererInfo::lightmapIndex),
                             world::F("lightmapScaleOffset", &RendererInfo::lightmapScaleOffset));
    }
  };
  std::vector<RendererInfo> infoList;

  void SaveInfo();
  void LoadInfo();
  static void RegisterComponentType();

 protected:
  void Start() override;
};

class CustomLightmapInfo : public engine::Behaviour {
 public:
  using RendererInfo = LightmapInfo::RendererInfo;  // terrain always none
  std::vector<RendererInfo> infoList;

  void SaveInfo();
  void LoadInfo();
  static void RegisterComponentType();

 protected:
  void Awake() override { LoadInfo(); }
};

class StaticBatchOnStart : public engine::Behaviour {
 public:
  static void RegisterComponentType();

 protected:
  void Start() override;
};
