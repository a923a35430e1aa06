// The launcher screen and the launch sequence shared by both launcher components.
#include "delivery/LaunchScreen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "delivery/LaunchStr.h"
#include "delivery/PatchDecompress.h"
#include "delivery/PatchDecompressThread.h"
#include "delivery/PatchListClient.h"
#include "delivery/Uncompress.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/AttributionAnalytics.h"
#include "engine/device/CrashReporting.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/GameLog.h"
#include "services/GameVersion.h"
#include "services/GlobalData.h"
#include "services/JavaInterface.h"
#include "services/PathUtil.h"
#include "services/RadazSDKAndroidApi.h"

namespace fs = std::filesystem;

namespace {

// The build may give the SDK keys as compile definitions; they are never written here.
#ifndef FERRULE_ATTRIBUTION_DEV_KEY
#define FERRULE_ATTRIBUTION_DEV_KEY ""
#endif
#ifndef FERRULE_CRASH_REPORTING_APP_ID
#define FERRULE_CRASH_REPORTING_APP_ID ""
#endif

// Process-wide settings, created on first use from the compile definitions. SetUpServices reads
// them when a screen starts, so SetSdkSettings affects only screens whose Start runs after it.
LaunchScreen::SdkSettings& Sdk() {
  static LaunchScreen::SdkSettings settings{FERRULE_ATTRIBUTION_DEV_KEY,
                                            FERRULE_CRASH_REPORTING_APP_ID};
  return settings;
}

// Process-wide like the SDK settings, and atomic, so it can be switched from another thread while
// PressNoticeForDemo reads it during Update.
std::atomic<bool> g_auto_press{false};

const std::string& Str(LaunchStrId id) { return LaunchStr::Instance().Get(id); }

// Reads an installer file (a streaming-assets location) whole; error is set when it cannot.
engine::Routine ReadInstallerFile(std::string relativePath, std::string& bytes,
                                  std::string& error) {
  // The out parameters refer to the awaiting coroutine's locals, which stay alive because that
  // coroutine is suspended until this one ends. Both are reset first, so nothing from an earlier
  // read is left in them.
  bytes.clear();
  error.clear();
  const std::string location = PathUtil::GetStreamingAssetPath(relativePath);
  auto request = engine::net::WebRequest::Get(location);  // maps "jar:" locations
  request->SendWebRequest();
  co_await request;
  if (request->isNetworkError() || request->isHttpError()) {
    // Callers judge success by error being empty, so a failed request without a text of its own
    // still gets one here.
    error = request->error().empty() ? "cannot read " + location : request->error();
    co_return;
  }
  bytes.assign(request->text());
}

// A whole decimal count; none for anything else.
std::optional<int32_t> ParseCount(std::string_view text) {
  // Trims the '\r' that a file with CRLF line ends leaves after the split at '\n': "3\r" is read
  // as 3.
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "3 parts" stops early and gives none, as do an empty text, a
  // negative number and one too large for 32 bits. Zero is a valid count.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0)
    return std::nullopt;
  return value;
}

}  // namespace

// Every entry has the same three dots, with those not yet lit in a dark colour tag, so the text
// keeps its length on screen while Update cycles through the four entries.
const std::array<std::string, 4> LaunchScreen::kStatusSymbol = {
    "<color=#1A1A1AFF>...</color>", ".<color=#1A1A1AFF>..</color>", "..<color=#1A1A1AFF>.</color>",
    "..."};

LaunchScreen::LaunchScreen() = default;

void LaunchScreen::SetSdkSettings(SdkSettings settings) { Sdk() = std::move(settings); }

void LaunchScreen::SetAutoPressNotices(bool on) { g_auto_press.store(on); }

bool LaunchScreen::AutoPressNotices() { return g_auto_press.load(); }

// -- Texts ------------------------------------------------------------------------------------

