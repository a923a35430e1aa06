// The asset layer's system side: the LRU cache with a veto against a plain hash-map lookup,
// bundle lookup by name, the per-frame step with 1,000 pending handles over 200 bundles, and
// 1,000 small assets loaded through the asset manager against reading the same bytes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "delivery/AssetsCache.h"
#include "delivery/AssetsManager.h"
#include "delivery/Bundles.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetsTesting.h"
#include "engine/assets/BundleFormat.h"
#include "engine/core/Application.h"
#include "services/LRUCache.h"

namespace {

using VizodivevidaVavev::Bundles;
using VizodivevidaVavev::LRUCache;

constexpr int kCapacity = 128;

std::vector<std::string> Keys(int n, const char* prefix) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back(prefix + std::to_string(i));
  return keys;
}

// -- LRUCache --------------------------------------------------------------------------------

// Insertion of a new key into a full cache holding range(0) entries the veto refuses (live
// or protected assets): each insertion asks the veto of every refused entry at the cold end
// before it reaches one it may evict, as the eviction rule demands.
void BM_LRUCacheSetAtCapacityWithVeto(benchmark::State& state) {
  const int pinned = static_cast<int>(state.range(0));
  const auto keys = Keys(4096, "assets/prefabs/Panel");
  std::unordered_set<std::string> vetoed(keys.begin(), keys.begin() + pinned);
  LRUCache<std::string, int> cache(kCapacity);
  cache.canRemoveCache = [&](const std::string& k, const int&) { return vetoed.count(k) == 0; };
  cache.onRemoveCache = [](const std::string&, const int&) {};
  for (int i = 0; i < pinned; ++i) cache.Set(keys[i], 1);
  size_t i = 0;
  const size_t free_keys = keys.size() - static_cast<size_t>(pinned);
  for (auto _ : state) cache.Set(keys[static_cast<size_t>(pinned) + i++ % free_keys], 1);
  state.counters["entries"] = cache.GetCount();
}
BENCHMARK(BM_LRUCacheSetAtCapacityWithVeto)->Arg(0)->Arg(16)->Arg(100);

// Lookup of present keys (each moves to the front of the recency list).
void BM_LRUCacheGetHit(benchmark::State& state) {
  const auto keys = Keys(kCapacity, "assets/prefabs/Panel");
  LRUCache<std::string, int> cache(kCapacity);
  for (const auto& k : keys) cache.Set(k, 1);
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(cache.Get(keys[i++ % keys.size()]));
}
BENCHMARK(BM_LRUCacheGetHit);

// The floor: the same lookups in a plain hash map.
void BM_UnorderedMapFind(benchmark::State& state) {
  const auto keys = Keys(kCapacity, "assets/prefabs/Panel");
  std::unordered_map<std::string, int> map;
  for (const auto& k : keys) map[k] = 1;
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(map.find(keys[i++ % keys.size()]));
}
BENCHMARK(BM_UnorderedMapFind);

// -- Bundle lookup ---------------------------------------------------------------------------

struct BundleFixture {
  engine::asset_testing::TempFolder data, persistent;
  std::vector<std::string> names;
  BundleFixture() {
    engine::Application::Configure({data.root(), data.Path("StreamingAssets"), persistent.root()});
    for (int i = 0; i < 200; ++i) {
      names.push_back("bundle" + std::to_string(i));
      data.Write("StreamingAssets/AssetBundle/" + names.back(),
                 engine::BundleFormat::Write(names.back(),
                                             {{std::string("a").append(std::to_string(i)).append(".txt"), engine::BundleEntryKind::Text,
                                               std::vector<uint8_t>(64, 1)}},
                                             {}));
      Bundles::Load(names.back());
    }
  }
};

BundleFixture& Registered() {
  static BundleFixture f;
  return f;
}

// Load of a registered bundle by name among 200: the path rule (one stat of the patch
// folder, by rule at every call) and the indexed lookup.
void BM_BundleLoadRegistered(benchmark::State& state) {
  auto& f = Registered();
  size_t i = 0;
  for (auto _ : state) {
    auto b = Bundles::Load(f.names[i++ % f.names.size()]);
    b->Release();
  }
}
BENCHMARK(BM_BundleLoadRegistered);

// The lookup alone, by full path.
void BM_BundleFindByPath(benchmark::State& state) {
  auto& f = Registered();
  std::vector<std::string> paths;
  for (const auto& n : f.names) paths.push_back(Bundles::GetBundleUrl(n));
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Bundles::Find(paths[i++ % paths.size()]));
}
BENCHMARK(BM_BundleFindByPath);

// -- The asset manager -----------------------------------------------------------------------

constexpr int kSmallBundles = 200;
constexpr int kAssetsPerSmallBundle = 5;
constexpr int kBigAssets = 1000;
constexpr size_t kAssetBytes = 256;

// 200 bundles of 5 small assets and one bundle of 1,000, with their manifest and asset list.
struct ManagerFixture {
  engine::asset_testing::TempFolder data, persistent;
  std::vector<std::string> small_names, big_names;
  std::string raw_path;

