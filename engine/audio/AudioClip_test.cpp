// Audio clips: decoded from WAV bytes, read back with wrap-around, and made with readers.
#include "engine/audio/AudioClip.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioConfig.h"
#include "engine/audio/testing/OggBytes.h"
#include "engine/audio/testing/WavBytes.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Sixteen-bit values become floats by division by 32768, so 8192 reads 0.25 and -32768 reads -1.
// The values chosen are exact in a float, which allows comparing with plain equality.
TEST(AudioClipTest, DecodedClipReportsItsShapeAndData) {
  // Three stereo frames at 4 Hz: 0.75 s.
  const auto bytes = testing::Pcm16Wav({0, 8192, 16384, -16384, -32768, 24576}, 2, 4);
  std::string error;
  auto clip = AudioClip::Decode("click", bytes, error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name(), "click");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 4);
  EXPECT_EQ(clip->samples(), 3);
  EXPECT_FLOAT_EQ(clip->length(), 0.75f);
  EXPECT_FALSE(clip->isStreamed());

  std::vector<float> all(6);
  ASSERT_TRUE(clip->GetData(all, 0));
  EXPECT_EQ(all, (std::vector<float>{0, 0.25f, 0.5f, -0.5f, -1, 0.75f}));
  // From frame 2, past the end: wraps to the start, twice over.
  std::vector<float> wrapped(9);
  ASSERT_TRUE(clip->GetData(wrapped, 2));
  // The copy starts at float 4 and runs in three pieces: two floats to the end, all six again,
  // then one more.
  EXPECT_EQ(wrapped, (std::vector<float>{-1, 0.75f, 0, 0.25f, 0.5f, -0.5f, -1, 0.75f, 0}));

  ScopedLogCapture capture;
  // No sample has the value 9, so any write made by a refused call would show.
  std::vector<float> out(2, 9.0f);
  // With three frames the last valid offset is 2, making 3 the first one refused.
  EXPECT_FALSE(clip->GetData(out, 3));
  EXPECT_FALSE(clip->GetData(out, -1));
  EXPECT_EQ(out, (std::vector<float>{9, 9}));  // untouched
  EXPECT_EQ(capture.Lines(LogLevel::Error),
            (std::vector<std::string>{"AudioClip.GetData: offset 3 is outside the clip's 3 samples",
                                      "AudioClip.GetData: offset -1 is outside the clip's 3 samples"}));
}

TEST(AudioClipTest, TheBytesPickTheDecoder) {
  std::string error;
  // SineOgg is asked for two channels at 22050 Hz lasting half a second, and the clip must report
  // the same shape.
  auto music = AudioClip::Decode("music", testing::SineOgg(2, 22050, 0.5), error);
  ASSERT_TRUE(music) << error;
  EXPECT_EQ(music->name(), "music");
  EXPECT_EQ(music->channels(), 2);
  EXPECT_EQ(music->frequency(), 22050);
  EXPECT_NEAR(music->length(), 0.5f, 0.001f);
  std::vector<float> block(64);
  EXPECT_TRUE(music->GetData(block, 0));

  // Starting with "OggS" commits Decode to the Ogg decoder, and its error must come back without a
  // try at WAV.
  const std::vector<std::uint8_t> stub = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(AudioClip::Decode("broken", stub, error), nullptr);
  EXPECT_EQ(error, "Ogg: the file is truncated (it stops inside a page)");

  // These bytes do not start like Ogg, so they fall through to the WAV decoder, which recognizes
  // the kind and names it in its refusal.
  const std::vector<std::uint8_t> flac = {'f', 'L', 'a', 'C', 0, 0, 0, 34, 0, 0, 0, 0};
  EXPECT_EQ(AudioClip::Decode("other", flac, error), nullptr);
  EXPECT_EQ(error, "WAV: not a RIFF/WAVE file (it looks like FLAC data; only WAV and Ogg Vorbis files are decoded)");
}

