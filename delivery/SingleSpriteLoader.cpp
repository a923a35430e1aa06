// Sprites from loose png files listed in "pnglist.txt".
#include "delivery/SingleSpriteLoader.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "delivery/LoadSpriteReqMgr.h"
#include "delivery/ResourceMgr.h"
#include "delivery/SpriteListRecords.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/core/SafePath.h"
#include "engine/net/WebRequest.h"
#include "scripting/AsyncLoader.h"
#include "services/PathUtil.h"

namespace {

// Bumped by ResetForTests, so that a routine of an earlier test cannot free a later loader.
int g_generation = 0;
// Set while TryLoadSprite runs: a load that ends at once calls it again from inside.
bool g_trying = false;

// Each callback on its own: one that throws is logged and the others still get the sprite.
void Deliver(const std::vector<OnSpriteLoaded>& waiting, engine::Sprite* sprite) {
  for (const OnSpriteLoaded& callback : waiting) {
    if (!callback) continue;
    try {
      callback(sprite);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("sprite callback failed: ") + e.what());
    } catch (...) {
      engine::Log::Error("sprite callback failed");
    }
  }
}

// The whole picture as a sprite, owned by the asset store like any asset made at run time;
// nullptr (with the reason in error) when the bytes are no png.
engine::Sprite* MakeSprite(std::string_view bytes, const std::string& name, std::string& error) {
  auto texture = std::make_unique<engine::Texture2D>(1, 1, engine::TextureFormat::ARGB32, false, name);
  error = texture->TryLoadImage(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  if (!error.empty()) return nullptr;
  texture->set_wrapMode(engine::TextureWrapMode::Clamp);
  texture->set_filterMode(engine::FilterMode::Bilinear);
  const engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  engine::Texture2D* owned = engine::AssetStore::Adopt(std::move(texture));
  return engine::AssetStore::Adopt(engine::Sprite::Create(owned, whole, {0.5f, 0.5f}, 100.0f, name));
}

// Frees the loader when the routine ends, however it ends (also when it is stopped).
struct LoadingScope {
  int generation;
  bool& flag;
  ~LoadingScope() {
    if (generation == g_generation) flag = false;
  }
};

}  // namespace

// -- The list ----------------------------------------------------------------------------------

void SingleSpriteLoader::Init() {
  pngName2Path.clear();
  LoadSpriteReqMgr::Clear();
  LoadPngList();
}

void SingleSpriteLoader::LoadPngList() {
  std::optional<std::vector<uint8_t>> bytes = ResourceMgr::GetFileRawData(kFileName);
  if (!bytes) return;
  Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

void SingleSpriteLoader::Parse(std::string_view text, std::string_view file_name) {
  ForEachSpriteListRecord(
      text, file_name, "a png name and a path",
      [](const std::string& where, std::string_view png, std::string_view path) {
        if (path.front() != '/' || !engine::IsSafeRelativePath(path.substr(1))) {
          engine::Log::Warning(where + "path " + std::string(path) + " must start with / and stay inside, skipped");
          return;
        }
        if (PathUtil::FileName(path) != png) {
          engine::Log::Warning(where + "path " + std::string(path) + " does not end in " + std::string(png) +
                               ", skipped");
          return;
        }
        pngName2Path[std::string(png)] = std::string(path);
      });
}

std::optional<std::string> SingleSpriteLoader::GetPngPath(const std::string& pngName) {
  auto found = pngName2Path.find(pngName);
  if (found == pngName2Path.end()) return std::nullopt;
  const std::string& relative = found->second;
  const std::string patched = PathUtil::GetPatchPath(relative);
  std::error_code ec;
  if (std::filesystem::is_regular_file(patched, ec)) return "file://" + patched;
  return PathUtil::GetStreamingAssetPath(relative);
}

// -- Loading -----------------------------------------------------------------------------------

void SingleSpriteLoader::LoadSprite(const std::string& pngName, OnSpriteLoaded func) {
  LoadSpriteReqMgr::Add(pngName, std::move(func));
  TryLoadSprite();
}

void SingleSpriteLoader::TryLoadSprite() {
  if (g_trying) return;  // the outer call goes on with the queue
  g_trying = true;
  while (!isLoading) {
    const std::string* top = LoadSpriteReqMgr::TopSprite();
    if (top == nullptr) break;
    const std::string name = *top;
    std::optional<std::string> url = GetPngPath(name);
    if (!url) {
      engine::Log::Error("Cannot find png " + name);
      LoadSpriteReqMgr::Remove(name);
      continue;
    }
    AppAsyncLoader* host = AsyncLoader::Instance();
    if (host == nullptr) break;  // before the first boot: the request waits
    isLoading = true;
    if (!host->StartCoroutine(LoadSpriteAsync(std::move(*url)))) {
      isLoading = false;  // refused (logged): the request waits for the next try
      break;
    }
  }
  g_trying = false;
}

engine::Routine SingleSpriteLoader::LoadSpriteAsync(std::string pngPath) {
  {
    LoadingScope scope{g_generation, isLoading};
    const std::string name = PathUtil::FileName(pngPath);
    std::string error;
    engine::Sprite* sprite = nullptr;
    // "jar:" locations name the packaged folder; the request maps them.
    std::shared_ptr<engine::net::WebRequest> request = engine::net::WebRequest::Get(pngPath);
    request->SendWebRequest();
    co_await request;
    error = request->error();
    if (error.empty() && request->isHttpError())
      error = "HTTP status " + std::to_string(request->responseCode());
    if (error.empty()) sprite = MakeSprite(request->text(), PathUtil::WithoutExtension(name), error);
    request->Dispose();
    if (sprite == nullptr) {
      engine::Log::Warning("reading " + pngPath + ": " + error);
      engine::Log::Error("Cannot find png " + name);
    }
    const std::vector<OnSpriteLoaded>* found = LoadSpriteReqMgr::Find(name);
    if (found == nullptr) {
      engine::Log::Error("We lost loading req for png " + name);
    } else {
      // Out of the queue before the callbacks run, so one asking for the png again starts a
      // fresh load instead of joining this finished one.
      std::vector<OnSpriteLoaded> waiting = *found;
      LoadSpriteReqMgr::Remove(name);
      Deliver(waiting, sprite);
    }
  }
  TryLoadSprite();
}

void SingleSpriteLoader::ResetForTests() {
  ++g_generation;
  pngName2Path.clear();
  LoadSpriteReqMgr::Clear();
  isLoading = false;
}
