/*
 * Exercises bundles end to end: bundle files are written to a temporary folder, opened at once or
 * in the background, and their assets loaded and unloaded. The first fixture supplies the folder
 * and cleans up the shared bundle list and load queue. The second builds on it with a tiny valid
 * bundle that tests cut, flip or forge before trying to open it. Log capture tells refusals with a
 * warning from failures with an error, and handles show which objects are gone after an unload.
 */
#include "engine/assets/AssetBundle.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/assets/AssetDecoder.h"
#include "engine/assets/AssetsTesting.h"
#include "engine/assets/Crc32.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Material.h"
#include "engine/assets/Resources.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

using asset_testing::Bytes;
using Input = BundleFormat::Input;

const Color32 kRed{255, 0, 0, 255};

// The kind follows from the file name, so a test picks the decoder by choosing the extension.
Input Entry(std::string name, std::vector<uint8_t> data) {
  return {name, AssetDecoder::KindOfFileName(name), std::move(data)};
}

// Two 4 by 4 sprites side by side in an 8 by 4 picture. Sprite "b" leaves its pivot out, which the
// description allows.
Input AtlasEntry() {
  const std::string desc = R"({"pixelsPerUnit": 50, "sprites": [
      {"name": "a", "rect": [0, 0, 4, 4], "pivot": [0.25, 0.5]},
      {"name": "b", "rect": [4, 0, 4, 4]}]})";
  return {"icons.spriteatlas", BundleEntryKind::SpriteAtlas,
          AssetDecoder::PackAtlas(desc, asset_testing::MakeSolidPng(8, 4, kRed))};
}

// Text, picture, atlas, material, data record and prefab, one of each. The material names
// icon.png, an entry of the same bundle, so loading it also covers texture lookup.
std::vector<Input> AllKinds() {
  return {
      Entry("hello.txt", Bytes("hi there")),
      Entry("icon.png", asset_testing::MakeSolidPng(4, 2, kRed)),
      AtlasEntry(),
      Entry("glow.mat", Bytes(R"({"shader": "FX/Glow", "floats": {"_Power": 2}, "colors": {"_Tint": [1, 0.5, 0]},
          "vectors": {"_P": [1, 2]}, "textures": {"_MainTex": "icon.png"}, "keywords": ["GLOW_ON"]})")),
      Entry("skill.asset", Bytes(R"({"type": "SkillConfig", "record": {"cooldown": 2.5}})")),
      Entry("Panel.prefab", Bytes(R"({"objects": [{"name": "Panel", "children": [{"name": "Button"}]}]})")),
  };
}

class AssetBundleTest : public ::testing::Test {
 protected:
  // The loaded-bundle list and the background queue are shared by the whole process, so leftovers
  // would leak into the next test.
  void TearDown() override {
    AssetBundle::UnloadAllAssetBundles(true);
    BackgroundLoad::DiscardAll();
  }
  // The name serves both as the bundle's built name and as its path below AssetBundle/, so
  // "ui/main" lands in a subfolder.
  std::string WriteBundle(const std::string& name, const std::vector<Input>& entries,
                          const std::vector<std::string>& deps = {}) {
    return dir.Write("AssetBundle/" + name, BundleFormat::Write(name, entries, deps));
  }
  asset_testing::TempFolder dir;
};

// -- Main paths -----------------------------------------------------------------------

