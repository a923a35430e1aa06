// The kinds of screen transition, and the base every transition derives from.
//
//   auto t = std::make_unique<Pelkar::TransitionScale>(panel, group, 0, [] { /* ended */ });
//   t->duration;            // 1: a duration of 0 or below becomes one second
//   t->Play(true);
//   t->Update(0.5f);        // half way
//   t->ManualEnd();         // Update(duration): ends at once, the end callback runs
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Texture;
}

namespace Pelkar {

// The kind number the scripts pass. Mesh kinds lie below 240, transform kinds from 240 on;
// 4 and 8 are unused.
enum class TransitionType {
  Curl = 0,
  Fold = 1,
  SmashSimple = 2,
  Smash = 3,
  Dissolve = 5,
  Blur = 6,
  ShapeFade = 7,
  Twist = 9,
  SlideInLeft = 240,
  SlideInBottom = 241,
  FlipHorizontal = 242,
  FlipVertical = 243,
  Scale = 244,
  None = 9999,
};

enum class TransDirection { Left = 0, Right = 1, Top = 2, Bottom = 3 };

// What a mesh kind needs to know of the canvas it replaces on screen.
struct RendererLayerInfo {
  int rendererLayer = 0;
  // Holds the canvas's sorting order (the name is the system's).
  int sortingLayer = 0;
  std::string sortingLayerName;
};

class TransitionBase {
 public:
  using EndCallback = std::function<void()>;

  TransitionBase(float duration, EndCallback endCallback)
      : duration(duration <= 0 ? 1.0f : duration), endCallback(std::move(endCallback)) {}
  virtual ~TransitionBase() = default;

  float duration;
  EndCallback endCallback;

  bool IsPlaying() const { return isPlaying; }

  // -- The slots, in order --------------------------------------------------------------------
  virtual void CreateRenderer(engine::Texture* texture, const std::vector<engine::Vector3>& corners,
                              const std::vector<engine::Vector2>& cornerUVs, const RendererLayerInfo& rendererLayerInfo,
                              bool overlay) = 0;
  virtual void Play(bool forward) = 0;
  virtual void Update(float deltaTime) = 0;
  virtual void ReleaseSource() = 0;
  virtual void ManualEnd() { Update(duration); }

 protected:
  bool isPlaying = false;
};

}  // namespace Pelkar