std::string LaunchScreen::FormatN(double value) {
  // The value is a 32-bit float: it is read to seven significant digits first, and those are
  // rounded to two decimals with halves away from zero (1.125 gives "1.13").
  char buffer[64];
  // Works on the absolute value, and the sign is put back at the end. "%.6e" gives one digit, a
  // point and six digits, which is the seven significant digits wanted.
  std::snprintf(buffer, sizeof buffer, "%.6e", std::fabs(value));
  int64_t hundredths = -1;
  int mantissa_int = 0;
  unsigned mantissa_frac = 0;
  int exponent = 0;
  // Infinity and NaN do not match the pattern and leave hundredths at -1, which selects the plain
  // printf path below. The exponent limit keeps the integer arithmetic in range: digits is below
  // 10^7 and is multiplied by at most 10^8.
  if (std::sscanf(buffer, "%d.%6ue%d", &mantissa_int, &mantissa_frac, &exponent) == 3 &&
      exponent <= 12) {
    const int64_t digits = static_cast<int64_t>(mantissa_int) * 1000000 + mantissa_frac;
    // For 1.125, digits is 1125000 and shift is 4, so (1125000 + 5000) / 10000 gives 113
    // hundredths. For 1234567 the exponent is 6 and shift is -2, so digits is multiplied by 100
    // instead.
    const int shift = 4 - exponent;  // hundredths = digits * 10^(exponent - 4)
    if (shift <= 0) {
      hundredths = digits;
      for (int i = 0; i < -shift; ++i) hundredths *= 10;
    } else if (shift > 8) {
      hundredths = 0;  // below 0.005
    } else {
      int64_t divisor = 1;
      for (int i = 0; i < shift; ++i) divisor *= 10;
      // Adding half the divisor before the integer division rounds halves up; as the value is
      // absolute here, that means away from zero for negative input too.
      hundredths = (digits + divisor / 2) / divisor;
    }
  }
  std::string whole;
  std::string fraction;
  if (hundredths >= 0) {
    whole = std::to_string(hundredths / 100);
    const int64_t cents = hundredths % 100;
    // Cents below ten need the extra zero: 105 hundredths must read "1.05", not "1.5".
    fraction = std::string(cents < 10 ? ".0" : ".") + std::to_string(cents);
  } else {  // out of range or not a number
    std::snprintf(buffer, sizeof buffer, "%.2f", std::fabs(value));
    const std::string digits(buffer);
    const std::size_t dot = digits.find('.');
    whole = digits.substr(0, dot);
    fraction = dot == std::string::npos ? std::string() : digits.substr(dot);
  }
  std::string grouped;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // A comma goes in wherever the number of digits still to come is a multiple of three:
    // "1234567" becomes "1,234,567". The test on i keeps a comma from leading the number.
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
    grouped += whole[i];
  }
  grouped += fraction;
  // A value that rounds to zero loses its sign: -0.001 gives "0.00", not "-0.00".
  const bool negative = value < 0 && grouped.find_first_not_of("0.,") != std::string::npos;
  return negative ? "-" + grouped : grouped;
}

// Replaces "{0}" or "{1:N}" with the argument of that index. A format after the colon is ignored,
// so numbers must come already formatted, as from FormatN. Arguments are copied without being
// scanned again, so braces inside them are harmless to the result.
std::string LaunchScreen::FormatText(std::string_view pattern,
                                     const std::vector<std::string>& args) {
  std::string out;
  std::size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] == '{') {
      const std::size_t close = pattern.find('}', i);
      if (close != std::string_view::npos) {
        std::string_view inside = pattern.substr(i + 1, close - i - 1);
        inside = inside.substr(0, inside.find(':'));
        std::size_t index = 0;
        const auto [end, ec] = std::from_chars(inside.data(), inside.data() + inside.size(), index);
        // Anything that is not a plain index within args falls through and is copied as it stands,
        // one character at a time, so "{5}" with two arguments stays "{5}".
        if (!inside.empty() && ec == std::errc() && end == inside.data() + inside.size() &&
            index < args.size()) {
          out += args[index];
          i = close + 1;
          continue;
        }
      }
    }
    out += pattern[i++];
  }
  return out;
}

std::string LaunchScreen::GetPatchSizeStr(int64_t size) {
  // Up to and including 1 MiB the size is in whole K with the remainder dropped: 1535 gives "1K"
  // and 1048576 gives "1024K". Above that it is in M with two decimals: 1572864 gives "1.50M".
  if (size <= 1048576) return std::to_string(size / 1024) + "K";
  const float megabytes = static_cast<float>(size) / 1024.0f / 1024.0f;
  return FormatN(megabytes) + "M";
}

