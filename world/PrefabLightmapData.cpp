// The scene's lightmap list: replaced by LightmapAsset, merged into by PrefabLightmapData.
#include "world/PrefabLightmapData.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

using engine::LightmapData;
using engine::LightmapSettings;

// -- LightmapAsset ---------------------------------------------------------------------------

void LightmapAsset::SaveAsset() {
  // Both lists are emptied first, so saving again replaces the earlier record instead of adding to
  // it. They stay parallel: entry i of each comes from scene lightmap i, null textures included.
  // Shadow masks are not recorded.
  lightmapsFar.clear();
  lightmapsNear.clear();
  for (const LightmapData& e : LightmapSettings::lightmaps) {
    lightmapsFar.push_back(e.lightmapColor);
    lightmapsNear.push_back(e.lightmapDir);
  }
  // Stored as a plain int. OnEnable reads 1 as combined directional and every other value as
  // non-directional.
  lightmapsMode = static_cast<int>(LightmapSettings::lightmapsMode);
  lightProbes = LightmapSettings::lightProbes;
}

// Installs the saved list in place of the scene's, so an empty lightmapsFar leaves the scene with
// no lightmaps. The far list sets the length, and near entries beyond it are ignored.
void LightmapAsset::OnEnable() {
  std::vector<LightmapData> list(lightmapsFar.size());
  for (size_t i = 0; i < list.size(); ++i) {
    list[i].lightmapColor = lightmapsFar[i];
    // A shorter near list leaves those entries without a directional lightmap.
    if (i < lightmapsNear.size()) list[i].lightmapDir = lightmapsNear[i];
  }
  LightmapSettings::lightmaps = std::move(list);
  LightmapSettings::lightmapsMode = lightmapsMode == 1 ? engine::LightmapsMode::CombinedDirectional
                                                       : engine::LightmapsMode::NonDirectional;
  // Lightmaps merged in by templates before this are gone; their renderers now draw unlit.
  int past = 0;
  // Counts against the list just installed, as the local one has been moved from. With 4
  // lightmaps, index 4 is counted while 3 and -1 are not. The indices themselves are left alone.
  for (engine::Renderer* r : engine::Renderer::all())
    if (r->lightmapIndex() >= static_cast<int>(LightmapSettings::lightmaps.size())) ++past;
  if (past > 0)
    engine::Log::Warning("LightmapAsset on " + gameObject()->name() + ": " + std::to_string(past) +
                             " renderers index past the " + std::to_string(LightmapSettings::lightmaps.size()) +
                             " lightmaps it installed",
                         this);
}

// -- PrefabLightmapData ----------------------------------------------------------------------

void PrefabLightmapData::Awake() {
  // An object outside the active scene merges nothing here; its lightmaps wait for a direct call
  // to Init.
  if (gameObject()->scene() == engine::SceneManager::GetActiveScene()) Init();
}

// Compares texture pointers, not contents, and looks at the colour lightmap only. The first match
// wins when a texture appears twice, and a null texture matches the first entry without a colour
// lightmap.
int PrefabLightmapData::FindLightmapTextureIndex(const std::vector<LightmapData>& entries,
                                                 const engine::Texture* texture) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].lightmapColor.get() == texture) return static_cast<int>(i);
  return -1;
}

// Scene entries keep their positions and new ones go behind them, so renderers already using the
// list stay correct. A second run finds its textures in the list and adds nothing.
void PrefabLightmapData::Init() {
  // Only an unset list stops the merge. A list that is set but empty goes on, and still switches
  // the scene's mode.
  if (!m_RendererInfo || !m_Lightmaps) return;
  // A copy that stays fixed during the loop, because the new positions are counted from its size.
  const std::vector<LightmapData> existing = LightmapSettings::lightmaps;
  std::vector<LightmapData> added;
  newLightmapIndex.assign(m_Lightmaps->size(), -1);
  for (size_t i = 0; i < m_Lightmaps->size(); ++i) {
    const int j = FindLightmapTextureIndex(existing, (*m_Lightmaps)[i].get());
    if (j >= 0) {
      newLightmapIndex[i] = j;
    } else {
      // The position the texture will have once added is put behind existing: with 3 scene entries
      // and 1 already added, it gets index 4.
      newLightmapIndex[i] = static_cast<int>(existing.size() + added.size());
      added.push_back({(*m_Lightmaps)[i], nullptr, nullptr});
    }
  }
  std::vector<LightmapData> merged = existing;
  merged.insert(merged.end(), added.begin(), added.end());
  // Applies to the whole scene, whatever mode it had before. The entries added above carry no
  // directional lightmap.
  LightmapSettings::lightmapsMode = engine::LightmapsMode::NonDirectional;
  LightmapSettings::lightmaps = std::move(merged);
  // Comes last because it reads the finished newLightmapIndex, and the indices it hands out refer
  // to the list installed just above.
  AppRendererInfo();
}

