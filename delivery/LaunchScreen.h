// The launcher screen and the launch sequence both launcher components share: set-up and
// layout, status line with its dots, version label, progress bar, size texts, the one-button
// notice, clean-up, first-run extraction of the installer archives, the install report, the
// patch-list decision and the scene change. The way each patch is fetched is the subclass's.
//
//   class MyLauncher : public LaunchScreen {
//     engine::Routine DownloadPatch(std::shared_ptr<const SvrPatchCfg> cfg, int32_t i) override;
//     std::string PatchListUrlFmtFromSettings() override { return "http://{0}/list?v={1}"; }
//   };
//   LaunchScreen::GetPatchSizeStr(1048577);     // "1.00M"
//   LaunchScreen::SetAutoPressNotices(true);    // the demo: notices press themselves
//
// Everything runs on the main thread, in routines on the launcher component.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "delivery/LaunchStrId.h"
#include "delivery/SvrPatchCfg.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class LaunchScreen : public engine::Behaviour {
 public:
  // The SDK keys are build settings handed in by the program; empty until set.
  struct SdkSettings {
    std::string attributionDevKey;    // 22 letters and digits
    std::string crashReportingAppId;  // 10 hexadecimal digits
  };
  static void SetSdkSettings(SdkSettings settings);

  // The demo switch: a notice that is shown has its button pressed on the next frame.
  static void SetAutoPressNotices(bool on);
  static bool AutoPressNotices();

  // The server addresses and URL templates, filled from GlobalData and kept for the run.
  struct UrlArgs {
    std::vector<std::string> versionSvrAddrArray;
    std::string patchListUrlFmt;
    std::string activationUrlFmt;
  };

  static constexpr float kBulletY = -345.0f;
  static constexpr float kDotsIntervalSeconds = 0.3f;
  static constexpr float kPollSeconds = 0.02f;
  static constexpr const char* kNextScene = "SceneLogin";
  static const std::array<std::string, 4> kStatusSymbol;

  // -- Texts --------------------------------------------------------------------------------

  // "{0}K" up to 1,048,576 bytes, "{0:N}M" above.
  static std::string GetPatchSizeStr(int64_t size);
  // The sizes of the first patchNum entries, in 64 bits.
  static int64_t SumPatchSize(const SvrPatchCfg& svrPatchCfg, int32_t patchNum);
  // A 32-bit float with two decimals and digit grouping, read to seven significant digits and
  // rounded half away from zero: 1234.5 gives "1,234.50", 1.125 gives "1.13".
  static std::string FormatN(double value);
  // Fills "{i}" and "{i:N}" placeholders with args (already formatted).
  static std::string FormatText(std::string_view pattern, const std::vector<std::string>& args);
  // The "(i/n)" text of patch i (from 0) of n.
  static std::string PositionText(int32_t patchIndex, int32_t patchCount);
  // The enumerator name of a text id, for log lines.
  static std::string_view LaunchStrIdName(LaunchStrId id);

  // A descendant of parent by slash-separated path (inactive ones too); nullptr when missing.
  static engine::GameObject* GetChild(engine::GameObject* parent, std::string_view path);

  // -- Screen -------------------------------------------------------------------------------

  void UpdateLaunchStatus(std::string status);
  void SetProgress(float progress);
  void UpdateGameVersion(int32_t version);
  // Shows the notice with info; its button hides it, then runs action. Clears the status.
  void PromptConfirmInfo(std::string info, std::function<void()> action);

  const std::string& status() const { return m_status; }
  int32_t version() const { return m_version; }
  float imgProgressFgWidth() const { return m_imgProgressFgWidth; }
  const std::string& patchHome() const { return m_patchHome; }
  bool uncompressCheckSucc() const { return m_uncompressCheckSucc; }
  int64_t totalDownloadSize() const { return m_totalDownloadSize; }

 protected:
  LaunchScreen();

  void Start() override;
  void Update() override;

  // PromptConfirmInfo with the text of id formatted with args; remembers id for the demo.
  void Notice(LaunchStrId id, std::vector<std::string> args, std::function<void()> action);
  void ShowProgressGroup(bool shown);
  void SetProgressText(std::string text);

  engine::Routine StartAsync();
  engine::Routine CleanupAllPatchAsync();
  engine::Routine DecompressStreamingAssets(int32_t packageVersion);
  engine::Routine DecompressStreamingAssetsPart(int32_t compressPart, int32_t totalParts,
                                                int32_t& ret);
  // -1 in patchZipNum when the first line is not a count.
  engine::Routine GetCompressZipNum(int32_t& patchZipNum);
  bool bFirstInstall() const;
  void InitUrlArgs();
  engine::Routine PostActivationAsync();
  engine::Routine GetPatchListAsync();
  engine::Routine GotoNextScene();
  // Past the last patch: the "FinishGetPatch" report, then the next scene.
  engine::Routine FinishPatchRun();
  engine::Routine DecompressBufferToPatchHome(std::shared_ptr<const std::vector<uint8_t>> zipBuffer,
                                              std::string statusInfo, int32_t& ret, float start,
                                              float end);
  // Starts the report without waiting for it.
  void StartPostGetPatchInfo(std::string info, std::string value);

  // -- What the two launchers do differently -------------------------------------------------

  virtual UrlArgs& SharedUrlArgs() = 0;
  virtual std::string PatchListUrlFmtFromSettings() = 0;
  // The body of the first version server that answers without error; empty when none does.
  virtual engine::Routine GetPatchListTextAsync(std::string& patchListRsp) = 0;
  // The size text of the confirmation notice; the total's by default.
  virtual std::string PatchNoticeSizeText(const SvrPatchCfg& svrPatchCfg);
  virtual engine::Routine DownloadPatch(std::shared_ptr<const SvrPatchCfg> svrPatchCfg,
                                        int32_t patchIndex) = 0;
  // The extraction worker just started; kept by the launcher that has a field for it. The
  // default keeps it in the routine, which joins it once its result is in.
  virtual void KeepWorker(std::jthread& worker) { (void)worker; }

  std::string m_patchHome;
  engine::Handle<engine::GameObject> m_canvas;
  engine::Handle<engine::GameObject> m_goProgress;
  engine::Handle<engine::Image> m_imgProgressFg;
  float m_imgProgressFgWidth = 0;
  engine::Handle<engine::RectTransform> m_imgBulletTransform;
  engine::Handle<engine::Text> m_txtProgress;
  engine::Handle<engine::Text> m_txtStatus;
  float m_lastUpdateTime = 0;
  int32_t m_lastSymbol = 0;
  std::string m_status;
  bool m_doActivation = false;
  bool m_uncompressCheckSucc = false;
  int64_t m_totalDownloadSize = 0;
  int32_t m_version = 0;

 private:
  void SetUpServices();
  void FindScreenObjects();
  void LayOut();
  void PressNoticeForDemo();

  std::optional<LaunchStrId> m_noticeToPress;
  int m_noticeFrame = 0;
};