int64_t LaunchScreen::SumPatchSize(const SvrPatchCfg& svrPatchCfg, int32_t patchNum) {
  int64_t sum = 0;
  // A negative patchNum counts as zero and one past the end as the whole list, so the loop never
  // leaves url_list.
  const auto count = std::min<std::size_t>(static_cast<std::size_t>(std::max(patchNum, 0)),
                                           svrPatchCfg.url_list.size());
  for (std::size_t i = 0; i < count; ++i) sum += svrPatchCfg.url_list[i].size;
  return sum;
}

// patchIndex counts from zero and the text from one: index 0 of 3 gives "(1/3)".
std::string LaunchScreen::PositionText(int32_t patchIndex, int32_t patchCount) {
  return "(" + std::to_string(patchIndex + 1) + "/" + std::to_string(patchCount) + ")";
}

std::string_view LaunchScreen::LaunchStrIdName(LaunchStrId id) {
  // Indexed by the enum's numeric value, so the entries must stay in the order of LaunchStrId. One
  // entry too many fails to compile, but a missing one leaves an empty name at the end.
  static constexpr std::array<std::string_view, kLaunchStrIdCount> kNames = {
      "STRID_OK",
      "STRID_CONNECT_BEGIN",
      "STRID_CONNECT_FAILED",
      "STRID_ANNOUCE_BEGIN",
      "STRID_ANNOUCE_FAILED",
      "STRID_CHECKUPDATE_BEGIN",
      "STRID_CHECKUPDATE_FAILED",
      "STRID_PROMPT_REINSTALL",
      "STRID_PROMPT_NEWUPDATES",
      "STRID_DOWNLOAD_BEGIN",
      "STRID_DOWNLOAD_FAILED",
      "STRID_DECOMPRESS_BEGIN",
      "STRID_DECOMPRESS_FAILED",
      "STRID_DECOMPRESS_FINISH",
      "STRID_CHECKSEVERSTATUS_BEGIN",
      "STRID_CHECKSEVERSTATUS_FAILED",
      "STRID_PREPARE_LOGINING",
      "STRID_DECOMPRESSASSETS_BEGIN",
      "STRID_CLEANUP_OLDPATCHES",
      "STRID_LOAD_DATA_PACKAGE",
      "STRID_NOTICE"};
  const auto index = static_cast<std::size_t>(id);
  return index < kNames.size() ? kNames[index] : std::string_view("STRID_?");
}

// Accepts a null parent, so callers can pass m_canvas.get() or a failed lookup straight on and
// test only the final result.
engine::GameObject* LaunchScreen::GetChild(engine::GameObject* parent, std::string_view path) {
  if (parent == nullptr) return nullptr;
  engine::Transform* found = parent->transform()->Find(path);
  return found != nullptr ? found->gameObject() : nullptr;
}

// -- Set-up -----------------------------------------------------------------------------------

void LaunchScreen::Start() {
  // The order matters: crash handling comes up before the rest of the launch, m_patchHome is set
  // before any step that deletes or unpacks there, and LayOut needs the objects found by
  // FindScreenObjects. The launch coroutine starts last. A patch folder that cannot be created is
  // logged and the launch goes on.
  SetUpServices();
  m_patchHome = engine::Application::persistentDataPath() + "/patches";
  FindScreenObjects();
  std::error_code ec;
  fs::create_directories(m_patchHome, ec);
  if (ec) engine::Log::Error("cannot create the patch folder " + m_patchHome + ": " + ec.message());
  LayOut();
  StartCoroutine(StartAsync());
}

void LaunchScreen::SetUpServices() {
  const SdkSettings& sdk = Sdk();
  engine::AttributionAnalytics& attribution = engine::AttributionAnalytics::current();
  attribution.SetDevKey(sdk.attributionDevKey);
  attribution.SetAppId(JavaInterface::JavaMethodCallDevice("getPackageName"));
  attribution.Start(sdk.attributionDevKey);

  engine::CrashReporting& crash = engine::CrashReporting::current();
  crash.Init(sdk.crashReportingAppId);
  crash.EnableExceptionHandler();
  engine::Log::Info("crash reporting plug-in version: " + crash.pluginVersion());
  engine::Log::Info(std::string("crash reporting initialised: ") +
                    (crash.initialized() ? "true" : "false"));
}