TEST_F(AssetBundleTest, LoadsEveryKindLazilyAndGivesTheSameObjectTwice) {
  AssetBundle* b = AssetBundle::LoadFromFile(WriteBundle("ui/main", AllKinds(), {"common"}));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->name(), "ui/main");
  EXPECT_EQ(b->dependencies(), (std::vector<std::string>{"common"}));
  EXPECT_EQ(b->GetAllAssetNames(), (std::vector<std::string>{"hello.txt", "icon.png", "icons.spriteatlas",
                                                             "glow.mat", "skill.asset", "Panel.prefab"}));
  EXPECT_TRUE(b->Contains("glow.mat"));
  EXPECT_FALSE(b->Contains("glow"));

  auto* text = b->LoadAsset<TextAsset>("hello.txt");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "hi there");
  EXPECT_EQ(text->name(), "hello");
  // Asked for without a type this time: Any resolves to the natural type, so the cache must give
  // back the same pointer.
  EXPECT_EQ(b->LoadAsset("hello.txt"), text);

  auto* tex = b->LoadAsset<Texture2D>("icon.png");
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width(), 4);
  auto* whole = b->LoadAsset<Sprite>("icon.png");
  ASSERT_NE(whole, nullptr);
  // The sprite is built on the texture already loaded above, not on a second decode.
  EXPECT_EQ(whole->texture(), tex);
  // The pivot reads back in pixels: half of the width of 4 is 2.
  EXPECT_EQ(whole->pivot().x, 2.0f);

  auto* atlas = b->LoadAsset<SpriteAtlas>("icons.spriteatlas");
  ASSERT_NE(atlas, nullptr);
  ASSERT_EQ(atlas->spriteCount(), 2);
  Sprite* a = atlas->GetSprite("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->texture(), atlas->texture());
  // The description gives the pivot as a fraction of the sprite: 0.25 of 4 is 1 across, and 0.5 of
  // 4 is 2 up or down.
  EXPECT_EQ(a->pivot().x, 1.0f);
  EXPECT_EQ(a->pivot().y, 2.0f);
  EXPECT_EQ(a->pixelsPerUnit(), 50.0f);
  EXPECT_EQ(atlas->GetSprite("b")->rect().x, 4.0f);
  EXPECT_EQ(atlas->GetSprite("c"), nullptr);

  auto* mat = b->LoadAsset<Material>("glow.mat");
  ASSERT_NE(mat, nullptr);
  EXPECT_EQ(mat->shaderName(), "FX/Glow");  // an unknown shader: the name is kept
  EXPECT_EQ(mat->shader(), nullptr);
  EXPECT_EQ(mat->GetFloat("_Power"), 2.0f);
  EXPECT_EQ(mat->GetColor("_Tint").g, 0.5f);
  // The material lists three colour components, and the missing alpha reads as 1.
  EXPECT_EQ(mat->GetColor("_Tint").a, 1.0f);
  EXPECT_EQ(mat->GetVector("_P").y, 2.0f);
  EXPECT_EQ(mat->GetTexture("_MainTex"), tex);  // the bundle's own texture object
  EXPECT_TRUE(mat->IsKeywordEnabled("GLOW_ON"));

  auto* data = b->LoadAsset<ScriptableObject>("skill.asset");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->typeName(), "SkillConfig");
  EXPECT_EQ(data->record()["cooldown"], 2.5);

  Player player;
  auto* tmpl = b->LoadAsset<GameObjectTemplate>("Panel.prefab");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_EQ(tmpl->rootName(), "Panel");
  GameObject* one = tmpl->Instantiate();
  GameObject* two = tmpl->Instantiate();
  ASSERT_NE(one, nullptr);
  // The template itself is cached, but instantiating it twice makes two separate objects.
  EXPECT_NE(one, two);
  EXPECT_NE(GameObject::Find("Panel/Button"), nullptr);
}

TEST_F(AssetBundleTest, UnknownNameOrWrongTypeGivesNullWithAWarning) {
  AssetBundle* b = AssetBundle::LoadFromFile(WriteBundle("x", AllKinds()));
  ASSERT_NE(b, nullptr);
  ScopedLogCapture capture;
  EXPECT_EQ(b->LoadAsset("nothing.txt"), nullptr);
  EXPECT_EQ(b->LoadAsset("hello", AssetType::TextAsset), nullptr);  // names carry their extension
  EXPECT_EQ(b->LoadAsset("hello.txt", AssetType::Texture2D), nullptr);
  EXPECT_EQ(b->LoadAsset("icons.spriteatlas", AssetType::TextAsset), nullptr);
  // One warning for each of the four refusals above. There are no errors, because the name and
  // type checks come before reading or decoding.
  EXPECT_EQ(capture.Lines(LogLevel::Warning).size(), 4u);
  EXPECT_TRUE(capture.Lines(LogLevel::Error).empty());
  // A template's source text is still readable as text.
  EXPECT_NE(b->LoadAsset("Panel.prefab", AssetType::TextAsset), nullptr);
}

