// The launcher component with resumable, MD5-checked patch downloads.
#include "delivery/SceneNewLaunch.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "delivery/AssetsManager.h"
#include "delivery/DImage.h"
#include "delivery/LaunchStr.h"
#include "delivery/PatchFileDownload.h"
#include "delivery/PatchListClient.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "services/GameVersion.h"
#include "services/GlobalData.h"

namespace {

// Overrides the launch screen's steps for fetching the patch list and applying patches.
// DownloadPatch is the core: for each entry from patchIndex on, it reads the archive from disk or
// downloads it, compares the MD5, extracts it, deletes it and records the version. A failure ends
// the coroutine behind a notice whose button starts DownloadPatch again at the same index, so a
// later patch is not applied over a missing one. The URL arguments live in one process-wide object
// that outlives a launcher, while m_download holds the current transfer until DisposeWebRewuest
// drops it.
LaunchScreen::UrlArgs g_url_args;

const std::string& Str(LaunchStrId id) { return LaunchStr::Instance().Get(id); }

void DeleteArchive(const std::string& versionText) {
  std::error_code ec;
  // The error_code overload does not throw, and a file that is already gone sets no error, so only
  // a real failure is logged.
  std::filesystem::remove(PatchListClient::PatchArchivePath(versionText), ec);
  if (ec)
    engine::Log::Error("cannot delete the patch archive " + versionText + ": " + ec.message());
}

}  // namespace

SceneNewLaunch::SceneNewLaunch() = default;

SceneNewLaunch::~SceneNewLaunch() = default;

void SceneNewLaunch::RegisterComponentType() {
  engine::ComponentType::Register<SceneNewLaunch>("SceneNewLaunch");
}

void SceneNewLaunch::Awake() {
  AssetsManager::UnloadAll();
  DImage::InitRequestAtlasHandle();
}

void SceneNewLaunch::OnDestroy() { DisposeWebRewuest(); }

LaunchScreen::UrlArgs& SceneNewLaunch::SharedUrlArgs() { return g_url_args; }

std::string SceneNewLaunch::PatchListUrlFmtFromSettings() {
  return GlobalData::Instance().GetPatchListUrlNewFmt();
}

engine::Routine SceneNewLaunch::GetPatchListTextAsync(std::string& patchListRsp) {
  if (g_url_args.versionSvrAddrArray.empty() || g_url_args.patchListUrlFmt.empty()) InitUrlArgs();
  co_await PatchListClient::GetPatchListTextAsync(patchListRsp);
}

// Gives "<on disk>/<total>" when the first patch is partly on disk: PatchIsDownloaded then returns
// false but leaves the bytes it read. With 300000 bytes present the left part is "292K". A
// complete or absent first archive gives the total alone.
std::string SceneNewLaunch::PatchNoticeSizeText(const SvrPatchCfg& svrPatchCfg) {
  const std::string total = GetPatchSizeStr(m_totalDownloadSize);
  if (svrPatchCfg.url_list.empty()) return total;
  const SvrPatchUrl& first = svrPatchCfg.url_list.front();
  const std::optional<std::string> version = PatchListClient::PatchVersionText(first.link);
  if (!version) return total;
  std::string bytes;
  if (PatchListClient::PatchIsDownloaded(*version, first, bytes) || bytes.empty()) return total;
  return GetPatchSizeStr(static_cast<int64_t>(bytes.size())) + "/" + total;
}

void SceneNewLaunch::downloadingCall(float progress, const SvrPatchCfg& svrPatchCfg,
                                     int32_t patchIndex) {
  const auto n = static_cast<float>(svrPatchCfg.url_list.size());
  if (n <= 0 || patchIndex < 0 || patchIndex >= static_cast<int32_t>(svrPatchCfg.url_list.size()))
    return;
  // Each patch owns 1/n of the bar, and its download fills the first 0.8 of that share. With n =
  // 2, patchIndex = 1 and progress = 0.5: 0.5 + 0.5 * 0.8 * 0.5 = 0.7.
  SetProgress(static_cast<float>(patchIndex) / n + progress * 0.8f * (1.0f / n));
  // Full sizes of the earlier patches plus the downloaded part of this one, in double because a
  // float would round large byte counts. Sizes 1048576 and 2097152 with the second half done give
  // 2097152, or "2.00M".
  const double on_disk =
      static_cast<double>(svrPatchCfg.url_list[static_cast<std::size_t>(patchIndex)].size) *
          progress +
      static_cast<double>(SumPatchSize(svrPatchCfg, patchIndex));
  SetProgressText(FormatText("{0} / {1}", {GetPatchSizeStr(static_cast<int64_t>(on_disk)),
                                           GetPatchSizeStr(m_totalDownloadSize)}));
}

void SceneNewLaunch::DisposeWebRewuest() {
  if (!m_download) return;
  m_download->Dispose();
  m_download.reset();
}