void LaunchScreen::FindScreenObjects() {
  // Without a canvas the handles below stay unset. The methods that use them test each one first,
  // so the launch sequence still runs, only without its display.
  m_canvas = engine::GameObject::Find("Canvas");
  if (!m_canvas) {
    engine::Log::Error("the launcher scene has no \"Canvas\"", this);
    return;
  }
  // The second argument is a null pointer that serves only to select T; it is never dereferenced.
  // A missing object and a missing component are logged alike and both give nullptr.
  auto component = [this]<class T>(std::string_view path, T*) -> T* {
    engine::GameObject* go = GetChild(m_canvas.get(), path);
    T* found = go != nullptr ? go->GetComponent<T>() : nullptr;
    if (found == nullptr)
      engine::Log::Error("the launcher screen lacks \"" + std::string(path) + "\"", this);
    return found;
  };
  m_goProgress = GetChild(m_canvas.get(), "goProgress");
  m_imgProgressFg = component("goProgress/imgProgressFg", static_cast<engine::Image*>(nullptr));
  m_imgBulletTransform =
      component("goProgress/imgBullet", static_cast<engine::RectTransform*>(nullptr));
  m_txtProgress = component("goProgress/txtProgress", static_cast<engine::Text*>(nullptr));
  m_txtStatus = component("goGameInfo/txtStatus", static_cast<engine::Text*>(nullptr));
}

void LaunchScreen::LayOut() {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  // The width is laid out for a height of 720 and an aspect held between 16:9 and 2:1. A 1920x1080
  // screen gives 1280 units; a 2400x1080 screen, about 2.22, is held at 2 and gives 1440.
  const float aspect = std::clamp(width / height, 1.7777778f, 2.0f);
  const engine::Vector2 size{aspect * 720.0f, 720.0f};
  for (const char* name : {"goGameInfo", "goProgress"}) {
    engine::GameObject* go = GetChild(m_canvas.get(), name);
    if (auto* rect = go != nullptr ? go->GetComponent<engine::RectTransform>() : nullptr)
      rect->set_sizeDelta(size);
  }
  float offset = 0;
  if (m_imgProgressFg)
    if (auto* rect = m_imgProgressFg->GetComponent<engine::RectTransform>())
      offset = rect->sizeDelta().x;
  // The bar's sizeDelta is added to the panel width as an offset: with -80 on a 1280 panel the bar
  // is taken as 1200 wide. SetProgress uses this width to place the bullet, so LayOut has to run
  // before the first progress is shown.
  m_imgProgressFgWidth = aspect * 720.0f + offset;
}

void LaunchScreen::InitUrlArgs() {
  UrlArgs& args = SharedUrlArgs();
  GlobalData& data = GlobalData::Instance();
  args.versionSvrAddrArray = data.GetVersionSvrAddrArray();
  args.patchListUrlFmt = PatchListUrlFmtFromSettings();
  args.activationUrlFmt = data.GetActivationUrlFmt();
}

// -- Screen -----------------------------------------------------------------------------------

void LaunchScreen::UpdateLaunchStatus(std::string status) {
  // Each call restarts the dots from the first symbol and the interval from now. An empty status
  // blanks the text and also stops the animation, since Update returns early on it.
  m_status = std::move(status);
  m_lastUpdateTime = engine::Time::realtimeSinceStartup();
  m_lastSymbol = 0;
  if (m_txtStatus) m_txtStatus->set_text(m_status.empty() ? "" : m_status + kStatusSymbol[0]);
}

void LaunchScreen::Update() {
  // Comes before the return on an empty status, so a waiting notice can be pressed even while no
  // status is shown.
  PressNoticeForDemo();
  if (m_status.empty()) return;
  const float now = engine::Time::realtimeSinceStartup();
  if (now - m_lastUpdateTime <= kDotsIntervalSeconds) return;
  m_lastSymbol = (m_lastSymbol + 1) % 4;
  if (m_txtStatus) m_txtStatus->set_text(m_status + kStatusSymbol[m_lastSymbol]);
  m_lastUpdateTime = now;
}

void LaunchScreen::SetProgress(float progress) {
  progress = std::clamp(progress, 0.0f, 1.0f);
  if (m_imgProgressFg) m_imgProgressFg->set_fillAmount(progress);
  // The position is measured from the middle of the bar: at progress 0.25 and a width of 1280 the
  // bullet stands at x = -320, and at 0.5 it stands at 0.
  if (m_imgBulletTransform)
    m_imgBulletTransform->set_localPosition(
        {(progress - 0.5f) * m_imgProgressFgWidth, kBulletY, 0});
}

