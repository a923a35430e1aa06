// Terrain brushes: paint one splat layer of the target terrain around the brush while it is
// enabled, and put back exactly the weights they covered when disabled.
//
//   auto* brush = marker->AddComponent<TerrainBrush>();   // enabling paints
//   brush->TargetTerrain = terrain; brush->set_TextureLayer(2); brush->set_BrushSize(4);
//   brush->Execute();                                     // restores, then paints again here
//   brush->set_enabled(false);                            // restores
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/terrain/Terrain.h"

// The weights under a brush before it painted, and where they were.
struct SavedAlphaBlock {
  int x = 0, z = 0, width = 0, height = 0;
  std::vector<float> weights;
  bool saved = false;
};

class TerrainBrush : public engine::Behaviour {
 public:
  engine::Handle<engine::Terrain> TargetTerrain;

  int32_t TextureLayer() const { return _textureLayer; }
  void set_TextureLayer(int32_t v) { _textureLayer = v < 0 ? 0 : v; }
  int32_t BrushSize() const { return _brushSize; }
  void set_BrushSize(int32_t v) { _brushSize = v < 1 ? 1 : v > 100 ? 100 : v; }
  int32_t Opacity() const { return _opacity; }
  void set_Opacity(int32_t v) { _opacity = v < 0 ? 0 : v > 100 ? 100 : v; }

  void ApplyHere() { Execute(); }
  void Execute();
  void Restore();

  static void RegisterComponentType();

 protected:
  void OnEnable() override { Execute(); }
  void OnDisable() override { Restore(); }

 private:
  int32_t _textureLayer = 0;
  int32_t _brushSize = 1;
  int32_t _opacity = 100;
  engine::Vector3 _lastPosition;
  SavedAlphaBlock _lastAlphaMaps;
};

class TerrainAdvancedBrush : public engine::Behaviour {
 public:
  engine::Handle<engine::Terrain> targetTerrain;
  int32_t textureLayer = 0;
  int32_t brushSize = 1;
  float opacity_near = 100;
  float opacity_far = 0;

  void Execute();
  void Restore();

  static void RegisterComponentType();

 protected:
  void OnEnable() override { Execute(); }
  void OnDisable() override { Restore(); }

 private:
  engine::Vector3 _lastPosition;
  int32_t _lastXOffset = 0;
  int32_t _lastZOffset = 0;
  SavedAlphaBlock _lastAlphaMaps;
};
