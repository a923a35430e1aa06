// The older launcher component: the same launch sequence and screen as SceneNewLaunch, but
// each patch archive is fetched whole into memory with a plain GET and unpacked from there;
// nothing of it is written to disk, so an interrupted download starts again from byte 0.
//
//   SceneLaunch::RegisterComponentType();   // scene data names it "SceneLaunch"
//   // a scene holding it instead of SceneNewLaunch runs this variant
//
// The patch list comes from the older template (settings key "SYS_VERSIONSVR_FMT").
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "delivery/LaunchScreen.h"

class SceneLaunch : public LaunchScreen {
 public:
  SceneLaunch();
  ~SceneLaunch() override;

  static void RegisterComponentType();

 protected:
  void Awake() override;

  UrlArgs& SharedUrlArgs() override;
  std::string PatchListUrlFmtFromSettings() override;
  engine::Routine GetPatchListTextAsync(std::string& patchListRsp) override;
  engine::Routine DownloadPatch(std::shared_ptr<const SvrPatchCfg> svrPatchCfg,
                                int32_t patchIndex) override;
};