TEST_F(AssetBundleTest, UndecodableEntryIsAnErrorAndNull) {
  // Builds 15000 objects nested through their "children" lists. The brackets balance, so the text
  // is well formed and its depth is what gets it refused.
  std::string deep_tree = R"({"objects": [)";
  for (int i = 0; i < 15000; ++i) deep_tree += R"({"name": "n", "children": [)";
  for (int i = 0; i < 15000; ++i) deep_tree += "]}";
  deep_tree += "]}";
  AssetBundle* b = AssetBundle::LoadFromFile(WriteBundle("bad", {
      Entry("broken.png", Bytes("not a png")),
      Entry("loose.mat", Bytes(R"({"floats": {}})")),
      Entry("odd.prefab", Bytes(R"({"objects": []})")),
      // Nested far past any real document: refused before anything walks it.
      Entry("deep.prefab", Bytes(deep_tree)),
      Entry("deep.asset", Bytes(R"({"type": "SkillConfig", "record": )" + std::string(1000000, '[') +
                                std::string(1000000, ']') + "}")),
  }));
  ASSERT_NE(b, nullptr);
  for (const char* name : {"broken.png", "loose.mat", "odd.prefab", "deep.prefab", "deep.asset"}) {
    // A new capture for each name, so the count of one error applies to that entry alone.
    ScopedLogCapture capture;
    EXPECT_EQ(b->LoadAsset(name), nullptr) << name;
    ASSERT_EQ(capture.Lines(LogLevel::Error).size(), 1u) << name;
    // This wording comes from the decode step, which shows that the entry passed its checksum and
    // was refused by the decoder.
    EXPECT_NE(capture.Lines(LogLevel::Error)[0].find("couldn't be decoded"), std::string::npos);
  }
}

// -- Missing and corrupt files ----------------------------------------------------------

class CorruptBundleTest : public AssetBundleTest {
 protected:
  // Two entries of 5 and 6 bytes keep the file small enough to damage at each position in turn.
  void SetUp() override {
    good = BundleFormat::Write("c", {Entry("a.txt", Bytes("alpha")), Entry("b.txt", Bytes("bravo!"))}, {"dep"});
    BundleFormat::Header h;
    ASSERT_EQ(BundleFormat::ParseHeader(good, good.size(), h), "");
    // Entry data starts right after the header and index, so positions below this are covered when
    // the bundle opens, and later ones when an entry is loaded.
    data_start = BundleFormat::kHeaderSize + h.index_size;
  }
  // Loads bytes as a bundle file: nullptr expected with exactly one error line.
  void ExpectRefused(const std::vector<uint8_t>& bytes, const std::string& what,
                     const std::string& fragment = {}) {
    const std::string path = dir.Write("cut", bytes);
    ScopedLogCapture capture;
    AssetBundle* b = AssetBundle::LoadFromFile(path);
    EXPECT_EQ(b, nullptr) << what;
    // If a damaged file does open, it is unloaded here so that it doesn't linger in the list and
    // fail the following cases too.
    if (b) b->Unload(true);
    const auto errors = capture.Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << what;
    EXPECT_NE(errors[0].find("AssetBundle.LoadFromFile failed for '" + path + "'"), std::string::npos);
    // An empty fragment means that the wording of the reason doesn't matter for the case.
    if (!fragment.empty()) {
      EXPECT_NE(errors[0].find(fragment), std::string::npos) << what << ": " << errors[0];
    }
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
  }
  // Rewrites both checksums, so only the range checks stand between a forged field and a read.
  static void Reseal(std::vector<uint8_t>& bytes, uint32_t index_size) {
    // The index checksum sits at byte 28, inside the first 40 bytes that the header checksum
    // covers. It must therefore be written first, or the header checksum would be stale.
    const uint32_t crc = Crc32::Compute(std::span<const uint8_t>(bytes).subspan(44, index_size));
    std::memcpy(&bytes[28], &crc, 4);
    const uint32_t hcrc = Crc32::Compute(std::span<const uint8_t>(bytes).first(40));
    std::memcpy(&bytes[40], &hcrc, 4);
  }
  std::vector<uint8_t> good;
  size_t data_start = 0;
};

