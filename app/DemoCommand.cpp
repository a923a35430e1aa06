// `ferrule demo`: the sample install, its servers and the client, end to end.
#include "app/DemoCommand.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "app/FrameStepper.h"
#include "app/LaunchProgressPrinter.h"
#include "app/RunCommand.h"
#include "app/SampleContent.h"
#include "app/SampleGameServer.h"
#include "app/SampleVersionServer.h"
#include "delivery/SceneNewLaunch.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/lua/Interrupt.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ScreenBuffer.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/PointerInput.h"
#include "services/GameVersion.h"
#include "services/GlobalData.h"

#ifndef FERRULE_SAMPLE_DIR
#define FERRULE_SAMPLE_DIR "sample"
#endif

namespace ferrule {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "ferrule demo: ";

// Ctrl-C ends the run through the normal way out, so the temporary folder goes too.
std::atomic<bool> g_interrupted{false};
// A second signal, while a stuck script or step keeps the first from ending the run, ends
// the program at once with the shell's status for it.
void OnInterrupt(int signal) {
  // The exchange sets the flag and returns its old value in one step, so just the first signal
  // goes on to the request below. On the second, _exit ends the process without running
  // destructors, and the temporary folder stays; SIGINT (2) gives status 130, SIGTERM (15) gives
  // 143.
  if (g_interrupted.exchange(true)) _exit(128 + signal);
  engine::lua::RequestInterrupt();
}

// SIGINT and SIGTERM set the flag while it lives.
class InterruptScope {
 public:
  InterruptScope() {
    // Cleared before the handlers go in: an earlier run in the process may have left it set, and
    // clearing it afterwards could wipe out a signal that had just arrived.
    g_interrupted.store(false);
    m_int = std::signal(SIGINT, OnInterrupt);
    m_term = std::signal(SIGTERM, OnInterrupt);
  }
  ~InterruptScope() {
    std::signal(SIGINT, m_int);
    std::signal(SIGTERM, m_term);
  }

 private:
  void (*m_int)(int);
  void (*m_term)(int);
};
// A failing step is retried through its notice; this many notices means it keeps failing.
constexpr int kMaxNotices = 6;

// One step of the run to wait for. RunDemo's advance() asks reached again from frame to frame
// until it gives true, then moves on and does not ask that stage again, so a condition need not
// stay true.
struct Stage {
  const char* name;
  std::function<bool()> reached;
};

// Counts the log lines that contain each fragment (lines may come from any thread).
class LogWatch {
 public:
  // The counts take their size from m_fragments, since the parameter has been moved from by then.
  // This works because m_fragments is declared before m_counts; swapping the two members would
  // break it.
  explicit LogWatch(std::vector<std::string> fragments)
      : m_fragments(std::move(fragments)), m_counts(m_fragments.size(), 0) {
    // A line adds at most one to a fragment's count but may raise several counts: "pressing the
    // notice STRID_PROMPT_NEWUPDATES" matches both the general notice fragment and the specific
    // one. RunDemo relies on that.
    m_sink = engine::Log::AddSink([this](const engine::LogEntry& entry) {
      std::lock_guard<std::mutex> lock(m_mutex);
      for (size_t i = 0; i < m_fragments.size(); ++i)
        if (entry.text.find(m_fragments[i]) != std::string::npos) ++m_counts[i];
    });
  }
  // The sink captures this, so it is taken out before the members it uses are destroyed.
  ~LogWatch() { engine::Log::RemoveSink(m_sink); }
  int Count(size_t index) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_counts[index];
  }

 private:
  std::vector<std::string> m_fragments;
  std::vector<int> m_counts;
  mutable std::mutex m_mutex;
  int m_sink = 0;
};

std::string ActiveScene() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene ? scene->name() : std::string();
}

// The temporary folder, removed on the way out unless kept.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "ferrule-demo-XXXXXX").string();
    // mkdtemp replaces the six X's in place, which is why the pattern is a writable string, and
    // creates the folder. When it fails the path stays empty, and RunDemo checks for that before
    // it makes anything.
    if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    // A removal error is dropped through ec, because a destructor must not throw.
    if (!m_keep && !m_path.empty()) fs::remove_all(m_path, ec);
  }
  const fs::path& path() const { return m_path; }
  void Keep() { m_keep = true; }

 private:
  fs::path m_path;
  bool m_keep = false;
};

