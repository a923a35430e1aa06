// Saving and restoring renderers' lightmap settings, and batching at first update.
#include "world/LightmapInfo.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "engine/render/LightmapTarget.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatching.h"

namespace {

using Info = LightmapInfo::RendererInfo;

// Appends an entry for each renderer under the root that has a lightmap; an index of -1 means none
// and is skipped.
void SaveRenderers(engine::GameObject* root, std::vector<Info>& out) {
  for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>())
    if (r->lightmapIndex() != -1) out.push_back({r, nullptr, r->lightmapIndex(), r->lightmapScaleOffset()});
}

void SaveTerrains(engine::GameObject* root, std::vector<Info>& out) {
  for (engine::Component* c : root->GetComponentsInChildren<engine::Component>()) {
    // Terrains are recognised by interface, not by type, so each component is cast across to
    // LightmapTarget. The entry keeps the component itself, because the handle needs an engine
    // object.
    auto* t = dynamic_cast<engine::LightmapTarget*>(c);
    if (t != nullptr && t->lightmapIndex() != -1) out.push_back({nullptr, c, t->lightmapIndex(), t->lightmapScaleOffset()});
  }
}

// A live renderer takes precedence over a terrain in the same entry. Entries with neither, or
// whose objects are gone, are skipped.
void Restore(const std::vector<Info>& list, bool terrains) {
  for (const Info& info : list) {
    if (engine::Renderer* r = info.renderer.get()) {
      r->set_lightmapIndex(info.lightmapIndex);
      r->set_lightmapScaleOffset(info.lightmapScaleOffset);
    } else if (auto* t = terrains ? dynamic_cast<engine::LightmapTarget*>(info.terrain.get()) : nullptr) {
      t->set_lightmapIndex(info.lightmapIndex);
      t->set_lightmapScaleOffset(info.lightmapScaleOffset);
    }
  }
}

}  // namespace

void LightmapInfo::SaveInfo() {
  // Cleared first, so saving again replaces the list instead of doubling it.
  infoList.clear();
  SaveRenderers(gameObject(), infoList);
  SaveTerrains(gameObject(), infoList);
}

void LightmapInfo::LoadInfo() { Restore(infoList, true); }

void LightmapInfo::Start() {
  // Restoring must come first: batching disables the renderers it combines, so settings written
  // afterwards would miss the combined draw.
  LoadInfo();
  engine::StaticBatching::Combine(gameObject());
}

void CustomLightmapInfo::SaveInfo() {
  infoList.clear();
  SaveRenderers(gameObject(), infoList);
}

// Passing false makes the restore ignore terrain handles, matching a SaveInfo that records
// renderers alone.
void CustomLightmapInfo::LoadInfo() { Restore(infoList, false); }

void StaticBatchOnStart::Start() { engine::StaticBatching::Combine(gameObject()); }

void LightmapInfo::RegisterComponentType() {
  // The name must match the "infoList" key in scene files, or saved entries would not reach the
  // member.
  engine::ComponentType::Register<LightmapInfo>("LightmapInfo").Field("infoList", &LightmapInfo::infoList);
}

void CustomLightmapInfo::RegisterComponentType() {
  engine::ComponentType::Register<CustomLightmapInfo>("CustomLightmapInfo")
      .Field("infoList", &CustomLightmapInfo::infoList);
}

void StaticBatchOnStart::RegisterComponentType() {
  engine::ComponentType::Register<StaticBatchOnStart>("StaticBatchOnStart");
}
