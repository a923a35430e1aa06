// Clips loaded through web requests: file:// locations, packaged jar: locations, and failures.
#include "engine/audio/AudioClipRequest.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/audio/testing/OggBytes.h"
#include "engine/audio/testing/WavBytes.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequests.h"
#include "engine/net/testing/TestHttpServer.h"
#include "engine/net/testing/WaitUntil.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Stands in for the frame loop: each poll steps the transfers, then looks at the request. Tests
// assert the result, so one that never completes stops before its clip is examined.
bool Finish(const std::shared_ptr<AudioClipRequest>& request) {
  return net::testing::WaitUntil([&] {
    net::WebRequests::Step();
    return request->isDone();
  });
}

// Gives each test its own folder tree, named after the process and the test so that parallel runs
// do not share files, and points the application's paths into it.
class AudioClipRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_root = fs::temp_directory_path() /
             ("ferrule_audio_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears whatever an earlier run with the same process id and test name may have left behind.
    fs::remove_all(m_root);
    fs::create_directories(m_root / "Raw" / "sounds");
    Application::Configure({(m_root / "data").string(), (m_root / "Raw").string(),
                            (m_root / "persistent").string()});
  }
  void TearDown() override {
    // Transfers are aborted before the folder goes, so none left by a failed test keeps reading
    // from it or carries over into the next test.
    net::WebRequests::AbortAll();
    Application::ResetForTests();
    fs::remove_all(m_root);
  }

  // Writes a file under the root and returns its full path. The folder must already exist, since
  // an output stream creates none; that is why SetUp makes Raw/sounds.
  std::string Write(const fs::path& relative, const std::vector<std::uint8_t>& bytes) {
    const fs::path path = m_root / relative;
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before a request reads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }

  fs::path m_root;
};

TEST_F(AudioClipRequestTest, LoadsAClipFromAFileLocation) {
  // Four values in two channels make two frames. Dividing by 32768 gives the floats expected
  // below, such as 8192 to 0.25.
  const std::string path = Write("hit.wav", testing::Pcm16Wav({16384, -16384, 0, 8192}, 2, 8000));
  auto request = AudioClipRequest::GetAudioClip("file://" + path, AudioType::WAV);
  EXPECT_FALSE(request->isDone());  // nothing happens before it is sent
  request->SendWebRequest();
  ASSERT_TRUE(Finish(request));
  ASSERT_EQ(request->error(), "");
  const std::shared_ptr<AudioClip>& clip = request->audioClip();
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "hit");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->samples(), 2);
  std::vector<float> data(4);
  ASSERT_TRUE(clip->GetData(data, 0));
  EXPECT_EQ(data, (std::vector<float>{0.5f, -0.5f, 0, 0.25f}));

  // The clip outlives the request.
  std::shared_ptr<AudioClip> kept = clip;
  // From here on only kept may be used: clip is a reference to the request's own member and dies
  // with it, while kept is a separate owner.
  request->Dispose();
  request.reset();
  EXPECT_EQ(kept->samples(), 2);
}

TEST_F(AudioClipRequestTest, TheBytesDecideNotTheNameOrType) {
  // A WAV file named .ogg and asked for as Ogg still loads.
  const std::string wav = Write("click.ogg", testing::SilentWav(0.5, 8000));
  auto request = AudioClipRequest::GetAudioClip("file://" + wav, AudioType::OGGVORBIS)->SendWebRequest();
  ASSERT_TRUE(Finish(request));
  EXPECT_EQ(request->error(), "");
  ASSERT_TRUE(request->audioClip());
  EXPECT_EQ(request->audioClip()->name(), "click");
  // SilentWav takes seconds and a rate, so 0.5 at 8000 Hz is 4000 frames and reads back as 0.5
  // seconds.
  EXPECT_FLOAT_EQ(request->audioClip()->length(), 0.5f);

  // And a real Ogg file named .wav, asked for as WAV, decodes as Ogg.
  const std::string music = Write("music.wav", testing::SineOgg(1, 22050, 0.5));
  auto decoded = AudioClipRequest::GetAudioClip("file://" + music, AudioType::WAV)->SendWebRequest();
  ASSERT_TRUE(Finish(decoded));
  EXPECT_EQ(decoded->error(), "");
  ASSERT_TRUE(decoded->audioClip());
  EXPECT_EQ(decoded->audioClip()->frequency(), 22050);
  // The tolerance of 0.001 seconds allows about 22 frames at 22050 Hz.
  EXPECT_NEAR(decoded->audioClip()->length(), 0.5f, 0.001f);

  // The first four bytes are enough to choose the Ogg decoder, but twelve bytes cannot hold a page
  // header, which takes 27. The error is therefore the Ogg decoder's, behind the prefix that
  // OnTransferDone adds.
  const std::string ogg = Write("real.ogg", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0});
  auto refused = AudioClipRequest::GetAudioClip("file://" + ogg)->SendWebRequest();
  ASSERT_TRUE(Finish(refused));
  EXPECT_EQ(refused->error(), "cannot decode file://" + ogg +
                                  ": Ogg: the file is truncated (it stops inside a page)");
  EXPECT_EQ(refused->audioClip(), nullptr);
}

TEST_F(AudioClipRequestTest, MissingFileIsAnError) {
  auto request = AudioClipRequest::GetAudioClip("file://" + (m_root / "none.wav").string())->SendWebRequest();
  ASSERT_TRUE(Finish(request));
  // The failure comes from the transfer, so OnTransferDone passes its text on and returns before
  // decoding anything.
  EXPECT_TRUE(request->failed());
  EXPECT_NE(request->error(), "");
  EXPECT_EQ(request->audioClip(), nullptr);
}