// The game's stages after the login: each is reached when the screen's scripts log its line.
struct GameStage {
  const char* name;
  // Matched anywhere in a log line, so a fixed beginning is enough: "Stage: home chat sent: "
  // matches whatever text was sent.
  const char* line;
};
// The order is part of the check. advance() waits for the entries in turn, so one whose line never
// comes holds back those after it. A line logged ahead of its turn still counts later, because
// LogWatch keeps its counts.
constexpr GameStage kGameStages[] = {
    {"home opened", "Stage: home opened"},
    {"home: greeting typed", "Stage: home greeting typed"},
    {"home: long press", "Stage: home long press"},
    {"home: notice link opened its panel", "Stage: home notice opened"},
    {"home: notice closed", "Stage: home notice closed"},
    {"home: list scrolled", "Stage: home list scrolled"},
    {"home: sound toggled off", "Stage: home sound off"},
    {"home: volume slid up", "Stage: home volume up"},
    {"home: card chosen", "Stage: home card 1 chosen"},
    {"home: chat lifted above the keyboard", "Stage: home chat lifted"},
    {"home: chat sent", "Stage: home chat sent: "},
    {"home: transition to the world", "Stage: home leaving for the world"},
    {"world opened", "Stage: world opened"},
    {"world: tiles planted from chunks", "Stage: world tiles planted"},
    {"world: war flags under fog", "Stage: world flags raised"},
    {"world: rain falling", "Stage: world rain falling"},
    {"world: armies marching", "Stage: world armies marching"},
    {"world: camera following the scout", "Stage: world camera following"},
    {"world: scout arrived, fog lifted", "Stage: world fog lifted"},
    {"battle opened", "Stage: battle opened"},
    {"battle: hero shown", "Stage: battle hero shown"},
    {"battle: units ready", "Stage: battle units ready"},
    {"battle: skill cast", "Stage: battle skill"},
    {"battle: hit with flash and shake", "Stage: battle hit"},
    {"battle: turned to stone", "Stage: battle stone"},
    {"battle: dialog over a blurred backdrop", "Stage: battle dialog"},
    {"battle: dissolved", "Stage: battle dissolve"},
    {"battle: left", "Stage: battle left"},
    {"finished", "Stage: finished"},
};

// What a player does on each screen, each entry once its screen's objects are up. Times are
// seconds after the screen's first object showed, so the entries keep their order and
// spacing however long the login or a scene load took; the gaps leave room for drags on a
// slow machine (a quarter of a second a frame).
constexpr const char* kInput = R"([
  {"when": "Canvas/Home/BtnWorld", "after": 1.0, "tap": "Canvas/Home/Panel/BtnHold", "hold": 1.5},
  {"when": "Canvas/Home/BtnWorld", "after": 3.0, "tap": "Canvas/Home/Panel/Link"},
  {"when": "Canvas/Home/LinkPanel/BtnClose", "after": 1.0, "tap": "Canvas/Home/LinkPanel/BtnClose"},
  {"when": "Canvas/Home/BtnWorld", "after": 5.5, "drag": {"from": "Canvas/Home/List", "to": [640, 640], "frames": 8}},
  {"when": "Canvas/Home/BtnWorld", "after": 8.0, "tap": "Canvas/Home/Panel/Toggle"},
  {"when": "Canvas/Home/BtnWorld", "after": 9.0, "drag": {"from": "Canvas/Home/Panel/Slider", "to": [356, 290], "frames": 6}},
  {"when": "Canvas/Home/BtnWorld", "after": 11.0, "tap": "Canvas/Home/Carousel/Card1"},
  {"when": "Canvas/Home/BtnWorld", "after": 12.5, "tap": "Canvas/Home/Chat/Field"},
  {"when": "Canvas/Home/BtnWorld", "after": 13.5, "text": "你好 hi", "submit": true},
  {"when": "Canvas/Home/BtnWorld", "after": 14.5, "tap": "Canvas/Home/BtnWorld"},
  {"when": "Canvas/World/BtnBattle", "after": 7.0, "tap": "Canvas/World/BtnBattle"},
  {"when": "Canvas/Battle/BtnLeave", "after": 1.5, "drag": {"from": [90, 160], "to": [190, 160], "frames": 10}},
  {"when": "Canvas/Battle/BtnLeave", "after": 3.0, "tap": "Canvas/Battle/BtnSkill"},
  {"when": "Canvas/BattleDialog/Panel/BtnClose", "after": 1.5, "tap": "Canvas/BattleDialog/Panel/BtnClose"},
  {"when": "Canvas/Battle/BtnLeave", "after": 9.0, "tap": "Canvas/Battle/BtnLeave"}
]
)";