TEST_F(CorruptBundleTest, MissingFileOrFolderIsOneErrorLine) {
  ScopedLogCapture capture;
  EXPECT_EQ(AssetBundle::LoadFromFile(dir.Path("none")), nullptr);
  // A folder is not a bundle file either, so it has to fail in the same way as a missing path.
  EXPECT_EQ(AssetBundle::LoadFromFile(dir.root()), nullptr);
  EXPECT_EQ(capture.Lines(LogLevel::Error).size(), 2u);
}

TEST_F(CorruptBundleTest, EveryTruncationAndPaddingIsRefused) {
  // Tries each shorter length from 0 up to one byte less than the whole. Cuts within the entry
  // data are refused at opening as well, although entries are read later.
  for (size_t len = 0; len < good.size(); ++len) {
    ExpectRefused(std::vector<uint8_t>(good.begin(), good.begin() + len), "cut at " + std::to_string(len));
  }
  std::vector<uint8_t> padded = good;
  padded.push_back(0);
  // One extra byte leaves the header, index and entries intact, so the size recorded in the file
  // is what gives it away.
  ExpectRefused(padded, "padded", "differs from the recorded");
}

TEST_F(CorruptBundleTest, EveryBitFlipIsCaughtByTheHeaderIndexOrEntryChecksum) {
  for (size_t pos = 0; pos < good.size(); ++pos) {
    std::vector<uint8_t> bytes = good;
    // Flips one bit in each byte, moving through the bit positions: byte 10 gets bit 2, since 10 %
    // 8 is 2.
    bytes[pos] ^= static_cast<uint8_t>(1u << (pos % 8));
    if (pos < data_start) {
      ExpectRefused(bytes, "flip at " + std::to_string(pos));
      continue;
    }
    // Data bytes: the bundle opens, only the entry holding the byte is refused.
    AssetBundle* b = AssetBundle::LoadFromFile(dir.Write("flip", bytes));
    ASSERT_NE(b, nullptr) << pos;
    // "alpha" fills the first 5 data bytes, so a flip there spoils a.txt, and a later one spoils
    // b.txt.
    const bool in_a = pos < data_start + 5;
    ScopedLogCapture capture;
    EXPECT_EQ(b->LoadAsset("a.txt") == nullptr, in_a) << pos;
    EXPECT_EQ(b->LoadAsset("b.txt") == nullptr, !in_a) << pos;
    // The intact entry must load without an error, which leaves a single line for the damaged one.
    ASSERT_EQ(capture.Lines(LogLevel::Error).size(), 1u);
    EXPECT_NE(capture.Lines(LogLevel::Error)[0].find("corrupt (checksum mismatch)"), std::string::npos);
    // Unloaded before the next round writes the same path again.
    b->Unload(true);
  }
}

