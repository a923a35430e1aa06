// The 32 object layers, their names, and masks of layers.
//
//   engine::LayerMask::NameToLayer("UI");        // 5
//   engine::LayerMask::NameToLayer("Nope");      // -1
//   engine::LayerMask::LayerToName(4);           // "Water"
//   engine::LayerMask::GetMask({"Default", "UI"}).value;  // 0b100001
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  static constexpr int kLayerCount = 32;

  int value = 0;

  // The layer's index, or -1 for a name no layer bears (and for "").
  static int NameToLayer(std::string_view name);
  // The layer's name, "" for an unnamed layer or an index outside 0-31.
  static std::string LayerToName(int layer);
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  // The project's layer table: built-in names on 0, 1, 2, 4 and 5, "UITransition" on 31; the rest is set up here.
  // Returns false for an index outside 0-31.
  static bool SetLayerName(int layer, std::string name);
  static void ResetLayerNames();
};

}  // namespace engine