TEST(AudioClipTest, CreateChecksItsArguments) {
  // Each row breaks a single rule, mostly by the smallest step past the limit, so the message
  // shows which check fired. Rows with stream set show that length and frequency are checked for
  // streamed clips too.
  const struct {
    int samples, channels, frequency;
    bool stream;
    const char* error;
  } cases[] = {
      {0, 1, 44100, false, "AudioClip.Create: lengthSamples must be positive, got 0"},
      {-5, 1, 44100, true, "AudioClip.Create: lengthSamples must be positive, got -5"},
      {10, 0, 44100, false, "AudioClip.Create: channels must be 1 to 32, got 0"},
      {10, 33, 44100, false, "AudioClip.Create: channels must be 1 to 32, got 33"},
      {10, 1, 0, false, "AudioClip.Create: frequency must be 1 to 768000, got 0"},
      {10, 1, 768001, true, "AudioClip.Create: frequency must be 1 to 768000, got 768001"},
      {static_cast<int>(kMaxClipFloats / 2 + 1), 2, 44100, false,
       "AudioClip.Create: 33554433 samples of 2 channels pass the clip size limit"},
  };
  for (const auto& c : cases) {
    try {
      AudioClip::Create("x", c.samples, c.channels, c.frequency, c.stream);
      // Reached only when Create did not throw. It records the failure without ending the loop, so
      // the remaining rows still run.
      ADD_FAILURE() << "no error for " << c.error;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
  // A streamed clip stores nothing, so its length is not capped.
  EXPECT_NO_THROW(AudioClip::Create("long", static_cast<int>(kMaxClipFloats / 2 + 1), 2, 44100, true));
}

// Covers the reader's contract for stored clips: the order of the callbacks, the block sizes, and
// what happens when the reader shrinks its block, takes it by value or throws.
TEST(AudioClipTest, ReaderFillsAClipBlockByBlock) {
  std::vector<std::string> calls;
  std::vector<std::size_t> blocks;
  // Lives outside the reader, so the ramp carries on from one block to the next. A float counts
  // exactly this far.
  float next = 0;
  auto clip = AudioClip::Create(
      "ramp", 3000, 2, 8000, false,
      [&](std::vector<float>& block) {
        calls.push_back("read");
        blocks.push_back(block.size());
        for (float& s : block) s = next++;
      },
      [&](int position) { calls.push_back("position " + std::to_string(position)); });
  // The position callback must come before the first read. The 3000 stereo frames are 6000 floats,
  // hence two reads, of 4096 and 1904.
  EXPECT_EQ(calls, (std::vector<std::string>{"position 0", "read", "read"}));
  EXPECT_EQ(blocks, (std::vector<std::size_t>{static_cast<std::size_t>(kSampleReaderBlock),
                                              6000 - static_cast<std::size_t>(kSampleReaderBlock)}));
  std::vector<float> tail(2);
  // Frame 2999 is the last one and holds floats 5998 and 5999, which proves that the second block
  // landed right behind the first.
  ASSERT_TRUE(clip->GetData(tail, 2999));
  EXPECT_EQ(tail, (std::vector<float>{5998, 5999}));

  // A reader that shrinks its block leaves the rest silent.
  auto partial = AudioClip::Create("partial", 4, 1, 8000, false, [](std::vector<float>& block) {
    // Replaces the four floats asked for by two, so only two are copied and the clip's initial
    // zeros stay in the rest.
    block.assign(2, 1.0f);
  });
  std::vector<float> all(4);
  ASSERT_TRUE(partial->GetData(all, 0));
  EXPECT_EQ(all, (std::vector<float>{1, 1, 0, 0}));

  // A script delegate takes its array by value: it fits the reader's type too.
  int script_calls = 0;
  // std::function converts between the two signatures by copying the block for each call. Ten
  // floats fit into one block, so a single call is expected.
  std::function<void(std::vector<float>)> by_value = [&](std::vector<float>) { ++script_calls; };
  AudioClip::Create("script", 10, 1, 8000, false, by_value);
  EXPECT_EQ(script_calls, 1);

  // A reader that throws makes no clip.
  EXPECT_THROW(AudioClip::Create("bad", 10, 1, 8000, false,
                                 [](std::vector<float>&) { throw std::runtime_error("boom"); }),
               std::runtime_error);
}

TEST(AudioClipTest, StreamedClipReadsOnlyWhenPulled) {
  std::size_t pulled = 0;
  std::vector<int> positions;
  auto clip = AudioClip::Create(
      "stream", 100, 2, 8000, true, [&](std::vector<float>& block) { pulled += block.size(); },
      [&](int position) { positions.push_back(position); });
  // Creation reports position 0 but must not read anything from a streamed clip.
  EXPECT_EQ(pulled, 0u);
  EXPECT_TRUE(clip->isStreamed());
  // 30 frames of two channels are 60 floats.
  clip->ReadStream(30);
  EXPECT_EQ(pulled, 60u);
  // Cut to the clip's 100 frames, or 200 floats, which brings the total to 260.
  clip->ReadStream(1000);  // at most one pass over the clip
  EXPECT_EQ(pulled, 260u);
  clip->SetStreamPosition(42);
  // The leading 0 was reported by Create, and 42 comes from the call above.
  EXPECT_EQ(positions, (std::vector<int>{0, 42}));

  ScopedLogCapture capture;
  std::vector<float> out(4);
  EXPECT_FALSE(clip->GetData(out, 0));
  EXPECT_EQ(capture.Lines(LogLevel::Error),
            (std::vector<std::string>{"AudioClip.GetData: cannot read the samples of a streamed clip"}));
}

TEST(AudioClipTest, HandlesReadNoneOnceTheClipIsGone) {
  auto clip = AudioClip::Create("gone", 10, 1, 8000, false);
  // The handle is made from a raw pointer and does not keep the clip alive.
  Handle<AudioClip> handle = clip.get();
  EXPECT_EQ(handle.get(), clip.get());
  EXPECT_EQ(clip->shared_from_this(), clip);  // a pointer from a script finds its owner
  // Drops the last owner, since the pointer from shared_from_this() above was only a temporary.
  // The clip is destroyed and the handle must compare equal to null.
  clip.reset();
  EXPECT_TRUE(handle == nullptr);
}

}  // namespace
}  // namespace engine