TEST_F(CorruptBundleTest, ForgedFieldsWithValidChecksumsAreRangeChecked) {
  BundleFormat::Header h;
  ASSERT_EQ(BundleFormat::ParseHeader(good, good.size(), h), "");
  // Index: u16 + "c", then entry 0: u16 + "a.txt", kind, offset, length, crc.
  const size_t entry0 = 44 + 2 + 1;
  // Works out to byte 54 for the kind, 55 for the offset and 63 for the length, with entry 0
  // starting at 47.
  const size_t kind_at = entry0 + 2 + 5, offset_at = kind_at + 1, length_at = offset_at + 8;
  struct Case {
    const char* what;
    size_t at;
    uint64_t value;
    int width;
    const char* fragment;
  };
  // Bytes 16, 20 and 24 of the header hold the entry count, dependency count and index size. The
  // huge length tests for wrap-around: added to an offset, ~0 comes to offset - 1, which a plain
  // sum would take as in range. The case of one entry too many leaves its reason open.
  const Case cases[] = {
      {"huge length", length_at, ~0ull, 8, "outside the file"},
      {"length past the end", length_at, good.size(), 8, "outside the file"},
      {"offset in the header", offset_at, 0, 8, "outside the file"},
      {"offset past the end", offset_at, good.size() + 1, 8, "outside the file"},
      {"unknown kind", kind_at, 99, 1, "unknown kind"},
      {"huge entry count", 16, 0xFFFFFFFFu, 4, "count out of range"},
      {"one entry more", 16, 3, 4, ""},
      {"one dependency more", 20, 2, 4, "truncated"},
      {"huge index", 24, 0xFFFFFFF0u, 4, "index size out of range"},
      {"index past the file", 24, good.size(), 4, "index size out of range"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    // Writes the low byte first, so the value 3 in a 4-byte field becomes 3, 0, 0, 0.
    for (int i = 0; i < c.width; ++i) bytes[c.at + i] = static_cast<uint8_t>(c.value >> (8 * i));
    Reseal(bytes, h.index_size);  // over the real index, whatever the forged size says
    ExpectRefused(bytes, c.what, c.fragment);
  }
}

// -- Background loads -----------------------------------------------------------------

TEST_F(AssetBundleTest, BackgroundLoadFinishesOverFramesWithRisingProgress) {
  const std::string path = WriteBundle("bg", AllKinds());
  auto req = AssetBundle::LoadFromFileAsync(path);
  ASSERT_NE(req, nullptr);
  int completions = 0;
  req->AddCompleted([&](AsyncOperation&) { ++completions; });
  // Queuing alone does no work: the request waits, with progress at 0, until the first step.
  EXPECT_FALSE(req->isDone());
  EXPECT_EQ(req->progress(), 0.0f);
  EXPECT_EQ(BackgroundLoad::pendingCount(), 1u);

  AssetBundle::StepBackgroundLoads();  // the header
  EXPECT_FALSE(req->isDone());
  EXPECT_GT(req->progress(), 0.0f);
  EXPECT_LT(req->progress(), 1.0f);
  EXPECT_EQ(req->assetBundle(), nullptr);

  AssetBundle::StepBackgroundLoads();  // the index
  ASSERT_TRUE(req->isDone());
  EXPECT_EQ(req->progress(), 1.0f);
  EXPECT_EQ(req->error(), "");
  ASSERT_NE(req->assetBundle(), nullptr);
  EXPECT_EQ(completions, 1);
  // A finished request has left the queue, so later frames spend nothing on it.
  EXPECT_EQ(BackgroundLoad::pendingCount(), 0u);
  EXPECT_NE(req->assetBundle()->LoadAsset<TextAsset>("hello.txt"), nullptr);
}

// An empty behaviour, there to have something on which to start a coroutine.
class LoadHost : public Behaviour {};

TEST_F(AssetBundleTest, RoutineAwaitingABackgroundLoadResumesInTheFrameItFinishes) {
  ComponentType::Register<LoadHost>("AssetLoadHost");
  Player player;
  auto* host = GameObject::Create("host")->AddComponent<LoadHost>();
  const std::string path = WriteBundle("awaited", AllKinds());
  int resumed_at = 0;
  std::string text;
  // The lambda is kept in a variable because a coroutine uses its closure's captures after each
  // suspension. Calling a temporary lambda would leave them dangling once the routine resumes.
  auto routine = [&]() -> Routine {
    auto req = AssetBundle::LoadFromFileAsync(path);
    co_await req;
    resumed_at = Time::frameCount();
    auto asset = req->assetBundle()->LoadAssetAsync("hello.txt", AssetType::TextAsset);
    co_await asset;
    text = asset->asset<TextAsset>()->text();
  };
  host->StartCoroutine(routine());
  // The player steps background loads itself, right before routines resume.
  for (int frame = 0; frame < 6; ++frame) player.Step(1.0f / 60);
  EXPECT_EQ(resumed_at, 2);  // header in frame 1, index in frame 2, resumed in frame 2
  EXPECT_EQ(text, "hi there");
}

TEST_F(AssetBundleTest, LargeIndexSpreadsOverSeveralFrames) {
  std::vector<Input> many;
  // The names bring the index to roughly 432,900 bytes: more than one read of 262,144 and less
  // than two.
  for (int i = 0; i < 12000; ++i) many.push_back(Entry("entry" + std::to_string(i) + ".txt", Bytes("x")));
  auto req = AssetBundle::LoadFromFileAsync(WriteBundle("big", many));
  int steps = 0;
  float last = 0;
  // The cap of 20 ends the loop if the load never finishes, and the step count then fails the
  // test.
  while (!req->isDone() && steps < 20) {
    AssetBundle::StepBackgroundLoads();
    ++steps;
    EXPECT_GT(req->progress(), last);
    last = req->progress();
  }
  EXPECT_EQ(steps, 3);  // header, then an index of about 400 KiB in two reads
  ASSERT_NE(req->assetBundle(), nullptr);
  // The last entry lies in the second piece of the index, so finding it shows that the pieces were
  // joined in order.
  EXPECT_EQ(req->assetBundle()->LoadAsset<TextAsset>("entry11999.txt")->text(), "x");
}

TEST_F(AssetBundleTest, CompleteNowFinishesAQueuedLoadAtOnce) {
  auto req = AssetBundle::LoadFromFileAsync(WriteBundle("now", AllKinds()));
  // This step reads the header alone, so CompleteNow has to take over a load that is already under
  // way.
  AssetBundle::StepBackgroundLoads();
  int completions = 0;
  req->AddCompleted([&](AsyncOperation&) { ++completions; });
  req->CompleteNow();
  ASSERT_TRUE(req->isDone());
  ASSERT_NE(req->assetBundle(), nullptr);
  EXPECT_EQ(completions, 1);
  AssetBundle::StepBackgroundLoads();  // nothing left to do, nothing twice
  EXPECT_EQ(completions, 1);
  // One bundle in the list shows that the leftover step didn't open the file a second time.
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
}

TEST_F(AssetBundleTest, BackgroundLoadOfAMissingOrCorruptFileFailsAtItsStep) {
  // An empty path is refused without a request, whereas the two bad files below get requests that
  // fail later.
  EXPECT_EQ(AssetBundle::LoadFromFileAsync(""), nullptr);
  auto missing = AssetBundle::LoadFromFileAsync(dir.Path("none"));
  auto corrupt = AssetBundle::LoadFromFileAsync(dir.Write("junk", Bytes("FRLBNDL but not really a bundle at all....")));
  // The capture starts after both requests are queued, so the two error lines must come from the
  // step.
  ScopedLogCapture capture;
  // One step is enough for both: opening the file and checking the header happen in the first.
  AssetBundle::StepBackgroundLoads();
  for (const auto& req : {missing, corrupt}) {
    EXPECT_TRUE(req->isDone());
    EXPECT_TRUE(req->failed());
    EXPECT_EQ(req->assetBundle(), nullptr);
  }
  ASSERT_EQ(capture.Lines(LogLevel::Error).size(), 2u);
  EXPECT_NE(capture.Lines(LogLevel::Error)[0].find("AssetBundle.LoadFromFileAsync failed for"), std::string::npos);
}

TEST_F(AssetBundleTest, AssetLoadedInTheBackgroundIsDecodedAtTheNextStep) {
  AssetBundle* b = AssetBundle::LoadFromFile(WriteBundle("a", AllKinds()));
  auto req = b->LoadAssetAsync("icons.spriteatlas", AssetType::SpriteAtlas);
  // A type the entry can't give is accepted when queued; LoadAsset refuses it once the request is
  // stepped.
  auto wrong = b->LoadAssetAsync("icons.spriteatlas", AssetType::Material);
  EXPECT_FALSE(req->isDone());
  EXPECT_EQ(req->asset(), nullptr);
  ScopedLogCapture capture;
  AssetBundle::StepBackgroundLoads();
  ASSERT_TRUE(req->isDone());
  // The request goes through the bundle's own LoadAsset, so a direct load returns the same cached
  // object.
  EXPECT_EQ(req->asset(), b->LoadAsset("icons.spriteatlas"));
  EXPECT_TRUE(wrong->failed());

  auto late = b->LoadAssetAsync("hello.txt");
  // The request holds its bundle by handle, so at the next step it sees that the bundle is gone
  // and completes with an error.
  b->Unload(true);
  AssetBundle::StepBackgroundLoads();
  EXPECT_TRUE(late->failed());
  EXPECT_EQ(late->asset(), nullptr);
}

// -- Unloading ------------------------------------------------------------------------

TEST_F(AssetBundleTest, UnloadWithObjectsDestroysThemAndWithoutKeepsThem) {
  Handle<AssetBundle> bundle = AssetBundle::LoadFromFile(WriteBundle("u", AllKinds()));
  Handle<TextAsset> text = bundle->LoadAsset<TextAsset>("hello.txt");
  Handle<SpriteAtlas> atlas = bundle->LoadAsset<SpriteAtlas>("icons.spriteatlas");
  // The sprite and the atlas texture were not loaded by name, so this checks that they go together
  // with their atlas.
  Handle<Sprite> sprite = atlas->GetSprite("a");
  Handle<Texture2D> atlas_tex = atlas->texture();
  Handle<Material> mat = bundle->LoadAsset<Material>("glow.mat");
  bundle->Unload(true);
  EXPECT_EQ(bundle, nullptr);
  // The handles have different types, so they are compared first and the loop runs over plain
  // bools.
  for (bool gone : {text == nullptr, atlas == nullptr, sprite == nullptr, atlas_tex == nullptr, mat == nullptr}) {
    EXPECT_TRUE(gone);
  }
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());

  // Without the objects: the bundle goes, what was loaded stays usable; the file opens again.
  bundle = AssetBundle::LoadFromFile(dir.Path("AssetBundle/u"));
  text = bundle->LoadAsset<TextAsset>("hello.txt");
  bundle->Unload(false);
  EXPECT_EQ(bundle, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "hi there");
  // The bundle is already gone here, so a surviving object can still be released by itself.
  Resources::UnloadAsset(text.get());
  EXPECT_EQ(text, nullptr);
}

