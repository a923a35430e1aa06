// The launcher component: brings the patch folder up to date (clean-up, first-run extraction,
// install report, patch list, resumable MD5-checked patch downloads and their extraction),
// then loads "SceneLogin".
//
//   SceneNewLaunch::RegisterComponentType();       // scene data names it "SceneNewLaunch"
//   SceneNewLaunch::SetAutoPressNotices(true);     // the demo: notices press themselves
//   engine::SceneManager::LoadScene("SceneLaunch");
//   player.Step(1.0f / 30);                        // set-up, then the launch sequence
//
// Each patch archive streams into "<patch folder>/<version>" and is resumed with a range
// request when a start finds it incomplete.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "delivery/LaunchScreen.h"

class PatchFileDownload;

class SceneNewLaunch : public LaunchScreen {
 public:
  SceneNewLaunch();
  ~SceneNewLaunch() override;

  static void RegisterComponentType();

  // Progress of patch patchIndex: the bar and "<on disk> / <total>".
  void downloadingCall(float progress, const SvrPatchCfg& svrPatchCfg, int32_t patchIndex);
  void dowmloadedCall(int32_t patchIndex, const SvrPatchCfg& svrPatchCfg) {
    (void)patchIndex;
    (void)svrPatchCfg;
  }
  // Releases the current download, keeping what is on disk.
  void DisposeWebRewuest();

 protected:
  void Awake() override;
  void OnDestroy() override;

  UrlArgs& SharedUrlArgs() override;
  std::string PatchListUrlFmtFromSettings() override;
  engine::Routine GetPatchListTextAsync(std::string& patchListRsp) override;
  std::string PatchNoticeSizeText(const SvrPatchCfg& svrPatchCfg) override;
  engine::Routine DownloadPatch(std::shared_ptr<const SvrPatchCfg> svrPatchCfg,
                                int32_t patchIndex) override;
  void KeepWorker(std::jthread& worker) override { m_thread = std::move(worker); }

 private:
  // A notice of id for patch i whose button deletes the archive, then fetches it again.
  void PromptRefetch(LaunchStrId id, std::shared_ptr<const SvrPatchCfg> svrPatchCfg,
                     int32_t patchIndex, std::string versionText);

  std::shared_ptr<PatchFileDownload> m_download;
  // The extraction worker started last; joined (at once, it has ended) when replaced or
  // when the launcher goes.
  std::jthread m_thread;
};
