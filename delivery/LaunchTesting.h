// Test helpers for the launcher components: a throw-away install folder with installer
// archives, a loopback version server recording every request, and a fixture that loads the
// launcher scene and steps frames until a condition holds.
//
//   class MyTest : public launch_testing::LaunchTest {};
//   TEST_F(MyTest, X) {
//     WriteInstaller({ArchiveBuilder().File("AssetBundle/AssetBundle", "m").Build7z()});
//     m_server.SetList(Newest());
//     LoadLauncher();
//     ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "SceneLogin"; }));
//   }
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "delivery/ArchiveTesting.h"
#include "delivery/LaunchScreen.h"
#include "delivery/LaunchStr.h"
#include "delivery/PatchListClient.h"
#include "delivery/SceneLaunch.h"
#include "delivery/SceneNewLaunch.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/device/PlatformActivity.h"
#include "engine/device/ScriptedActivity.h"
#include "engine/net/WebRequests.h"
#include "engine/net/testing/SilentServer.h"
#include "engine/net/testing/TestHttpServer.h"
#include "engine/net/testing/WaitUntil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponentTypes.h"
#include "services/GameLanguage.h"
#include "services/GameVersion.h"
#include "services/GlobalData.h"

namespace launch_testing {

namespace fs = std::filesystem;

// Opened in binary mode so archive bytes come back unchanged. A file that cannot be opened gives
// an empty string, not an error, so callers that need the file check for empty, as SetUp does with
// the scene.
inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Missing parent folders are made first, and an existing file is replaced whole. The stream is a
// temporary, so the file is closed before the function returns and the launcher can read it at
// once.
inline void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ToString(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Bytes that do not compress, so a stored archive of them has a predictable size.
inline std::string Noise(std::size_t size, uint32_t seed) {
  std::string out(size, '\0');
  for (char& c : out) {
    // A linear congruential step in wrapping 32-bit arithmetic, so the same seed repeats the same
    // bytes. The top eight bits are taken because the low bits of such a generator repeat after
    // short periods. Seed 0 steps to 1013904223, whose top byte is 60, the character '<'.
    seed = seed * 1664525u + 1013904223u;
    c = static_cast<char>(seed >> 24);
  }
  return out;
}

// One request as the server saw it. The form map holds the query parameters and the fields of a
// POST body together, and range is empty when the request had no Range header.
struct Recorded {
  std::string method;
  std::string path;
  std::string query;
  std::string range;
  std::map<std::string, std::string> form;
};

// A version server on 127.0.0.1: the patch list, the two reports and the patch archives.
class VersionServer {
 public:
  VersionServer() {
    auto& s = m_http.server();
    s.Get("/list", [this](const httplib::Request&, httplib::Response& res) {
      // Handlers run on the server's own threads while the test changes these settings from its
      // thread, so both sides take m_mutex.
      std::lock_guard lock(m_mutex);
      res.status = m_list_status;
      res.set_content(m_list, "application/json");
    });
    s.Post("/activate", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("ok", "text/plain");
    });
    s.Post("/cstate", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("ok", "text/plain");
    });
    s.Get(R"(/patches/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(m_mutex);
      // The captured group is everything after "/patches/", the same name that AddFile and Link
      // take. A name that was never added answers 404 before any planned failure is counted.
      const auto it = m_files.find(req.matches[1].str());
      if (it == m_files.end()) {
        res.status = 404;
        return;
      }
      // Indexing adds a zero entry for a name with no planned failures, which means none. After
      // FailDownloads("a.7z", 2) the first two requests for it answer 500 and the third is served.
      if (int& fails = m_fail_downloads[req.matches[1].str()]; fails > 0) {
        --fails;
        res.status = 500;
        res.set_content("down", "text/plain");
        return;
      }
      // A copy, because the corruption below must not reach the stored file: later downloads are
      // served intact again.
      std::string bytes = it->second;
      if (m_corrupt_downloads > 0) {
        --m_corrupt_downloads;
        // Flipping bits in place keeps the length, so a corrupted download still has the size the
        // patch list names and differs only in its digest.
        for (char& c : bytes) c = static_cast<char>(c ^ 0x5a);
      }
      if (m_ignore_range) res.status = 200;  // an explicit 200 keeps the whole body
      if (m_stall_downloads) {
        // The whole length announced, half of it sent, then nothing until the server goes.
        auto shared = std::make_shared<std::string>(std::move(bytes));
        // The provider runs after this handler has returned, so the bytes are held by a shared
        // pointer. The mutex is released by then too, and a stalled download does not block the
        // setters or other requests.
        res.set_content_provider(
            shared->size(), "application/octet-stream",
            [this, shared](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
              const std::size_t half = shared->size() / 2;
              if (offset < half) {
                // For a 1000-byte file half is 500, and the write is cut so that it never passes
                // that point. A ranged request starting at 700 is already beyond it and stalls
                // without sending a byte.
                sink.write(shared->data() + offset, std::min(length, half - offset));
                return true;
              }
              engine::net::testing::WaitUntil([this] { return m_released.load(); });
              // Returning false ends the transfer short of the announced length, so the client
              // sees a broken download and not a complete one.
              return false;
            });
        return;
      }
      res.set_content(bytes, "application/octet-stream");
    });
    // The logger sees requests of all routes, 404 and 500 answers included, so no handler has to
    // record anything itself.
    s.set_logger([this](const httplib::Request& req, const httplib::Response&) {
      Recorded r{req.method, req.path, "", req.get_header_value("Range"), {}};
      for (const auto& [key, value] : req.params) r.form[key] = value;
      if (req.method == "POST") {
        httplib::Params params;
        httplib::detail::parse_query_text(req.body, params);
        // Body fields are written after the query parameters, so a body field replaces a query
        // parameter of the same name, and the last of several equal keys stays.
        for (const auto& [key, value] : params) r.form[key] = value;
      }
      std::lock_guard lock(m_mutex);
      m_requests.push_back(std::move(r));
    });
    m_http.Start();
  }

  // Set in the destructor body, which runs before the members are destroyed: a stalled provider
  // wakes up and returns, and m_http can then join its threads.
  ~VersionServer() { m_released.store(true); }

  std::string Address() const { return "127.0.0.1:" + std::to_string(m_http.port()); }
  std::string Link(const std::string& name) const {
    return "http://" + Address() + "/patches/" + name;
  }

  // Takes effect from the next request. Leaving out the status sets it back to 200, so a test can
  // go from a failing list to a working one with a second call.
  void SetList(std::string json, int status = 200) {
    std::lock_guard lock(m_mutex);
    m_list = std::move(json);
    m_list_status = status;
  }
  void AddFile(const std::string& name, std::string bytes) {
    std::lock_guard lock(m_mutex);
    m_files[name] = std::move(bytes);
  }
  // The next times downloads of name answer 500.
  void FailDownloads(const std::string& name, int times) {
    std::lock_guard lock(m_mutex);
    m_fail_downloads[name] = times;
  }
  void CorruptDownloads(int times) {
    std::lock_guard lock(m_mutex);
    m_corrupt_downloads = times;
  }
  void IgnoreRange(bool on) {
    std::lock_guard lock(m_mutex);
    m_ignore_range = on;
  }
  // Downloads send half of the file, then stall.
  void StallDownloads(bool on) {
    std::lock_guard lock(m_mutex);
    m_stall_downloads = on;
  }

  // Returns a copy taken under the lock, so the caller can walk it while further requests are
  // being recorded.
  std::vector<Recorded> Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
  }
  // Takes no lock itself, since Requests locks the non-recursive mutex. The entries moved out
  // belong to that copy, so the server's own record stays whole. Searching backwards from position
  // 0 matches only at the start of the path.
  std::vector<Recorded> RequestsTo(const std::string& path_prefix) const {
    std::vector<Recorded> out;
    for (Recorded& r : Requests())
      if (r.path.rfind(path_prefix, 0) == 0) out.push_back(std::move(r));
    return out;
  }
  // The "key" of every client-state report, in arrival order.
  std::vector<std::string> ReportKeys() const {
    std::vector<std::string> keys;
    for (const Recorded& r : RequestsTo("/cstate"))
      keys.push_back(r.form.count("key") ? r.form.at("key") : "?");
    return keys;
  }

 private:
  mutable std::mutex m_mutex;
  std::string m_list = R"({"status": "newest"})";
  int m_list_status = 200;
  std::map<std::string, std::string> m_files;
  std::map<std::string, int> m_fail_downloads;
  int m_corrupt_downloads = 0;
  bool m_ignore_range = false;
  bool m_stall_downloads = false;
  std::atomic<bool> m_released{false};
  std::vector<Recorded> m_requests;
  // Last, so it stops (joining its threads) before the records its handlers write are gone.
  engine::net::testing::TestHttpServer m_http;
};