TEST_F(AssetBundleTest, UnloadAssetLetsTheBundleDecodeAFreshObject) {
  AssetBundle* b = AssetBundle::LoadFromFile(WriteBundle("r", AllKinds()));
  Handle<Texture2D> first = b->LoadAsset<Texture2D>("icon.png");
  // Leaves the bundle's cache holding a handle that reads null. The next load must drop it and
  // decode the picture again.
  Resources::UnloadAsset(first.get());
  EXPECT_EQ(first, nullptr);
  Texture2D* second = b->LoadAsset<Texture2D>("icon.png");
  ASSERT_NE(second, nullptr);
  // Checks the content, not the pointer: a fresh object may be given the freed address, so
  // comparing with the old one would prove nothing.
  EXPECT_EQ(second->width(), 4);
}

TEST_F(AssetBundleTest, MaterialTextureComesFromALoadedDependency) {
  // Writes the file without opening it. The texture exists in "common" alone, so the material in
  // "fx" depends on that bundle being loaded.
  WriteBundle("common", {Entry("shared.png", asset_testing::MakeSolidPng(2, 2, kRed))});
  WriteBundle("fx", {Entry("fire.mat", Bytes(R"({"shader": "FX/Fire", "textures": {"_MainTex": "shared.png"}})"))},
              {"common"});
  {
    // Dependency not loaded: the material still loads, without its texture.
    AssetBundle* fx = AssetBundle::LoadFromFile(dir.Path("AssetBundle/fx"));
    ScopedLogCapture capture;
    auto* mat = fx->LoadAsset<Material>("fire.mat");
    ASSERT_NE(mat, nullptr);
    // The property survives even though its texture wasn't found; it simply holds none.
    EXPECT_TRUE(mat->HasProperty("_MainTex"));
    EXPECT_EQ(mat->GetTexture("_MainTex"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "texture 'shared.png' of _MainTex not found"));
    // Destroys the material made without its texture, so the second half decodes a new one.
    fx->Unload(true);
  }
  // Must be open before the material is loaded, since the texture is looked up among the loaded
  // bundles during the decode.
  AssetBundle* common = AssetBundle::LoadFromFile(dir.Path("AssetBundle/common"));
  AssetBundle* fx = AssetBundle::LoadFromFile(dir.Path("AssetBundle/fx"));
  auto* mat = fx->LoadAsset<Material>("fire.mat");
  ASSERT_NE(mat, nullptr);
  // The texture belongs to "common" and is cached there, so a direct load from that bundle gives
  // the same object.
  EXPECT_EQ(mat->GetTexture("_MainTex"), common->LoadAsset<Texture2D>("shared.png"));
}

}  // namespace
}  // namespace engine