  ManagerFixture() {
    // The lookup benchmarks' bundles stay out of this step's count.
    engine::AssetBundle::UnloadAllAssetBundles(true);
    VizodivevidaVavev::Bundles::ResetForTests();
    engine::Application::Configure({data.root(), data.Path("StreamingAssets"), persistent.root()});
    std::string list;
    std::vector<engine::AssetBundleManifest::BundleInfo> infos;
    for (int b = 0; b < kSmallBundles; ++b) {
      const std::string bundle = "small" + std::to_string(b);
      std::vector<engine::BundleFormat::Input> entries;
      for (int a = 0; a < kAssetsPerSmallBundle; ++a) {
        const std::string name = std::string("s").append(std::to_string(b)).append("_").append(std::to_string(a));
        small_names.push_back(name);
        entries.push_back({name + ".txt", engine::BundleEntryKind::Text, std::vector<uint8_t>(kAssetBytes, 1)});
        list += bundle + " data/" + name + ".txt\n";
      }
      data.Write("StreamingAssets/AssetBundle/" + bundle, engine::BundleFormat::Write(bundle, entries, {}));
      infos.push_back({bundle, {}, {}});
    }
    std::vector<engine::BundleFormat::Input> big;
    std::vector<uint8_t> raw;
    for (int a = 0; a < kBigAssets; ++a) {
      const std::string name = "big" + std::to_string(a);
      big_names.push_back(name);
      std::vector<uint8_t> bytes(kAssetBytes, static_cast<uint8_t>(a));
      raw.insert(raw.end(), bytes.begin(), bytes.end());
      big.push_back({name + ".txt", engine::BundleEntryKind::Text, std::move(bytes)});
      list += "big data/" + name + ".txt\n";
    }
    data.Write("StreamingAssets/AssetBundle/big", engine::BundleFormat::Write("big", big, {}));
    infos.push_back({"big", {}, {}});
    raw_path = data.Write("raw", raw);
    const std::string manifest = engine::AssetBundleManifest::Serialize(infos);
    data.Write("StreamingAssets/AssetBundle/AssetBundle",
               engine::BundleFormat::Write(
                   "AssetBundle",
                   {{"AssetBundleManifest", engine::BundleEntryKind::Manifest,
                     std::vector<uint8_t>(manifest.begin(), manifest.end())}},
                   {}));
    data.Write("Resources/assetlist.txt", list);
    AssetsManager::Initialize(nullptr, [](const std::string& e) { throw std::runtime_error(e); });
    AssetsManager::Update();
  }
};

ManagerFixture& Manager() {
  static ManagerFixture f;
  return f;
}

// The per-frame step with 1,000 pending handles (cache hits, already loaded) over 200 live
// bundles: every bundle and every handle is visited and each handle's completion delivered.
void BM_AssetStep1000Pending200Bundles(benchmark::State& state) {
  auto& f = Manager();
  VizodivevidaVavev::AssetsCache::Resize(4096);
  std::vector<std::shared_ptr<VizodivevidaVavev::IResource>> held;
  for (const auto& n : f.small_names) held.push_back(AssetsManager::Load(n, engine::AssetType::TextAsset));
  AssetsManager::Update();
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& n : f.small_names) AssetsManager::LoadAsync(n, engine::AssetType::TextAsset)->Release();
    state.ResumeTiming();
    AssetsManager::Update();
  }
  state.counters["bundles"] = static_cast<double>(VizodivevidaVavev::Bundles::bundles().size());
  for (auto& h : held) h->Release();
}
BENCHMARK(BM_AssetStep1000Pending200Bundles);

// 1,000 small assets of one bundle through the asset manager, at once: list lookup, handle,
// cache insertion, bundle load and asset decode, completion, then everything unloaded again.
void BM_ManagerLoad1000AssetsFromABundle(benchmark::State& state) {
  auto& f = Manager();
  VizodivevidaVavev::AssetsCache::Resize(4096);
  std::vector<std::shared_ptr<VizodivevidaVavev::IResource>> held;
  held.reserve(kBigAssets);
  for (auto _ : state) {
    for (const auto& n : f.big_names) held.push_back(AssetsManager::Load(n, engine::AssetType::TextAsset));
    AssetsManager::Update();
    for (auto& h : held) h->Release();
    held.clear();
    VizodivevidaVavev::AssetsCache::Clear();  // unloads the handles, so the bundle goes next
    AssetsManager::Update();
  }
  state.SetItemsProcessed(state.iterations() * kBigAssets);
}
BENCHMARK(BM_ManagerLoad1000AssetsFromABundle);

// The physical limit: the same bytes, one pread per asset from one open file.
void BM_RawPread1000SmallReads(benchmark::State& state) {
  auto& f = Manager();
  std::vector<uint8_t> buf(kAssetBytes);
  for (auto _ : state) {
    int fd = ::open(f.raw_path.c_str(), O_RDONLY);
    for (int i = 0; i < kBigAssets; ++i)
      benchmark::DoNotOptimize(::pread(fd, buf.data(), kAssetBytes, static_cast<off_t>(i) * kAssetBytes));
    ::close(fd);
  }
  state.SetItemsProcessed(state.iterations() * kBigAssets);
}
BENCHMARK(BM_RawPread1000SmallReads);

}  // namespace