TEST_F(AudioClipRequestTest, LoadsOverHttpAndReportsHttpErrors) {
  net::testing::TestHttpServer http;
  const auto wav = testing::SilentWav(0.5, 8000);
  http.server().Get("/sounds/boom.wav", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(wav.begin(), wav.end()), "audio/wav");
  });
  http.Start();
  // The query reaches the server with the request but must not reach the clip's name.
  auto request = AudioClipRequest::GetAudioClip(http.Url("/sounds/boom.wav?v=2"))->SendWebRequest();
  ASSERT_TRUE(Finish(request));
  ASSERT_EQ(request->error(), "");
  ASSERT_TRUE(request->audioClip());
  EXPECT_EQ(request->audioClip()->name(), "boom");
  EXPECT_EQ(request->audioClip()->samples(), 4000);

  // No handler is registered for this path, so the server answers 404. That has to surface as an
  // error instead of the reply's body being decoded as audio.
  auto missing = AudioClipRequest::GetAudioClip(http.Url("/sounds/none.wav"))->SendWebRequest();
  ASSERT_TRUE(Finish(missing));
  EXPECT_NE(missing->error().find("404"), std::string::npos) << missing->error();
  EXPECT_EQ(missing->audioClip(), nullptr);
}

TEST_F(AudioClipRequestTest, JarLocationsReadTheStreamingAssetsFolder) {
  // The part of the location after "!/assets/" is looked up under Raw, the folder SetUp
  // configured, so the file is written there.
  Write("Raw/sounds/click.wav", testing::SilentWav(0.25, 8000));
  auto request = AudioClipRequest::GetAudioClip("jar:file:///data/app/base.apk!/assets/sounds/click.wav")
                     ->SendWebRequest();
  ASSERT_TRUE(Finish(request));
  ASSERT_EQ(request->error(), "");
  ASSERT_TRUE(request->audioClip());
  // A quarter of a second at 8000 Hz is 2000 frames.
  EXPECT_EQ(request->audioClip()->samples(), 2000);
}

TEST_F(AudioClipRequestTest, BadJarLocationFailsAtOnce) {
  auto request = AudioClipRequest::GetAudioClip("jar:file:///x.apk!/assets/../a.wav")->SendWebRequest();
  // Checked without Finish, because the request must already be complete when SendWebRequest
  // returns. The ".." in the path is what gets it refused, and no transfer may stay active.
  EXPECT_TRUE(request->isDone());
  EXPECT_NE(request->error().find("must stay inside the assets"), std::string::npos);
  EXPECT_EQ(net::WebRequests::ActiveCount(), 0);
}

TEST_F(AudioClipRequestTest, DisposeStopsTheRequest) {
  auto unsent = AudioClipRequest::GetAudioClip("file:///nowhere.wav");
  // With no transfer to abort, Dispose has to complete the request itself.
  unsent->Dispose();
  EXPECT_TRUE(unsent->isDone());
  EXPECT_EQ(unsent->error(), "Request disposed");

  const std::string path = Write("a.wav", testing::SilentWav(0.1, 8000));
  auto in_flight = AudioClipRequest::GetAudioClip("file://" + path)->SendWebRequest();
  // Here the completion arrives through the transfer's callback, still within this call, so no
  // step is needed before the checks.
  in_flight->Dispose();
  EXPECT_TRUE(in_flight->isDone());
  EXPECT_EQ(in_flight->error(), "Request disposed");
  EXPECT_EQ(in_flight->audioClip(), nullptr);

  // Dropped while in flight: the transfer goes with it.
  AudioClipRequest::GetAudioClip("file://" + path)->SendWebRequest().reset();
  // The request's destructor has already disposed of the transfer, and its callback finds no
  // request left to complete. After one step nothing may remain active.
  net::WebRequests::Step();
  EXPECT_EQ(net::WebRequests::ActiveCount(), 0);
}

// What the sound service does: a routine on a behaviour awaits the request frame by frame.
class Loader : public Behaviour {};

// The url is taken by value, so the coroutine holds its own copy. The two references point at the
// caller's locals, which have to outlive the routine.
Routine LoadInto(std::string url, std::shared_ptr<AudioClip>& out, int& frames_waited) {
  auto request = AudioClipRequest::GetAudioClip(std::move(url), AudioType::WAV)->SendWebRequest();
  const int started = Time::frameCount();
  co_await request;
  frames_waited = Time::frameCount() - started;
  // Copies the shared pointer before the request goes away, so the clip survives the end of the
  // routine.
  out = request->audioClip();
  request->Dispose();
}

TEST_F(AudioClipRequestTest, RoutinesAwaitTheRequest) {
  const std::string path = Write("b.wav", testing::SilentWav(0.1, 8000));
  Player player;
  auto* loader = GameObject::Create("loader")->AddComponent<Loader>();
  std::shared_ptr<AudioClip> clip;
  int frames_waited = -1;
  loader->StartCoroutine(LoadInto("file://" + path, clip, frames_waited));
  // Starting the routine must not deliver the clip yet, as the transfer needs a later frame's
  // step.
  EXPECT_FALSE(clip);
  ASSERT_TRUE(net::testing::WaitUntil([&] {
    // The player's frame advances both the web requests and the waiting routine, so Finish is not
    // used here.
    player.Step(1.0f / 60);
    return clip != nullptr;
  }));
  // The counter began at -1, so this also shows that the routine ran past its wait.
  EXPECT_GE(frames_waited, 1);
  EXPECT_EQ(clip->samples(), 800);
}

}  // namespace
}  // namespace engine