// The patch-list JSON for a status and patches of (link, bytes).
inline std::string PatchList(const std::string& status,
                             const std::vector<std::pair<std::string, std::string>>& patches) {
  // Made as an array explicitly, so that no patches gives an empty list in the JSON and not null.
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [link, bytes] : patches)
    list.push_back({{"link", link},
                    {"size", static_cast<int64_t>(bytes.size())},
                    {"md5", PatchListClient::GetMd5(bytes)}});
  return nlohmann::json{{"status", status}, {"url_list", list}}.dump();
}

class LaunchTest : public ::testing::Test {
 protected:
  static constexpr int kPackageVersion = 10;

  // Prepares a fresh install for each test: temporary folders, the fake platform activity, the
  // package version, the server addresses and the scene source. It loads nothing, so a test can
  // still write installer data and set the patch list before LoadLauncher.
  void SetUp() override {
    // mkdtemp writes the chosen name into this buffer, so it has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/ferrule-launch-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_root = pattern;
    engine::Application::ResetForTests();
    engine::Application::Configure({(m_root / "Data").string(),
                                    (m_root / "StreamingAssets").string(),
                                    (m_root / "persist").string()});
    fs::create_directories(m_root / "StreamingAssets");
    // Only named here, not created. The folder appears when the launcher or InstalledAlready
    // writes to it, so a test starts without any patches.
    m_patches = m_root / "persist" / "patches";

    engine::UiComponentTypes::RegisterAll();
    SceneNewLaunch::RegisterComponentType();
    SceneLaunch::RegisterComponentType();
    // Notices stay up until the test calls PressNotice, which lets it check their text first.
    LaunchScreen::SetAutoPressNotices(false);
    GameLanguage::SetCurrentLanguage("en-us");
    GameVersion::ResetPackageVersion();
    // Answers with the same text whatever file is asked for, so the packaged version is
    // kPackageVersion in each test.
    GameVersion::SetPackagedReader([](const std::string&) -> std::optional<std::string> {
      return "local version = \"" + std::to_string(kPackageVersion) + "\"\n";
    });

    m_activity = std::make_shared<engine::ScriptedActivity>();
    m_activity->SetGetter("getPackageName", "com.example.game");
    m_activity->SetGetter("getImei", "imei-1");
    m_previous_activity = engine::PlatformActivity::SetCurrent(m_activity);

    UseServers({&m_server});
    // Lexically up from testdata/, which a fresh checkout may not have.
    const fs::path source_dir = fs::path(FERRULE_TESTDATA).parent_path().parent_path();
    const std::string scene = ReadFile(source_dir / "sample/Data/Scenes/SceneLaunch.json");
    // A missing scene file reads as empty, so it is reported here and not later as a launcher that
    // never appears.
    ASSERT_FALSE(scene.empty());
    // The source reads m_component at load time, so LoadLauncher can choose the component without
    // setting a new source. SceneLogin is a stub with one object, enough to show that the launcher
    // got there, and other names have no scene.
    engine::SceneManager::SetSceneSource(
        [this, scene](const std::string& name) -> std::optional<std::string> {
          if (name == "SceneLogin") return R"({"objects": [{"name": "LoginRoot"}]})";
          if (name != "SceneLaunch") return std::nullopt;
          std::string text = scene;
          if (m_component != "SceneNewLaunch")
            text.replace(text.find("\"SceneNewLaunch\""), 16, "\"" + m_component + "\"");
          return text;
        });
  }

