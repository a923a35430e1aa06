// Shows a picture downloaded from a URL on the object's raw UI image.
#include "delivery/UrlImage.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "delivery/UrlTextureService.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"

namespace {

// Loads a picture for a raw UI image from the shared cache or, failing that, over HTTP in a
// routine. LoadUrlTexture checks the scheme and the cache before it starts DownloadTexture, which
// decodes the reply, caches it and shows it. mCoroutine marks a running download: the routine
// clears it at its end, StopDownload when it is cut short.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool IsWebUrl(std::string_view url) {
  return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

}  // namespace

UrlImage::~UrlImage() = default;

void UrlImage::Start() {
  mRawImage = GetComponent<engine::RawImage>();
  if (mRawImage == nullptr) engine::Log::Error("UIUrlTexture组件缺少UITexture组件", this);
}

void UrlImage::LoadUrlTexture(const std::string& url) {
  if (url.empty()) return;
  if (!IsWebUrl(url)) {
    engine::Log::Error("UrlImage fetches only http and https URLs: " + url, this);
    return;
  }
  std::shared_ptr<engine::Texture2D> cached = UrlTextureService::GetInstance().GetTexture(url);
  // A cached texture may have been destroyed by other code while shares of it remain; it is then
  // downloaded again.
  if (cached != nullptr && !cached->destroyed()) {
    mSourceTextuer = std::move(cached);
    SetTexure(mSourceTextuer.get());
    return;
  }
  // mLastUrl counts only while a download runs, so a finished or failed URL can be asked for
  // again.
  if (mCoroutine && IsRoutineRunning(mCoroutine)) {
    if (mLastUrl == url) return;
    StopDownload();
  }
  mLastUrl = url;
  engine::RoutineHandle started = StartCoroutine(DownloadTexture(url));
  // A request that ends at once finishes the routine inside StartCoroutine.
  mCoroutine = IsRoutineRunning(started) ? started : engine::RoutineHandle{};
}

void UrlImage::SetTexure(engine::Texture2D* tex) {
  engine::RawImage* raw = mRawImage.get();
  if (raw != nullptr && tex != nullptr && !tex->destroyed()) raw->set_texture(tex);
}

// url is taken by value: the routine outlives the caller's string.
engine::Routine UrlImage::DownloadTexture(std::string url) {
  std::shared_ptr<engine::net::WebRequest> request = engine::net::WebRequest::Get(url);
  request->SendWebRequest();
  co_await request;

  // A failed download keeps the texture shown and caches nothing.
  std::shared_ptr<engine::Texture2D> texture;
  if (!request->isDone()) {
    engine::Log::Error("UrlImage.DownloadTexture: the request is not done: " + url, this);
  } else if (!request->error().empty()) {
    engine::Log::Error("UrlImage.DownloadTexture failed for " + url + ": " + request->error(), this);
  } else {
    const std::string_view body = request->text();
    auto made = std::make_shared<engine::Texture2D>(1, 1, url);
    // Returns an empty string on success, else the reason. The 1 x 1 size is only a start;
    // decoding sets the real one.
    const std::string error = made->TryLoadImage(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
    if (error.empty()) {
      texture = std::move(made);
    } else {
      engine::Log::Error("UrlImage.DownloadTexture: " + url + " is not a picture: " + error, this);
    }
  }
  request->Dispose();
  if (texture != nullptr) {
    // The component's share keeps the texture alive; the cache alone does not.
    mSourceTextuer = std::move(texture);
    UrlTextureService::GetInstance().AddTexture(url, mSourceTextuer);
    SetTexure(mSourceTextuer.get());
  }
  mCoroutine = {};
}

void UrlImage::StopDownload() {
  if (mCoroutine) StopCoroutine(mCoroutine);
  mCoroutine = {};
}

void UrlImage::OnDisable() {
  // The download belongs to the shown state: a later request for the same URL starts anew.
  StopDownload();
}

void UrlImage::OnDestroy() {
  // Dropping the share frees the texture if no other component holds one.
  StopDownload();
  mSourceTextuer.reset();
}

void UrlImage::RegisterComponentType() {
  engine::ComponentType::Register<UrlImage>("UrlImage").Method("LoadUrlTexture", &UrlImage::LoadUrlTexture);
}