// Keeps the number and shows it as the last part of the version label: 57 reads "1.0.57". A
// missing label is passed over.
void LaunchScreen::UpdateGameVersion(int32_t version) {
  m_version = version;
  engine::GameObject* label = GetChild(m_canvas.get(), "goGameInfo/txtVersion");
  if (auto* text = label != nullptr ? label->GetComponent<engine::Text>() : nullptr)
    text->set_text("1.0." + std::to_string(version));
}

void LaunchScreen::ShowProgressGroup(bool shown) {
  if (m_goProgress) m_goProgress->SetActive(shown);
}

void LaunchScreen::SetProgressText(std::string text) {
  if (m_txtProgress) m_txtProgress->set_text(std::move(text));
}

void LaunchScreen::PromptConfirmInfo(std::string info, std::function<void()> action) {
  engine::GameObject* dialog = GetChild(m_canvas.get(), "goDialog");
  // Without the dialog nobody can confirm, so the action is dropped and the notice text survives
  // only in the log.
  if (dialog == nullptr) {
    engine::Log::Error("the launcher screen lacks \"goDialog\"; notice: " + info, this);
    UpdateLaunchStatus("");
    return;
  }
  dialog->SetActive(true);
  auto set_text = [dialog](std::string_view path, std::string text) {
    engine::GameObject* go = GetChild(dialog, path);
    if (auto* t = go != nullptr ? go->GetComponent<engine::Text>() : nullptr)
      t->set_text(std::move(text));
  };
  set_text("goContent/goTitle/txtTitle", Str(LaunchStrId::STRID_NOTICE));
  set_text("goContent/txtContent", std::move(info));
  set_text("goContent/btnOk/txtOk", Str(LaunchStrId::STRID_OK));
  engine::GameObject* ok = GetChild(dialog, "goContent/btnOk");
  if (auto* button = ok != nullptr ? ok->GetComponent<engine::Button>() : nullptr) {
    // The same dialog and button serve every notice. Without this, a press would also run the
    // actions of earlier notices.
    button->onClick().RemoveAllListeners();
    // The press comes at some later time, so the listener holds the dialog by handle and tests it
    // rather than keeping a raw pointer that may have died.
    engine::Handle<engine::GameObject> dialog_handle(dialog);
    button->onClick().AddListener([dialog_handle, action = std::move(action)] {
      // Hidden before the action runs: an action that raises another notice at once uses this same
      // dialog, and hiding it afterwards would close the new one.
      if (dialog_handle) dialog_handle->SetActive(false);
      if (action) action();
    });
  } else {
    engine::Log::Error("the launcher notice has no button \"goContent/btnOk\"", this);
  }
  UpdateLaunchStatus("");
}

void LaunchScreen::Notice(LaunchStrId id, std::vector<std::string> args,
                          std::function<void()> action) {
  PromptConfirmInfo(FormatText(Str(id), args), std::move(action));
  // Remembered for PressNoticeForDemo, with the frame, so that the automatic press falls in a
  // later frame than the one that raised the notice.
  m_noticeToPress = id;
  m_noticeFrame = engine::Time::frameCount();
}

void LaunchScreen::PressNoticeForDemo() {
  if (!m_noticeToPress || !AutoPressNotices() || engine::Time::frameCount() <= m_noticeFrame)
    return;
  const LaunchStrId id = *m_noticeToPress;
  // Cleared before the press, because the button's action may raise a new notice that sets it
  // again; clearing it afterwards would lose that one. It also means a notice without a button is
  // tried only once.
  m_noticeToPress.reset();
  engine::GameObject* ok = GetChild(m_canvas.get(), "goDialog/goContent/btnOk");
  auto* button = ok != nullptr ? ok->GetComponent<engine::Button>() : nullptr;
  if (button == nullptr) return;
  engine::Log::Info("pressing the notice " + std::string(LaunchStrIdName(id)) + " (demo)");
  button->Press();
}

// -- The launch sequence ------------------------------------------------------------------------