void SceneNewLaunch::PromptRefetch(LaunchStrId id, std::shared_ptr<const SvrPatchCfg> svrPatchCfg,
                                   int32_t patchIndex, std::string versionText) {
  const auto n = static_cast<int32_t>(svrPatchCfg->url_list.size());
  // The archive is deleted on the press, before the restart; otherwise DownloadPatch would find
  // the same complete file again and fail on it again.
  Notice(id, {PositionText(patchIndex, n)},
         [this, svrPatchCfg, patchIndex, versionText = std::move(versionText)] {
           DeleteArchive(versionText);
           StartCoroutine(DownloadPatch(svrPatchCfg, patchIndex));
         });
}

engine::Routine SceneNewLaunch::DownloadPatch(std::shared_ptr<const SvrPatchCfg> svrPatchCfg,
                                              int32_t patchIndex) {
  const auto n = static_cast<int32_t>(svrPatchCfg->url_list.size());
  const auto count = static_cast<float>(n);
  bool fetched = false;  // this visit of patchIndex already downloaded it once
  std::string fetched_md5;  // made while it downloaded, so the check reads nothing again
  for (;;) {
    // Also taken at once for an empty list, before count is used as a divisor.
    if (patchIndex >= n) {
      co_await FinishPatchRun();
      co_return;
    }
    const std::string position = PositionText(patchIndex, n);
    UpdateLaunchStatus(Str(LaunchStrId::STRID_DOWNLOAD_BEGIN));
    ShowProgressGroup(true);
    SetProgress(static_cast<float>(patchIndex) / count);

    const SvrPatchUrl& entry = svrPatchCfg->url_list[static_cast<std::size_t>(patchIndex)];
    const std::optional<std::string> version = PatchListClient::PatchVersionText(entry.link);
    if (!version) {  // the list was checked when read; a guard, not a path
      engine::Log::Error("patch link without a version: " + entry.link, this);
      Notice(LaunchStrId::STRID_DOWNLOAD_FAILED, {position}, [this, svrPatchCfg, patchIndex] {
        StartCoroutine(DownloadPatch(svrPatchCfg, patchIndex));
      });
      co_return;
    }
    // Read once into the buffer the extraction takes over: a patch is held in memory once.
    std::vector<uint8_t> bytes;
    // A downloaded patch passes here twice: once to start the download, once to read the file
    // back. If it is still incomplete then, fetched turns the second pass into a notice instead of
    // an endless download loop.
    if (!PatchListClient::PatchIsDownloaded(*version, entry, bytes)) {
      bytes.clear();
      std::string error;
      if (!fetched) {
        auto download = std::make_shared<PatchFileDownload>(m_patchHome, svrPatchCfg, patchIndex);
        download->onProgress = [this](float p, const SvrPatchCfg& cfg, int32_t i) {
          downloadingCall(p, cfg, i);
        };
        download->onComplete = [this](int32_t i, const SvrPatchCfg& cfg) {
          dowmloadedCall(i, cfg);
        };
        // Kept in the member so that OnDestroy can dispose of it while this coroutine waits; the
        // local pointer still holds the object when its result is read.
        m_download = download;
        co_await download->Run();
        if (download->succeeded()) {
          fetched_md5 = download->md5();
          DisposeWebRewuest();
          fetched = true;
          continue;  // the file is checked afresh
        }
        error = download->error();
      } else {
        error = "the archive is still incomplete after its download";
      }
      engine::Log::Error("download of patch " + *version + " failed: " + error, this);
      DisposeWebRewuest();
      Notice(LaunchStrId::STRID_DOWNLOAD_FAILED, {position}, [this, svrPatchCfg, patchIndex] {
        StartCoroutine(DownloadPatch(svrPatchCfg, patchIndex));
      });
      co_return;
    }
    const std::string md5 =
        fetched && !fetched_md5.empty()
            ? fetched_md5
            : PatchListClient::GetMd5(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // Cleared before the next index, or that patch would be judged by this one's digest and, if
    // absent, not be downloaded at all.
    fetched = false;
    fetched_md5.clear();

    if (md5 != entry.md5) {
      engine::Log::Error("patch " + *version + " does not match its MD5", this);
      PromptRefetch(LaunchStrId::STRID_DECOMPRESS_FAILED, svrPatchCfg, patchIndex, *version);
      co_return;
    }
    auto buffer = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    int32_t ret = 0;
    // Extraction moves the bar over the last fifth of this patch's share: for the second of two,
    // from 0.5 + 0.4 = 0.9 to 1.0.
    co_await DecompressBufferToPatchHome(std::move(buffer),
                                         Str(LaunchStrId::STRID_DECOMPRESS_BEGIN), ret,
                                         static_cast<float>(patchIndex) / count + 0.8f / count,
                                         static_cast<float>(patchIndex + 1) / count);
    if (ret != 0) {
      PromptRefetch(LaunchStrId::STRID_DECOMPRESS_FAILED, svrPatchCfg, patchIndex, *version);
      co_return;
    }
    DeleteArchive(*version);
    UpdateLaunchStatus(Str(LaunchStrId::STRID_DECOMPRESS_FINISH));
    const int32_t number = *PatchListClient::PatchVersionNumber(entry.link);
    // Recorded only once the extraction has succeeded, so a failed patch leaves the previous
    // version in place.
    GameVersion::SetInstalledPatchVersion(number);
    UpdateGameVersion(number);
    ++patchIndex;
  }
}
