// Shows a picture downloaded from an http or https URL on the object's raw UI image, through
// the shared URL texture cache.
//
//   auto* raw = go->AddComponent<engine::RawImage>();
//   auto* url_image = go->AddComponent<UrlImage>();
//   player.Step(dt);                                  // Start finds the raw image
//   url_image->LoadUrlTexture("https://cdn.example/avatar.png");
//   // frames later: raw->texture() is the decoded picture, cached under the URL
//   other->LoadUrlTexture("https://cdn.example/avatar.png");   // shown at once, shared
//
// Textures are shared by every UrlImage showing them and freed when the last one lets go
// (it downloads or is shown another, or is destroyed).
#pragma once

#include <memory>
#include <string>

#include "engine/assets/Texture2D.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/ui/RawImage.h"

class UrlImage : public engine::Behaviour {
 public:
  UrlImage() = default;
  ~UrlImage() override;

  // Shows the cached texture of url at once, else downloads it (a running download of the
  // same URL goes on; one of another URL is stopped). Nothing for an empty URL; only http
  // and https URLs are fetched.
  void LoadUrlTexture(const std::string& url);
  // Puts tex on the raw image, when both exist.
  void SetTexure(engine::Texture2D* tex);

  engine::RawImage* rawImage() const { return mRawImage.get(); }
  // The texture this component shows and holds a share of, or nullptr.
  engine::Texture2D* sourceTexture() const { return mSourceTextuer.get(); }
  bool downloading() const { return static_cast<bool>(mCoroutine); }
  const std::string& lastUrl() const { return mLastUrl; }

  // Registers "UrlImage" and its by-name method "LoadUrlTexture" (idempotent).
  static void RegisterComponentType();

 protected:
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine DownloadTexture(std::string url);
  void StopDownload();

  engine::Handle<engine::RawImage> mRawImage;
  std::shared_ptr<engine::Texture2D> mSourceTextuer;
  engine::RoutineHandle mCoroutine;
  std::string mLastUrl;
};
