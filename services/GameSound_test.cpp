// Sound effects: loading patch-first, the slot sources, the clip cache, refused names, and the
// script library on a real script state.
#include "services/GameSound.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/testing/WavBytes.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/lua/LuaTesting.h"
#include "engine/net/WebRequests.h"
#include "engine/net/testing/WaitUntil.h"
#include "scripting/AsyncLoader.h"
#include "services/CachedSoundMgr.h"
#include "services/GameSoundWrap.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::net::testing::WaitUntil;

// A booted root object "AppGlobalMgr" with the four sound sources, on temporary folders:
// the patch sounds under persistent/patches/sounds, the packaged ones under Raw/sounds.
class GameSoundTest : public ::testing::Test {
 protected:
  // The loader and the cache are static, so both are cleared before the scene is built. The root
  // and its four numbered children are in place before AsyncLoader::Init runs, after which the
  // tests reach the sources through gameSoundEffects.
  void SetUp() override {
    m_root = fs::temp_directory_path() / ("ferrule_sound_" + std::to_string(getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_root);
    engine::Application::Configure({(m_root / "data").string(), (m_root / "Raw").string(),
                                    (m_root / "persistent").string()});
    AsyncLoader::ResetForTests();
    CachedSoundMgr::Clear();
    m_player = std::make_unique<engine::Player>();
    engine::GameObject* root = engine::GameObject::Create("FerruleApp");
    for (int i = 1; i <= 4; ++i)
      engine::GameObject::Create("gameSoundEffect" + std::to_string(i), root->transform())
          ->AddComponent<engine::AudioSource>()
          ->playOnAwake = false;
    AsyncLoader::Init();
  }
  void TearDown() override {
    // Requests are aborted first, while the player still exists; the folder goes last, after
    // everything that might read from it.
    engine::net::WebRequests::AbortAll();
    m_player.reset();
    AsyncLoader::ResetForTests();
    CachedSoundMgr::Clear();
    engine::Application::ResetForTests();
    fs::remove_all(m_root);
  }

  void Write(const fs::path& relative, double seconds) {
    const fs::path path = m_root / relative;
    fs::create_directories(path.parent_path());
    // The bytes are WAV whatever extension the name has, and the length in seconds serves as a
    // mark of which file was loaded.
    const std::vector<std::uint8_t> bytes = engine::testing::SilentWav(seconds, 8000);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void Patched(const std::string& name, double seconds) {
    Write(fs::path("persistent/patches/sounds") / name, seconds);
  }
  void Packaged(const std::string& name, double seconds) { Write(fs::path("Raw/sounds") / name, seconds); }

  // Frames until every load has finished (file reads complete within a frame or two).
  void Settle() {
    // The request count is needed beside the set of names, because a preload enters no name in
    // loadingSoundEffects.
    ASSERT_TRUE(WaitUntil([&] {
      m_player->Step(1.0f / 60);
      return engine::net::WebRequests::ActiveCount() == 0 && GameSound::loadingSoundEffects.empty();
    }));
    m_player->Step(1.0f / 60);
  }

  // Ids start at 1 and the array at 0. The pointer is dereferenced, so the slot must hold a
  // source.
  static engine::AudioSource& Source(int id) { return *AsyncLoader::gameSoundEffects[id - 1].get(); }
  static float CachedLength(const std::string& name) {
    auto clip = CachedSoundMgr::Find(name);
    // An absent clip gives -1, so a check for more than 0 proves that the name is cached.
    return clip ? clip->length() : -1.0f;
  }

  fs::path m_root;
  std::unique_ptr<engine::Player> m_player;
};

TEST_F(GameSoundTest, PatchedFileWinsAndPlaysOnItsSlot) {
  Patched("click.ogg", 0.5);
  Packaged("click.ogg", 0.25);
  Packaged("ui/boom.wav", 0.75);
  GameSound::PlaySoundEffect("click.ogg", 2, true);
  GameSound::PlaySoundEffect("ui/boom.wav", 4, false);
  Settle();

  engine::AudioSource& two = Source(2);
  ASSERT_NE(two.clip(), nullptr);
  // 0.5 s is the patched file; the packaged one of the same name would give 0.25 s.
  EXPECT_FLOAT_EQ(two.clip()->length(), 0.5f);
  EXPECT_EQ(two.clip()->name(), "click.ogg");
  EXPECT_TRUE(two.loop);
  EXPECT_TRUE(two.isPlaying());
  ASSERT_NE(Source(4).clip(), nullptr);
  // This sound exists only in the packaged folder, so its length shows the fallback at work, here
  // with a subfolder in the name.
  EXPECT_FLOAT_EQ(Source(4).clip()->length(), 0.75f);
  EXPECT_FALSE(Source(4).loop);
  EXPECT_FALSE(Source(1).isPlaying());

  GameSound::StopSoundEffect(2);
  EXPECT_FALSE(two.isPlaying());
}

TEST_F(GameSoundTest, InvalidIdsAreLoggedAfterLoadingAndMissingFilesStaySilent) {
  Packaged("a.wav", 0.25);
  engine::ScopedLogCapture log;
  GameSound::PlaySoundEffect("a.wav", 0, false);
  GameSound::PlaySoundEffect("nowhere.wav", 1, false);
  Settle();
  // The list must match exactly, so it also proves that nowhere.wav logged no error.
  EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{"Invalid audio source id: 0"});
  EXPECT_TRUE(log.Lines(LogLevel::Warning).empty());  // the missing file says nothing
  EXPECT_GT(CachedLength("a.wav"), 0.0f);  // loaded before the id was checked

  log.Clear();
  GameSound::PlaySoundEffect("a.wav", 5, false);  // cached: no frame needed
  GameSound::StopSoundEffect(-1);
  EXPECT_EQ(log.Lines(LogLevel::Error),
            (std::vector<std::string>{"Invalid audio source id: 5", "Invalid audio source id: -1"}));
  for (int id = 1; id <= 4; ++id) EXPECT_FALSE(Source(id).isPlaying()) << id;

  // A slot without a source counts as invalid too.
  AsyncLoader::gameSoundEffects[2] = nullptr;
  log.Clear();
  GameSound::PlaySoundEffect("a.wav", 3, false);
  EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{"Invalid audio source id: 3"});
}

