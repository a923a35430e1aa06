// Sprites by png name on images and sprite renderers.
#include "delivery/GameSprite.h"

#include <utility>

#include "delivery/AtlasSpriteLoader.h"
#include "delivery/ImageOrder.h"
#include "delivery/SingleSpriteLoader.h"
#include "delivery/SpriteLoadingStatus.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "services/PathUtil.h"

namespace {

// Finds a sprite by png name and puts it on an object's image or sprite renderer. A request picks
// the atlas or the loose-file loader, and the loader's callback later applies the result. Since
// the object can be destroyed or asked for another png meanwhile, the callbacks hold a handle and
// the applying methods check the object again. For images the ImageOrder component is the shared
// record of the latest wanted name: requests write it, arrivals compare against it. Init must run
// before requests, as it fills the tables that the loaders look names up in.
int g_inits = 0;

// An object whose destruction has begun counts as gone too, so no component is added to it.
bool Alive(const engine::GameObject* go) { return go != nullptr && !go->destroyed() && !go->destroying(); }

template <class T>
T* GetOrAdd(engine::GameObject* go) {
  if (T* found = go->GetComponent<T>()) return found;
  return go->AddComponent<T>();
}

}  // namespace

void GameSprite::Init() {
  ++g_inits;
  SingleSpriteLoader::Init();
  AtlasSpriteLoader::Init();
}

int GameSprite::initCount() { return g_inits; }

void GameSprite::SetSprite(engine::GameObject* /*go*/, const std::string& pngName, OnSpriteLoaded func) {
  // The atlas is asked first, so a png listed in both places comes from the atlas.
  if (AtlasSpriteLoader::GetAtlasName(pngName))
    AtlasSpriteLoader::LoadSprite(pngName, std::move(func));
  else
    SingleSpriteLoader::LoadSprite(pngName, std::move(func));
}

// -- Requests ----------------------------------------------------------------------------------

int GameSprite::SetImageComponent(engine::GameObject* go, const std::string& pngName, OnImageFilled onImageFilled,
                                  bool resetPivot) {
  // With -1 no request is made, so onImageFilled is never called.
  if (!Alive(go)) return -1;
  ImageOrder* order = GetOrAdd<ImageOrder>(go);
  if (order == nullptr) return -1;
  // Recorded before the request goes out, so that the arriving sprite is compared with this name
  // and earlier requests become outdated from here on.
  order->SetImageName(pngName);
  // The callback may run frames later; a raw pointer could dangle by then, while the handle yields
  // nullptr for an object that is gone.
  engine::Handle<engine::GameObject> target(go);
  SetSprite(go, pngName, [target, pngName, resetPivot, filled = std::move(onImageFilled)](engine::Sprite* sprite) {
    SetImageSprite(target.get(), sprite, pngName, resetPivot);
    if (filled) filled(target.get());
  });
  return 0;
}

void GameSprite::SetImageComponentDynamic(engine::GameObject* go, const std::string& pngName) {
  if (!Alive(go)) return;
  const ImageOrder* order = go->GetComponent<ImageOrder>();
  if (order != nullptr && !order->GetImageName().empty()) return;  // a script's request wins
  SetImageComponent(go, pngName, nullptr, false);
}

int GameSprite::SetSpriteRendererComponent(engine::GameObject* go, const std::string& pngName, float xScaleCoeff,
                                           float yScaleCoeff, float zScaleCoeff, OnImageFilled onImageFilled) {
  if (!Alive(go)) return -1;
  engine::Handle<engine::GameObject> target(go);
  SetSprite(go, pngName,
            [target, pngName, xScaleCoeff, yScaleCoeff, zScaleCoeff,
             filled = std::move(onImageFilled)](engine::Sprite* sprite) {
              SetSpriteRenderer(target.get(), sprite, pngName, xScaleCoeff, yScaleCoeff, zScaleCoeff);
              if (filled) filled(target.get());
            });
  return 0;
}

// -- Applying an arrived sprite ----------------------------------------------------------------

void GameSprite::SetImageSprite(engine::GameObject* go, engine::Sprite* sprite, const std::string& pngName,
                                bool resetPivot) {
  if (!Alive(go)) return;
  if (sprite == nullptr) {
    engine::Log::Error("Sprite is null for png " + pngName);
    return;
  }
  engine::Image* image = go->GetComponent<engine::Image>();
  if (image == nullptr) return;
  const ImageOrder* order = go->GetComponent<ImageOrder>();
  // Only names are compared. After requests for a.png, b.png and a.png again, either arrival of
  // a.png is applied and b.png is dropped. An object without an ImageOrder accepts any sprite.
  if (order != nullptr && order->GetImageName() != pngName) return;  // a newer request overtook this one
  image->set_sprite(sprite);
  // DImage::Awake compares this name with ImageName, which has no extension either.
  sprite->set_name(PathUtil::WithoutExtension(pngName));
  if (resetPivot) SetRectTransformPivot(go, sprite);
}

void GameSprite::SetSpriteRenderer(engine::GameObject* go, engine::Sprite* sprite, const std::string& pngName,
                                   float xScaleCoeff, float yScaleCoeff, float zScaleCoeff) {
  if (!Alive(go)) return;
  engine::SpriteRenderer* renderer = go->GetComponent<engine::SpriteRenderer>();
  // Checked before the sprite, so an object without a renderer logs no error even when the load
  // failed.
  if (renderer == nullptr) return;
  if (sprite == nullptr) {
    engine::Log::Error("Sprite is null for png " + pngName);
    return;
  }
  renderer->set_sprite(sprite);
  sprite->set_name(PathUtil::WithoutExtension(pngName));
  if (engine::BoxCollider* box = go->GetComponent<engine::BoxCollider>()) {
    // Width and height come from the sprite, depth from the collider itself. A 200 x 100 pixel
    // sprite at 50 pixels per unit has bounds 4 x 2; coefficients 1.5, 1 and 1 give 6 x 2 and
    // leave the depth unchanged.
    const engine::Vector2 bounds = sprite->boundsSize();
    const engine::Vector3 size = box->size();
    box->set_size({bounds.x * xScaleCoeff, bounds.y * yScaleCoeff, size.z * zScaleCoeff});
    box->set_center({0, 0, box->center().z});
  }
}

void GameSprite::SetRectTransformPivot(engine::GameObject* go, engine::Sprite* sprite) {
  if (!Alive(go) || sprite == nullptr) return;
  auto* rect = dynamic_cast<engine::RectTransform*>(go->transform());
  if (rect == nullptr) return;
  const engine::Rect r = sprite->rect();
  // Guards the divisions below against an empty rect; the pivot then stays as it was.
  if (r.width <= 0 || r.height <= 0) return;
  // Converts pixels to a fraction of the size: a pivot at (50, 25) in a 200 x 100 rect becomes
  // (0.25, 0.25).
  rect->set_pivot({sprite->pivot().x / r.width, sprite->pivot().y / r.height});
}

void GameSprite::SetSpriteLoadingStatus(engine::GameObject* go, const std::string& pngName) {
  if (!Alive(go)) return;
  // A later call overwrites the name on the same component instead of adding a second one.
  if (SpriteLoadingStatus* status = GetOrAdd<SpriteLoadingStatus>(go)) status->expectedSpriteName = pngName;
}
