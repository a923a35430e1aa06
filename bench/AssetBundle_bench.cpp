// Loading 1,000 small assets from a bundle against reading the same bytes from one file: one
// pread per asset (what a loader without read-ahead must do) and one pread of them all.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetsTesting.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"

namespace {

constexpr int kAssets = 1000;
constexpr size_t kAssetBytes = 256;

struct Fixture {
  engine::asset_testing::TempFolder dir;
  std::string bundle_path, raw_path;
  std::vector<std::string> names;
  Fixture() {
    std::vector<engine::BundleFormat::Input> entries;
    std::vector<uint8_t> raw;
    for (int i = 0; i < kAssets; ++i) {
      names.push_back("asset" + std::to_string(i) + ".txt");
      std::vector<uint8_t> data(kAssetBytes, static_cast<uint8_t>(i));
      raw.insert(raw.end(), data.begin(), data.end());
      entries.push_back({names.back(), engine::BundleEntryKind::Text, std::move(data)});
    }
    bundle_path = dir.Write("b", engine::BundleFormat::Write("b", entries, {}));
    raw_path = dir.Write("raw", raw);
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

// Open the bundle, load every asset (read, checksum, decode), unload with the objects.
void BM_BundleLoad1000Assets(benchmark::State& state) {
  for (auto _ : state) {
    engine::AssetBundle* b = engine::AssetBundle::LoadFromFile(F().bundle_path);
    for (const std::string& n : F().names) benchmark::DoNotOptimize(b->LoadAsset(n, engine::AssetType::TextAsset));
    b->Unload(true);
  }
  state.SetItemsProcessed(state.iterations() * kAssets);
}
BENCHMARK(BM_BundleLoad1000Assets);

// The physical limit: the same bytes, one pread per asset from one open file.
void BM_RawPread1000(benchmark::State& state) {
  std::vector<uint8_t> buf(kAssetBytes);
  for (auto _ : state) {
    int fd = ::open(F().raw_path.c_str(), O_RDONLY);
    for (int i = 0; i < kAssets; ++i) {
      benchmark::DoNotOptimize(::pread(fd, buf.data(), kAssetBytes, static_cast<off_t>(i) * kAssetBytes));
    }
    ::close(fd);
  }
  state.SetItemsProcessed(state.iterations() * kAssets);
}
BENCHMARK(BM_RawPread1000);

// The floor: the same bytes in one read.
void BM_RawOneRead(benchmark::State& state) {
  std::vector<uint8_t> buf(kAssets * kAssetBytes);
  for (auto _ : state) {
    int fd = ::open(F().raw_path.c_str(), O_RDONLY);
    benchmark::DoNotOptimize(::pread(fd, buf.data(), buf.size(), 0));
    ::close(fd);
  }
  state.SetItemsProcessed(state.iterations() * kAssets);
}
BENCHMARK(BM_RawOneRead);

// Lookup of an already loaded asset by name (the per-name index).
void BM_LoadedAssetLookup(benchmark::State& state) {
  engine::AssetBundle* b = engine::AssetBundle::LoadFromFile(F().bundle_path);
  for (const std::string& n : F().names) b->LoadAsset(n, engine::AssetType::TextAsset);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(b->LoadAsset(F().names[i++ % kAssets], engine::AssetType::TextAsset));
  }
  b->Unload(true);
}
BENCHMARK(BM_LoadedAssetLookup);

}  // namespace
