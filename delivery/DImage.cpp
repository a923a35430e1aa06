// The dynamic image component and its process-wide handlers.
#include "delivery/DImage.h"

#include <memory>
#include <utility>

#include "delivery/AssetsManager.h"
#include "delivery/GameSprite.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

// Replaces a scene image's placeholder with the png it names, and answers the engine's requests
// for atlases. One static start handler serves the whole process: Awake hands it a waking image,
// and in running mode it turns ImageName into a GameSprite request. SetOnStartHandle copies
// handle4EditMode at the moment of the call, so an edit-mode handler has to be stored first. Atlas
// requests take a separate path through AssetsManager.
void DImage::SetOnStartHandle(bool isRunning) {
  s_running = isRunning;
  onStart = isRunning ? OnDImageStart(&DImage::ReplaceImage4RunningMode) : handle4EditMode;
}

// Only stores the handler; images see it after the next SetOnStartHandle(false).
void DImage::SetOnStartHandle4EditMode(OnDImageStart handle) { handle4EditMode = std::move(handle); }

void DImage::ReplaceImage4RunningMode(DImage* dynamicImage, bool replace) {
  if (!replace || dynamicImage == nullptr || dynamicImage->destroyed()) return;
  GameSprite::SetImageComponentDynamic(dynamicImage->gameObject(), dynamicImage->ImageName + ".png");
}

void DImage::InitRequestAtlasHandle() {
  if (inited) return;
  engine::SpriteAtlasManager::atlasRequested.AddListener(&DImage::RequestAtlas);
  inited = true;
}

void DImage::RequestAtlas(const std::string& atlasName, const engine::SpriteAtlasManager::AtlasCallback& callback) {
  // The reference taken here is never given back: the atlas stays loaded.
  auto res = AssetsManager::LoadAsync(atlasName, engine::AssetType::SpriteAtlas);
  if (!res) {
    if (callback) callback(nullptr);
    return;
  }
  res->AddCompleted([callback](const std::shared_ptr<VizodivevidaVavev::IResource>& done) {
    // An absent asset, or one of another type, casts to nullptr, so the requester still gets its
    // answer.
    if (callback) callback(dynamic_cast<engine::SpriteAtlas*>(done->asset.get()));
  });
}

void DImage::Awake() {
  engine::Image::Awake();
  if (ImageName.empty() || !onStart) return;
  const engine::Sprite* shown = sprite();
  // GameSprite names an arrived sprite after its png without extension, so a sprite already loaded
  // for "gold.png" matches ImageName "gold" and causes no request.
  if (shown == nullptr || shown->name() == ImageName) return;
  // The handler may replace itself; call a copy.
  OnDImageStart handler = onStart;
  handler(this, ReplaceOnStart);
}

void DImage::RegisterComponentType() {
  engine::ComponentType::Register<DImage>("DImage")
      .Base<engine::Image>()
      .Field("ImageName", &DImage::ImageName)
      .Field("ReplaceOnStart", &DImage::ReplaceOnStart);
}