TEST_F(GameSoundTest, ASecondRequestWhileLoadingIsDroppedThenEveryRequestPlays) {
  Packaged("hit.wav", 0.5);
  GameSound::PlaySoundEffect("hit.wav", 1, false);
  GameSound::PlaySoundEffect("hit.wav", 2, false);
  // The name is entered during the call itself, as the routine runs up to its first wait at once.
  EXPECT_EQ(GameSound::loadingSoundEffects.count("hit.wav"), 1u);
  Settle();
  EXPECT_TRUE(Source(1).isPlaying());
  // The second request was dropped whole, so source 2 never got a clip.
  EXPECT_EQ(Source(2).clip(), nullptr);

  GameSound::PlaySoundEffect("hit.wav", 2, false);
  GameSound::PlaySoundEffect("hit.wav", 3, false);
  // No frame is stepped: with the clip cached, the routine reaches Play without waiting, and
  // nothing marks the name as loading.
  EXPECT_TRUE(Source(2).isPlaying());
  EXPECT_TRUE(Source(3).isPlaying());

  // A load stopped halfway does not keep its name from later requests.
  Packaged("late.wav", 0.5);
  GameSound::PlaySoundEffect("late.wav", 1, false);
  // Stopping destroys the waiting routine, and with it the LoadingMark that holds the name.
  AsyncLoader::Instance()->StopAllCoroutines();
  EXPECT_TRUE(GameSound::loadingSoundEffects.empty());
}

TEST_F(GameSoundTest, FifteenClipsStayCachedAndEachPlayRefreshesItsPlace) {
  std::vector<std::string> names;
  for (int i = 0; i < 16; ++i) {
    names.push_back("s" + std::to_string(i) + ".wav");
    Packaged(names.back(), 0.25);
  }
  for (int i = 0; i < 15; ++i) GameSound::PlaySoundEffect(names[i], 1, false);
  Settle();
  GameSound::PlaySoundEffect(names[1], 1, false);  // s1 is recent again, s0 the oldest
  GameSound::PlaySoundEffect(names[15], 1, false);
  Settle();
  // s15 is the sixteenth clip, so one has to go, and that is s0.
  EXPECT_EQ(CachedSoundMgr::Find(names[0]), nullptr);
  EXPECT_GT(CachedLength(names[1]), 0.0f);
  EXPECT_GT(CachedLength(names[15]), 0.0f);

  // The evicted one is read from disk again on its next play.
  Packaged(names[0], 1.0);
  GameSound::PlaySoundEffect(names[0], 1, false);
  Settle();
  // The file was rewritten with 1.0 s in place of 0.25 s, so this length can only come from a new
  // read.
  EXPECT_FLOAT_EQ(Source(1).clip()->length(), 1.0f);

  GameSound::ClearSoundEffects();
  EXPECT_EQ(CachedSoundMgr::cachedSounds().GetCount(), 0);
  EXPECT_TRUE(Source(1).isPlaying());  // a clip still playing keeps playing
}

