// The dynamic image's process-wide switches: start-time sprite replacement and the answer to
// the engine's sprite-atlas requests.
//
//   DImage::SetOnStartHandle(true);     // images replace their sprite when they start
//   DImage::InitRequestAtlasHandle();   // once; later calls do nothing
#pragma once

// The component itself (an image with a png name) comes with the sprite service; these are
// the switches the boot uses.
class DImage {
 public:
  // true: images replace their sprite at start (running game); false: the edit-mode handler.
  static void SetOnStartHandle(bool isRunning);
  // Installs the atlas-request answer once; later calls do nothing.
  static void InitRequestAtlasHandle();

  static bool runningHandleInstalled();
  static bool atlasHandleInstalled();
};
