// Application facts, folders, the quit flag, low-memory listeners and Screen values.
#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The state under test is shared by the whole process, so each test starts from the defaults and
// gets a temporary folder of its own.
class ApplicationTest : public testing::Test {
 protected:
  void SetUp() override {
    Application::ResetForTests();
    std::string pattern = (fs::temp_directory_path() / "ferrule-app-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern holds
    // the real folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
  }
  void TearDown() override {
    // Listeners in these tests capture locals by reference. Dropping them here keeps a later event
    // from calling into a test body that has ended.
    Application::ResetForTests();
    fs::remove_all(m_dir);
  }

  fs::path m_dir;
};

TEST_F(ApplicationTest, DefaultsAreTheClientsExpectations) {
  EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
  EXPECT_TRUE(Application::isMobilePlatform());
  EXPECT_EQ(Application::targetFrameRate(), -1);
  EXPECT_EQ(Application::version(), "1.0");
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_EQ(Application::persistentDataPath(), "");
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
}

TEST_F(ApplicationTest, ResetForTestsRestoresEverything) {
  Application::set_platform(RuntimePlatform::LinuxPlayer);
  Application::set_targetFrameRate(30);
  Application::set_version("2.3.4");
  Application::Quit();
  Application::Configure({"/data", "/data/raw", (m_dir / "p").string()});
  // This listener reports a failure if it ever runs. The TriggerLowMemory call at the end of the
  // test is what gives it the chance.
  Application::AddLowMemoryListener([] { ADD_FAILURE() << "listener survived the reset"; });
  Screen::set_sleepTimeout(SleepTimeout::NeverSleep);
  Screen::SetResolution(800, 600);
  Application::ResetForTests();
  EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
  EXPECT_EQ(Application::targetFrameRate(), -1);
  EXPECT_EQ(Application::version(), "1.0");
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_EQ(Application::dataPath(), "");
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
  EXPECT_EQ(Screen::width(), 1280);
  Application::TriggerLowMemory();
}

TEST_F(ApplicationTest, MobilePlatformsAreAndroidAndIos) {
  const struct {
    RuntimePlatform platform;
    bool mobile;
  } cases[] = {
      {RuntimePlatform::Android, true},        {RuntimePlatform::IPhonePlayer, true},
      {RuntimePlatform::WindowsPlayer, false}, {RuntimePlatform::LinuxPlayer, false},
      {RuntimePlatform::OSXPlayer, false},     {RuntimePlatform::WindowsEditor, false},
  };
  for (const auto& c : cases) {
    Application::set_platform(c.platform);
    // The platform's number is printed on failure, to tell which row of the table broke.
    EXPECT_EQ(Application::isMobilePlatform(), c.mobile) << static_cast<int>(c.platform);
  }
}

TEST_F(ApplicationTest, ConfigureSetsFoldersAndCreatesThePersistentOne) {
  const fs::path persistent = m_dir / "home" / "game";
  // Neither "home" nor "game" exists yet, so this also checks that missing parent folders are
  // made. One and two trailing slashes both have to go.
  Application::Configure({"/opt/game/data/", "/opt/game/data/Raw", persistent.string() + "//"});
  EXPECT_EQ(Application::dataPath(), "/opt/game/data");
  EXPECT_EQ(Application::streamingAssetsPath(), "/opt/game/data/Raw");
  EXPECT_EQ(Application::persistentDataPath(), persistent.string());
  EXPECT_TRUE(fs::is_directory(persistent));

  // Relative folders become absolute against the working folder.
  const fs::path cwd = fs::current_path();
  // The working folder belongs to the whole process, so it is put back right after Configure. The
  // stored paths are already absolute by then, and TearDown can delete m_dir without it being the
  // current folder.
  fs::current_path(m_dir);
  // The leading "./" is normalised away, while the dot that begins ".persistent" is part of a name
  // and stays.
  Application::Configure({"install/Data", "./install/StreamingAssets/", "install/.persistent"});
  fs::current_path(cwd);
  EXPECT_EQ(Application::dataPath(), (m_dir / "install" / "Data").string());
  EXPECT_EQ(Application::streamingAssetsPath(), (m_dir / "install" / "StreamingAssets").string());
  EXPECT_EQ(Application::persistentDataPath(), (m_dir / "install" / ".persistent").string());
  EXPECT_TRUE(fs::is_directory(m_dir / "install" / ".persistent"));
}

TEST_F(ApplicationTest, ConfigureFailsWhenThePersistentFolderCannotBeMade) {
  // A good configuration comes first, to give the failed calls something they could wrongly
  // overwrite.
  Application::Configure({"/a", "/b", (m_dir / "ok").string()});
  const fs::path file = m_dir / "file";
  // The temporary stream closes at the end of the statement, so a regular file is in place for
  // both cases: the folder path itself being a file, and a parent of it being one.
  std::ofstream(file) << "x";
  EXPECT_THROW(Application::Configure({"/c", "/d", file.string()}), std::runtime_error);
  EXPECT_THROW(Application::Configure({"/c", "/d", (file / "below").string()}), std::runtime_error);
  // Nothing changed.
  EXPECT_EQ(Application::dataPath(), "/a");
  EXPECT_EQ(Application::persistentDataPath(), (m_dir / "ok").string());
}

TEST_F(ApplicationTest, LowMemoryListenersRunInOrderAndSurviveAThrowingOne) {
  std::vector<std::string> calls;
  Application::AddLowMemoryListener([&] { calls.push_back("first"); });
  // One listener throws a std::exception and the next a plain int, so both catch branches of
  // TriggerLowMemory are taken. Only the first kind has a message to log.
  Application::AddLowMemoryListener([&] {
    calls.push_back("throws");
    throw std::runtime_error("cache is busy");
  });
  Application::AddLowMemoryListener([&] {
    calls.push_back("throws other");
    throw 42;
  });
  const int last = Application::AddLowMemoryListener([&] { calls.push_back("last"); });
  ScopedLogCapture capture;
  Application::TriggerLowMemory();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "throws", "throws other", "last"}));
  EXPECT_EQ(capture.Lines(LogLevel::Error),
            (std::vector<std::string>{"low memory listener failed: cache is busy",
                                      "low memory listener failed: unknown exception"}));
  calls.clear();
  Application::RemoveLowMemoryListener(last);
  Application::RemoveLowMemoryListener(12345);  // unknown ids are ignored
  Application::TriggerLowMemory();
  // The two throwing listeners run again: a failure does not unregister a listener.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "throws", "throws other"}));
}

