// The scene's lightmap list restored from a piece: LightmapAsset (the whole list and mode,
// replaced on every enable), PrefabLightmapData (a template's own lightmaps merged into the
// scene's list, its renderers' indices remapped, when created in the active scene) and the
// PrefabBaseLightmap helpers with their record PrefabBaseLightmapStorage.
//
//   // scene list [A, B, C]; template lightmaps [T0, C]
//   data->Init();   // newLightmapIndex [3, 2]; list [A, B, C, T0]; mode non-directional
#pragma once

#include <optional>
#include <tuple>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/LightProbes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "world/WorldFields.h"

class LightmapAsset : public engine::Behaviour {
 public:
  std::vector<engine::Handle<engine::Texture>> lightmapsFar;
  std::vector<engine::Handle<engine::Texture>> lightmapsNear;
  int lightmapsMode = 0;
  // Recorded by SaveAsset; the restore does not install them.
  engine::Handle<engine::LightProbes> lightProbes;

  void SaveAsset();
  static void RegisterComponentType();

 protected:
  void OnEnable() override;
};

class PrefabLightmapData : public engine::Behaviour {
 public:
  struct RendererInfo {
    engine::Handle<engine::Renderer> renderer;
    int lightmapIndex = -1;  // into m_Lightmaps; -1 is not lightmapped
    engine::Vector4 lightmapOffsetScale{1, 1, 0, 0};
    static constexpr auto Fields() {
      return std::make_tuple(world::F("renderer", &RendererInfo::renderer),
                             world::F("lightmapIndex", &RendererInfo::lightmapIndex),
                             world::F("lightmapOffsetScale", &RendererInfo::lightmapOffsetScale));
    }
  };
  std::optional<std::vector<RendererInfo>> m_RendererInfo;
  std::optional<std::vector<engine::Handle<engine::Texture>>> m_Lightmaps;
  std::vector<int> newLightmapIndex;

  void Init();
  static int FindLightmapTextureIndex(const std::vector<engine::LightmapData>& entries, const engine::Texture* texture);
  void AppRendererInfo();
  static void RegisterComponentType();

 protected:
  void Awake() override;
};

class PrefabBaseLightmapStorage : public engine::Behaviour {
 public:
  std::vector<engine::Handle<engine::Texture>> maps;
  std::vector<int> idRemap;
  std::vector<engine::Handle<engine::MeshRenderer>> bakedMeshRenderers;
  std::vector<int> bakedIDs;
  std::vector<engine::Vector4> bakedScaleOffset;
  static void RegisterComponentType();
};

class PrefabBaseLightmap : public engine::Behaviour {
 public:
  using Entries = std::vector<engine::LightmapData>;
  using Textures = std::vector<engine::Handle<engine::Texture>>;
  static bool LightmapDatasHasTex(const Entries& entries, const engine::Texture* texture);
  static bool ShouldUpdateLightmap(const Entries& entries, const Textures& textures);
  static void UpdateLightmaps(const Entries& entries, const Textures& textures);
  static void RefreshScene(engine::Scene* scene, PrefabBaseLightmapStorage* storage, bool updateNonBaked);
  static void RegisterComponentType();
};