// A stage's name as part of a file name.
std::string FileLabel(const std::string& name) {
  std::string label;
  for (char c : name) {
    // A run of other characters becomes one dash, and none is put at the start: "home: greeting
    // typed" gives "home-greeting-typed", the colon and the space sharing a dash. The cast is
    // needed because isalnum is undefined for negative char values.
    if (std::isalnum(static_cast<unsigned char>(c))) label += c;
    else if (!label.empty() && label.back() != '-') label += '-';
  }
  while (!label.empty() && label.back() == '-') label.pop_back();
  return label;
}

// Returns the exit code, so a caller can report and leave in one statement.
int Fail(std::FILE* out, const std::string& why) {
  std::fprintf(out, "%sfailed: %s\n", kPrefix, why.c_str());
  std::fflush(out);
  return 1;
}


}  // namespace

std::optional<DemoOptions> ParseDemoOptions(const std::vector<std::string>& args, std::string& error) {
  DemoOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A scratch copy that starts from the options read so far, so a second frame option does not
    // lose the first: after "--frames 10", a later "--fixed-dt 0.5" leaves frames at 10. It is
    // copied back only when error is empty.
    FrameOptions frames{options.frames, options.fixed_dt};
    // The readers give true when the argument is one of theirs, even with a bad value; the error
    // text then tells bad from good. False passes the argument on to the next branch.
    if (ReadFrameOption(args, i, 1, frames, error)) {
      if (!error.empty()) return std::nullopt;
      options.frames = frames.frames;
      options.fixed_dt = frames.fixed_dt;
    } else if (ReadScreenOption(args, i, options.screen, error)) {
      if (!error.empty()) return std::nullopt;
    } else if (arg == "--keep") {
      options.keep = true;
    } else if (arg == "--timeout") {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      // Steps over the value so that the loop does not read it again as an option or a folder.
      // "--timeout -1" is therefore refused for its number and not as an unknown option.
      const std::string& v = args[++i];
      float seconds = 0;
      // Written as "not greater than zero" so that NaN, which compares false, is refused along
      // with zero and negative numbers.
      if (!ParseNumber(v, seconds) || !(seconds > 0)) {
        error = "--timeout takes seconds (> 0), not '" + v + "'";
        return std::nullopt;
      }
      options.timeout_seconds = seconds;
    } else if (!arg.empty() && arg[0] == '-') {
      error = "unknown option " + arg;
      return std::nullopt;
    } else if (options.sample_dir.empty()) {
      options.sample_dir = arg;
    } else {
      error = "one sample folder only (got '" + options.sample_dir + "' and '" + arg + "')";
      return std::nullopt;
    }
  }
  return options;
}