  // The player goes first so that no frame runs during the rest. The scene source captures this
  // fixture and the activity was put in a process-wide slot, so both are taken back before the
  // fixture is destroyed.
  void TearDown() override {
    m_player.reset();
    engine::net::WebRequests::AbortAll();
    engine::SceneManager::SetSceneSource(nullptr);
    engine::PlatformActivity::SetCurrent(m_previous_activity);
    GameVersion::SetPackagedReader({});
    GameVersion::ResetPackageVersion();
    LaunchScreen::SetAutoPressNotices(false);
    engine::PlayerPrefs::Save();  // before the folder goes
    std::error_code ec;
    // The overload with an error code keeps a failed removal from throwing out of the teardown.
    fs::remove_all(m_root, ec);
  }

  // Points the settings at these servers, in this order.
  void UseServers(const std::vector<VersionServer*>& servers) {
    GlobalData& data = GlobalData::Instance();
    // The settings are one shared instance, so addresses left by SetUp or an earlier test are
    // dropped before the new ones go in.
    data.versionSvrAddrArray.clear();
    for (VersionServer* s : servers) data.versionSvrAddrArray.push_back(s->Address());
    data.patchListNewUrlFmt = "http://{0}/list?version={1}&platform={2}&imei={3}";
    // Both list formats reach the same "/list" route. The old one adds old=1, which ends up in the
    // recorded form and tells a test which format was used.
    data.patchListUrlFmt = "http://{0}/list?old=1&version={1}&platform={2}&imei={3}";
    data.activationUrlFmt = "http://{0}/activate";
    data.cstateUrlFmt = "http://{0}/cstate";
  }

