// The whole-file launcher component.
#include "delivery/SceneLaunch.h"

#include <utility>

#include "delivery/DImage.h"
#include "delivery/LaunchStr.h"
#include "delivery/PatchListClient.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "services/GameVersion.h"
#include "services/GlobalData.h"

namespace {

LaunchScreen::UrlArgs g_url_args;

const std::string& Str(LaunchStrId id) { return LaunchStr::Instance().Get(id); }

std::string TrimEnd(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                           text.back() == '\n' || text.back() == '\v' || text.back() == '\f'))
    text.pop_back();
  return text;
}

}  // namespace

SceneLaunch::SceneLaunch() = default;

SceneLaunch::~SceneLaunch() = default;

void SceneLaunch::RegisterComponentType() {
  engine::ComponentType::Register<SceneLaunch>("SceneLaunch");
}

void SceneLaunch::Awake() { DImage::InitRequestAtlasHandle(); }

LaunchScreen::UrlArgs& SceneLaunch::SharedUrlArgs() { return g_url_args; }

std::string SceneLaunch::PatchListUrlFmtFromSettings() {
  return GlobalData::Instance().GetPatchListUrlFmt();
}

engine::Routine SceneLaunch::GetPatchListTextAsync(std::string& patchListRsp) {
  // Filled by InitUrlArgs before the list is asked for.
  co_await PatchListClient::GetPatchListTextAsync(patchListRsp, g_url_args.patchListUrlFmt,
                                                  g_url_args.versionSvrAddrArray);
}

engine::Routine SceneLaunch::DownloadPatch(std::shared_ptr<const SvrPatchCfg> svrPatchCfg,
                                           int32_t patchIndex) {
  const auto n = static_cast<int32_t>(svrPatchCfg->url_list.size());
  const auto count = static_cast<float>(n);
  for (;;) {
    if (patchIndex >= n) {
      co_await FinishPatchRun();
      co_return;
    }
    const std::string position = PositionText(patchIndex, n);
    auto retry = [this, svrPatchCfg, patchIndex] {
      StartCoroutine(DownloadPatch(svrPatchCfg, patchIndex));
    };
    UpdateLaunchStatus(Str(LaunchStrId::STRID_DOWNLOAD_BEGIN));
    ShowProgressGroup(true);
    SetProgress(static_cast<float>(patchIndex) / count);

    const SvrPatchUrl& entry = svrPatchCfg->url_list[static_cast<std::size_t>(patchIndex)];
    const std::string link = TrimEnd(entry.link);
    auto request = engine::net::WebRequest::Get(link);
    request->SendWebRequest();
    const int64_t before = SumPatchSize(*svrPatchCfg, patchIndex);
    while (!request->isDone()) {
      const float p = request->progress();
      SetProgress(static_cast<float>(patchIndex) / count + p * 0.8f * (1.0f / count));
      const double received = static_cast<double>(p) * entry.size + static_cast<double>(before);
      SetProgressText(FormatText("{0} / {1}", {GetPatchSizeStr(static_cast<int64_t>(received)),
                                               GetPatchSizeStr(m_totalDownloadSize)}));
      co_await engine::WaitForSeconds{kPollSeconds};
    }
    const bool failed = request->isNetworkError() || request->isHttpError();
    if (failed || request->text().size() != static_cast<std::size_t>(entry.size)) {
      const std::string error = request->error();
      engine::Log::Error("download of " + link + " failed: " +
                             (error.empty() ? std::to_string(request->text().size()) +
                                                  " bytes instead of " + std::to_string(entry.size)
                                            : error),
                         this);
      request->Dispose();
      StartPostGetPatchInfo("FailDownloadPatch", error);
      Notice(LaunchStrId::STRID_DOWNLOAD_FAILED, {position}, retry);
      co_return;
    }
    const std::string_view body = request->text();
    if (PatchListClient::GetMd5(body) != entry.md5) {
      engine::Log::Error("patch " + link + " does not match its MD5", this);
      request->Dispose();
      Notice(LaunchStrId::STRID_DECOMPRESS_FAILED, {position}, retry);
      co_return;
    }
    auto buffer = std::make_shared<const std::vector<uint8_t>>(body.begin(), body.end());
    request->Dispose();
    request.reset();
    int32_t ret = 0;
    co_await DecompressBufferToPatchHome(std::move(buffer),
                                         Str(LaunchStrId::STRID_DECOMPRESS_BEGIN), ret,
                                         static_cast<float>(patchIndex) / count + 0.8f / count,
                                         static_cast<float>(patchIndex + 1) / count);
    if (ret != 0) {
      Notice(LaunchStrId::STRID_DECOMPRESS_FAILED, {position}, retry);
      co_return;
    }
    UpdateLaunchStatus(Str(LaunchStrId::STRID_DECOMPRESS_FINISH));
    if (const std::optional<int32_t> number = PatchListClient::PatchVersionNumber(link)) {
      GameVersion::SetInstalledPatchVersion(*number);
      UpdateGameVersion(*number);
    }
    ++patchIndex;
  }
}
