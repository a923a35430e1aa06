// A tile asset: a name (its entry name), a colour cells start with, and an optional sprite.
//
//   ".asset": {"type": "Tile", "record": {"color": [0, 1, 0, 1], "sprite": "grass"}}
//   tile->color = {1, 1, 1, 0.5f};   // mutable: cells planted later start with it
#pragma once

#include "engine/assets/ScriptableObject.h"
#include "engine/assets/SpriteRef.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Record.h"
#include "engine/math/Color.h"

namespace engine {

class Tile : public ScriptableObject, public SceneAsset {
 public:
  Tile() : ScriptableObject("Tile") {}

  Color color{1, 1, 1, 1};
  SpriteRef sprite;

  Sprite* spriteAsset() const { return sprite.get(); }

  static void DescribeFields(RecordFields<Tile>& f) {
    f.Field("color", &Tile::color).Field("sprite", &Tile::sprite);
  }
};

}  // namespace engine