TEST_F(ApplicationTest, ListenersChangedDuringTheEventApplyFromTheNextOne) {
  std::vector<std::string> calls;
  // Both ids are captured by reference because they are known only after AddLowMemoryListener
  // returns. The first listener reads them later, when the event runs.
  int self = 0, victim = 0;
  self = Application::AddLowMemoryListener([&] {
    calls.push_back("self");
    // Removing itself destroys the stored function while it is being called, which works because
    // TriggerLowMemory runs a copy.
    Application::RemoveLowMemoryListener(self);
    Application::RemoveLowMemoryListener(victim);
    Application::AddLowMemoryListener([&] { calls.push_back("added"); });
  });
  victim = Application::AddLowMemoryListener([&] { calls.push_back("victim"); });
  Application::TriggerLowMemory();
  // The victim's id was in the event's list but is gone from the map when its turn comes. The
  // added listener got its id after that list was made.
  EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
  Application::TriggerLowMemory();
  // The first listener has removed itself, so the second event runs just the added one.
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "added"}));
  // A nullptr converts to an empty std::function, which is refused.
  EXPECT_THROW(Application::AddLowMemoryListener(nullptr), std::invalid_argument);
}

TEST_F(ApplicationTest, QuitOnlyRaisesTheFlag) {
  EXPECT_FALSE(Application::quitRequested());
  Application::Quit();
  // A second request changes nothing: the flag is set, not toggled or counted.
  Application::Quit();
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(ApplicationTest, ScreenValuesAreStored) {
  Screen::set_sleepTimeout(SleepTimeout::NeverSleep);
  // Compared with the bare number, which pins the value of NeverSleep as well as the storing.
  EXPECT_EQ(Screen::sleepTimeout(), -1);
  Screen::set_sleepTimeout(90);
  EXPECT_EQ(Screen::sleepTimeout(), 90);
  Screen::SetResolution(1920, 1080);
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
  EXPECT_THROW(Screen::SetResolution(0, 720), std::invalid_argument);
  EXPECT_THROW(Screen::SetResolution(1280, -1), std::invalid_argument);
  // Still the size set before the two refused calls.
  EXPECT_EQ(Screen::width(), 1920);
  Application::set_targetFrameRate(60);
  EXPECT_EQ(Application::targetFrameRate(), 60);
}

}  // namespace
}  // namespace engine
