// The sprite loaders' tables, made afresh at every boot.
//
//   GameSprite::Init();
//   GameSprite::initCount();   // 1 after the first boot
#pragma once

// Sprites by name arrive with the sprite service; the boot only resets the tables.
class GameSprite {
 public:
  static void Init();
  // How many times the tables were made (an observation for tests).
  static int initCount();
};