TEST_F(GameSoundTest, PreloadCachesEachNameAndSkipsCachedOnes) {
  Packaged("p1.wav", 0.25);
  Packaged("p2.wav", 0.5);
  Patched("p3.wav", 0.75);
  // A ready clip named "kept" is in the cache while the file on disk holds other audio; the name
  // shows below that the file was not loaded over it.
  CachedSoundMgr::Add("p2.wav", engine::AudioClip::Create("kept", 100, 1, 8000, false), true);
  // missing.wav comes before p3.wav to show that a failed load does not end the list.
  GameSound::PreloadSoundEffects({"p1.wav", "p2.wav", "missing.wav", "p3.wav"});
  Settle();
  EXPECT_FLOAT_EQ(CachedLength("p1.wav"), 0.25f);
  EXPECT_EQ(CachedSoundMgr::Find("p2.wav")->name(), "kept");
  EXPECT_FLOAT_EQ(CachedLength("p3.wav"), 0.75f);
  EXPECT_EQ(CachedSoundMgr::Find("missing.wav"), nullptr);
}

TEST_F(GameSoundTest, NamesThatCouldLeaveTheSoundsFolderAreRefused) {
  Write("persistent/patches/x.wav", 0.25);  // what "../x.wav" would reach
  Write("Raw/x.wav", 0.25);
  engine::ScopedLogCapture log;
  // "sub/../../x.wav" folds to "../x.wav". The explicit length 10 keeps the NUL and the ".txt"
  // after it, which a plain literal would drop.
  const std::vector<std::string> bad = {"../x.wav", "sub/../../x.wav", "/etc/x.wav", "a\\x.wav",
                                        std::string("x.wav\0.txt", 10), ""};
  for (const std::string& name : bad) GameSound::PlaySoundEffect(name, 1, false);
  GameSound::PreloadSoundEffects({"../x.wav"});
  Settle();
  // Six bad names plus the one preload give seven lines, one for each refusal.
  EXPECT_EQ(log.Lines(LogLevel::Error).size(), bad.size() + 1);
  for (const std::string& line : log.Lines(LogLevel::Error))
    EXPECT_NE(line.find("refused sound name"), std::string::npos) << line;
  // Both x.wav files written above exist, so a name that got through to them could have loaded and
  // would show up here.
  EXPECT_EQ(CachedSoundMgr::cachedSounds().GetCount(), 0);
  EXPECT_EQ(Source(1).clip(), nullptr);
}

// -- The script library -----------------------------------------------------------------------

TEST_F(GameSoundTest, ScriptsReachEveryFunction) {
  Packaged("click.wav", 0.5);
  Packaged("pre.wav", 0.25);
  engine::lua::State state;
  GameSoundWrap::Register(engine::lua::Module(state.lua()));
  engine::ScopedLogCapture log;
  // The script table becomes the vector of names, and the third argument ends up as the loop flag
  // of the source.
  state.DoString("GameSound.PlaySoundEffect('click.wav', 3, true) GameSound.PreloadSoundEffects({'pre.wav'})");
  Settle();
  EXPECT_TRUE(Source(3).isPlaying());
  EXPECT_TRUE(Source(3).loop);
  EXPECT_GT(CachedLength("pre.wav"), 0.0f);

  state.DoString("GameSound.StopSoundEffect(3) GameSound.StopSoundEffect(9) GameSound.ClearSoundEffects()");
  EXPECT_FALSE(Source(3).isPlaying());
  // Stopping id 3 logs nothing; 9 lies beyond the four sources and is reported.
  EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{"Invalid audio source id: 9"});
  EXPECT_EQ(CachedSoundMgr::cachedSounds().GetCount(), 0);

  // Missing arguments, or a string in place of the table of names, must give a script error.
  EXPECT_NE(engine::lua::testing::ErrorOf(state, "GameSound.PlaySoundEffect('a.wav')"), "");
  EXPECT_NE(engine::lua::testing::ErrorOf(state, "GameSound.PreloadSoundEffects('a.wav')"), "");
}

}  // namespace