engine::Routine LaunchScreen::StartAsync() {
  const int32_t installed = GameVersion::GetInstalledPatchVersion();
  const int32_t package = GameVersion::GetPackageVersion();
  // The label shows the higher of the two versions, as the package may be newer than the patches
  // on the device.
  UpdateGameVersion(std::max(installed, package));
  // Files left by an older package must not mix with the new one: with package 120 and installed
  // 100 the patch folder is emptied first. A missing version file counts the same, since it marks
  // an unpacking that did not finish.
  if (package > installed || !GameVersion::VersionFileExist()) co_await CleanupAllPatchAsync();
  co_await DecompressStreamingAssets(package);
  // DecompressStreamingAssets reports only through this flag, which it sets on its two success
  // paths; its early returns leave it alone. The notice's action restarts the whole sequence,
  // including the clean-up.
  if (!m_uncompressCheckSucc) {
    Notice(LaunchStrId::STRID_DECOMPRESS_FAILED, {""}, [this] { StartCoroutine(StartAsync()); });
    co_return;
  }
  InitUrlArgs();
  co_await PostActivationAsync();
  co_await GetPatchListAsync();
}

engine::Routine LaunchScreen::CleanupAllPatchAsync() {
  // The list is complete before anything is deleted, so the directory walk is not disturbed by
  // removals. Directories are not listed and stay behind.
  std::vector<fs::path> files;
  std::error_code ec;
  // Links are files here: deleted themselves, never followed.
  for (fs::recursive_directory_iterator
           it(m_patchHome, fs::directory_options::skip_permission_denied, ec),
       end;
       !ec && it != end; it.increment(ec)) {
    std::error_code status_ec;
    const fs::file_status status = it->symlink_status(status_ec);
    if (!status_ec && !fs::is_directory(status)) files.push_back(it->path());
  }
  if (ec) engine::Log::Warning("listing the patch folder stopped: " + ec.message(), this);
  const std::size_t count = files.size();
  // Gives about ten status updates however many files there are: 95 files give a step of 9. The
  // lower bound of 1 avoids a modulo by zero when there are fewer than ten.
  const std::size_t step = std::max<std::size_t>(count / 10, 1);
  for (std::size_t i = 0; i < count; ++i) {
    std::error_code remove_ec;
    fs::remove(files[i], remove_ec);
    if (remove_ec)
      engine::Log::Error("cannot delete " + files[i].string() + ": " + remove_ec.message(), this);
    if (i % step == 0) {
      const float percent = static_cast<float>(i) / static_cast<float>(count) * 100.0f;
      UpdateLaunchStatus(
          FormatText(Str(LaunchStrId::STRID_CLEANUP_OLDPATCHES), {FormatN(percent)}));
      // Gives the frame back to the engine so that the new status can be drawn; between these
      // points the deletions run without a pause.
      co_await engine::WaitForSeconds{kPollSeconds};
    }
  }
  // Left until the end: a clean-up cut short before this line meets the same condition in
  // StartAsync at the next start and runs again. Files that could not be deleted do not prevent
  // it.
  GameVersion::RemoveInstalledPatchVersionFile();
}

bool LaunchScreen::bFirstInstall() const {
  std::error_code ec;
  // The manifest bundle is the marker of finished unpacking. When the lookup itself fails, exists
  // gives false and the decision falls to the version file below.
  if (fs::exists(PathUtil::GetPatchPath("/AssetBundle/AssetBundle"), ec)) return false;
  // Installer data without a manifest bundle never makes the marker, so a written version
  // file also says the first run is done; otherwise every start would unpack again and
  // put the installed version back down to the package's.
  return !GameVersion::VersionFileExist() ||
         GameVersion::GetInstalledPatchVersion() < GameVersion::GetPackageVersion();
}

// Three outcomes reach the caller through patchZipNum: the count from the first line, 0 when the
// file cannot be read, and -1 when its first line is no count.
engine::Routine LaunchScreen::GetCompressZipNum(int32_t& patchZipNum) {
  patchZipNum = 0;
  std::string bytes;
  std::string error;
  co_await ReadInstallerFile("/compress_file_config.txt", bytes, error);
  if (!error.empty()) co_return;  // no file: no parts
  const std::string_view first_line = std::string_view(bytes).substr(0, bytes.find('\n'));
  const std::optional<int32_t> count = ParseCount(first_line);
  if (!count) {
    engine::Log::Error("compress_file_config.txt: the first line \"" + std::string(first_line) +
                           "\" is not a number of parts",
                       this);
    patchZipNum = -1;
    co_return;
  }
  patchZipNum = *count;
}

