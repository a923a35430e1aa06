// The lighting and post-effect component types, in one list.
#include "world/RegisterLighting.h"

#include "world/BloomEffect.h"
#include "world/CustomPointLight.h"
#include "world/CustomShadowCamera.h"
#include "world/LightProbeGroupInfoSave.h"
#include "world/LightmapInfo.h"
#include "world/PrefabLightmapData.h"

// Each type describes its own fields in its RegisterComponentType, so this list only settles which
// types get registered and in what order. A field is added beside its class, while a new component
// type needs a line here. Rain types are kept apart, in RegisterRainTypes.
void world::RegisterLighting() {
  LightmapInfo::RegisterComponentType();
  CustomLightmapInfo::RegisterComponentType();
  StaticBatchOnStart::RegisterComponentType();
  // This call and the next three cover the types of PrefabLightmapData.h. PrefabBaseLightmap
  // registers no fields, as it holds no data and its methods are static.
  LightmapAsset::RegisterComponentType();
  PrefabLightmapData::RegisterComponentType();
  PrefabBaseLightmapStorage::RegisterComponentType();
  PrefabBaseLightmap::RegisterComponentType();
  LightProbeGroupInfoSave::RegisterComponentType();
  LightProbeInfoRecover::RegisterComponentType();
  CustomLightProb::LightProbSet::RegisterComponentType();
  Pelkar::LightCubemapProbe::RegisterComponentType();
  CustomShadowCamera::RegisterComponentType();
  DynamicShadowProjector::RegisterComponentType();
  LightingSystem::RegisterComponentType();
  CustomPointLight::RegisterComponentType();
  CustomLightFogDissolve::RegisterComponentType();
  CustomLightFogDissolveAnim::RegisterComponentType();
  CustomLightFogDissolveIntensityAnim::RegisterComponentType();
  CustomLightFogDissolveMgr::RegisterComponentType();
  FxLightPositionUpdate::RegisterComponentType();
  GlobalShaderTexture::RegisterComponentType();
  BloomEffect::RegisterComponentType();
  CameraColorEffect::RegisterComponentType();
  CreateRTForLowOverdraw::RegisterComponentType();
  CreateRenderTexture::RegisterComponentType();
  Render2MatTex::RegisterComponentType();
}
