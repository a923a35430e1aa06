// A UI image that names its picture by png name: when created it asks for that png (through
// the start handler in force), and its static handler answers the engine's atlas requests.
//
//   DImage::SetOnStartHandle(true);     // at boot: images replace their sprite when created
//   DImage::InitRequestAtlasHandle();   // once; later calls do nothing
//   // scene data: {"type": "DImage", "fields": {"sprite": "placeholder", "ImageName": "icon_gold"}}
//   // creating it requests "icon_gold.png" unless a script asked for a png on that object
//   DImage::RegisterComponentType();    // once, with the image's fields
#pragma once

#include <functional>
#include <string>

#include "engine/assets/SpriteAtlasManager.h"
#include "engine/ui/Image.h"

class DImage : public engine::Image {
 public:
  // The start handler: the component being created and its ReplaceOnStart.
  using OnDImageStart = std::function<void(DImage* dynamicImage, bool replace)>;

  DImage() = default;

  // The png name without ".png" (from scene data).
  std::string ImageName;
  bool ReplaceOnStart = true;

  // true installs ReplaceImage4RunningMode as the start handler (every boot); false the
  // edit-mode handler, normally none (at quit).
  static void SetOnStartHandle(bool isRunning);
  static void SetOnStartHandle4EditMode(OnDImageStart handle);
  // With replace, asks for ImageName + ".png" on the image's object unless a script already
  // asked for a png there.
  static void ReplaceImage4RunningMode(DImage* dynamicImage, bool replace);
  // The first call subscribes RequestAtlas to the engine's atlas-requested event; later
  // calls do nothing.
  static void InitRequestAtlasHandle();
  // Loads the atlas through the asset manager (keeping it loaded) and answers callback with
  // it from a later asset-manager step, or with nullptr when it is missing; an atlas not in
  // the asset list is answered with nullptr at once.
  static void RequestAtlas(const std::string& atlasName, const engine::SpriteAtlasManager::AtlasCallback& callback);

  static bool runningHandleInstalled() { return s_running; }
  static bool atlasHandleInstalled() { return inited; }

  // Registers "DImage" with the image's fields and its own (idempotent).
  static void RegisterComponentType();

 protected:
  // The creation step: a set ImageName that differs from the shown sprite's name calls the
  // start handler; an image that shows no sprite, or no handler, leaves it alone.
  void Awake() override;

 private:
  static inline OnDImageStart onStart;
  static inline OnDImageStart handle4EditMode;
  static inline bool inited = false;
  static inline bool s_running = false;
};