engine::Routine LaunchScreen::DecompressStreamingAssets(int32_t packageVersion) {
  if (!bFirstInstall()) {
    m_uncompressCheckSucc = true;
    co_return;
  }
  // Without the version file a failure here always leads to clean-up and a fresh start.
  GameVersion::RemoveInstalledPatchVersionFile();
  int32_t parts = 0;
  co_await GetCompressZipNum(parts);
  // A malformed count ends here without success, whereas 0 skips the loop and still records the
  // version below.
  if (parts < 0) co_return;
  ShowProgressGroup(true);
  SetProgress(0);
  // Parts are numbered from 1, matching the file names "/assets1.7z", "/assets2.7z" and so on. The
  // first failing part ends the run.
  for (int32_t k = 1; k <= parts; ++k) {
    int32_t ret = 0;
    co_await DecompressStreamingAssetsPart(k, parts, ret);
    if (ret != 0) {
      engine::Log::Error("fail to decompress " + std::to_string(k) +
                             " part of assets, ret: " + std::to_string(ret),
                         this);
      co_return;
    }
  }
  ShowProgressGroup(false);
  // Written only after every part is in place, because the version file is what tells later starts
  // that unpacking is done. If it cannot be written, the run counts as failed.
  if (!GameVersion::SetInstalledPatchVersion(packageVersion)) co_return;
  m_doActivation = true;
  m_uncompressCheckSucc = true;
}

engine::Routine LaunchScreen::DecompressStreamingAssetsPart(int32_t compressPart,
                                                            int32_t totalParts, int32_t& ret) {
  std::string bytes;
  std::string error;
  co_await ReadInstallerFile("/assets" + std::to_string(compressPart) + ".7z", bytes, error);
  if (!error.empty()) {
    engine::Log::Error("www load fail " + error, this);
    ret = -1;
    co_return;
  }
  // The worker thread gets its own shared, constant buffer, so it does not depend on this
  // coroutine's locals. The text copy is then given up before unpacking, to avoid holding the
  // archive twice.
  auto buffer = std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end());
  bytes.clear();
  bytes.shrink_to_fit();
  const float n = static_cast<float>(totalParts);
  // Each part fills an equal slice of the bar: part 2 of 4 runs from 0.25 to 0.5.
  co_await DecompressBufferToPatchHome(
      std::move(buffer), Str(LaunchStrId::STRID_DECOMPRESSASSETS_BEGIN), ret,
      static_cast<float>(compressPart - 1) / n, static_cast<float>(compressPart) / n);
}

engine::Routine LaunchScreen::DecompressBufferToPatchHome(
    std::shared_ptr<const std::vector<uint8_t>> zipBuffer, std::string statusInfo, int32_t& ret,
    float start, float end) {
  // Both counters are shared with the worker, so they remain valid for it even if this coroutine
  // is destroyed while the thread still runs.
  auto done = std::make_shared<std::atomic<int32_t>>(0);
  auto result = std::make_shared<std::atomic<int32_t>>(PatchDecompress::kRunning);
  // Must be read before zipBuffer is moved to the worker on the next statement, after which the
  // pointer here is empty.
  const int32_t total = Uncompress::getTotalFilesNum(*zipBuffer);
  std::jthread worker =
      PatchDecompressThread::Start(std::move(zipBuffer), m_patchHome + "/", done, result);
  KeepWorker(worker);
  while (result->load(std::memory_order_acquire) == PatchDecompress::kRunning) {
    float progress = start;
    // With no usable file count the progress stays at start, which also avoids dividing by zero.
    // Otherwise, 30 of 120 files in the slice 0.25 to 0.5 give 0.3125, shown as "31.25%". The
    // relaxed read is enough because the count is only displayed.
    if (total > 0)
      progress = start + static_cast<float>(done->load(std::memory_order_relaxed)) /
                             static_cast<float>(total) * (end - start);
    UpdateLaunchStatus(FormatText("{0} {1:N}%", {statusInfo, FormatN(progress * 100.0f)}));
    SetProgress(progress);
    // Polling with a wait keeps the main thread drawing while the worker unpacks; joining at the
    // start would freeze the screen.
    co_await engine::WaitForSeconds{kPollSeconds};
  }
  if (worker.joinable()) worker.join();  // the result is in: the worker is ending
  SetProgress(end);
  const int32_t outcome = result->load(std::memory_order_acquire);
  // Callers see only 0 or -1; the exact outcome is kept in the log.
  ret = outcome == Uncompress::kSuccess ? 0 : -1;
  if (outcome != Uncompress::kSuccess)
    GameLog::Instance().LogError(FormatText("failed to decompress. ret {0}. status {1}",
                                            {std::to_string(outcome), statusInfo}));
}

