// Sprites from loose png files listed in "pnglist.txt": read one at a time, in request
// order, through web requests of the patch folder's copy or the packaged one.
//
//   SingleSpriteLoader::Init();                      // reads "pnglist.txt"
//   // record "gold.png /pics/gold.png\n":
//   SingleSpriteLoader::GetPngPath("gold.png");      // "file://<patches>/pics/gold.png" when
//                                                    // patched, else the packaged location
//   SingleSpriteLoader::LoadSprite("gold.png", [](engine::Sprite* s) { /* frames later */ });
//
// Static, main thread only. Loads run as routines on the persistent root object
// (AsyncLoader::Instance()); a request made while there is none waits in the queue until
// the next LoadSprite or StartLoadSprite.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "delivery/SpriteDelegates.h"
#include "engine/core/Routine.h"

class SingleSpriteLoader {
 public:
  SingleSpriteLoader() = delete;

  static constexpr const char* kFileName = "pnglist.txt";

  // Empties the list and the request queue, then reads the list again. A load in flight
  // finishes and frees the loader.
  static void Init();
  // Reads "pnglist.txt" through the resource front door (patch folder first); a missing
  // list leaves the map empty (the read logs why).
  static void LoadPngList();
  // Enters the records of text ("<png name> <relative path>", each ending with a line feed;
  // a later record for the same png replaces the earlier one). Skipped with a warning
  // naming the file and line: a record without both pieces, a path not starting with "/"
  // or holding a ".." segment, and a path whose file name is not the png name (the finished
  // load is matched back to its requests by that file name).
  static void Parse(std::string_view text, std::string_view file_name = kFileName);

  // Queues func for pngName (a png already waiting shares its load) and tries to start.
  static void LoadSprite(const std::string& pngName, OnSpriteLoaded func);
  // Tries to start the oldest queued png.
  static void StartLoadSprite() { TryLoadSprite(); }
  // Starts the oldest queued png unless a load runs. Names without a path are dropped with
  // "Cannot find png <name>" (their callbacks are never called) and the next one is tried.
  static void TryLoadSprite();
  // "file://" + the patch folder's copy when it exists, else the packaged location; none for
  // a png not in the list.
  static std::optional<std::string> GetPngPath(const std::string& pngName);
  // Reads the png at pngPath, makes a sprite of the whole picture and hands it to every
  // request waiting under the path's file name, in arrival order. A failed read or a picture
  // that does not decode logs "Cannot find png <name>" and hands nullptr instead. Each
  // callback runs on its own; the loader is freed however the routine ends, and then
  // starts the next queued png.
  static engine::Routine LoadSpriteAsync(std::string pngPath);

  static bool loading() { return isLoading; }
  static size_t count() { return pngName2Path.size(); }
  // Forgets everything, a load in flight included (a fresh process, for tests).
  static void ResetForTests();

 private:
  static inline std::unordered_map<std::string, std::string> pngName2Path;
  static inline bool isLoading = false;
};
