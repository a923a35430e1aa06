// The sprite loaders' tables, made afresh at every boot.
#include "delivery/GameSprite.h"

namespace {
int g_inits = 0;
}  // namespace

void GameSprite::Init() { ++g_inits; }

int GameSprite::initCount() { return g_inits; }