int RunDemo(const DemoOptions& options) {
  std::FILE* out = options.out ? options.out : stdout;
  const fs::path sample = options.sample_dir.empty() ? fs::path(FERRULE_SAMPLE_DIR) : fs::path(options.sample_dir);

  InterruptScope interrupts;  // declared first: the folder is removed before the handlers go
  TempFolder temp;
  if (temp.path().empty()) return Fail(out, "cannot make a temporary folder");
  if (options.keep) temp.Keep();
  const fs::path install = temp.path() / "install";
  const fs::path persistent = temp.path() / "persistent";
  std::fprintf(out, "%sthe sample install is copied to %s%s\n", kPrefix, install.c_str(),
               options.keep ? " (kept)" : "");

  // The content: the installer archives and the patch, made from the sample's sources.
  std::string error;
  if (!SampleContent::MakeInstall(sample.string(), (temp.path() / "work").string(), install.string(), error))
    return Fail(out, error);
  std::string configuration;
  {
    std::ifstream in(install / SampleContent::kConfigurationFile, std::ios::binary);
    std::getline(in, configuration);
  }
  const std::int32_t package_version = GameVersion::GetVersionNumber(configuration);
  if (package_version < 0) return Fail(out, "the sample's Lua/Configuration.lua declares no package version");
  // One above the packaged version, so the client finds an update to fetch. With package version
  // 100 the patch is 101, the number that the stages wait for and the last line reports.
  const std::int32_t patch_version = package_version + 1;
  const std::optional<SampleVersionServer::Patch> patch =
      SampleContent::MakePatch((sample / "Patch").string(), patch_version, options.patch_filler_bytes, error);
  if (!patch) return Fail(out, error);
  std::fprintf(out, "%sinstaller archives and patch %s (%zu bytes, md5 %s) built\n", kPrefix,
               patch->fileName.c_str(), patch->bytes.size(), patch->md5.c_str());

  // The servers, on loopback at free ports named in the copy's settings file.
  std::unique_ptr<SampleGameServer> game_server;
  std::unique_ptr<SampleVersionServer> version_server;
  try {
    game_server = std::make_unique<SampleGameServer>("127.0.0.1");
    SampleVersionServer::Options server_options;
    if (!options.fixed_dt) server_options.chunkDelay = std::chrono::milliseconds(options.chunk_delay_ms);
    version_server = std::make_unique<SampleVersionServer>(std::vector{*patch}, server_options);
  } catch (const std::exception& e) {
    return Fail(out, e.what());
  }
  // Comes after the servers are up, because their ports are not known earlier, and before the
  // client starts.
  if (!SampleContent::WriteSettings(install.string(),
                                    {{"SYS_VERSIONSVR_ADDR", version_server->address()},
                                     {"SYS_VERSIONSVR_FMT", SampleVersionServer::kPatchListFmt},
                                     {"SYS_VERSIONSVR_NEW_FMT", SampleVersionServer::kPatchListFmt},
                                     {"SYS_ACTIVATION_FMT", SampleVersionServer::kActivationFmt},
                                     {"SYS_CSTATE_FMT", SampleVersionServer::kClientStateFmt},
                                     {"SYS_GAMESVR_HOST", "127.0.0.1"},
                                     {"SYS_GAMESVR_PORT", std::to_string(game_server->port())}},
                                    error))
    return Fail(out, error);
  std::fprintf(out, "%sversion server at %s, game server at 127.0.0.1:%u\n", kPrefix,
               version_server->address().c_str(), static_cast<unsigned>(game_server->port()));

  // The client, as `ferrule run` starts it, on the copy and a fresh persistent folder.
  const fs::path data = install / "Data";
  engine::Application::Configure({data.string(), (install / "StreamingAssets").string(), persistent.string()});
  GlobalData& settings = GlobalData::Instance();
  // The settings object is shared by the process, so it is emptied here: this run must not begin
  // with addresses and formats left by an earlier one.
  settings.versionSvrAddrArray.clear();
  settings.patchListUrlFmt.clear();
  settings.patchListNewUrlFmt.clear();
  settings.activationUrlFmt.clear();
  settings.cstateUrlFmt.clear();
  GameVersion::ResetPackageVersion();
  if (!StartRendering(options.screen, error)) return Fail(out, "no graphics device: " + error);
  SetUpClient();
  SceneNewLaunch::SetAutoPressNotices(true);
  const std::optional<std::string> first_scene = FirstScene(data.string());
  if (!first_scene) return Fail(out, "no first scene in " + (data / "boot.txt").string());

  // The launcher writes a line for each notice it presses in demo mode.
  std::vector<std::string> watched = {"Session: patched scripts, version " + std::to_string(patch_version),
                                      "Session: pong 3", "pressing the notice ",
                                      "pressing the notice STRID_PROMPT_NEWUPDATES"};
  // The position of the first game line among the watched fragments. The four before it are read
  // by number further down: 0 patched scripts, 1 the third pong, 2 a notice pressed, 3 the update
  // notice pressed. Inserting a fragment among them shifts those numbers.
  const size_t first_game_line = watched.size();
  for (const GameStage& stage : kGameStages) watched.push_back(stage.line);
  // Built after the last push_back, because it takes the list over, and before the first scene
  // loads, so that the lines of the scenes are counted from the start.
  LogWatch log(std::move(watched));
  const fs::path marker = persistent / "patches" / "AssetBundle" / "AssetBundle";
  // The conditions are of different sorts. Log counts do not go back, so a line that came early is
  // still seen at its turn; a scene condition looks at the scene active at that moment, and is met
  // only if advance() runs while that scene is up.
  std::vector<Stage> stages = {
      {"first scene", [&] { return ActiveScene() == *first_scene; }},
      {"launcher scene open", [&] { return ActiveScene() == "SceneLaunch"; }},
      {"installer archives unpacked", [&] { return fs::exists(marker) && GameVersion::VersionFileExist(); }},
      {"patch list fetched", [&] { return version_server->record().patchListRequests > 0; }},
      {"update notice shown and pressed", [&] { return log.Count(3) > 0; }},
      {"patch downloaded",
       [&] { return version_server->record().archiveBytesSent >= static_cast<std::int64_t>(patch->bytes.size()); }},
      {"patch verified and unpacked",
       [&] { return GameVersion::VersionFileExist() && GameVersion::GetInstalledPatchVersion() == patch_version; }},
      {"login scene open", [&] { return ActiveScene() == "SceneLogin"; }},
      {"patched scripts running", [&] { return log.Count(0) > 0; }},
      {"logged in to the game server", [&] { return game_server->logins() > 0; }},
      {"messages exchanged", [&] { return log.Count(1) > 0 && game_server->farewells() > 0; }},
  };
  // The condition outlives the loop, so it takes the fragment's position by value. For "home: long
  // press", i is 2 and first_game_line is 4, so it reads fragment 6.
  for (size_t i = 0; i < std::size(kGameStages); ++i)
    stages.push_back({kGameStages[i].name, [&log, at = first_game_line + i] { return log.Count(at) > 0; }});
  stages.push_back({"quit", [&] { return engine::Application::quitRequested(); }});

  // The player's input, kept beside the copy for a run by hand.
  const fs::path input_file = temp.path() / "input.json";
  // The unnamed stream is destroyed, and so flushed and closed, at the end of this statement; Load
  // then reads a complete file.
  std::ofstream(input_file, std::ios::binary) << kInput;
  std::unique_ptr<engine::InputScript> input = engine::InputScript::Load(input_file.string(), error);
  if (!input) return Fail(out, error);
  // PointerInput is given a raw pointer. As input_scope is declared after input, it is destroyed
  // first and takes the pointer back before the script is freed, on early returns too.
  struct InputScope {
    explicit InputScope(engine::InputScript* script) { engine::PointerInput::SetSource(script); }
    ~InputScope() { engine::PointerInput::SetSource(nullptr); }
  } input_scope(input.get());

  const fs::path shots = temp.path() / "screenshots";
  int shot_count = 0;
  // The running number keeps the names distinct and shows the order in which pictures were taken.
  // A picture that cannot be written is logged as an error and the run goes on.
  auto shoot = [&](const std::string& label) {
    std::error_code ec;
    fs::create_directories(shots, ec);
    std::string shot_error;
    const fs::path file = shots / (std::to_string(++shot_count) + "-" + label + ".png");
    if (!engine::ScreenBuffer::WritePng(file.string(), shot_error))
      engine::Log::Error("screenshot " + file.string() + " not written: " + shot_error);
  };
  // How many stages have been passed, and so also the index of the one waited for.
  size_t reached = 0;
  // Each stage's screen is the frame that reached it (the last one drawn); the quit has none.
  auto advance = [&](bool drawn) {
    // Loops because one frame can complete several stages; those then get pictures of the same
    // screen.
    while (reached < stages.size() && stages[reached].reached()) {
      ++reached;
      const std::string name = stages[reached - 1].name;
      std::fprintf(out, "%s[%zu/%zu] %s\n", kPrefix, reached, stages.size(), name.c_str());
      std::fflush(out);
      if (options.on_stage) options.on_stage(name);
      if (drawn && reached < stages.size()) shoot(FileLabel(name));
    }
  };

  int code = 0;
  {
    FrameStepper stepper(options.fixed_dt);
    engine::Player& player = stepper.player();
    if (!engine::SceneManager::LoadScene(*first_scene)) return Fail(out, "cannot load the first scene " + *first_scene);
    LaunchProgressPrinter printer(out);
    using steady = std::chrono::steady_clock;
    // Measured on the wall clock even when frames run on a fixed step, counted from here, after
    // the content has been built, and looked at only between frames.
    const steady::time_point deadline =
        steady::now() + std::chrono::duration_cast<steady::duration>(std::chrono::duration<double>(options.timeout_seconds));
    std::string stop_reason;
    // The screen as each scene is first reached.
    std::vector<std::string> scenes_shot;
    auto shoot_new_scene = [&] {
      const std::string scene = ActiveScene();
      if (scene.empty() || std::find(scenes_shot.begin(), scenes_shot.end(), scene) != scenes_shot.end()) return;
      scenes_shot.push_back(scene);
      shoot(scene);
    };
    // The launcher's UI is fullest while it shows a notice.
    std::string notice_shot;
    // And once more in the download the notice leads to: status line and progress bar.
    std::string status_at_notice;
    bool progress_shot = false;
    auto shoot_new_notice = [&] {
      // Taken once, when the launcher shows a new status after a notice was photographed. Standing
      // ahead of the notice check, it cannot fire in the call that records the first notice, as
      // notice_shot is still empty then.
      if (!notice_shot.empty() && !progress_shot && printer.lastStatus() != status_at_notice &&
          !printer.lastStatus().empty()) {
        progress_shot = true;
        shoot(ActiveScene() + "-progress");
      }
      if (printer.lastNotice().empty() || printer.lastNotice() == notice_shot) return;
      notice_shot = printer.lastNotice();
      status_at_notice = printer.lastStatus();
      shoot(ActiveScene() + "-notice");
    };
    for (long frame = 0;; ++frame) {
      // Comes before the step, so the first pass sees the first scene before a frame can replace
      // it with the next. Nothing has been drawn at frame 0, hence no picture then.
      advance(frame > 0);
      // Leaves stop_reason empty, which marks a quit by the client itself; the report below
      // depends on it.
      if (engine::Application::quitRequested()) break;
      if (g_interrupted.load(std::memory_order_relaxed)) {
        // The request is withdrawn before player.Quit() below, so it is not still pending while
        // the quit is carried out.
        engine::lua::ClearInterrupt();
        stop_reason = "interrupted";
        break;
      }
      // With a budget of 1, frame 0 is stepped and the loop stops at frame 1, after advance() has
      // judged what that frame did.
      if (options.frames && frame >= *options.frames) {
        stop_reason = "the budget of " + std::to_string(*options.frames) + " frames ran out";
        break;
      }
      if (steady::now() > deadline) {
        stop_reason = "no progress within " + std::to_string(static_cast<int>(options.timeout_seconds)) + " s";
        break;
      }
      // Fragment 3 contains fragment 2, so an update notice raises both counts and drops out of
      // the difference. What remains are the other notices: six are let through and the seventh
      // ends the run.
      if (log.Count(2) - log.Count(3) > kMaxNotices) {
        stop_reason = "the launcher keeps failing: " + printer.lastNotice();
        break;
      }
      stepper.Step(60);
      shoot_new_scene();
      // shoot_new_notice works from the printer's last notice and status, so the printer is polled
      // first.
      printer.Poll();
      shoot_new_notice();
    }
    // Reached from each way out of the loop. The preferences are saved after the quit, so that a
    // value set during it is saved too.
    player.Quit();
    engine::PlayerPrefs::Save();
    engine::GraphicsDevice::Shutdown();
    // A last look, for a stage that became true in the final step or during the quit. The graphics
    // device is shut down by now, so no picture may be taken.
    advance(false);
    if (reached < stages.size()) {
      if (stop_reason.empty()) stop_reason = "the client quit early";
      std::string where = std::string("stopped before '") + stages[reached].name + "': " + stop_reason;
      // The launcher's last words help only while the launcher runs.
      const bool in_launcher = std::none_of(stages.begin(), stages.begin() + static_cast<std::ptrdiff_t>(reached),
                                            [](const Stage& s) { return std::string(s.name) == "login scene open"; });
      if (in_launcher && !printer.lastStatus().empty()) where += " (launcher: " + printer.lastStatus() + ")";
      code = Fail(out, where);
    }
  }
  SceneNewLaunch::SetAutoPressNotices(false);
  if (code == 0) {
    std::fprintf(out, "%sdone: patch %d installed, %d messages exchanged with the game server\n", kPrefix,
                 patch_version, game_server->messages());
  }
  return code;
}

}  // namespace ferrule