engine::Routine LaunchScreen::PostActivationAsync() {
  if (!m_doActivation) co_return;
  // m_doActivation is set by a completed first unpacking. Clearing it before the wait means
  // activation is posted once per unpacking, not again when a later step is retried.
  m_doActivation = false;
  co_await PatchListClient::PostActivationAsync();
}

// Starts the report without waiting for it, so the launch goes on meanwhile. FinishPatchRun awaits
// its own report instead.
void LaunchScreen::StartPostGetPatchInfo(std::string info, std::string value) {
  StartCoroutine(PatchListClient::PostGetPatchInfo(std::move(info), std::move(value)));
}

std::string LaunchScreen::PatchNoticeSizeText(const SvrPatchCfg&) {
  // Uses the stored total rather than the list, so m_totalDownloadSize has to be set before this
  // is called.
  return GetPatchSizeStr(m_totalDownloadSize);
}

engine::Routine LaunchScreen::GetPatchListAsync() {
  UpdateLaunchStatus(Str(LaunchStrId::STRID_CHECKSEVERSTATUS_BEGIN));
  std::string reply;
  co_await GetPatchListTextAsync(reply);
  std::optional<SvrPatchCfg> read;
  if (!reply.empty()) {
    std::string error;
    read = PatchListClient::ReadPatchList(reply, error);
    if (!read) engine::Log::Error("unreadable patch list: " + error, this);
  }
  // An empty reply and an unreadable one end in the same notice. Its action repeats only this
  // request, not the unpacking before it.
  if (!read) {
    Notice(LaunchStrId::STRID_CHECKSEVERSTATUS_FAILED, {},
           [this] { StartCoroutine(GetPatchListAsync()); });
    co_return;
  }
  // Shared because this coroutine ends once the notice is up, while the notice's action needs the
  // list later and passes it on to DownloadPatch.
  auto cfg = std::make_shared<const SvrPatchCfg>(std::move(*read));
  if (cfg->status == SvrStatusType::newest) {
    co_await GotoNextScene();
    co_return;
  }
  if (cfg->status == SvrStatusType::fail) {
    Notice(LaunchStrId::STRID_PROMPT_REINSTALL, {}, [] { RadazSDKAndroidApi::GoStore(); });
    co_return;
  }
  if (cfg->url_list.empty()) {  // nothing to apply: the run ends as after the last patch
    co_await DownloadPatch(cfg, 0);
    co_return;
  }
  // Set before PatchNoticeSizeText, which reads it for the size shown in the notice.
  m_totalDownloadSize = SumPatchSize(*cfg, static_cast<int32_t>(cfg->url_list.size()));
  const std::string size_text = PatchNoticeSizeText(*cfg);
  StartPostGetPatchInfo("PromptGetPatchWinow", "");
  // Nothing is downloaded until the player confirms; the action then starts a new coroutine from
  // the first patch.
  Notice(LaunchStrId::STRID_PROMPT_NEWUPDATES, {size_text}, [this, cfg] {
    StartPostGetPatchInfo("StartGetPatch", "");
    StartCoroutine(DownloadPatch(cfg, 0));
  });
}

engine::Routine LaunchScreen::FinishPatchRun() {
  // Awaited: a report left running would be cut off by the scene change.
  co_await PatchListClient::PostGetPatchInfo("FinishGetPatch", "");
  co_await GotoNextScene();
}

// Reached directly when the server reports the newest version, and through FinishPatchRun once its
// report has been sent.
engine::Routine LaunchScreen::GotoNextScene() {
  auto load = engine::SceneManager::LoadSceneAsync(kNextScene);
  co_await load;
}