  // The installer data: "compress_file_config.txt" naming the parts, and the parts.
  void WriteInstaller(const std::vector<std::vector<uint8_t>>& parts) {
    WriteFile(m_root / "StreamingAssets" / "compress_file_config.txt",
              std::to_string(parts.size()) + "\n");
    for (std::size_t i = 0; i < parts.size(); ++i)
      WriteFile(m_root / "StreamingAssets" / ("assets" + std::to_string(i + 1) + ".7z"),
                ToString(parts[i]));
  }
  static std::vector<uint8_t> InstallerPart() {
    return delivery_testing::ArchiveBuilder()
        .File("AssetBundle/AssetBundle", "manifest")
        .File("LuaFiles/Lua/Main.lua", "-- packaged")
        .Build7z();
  }
  // A patch folder as a first run leaves it, with the version file.
  void InstalledAlready(int version) {
    WriteFile(m_patches / "AssetBundle" / "AssetBundle", "manifest");
    WriteFile(m_root / "persist" / "installedPatchVersion", std::to_string(version));
  }

  // The component name is set first because the scene source reads it during the load. The old
  // player is destroyed before the new one is built, so two never exist together, and a second
  // call acts as a restart over the same folders.
  void LoadLauncher(const std::string& component = "SceneNewLaunch") {
    m_component = component;
    m_player.reset();
    m_player = std::make_unique<engine::Player>();
    ASSERT_TRUE(engine::SceneManager::LoadScene("SceneLaunch"));
  }

  // Steps frames of 20 ms until pred holds; false when the real-time bound passes first.
  bool StepUntil(const std::function<bool()>& pred,
                 std::chrono::milliseconds bound = std::chrono::seconds(30)) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // The condition is tested before each step, so one that already holds costs no frame. The
    // bound is real time while frames advance by 20 ms after a 200 microsecond pause: game time
    // can run up to about 100 times faster, and the pause gives network threads a chance to run.
    while (!pred()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      m_player->Step(0.02f);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  }

  std::string ActiveScene() const { return engine::SceneManager::GetActiveScene()->name(); }

  // Looked up afresh on each call, because the objects change when a scene loads. Gives nullptr
  // without a canvas, so conditions can be polled while the scene is still changing.
  engine::GameObject* Screen(const std::string& path) const {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    return canvas != nullptr ? LaunchScreen::GetChild(canvas, path) : nullptr;
  }
  std::string TextOf(const std::string& path) const {
    engine::GameObject* go = Screen(path);
    auto* text = go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text() : "<none>";
  }
  bool NoticeShown() const {
    engine::GameObject* dialog = Screen("goDialog");
    return dialog != nullptr && dialog->activeSelf();
  }
  std::string NoticeText() const { return TextOf("goDialog/goContent/txtContent"); }
  // Compares the whole text after the arguments are filled in, so a notice with the right id but
  // another argument does not match.
  bool NoticeIs(LaunchStrId id, const std::vector<std::string>& args = {}) const {
    return NoticeShown() &&
           NoticeText() == LaunchScreen::FormatText(LaunchStr::Instance().Get(id), args);
  }
  bool WaitForNotice(LaunchStrId id, const std::vector<std::string>& args = {}) {
    return StepUntil([&] { return NoticeIs(id, args); });
  }
  void PressNotice() {
    engine::GameObject* ok = Screen("goDialog/goContent/btnOk");
    ASSERT_NE(ok, nullptr);
    ok->GetComponent<engine::Button>()->Press();
  }
  bool ReachesLogin() {
    return StepUntil([&] { return ActiveScene() == "SceneLogin"; });
  }
  template <class T>
  T* Launcher() const {
    engine::GameObject* go = engine::GameObject::Find("Launcher");
    return go != nullptr ? go->GetComponent<T>() : nullptr;
  }
  std::string InstalledVersionFile() const {
    return ReadFile(m_root / "persist" / "installedPatchVersion");
  }

  VersionServer m_server;
  fs::path m_root;
  fs::path m_patches;
  std::string m_component = "SceneNewLaunch";
  std::shared_ptr<engine::ScriptedActivity> m_activity;
  std::shared_ptr<engine::PlatformActivity> m_previous_activity;
  std::unique_ptr<engine::Player> m_player;
};

}  // namespace launch_testing