// Depends on the table built by Init. Before that the table is empty, so each live renderer with
// an index other than -1 is warned about and skipped.
void PrefabLightmapData::AppRendererInfo() {
  if (!m_RendererInfo) return;
  for (const RendererInfo& info : *m_RendererInfo) {
    engine::Renderer* r = info.renderer.get();
    if (r == nullptr) continue;
    if (info.lightmapIndex == -1) {
      // -1 has no table entry, so it is passed straight through. The scale and offset below are
      // still applied.
      r->set_lightmapIndex(-1);
    } else if (info.lightmapIndex < 0 || info.lightmapIndex >= static_cast<int>(newLightmapIndex.size())) {
      engine::Log::Warning("PrefabLightmapData on " + gameObject()->name() + ": renderer " +
                               r->gameObject()->name() + " names lightmap " + std::to_string(info.lightmapIndex) +
                               " of " + std::to_string(newLightmapIndex.size()) + "; left as it is",
                           this);
      // Skips the scale and offset too, so the renderer keeps its old index and offset as a
      // matching pair.
      continue;
    } else {
      // Turns a template index into a scene index: with the table [3, 2], a renderer saved with 1
      // now gets 2.
      r->set_lightmapIndex(newLightmapIndex[static_cast<size_t>(info.lightmapIndex)]);
    }
    r->set_lightmapScaleOffset(info.lightmapOffsetScale);
  }
}

// -- PrefabBaseLightmap ----------------------------------------------------------------------

bool PrefabBaseLightmap::LightmapDatasHasTex(const Entries& entries, const engine::Texture* texture) {
  return PrefabLightmapData::FindLightmapTextureIndex(entries, texture) >= 0;
}

// Order counts as well as content: the same textures in another order give true. Two empty lists
// give false.
bool PrefabBaseLightmap::ShouldUpdateLightmap(const Entries& entries, const Textures& textures) {
  if (entries.size() != textures.size()) return true;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].lightmapColor.get() != textures[i].get()) return true;
  return false;
}

void PrefabBaseLightmap::UpdateLightmaps(const Entries& entries, const Textures& textures) {
  std::vector<LightmapData> list;
  for (size_t i = 0; i < entries.size(); ++i) {
    const bool empty = entries[i].lightmapColor.get() == nullptr && entries[i].shadowMask.get() == nullptr;
    // Entries with neither colour nor shadow mask are dropped only at the two ends. One in the
    // middle stays, which keeps the spacing between its neighbours.
    if (empty && (i == 0 || i + 1 == entries.size())) continue;
    list.push_back(entries[i]);
  }
  // Looks in the entries passed in, not in the list being built, and adds missing textures at the
  // end.
  for (const auto& t : textures)
    if (!LightmapDatasHasTex(entries, t.get())) list.push_back({t, nullptr, nullptr});
  LightmapSettings::lightmaps = std::move(list);
}

void PrefabBaseLightmap::RefreshScene(engine::Scene* scene, PrefabBaseLightmapStorage* storage, bool updateNonBaked) {
  (void)scene;
  (void)updateNonBaked;
  LightmapSettings::lightmapsMode = engine::LightmapsMode::NonDirectional;
  if (storage != nullptr) (void)ShouldUpdateLightmap(LightmapSettings::lightmaps, storage->maps);
}

// -- Registration ----------------------------------------------------------------------------

void LightmapAsset::RegisterComponentType() {
  engine::ComponentType::Register<LightmapAsset>("LightmapAsset")
      .Field("lightmapsFar", &LightmapAsset::lightmapsFar)
      .Field("lightmapsNear", &LightmapAsset::lightmapsNear)
      .Field("lightmapsMode", &LightmapAsset::lightmapsMode)
      .Field("lightProbes", &LightmapAsset::lightProbes);
}

// newLightmapIndex is not registered, since Init rebuilds it from the scene's list.
void PrefabLightmapData::RegisterComponentType() {
  engine::ComponentType::Register<PrefabLightmapData>("PrefabLightmapData")
      .Field("m_RendererInfo", &PrefabLightmapData::m_RendererInfo)
      .Field("m_Lightmaps", &PrefabLightmapData::m_Lightmaps);
}

void PrefabBaseLightmapStorage::RegisterComponentType() {
  engine::ComponentType::Register<PrefabBaseLightmapStorage>("PrefabBaseLightmapStorage")
      .Field("maps", &PrefabBaseLightmapStorage::maps)
      .Field("idRemap", &PrefabBaseLightmapStorage::idRemap)
      .Field("bakedMeshRenderers", &PrefabBaseLightmapStorage::bakedMeshRenderers)
      .Field("bakedIDs", &PrefabBaseLightmapStorage::bakedIDs)
      .Field("bakedScaleOffset", &PrefabBaseLightmapStorage::bakedScaleOffset);
}

void PrefabBaseLightmap::RegisterComponentType() {
  engine::ComponentType::Register<PrefabBaseLightmap>("PrefabBaseLightmap");
}
