/*
 * Maps layer names to indexes and bit masks through one table shared by the whole process. The
 * table is filled with the built-in names on first use, and later renames change what every lookup
 * returns.
 */
#include "engine/core/LayerMask.h"

#include <array>

namespace engine {

namespace {

std::array<std::string, LayerMask::kLayerCount> DefaultNames() {
  std::array<std::string, LayerMask::kLayerCount> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  // The screen transitions' capture camera sees only this layer.
  names[31] = "UITransition";
  return names;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = DefaultNames();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold "", so without this check an empty name would match layer 3.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (Names()[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[layer];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    // Unknown names add nothing: {"Water", "Nope"} gives 1 << 4 = 16. Layer 31 sets the sign bit,
    // so test a mask against 0 with !=, not >.
    if (layer >= 0) mask.value |= 1 << layer;
  }
  return mask;
}

bool LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) return false;
  Names()[layer] = std::move(name);
  return true;
}

void LayerMask::ResetLayerNames() { Names() = DefaultNames(); }

}  // namespace engine
