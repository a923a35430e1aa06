// The canvas pass: graphics' canvas renderers drawn in canvas order, neighbours with the same
// material, texture and clip merged into one draw.
//
//   engine::CanvasDrawing::Install();      // once (UiComponentTypes::RegisterAll does it)
//   player.Step(dt);                       // cameras draw camera and world canvases in their
//                                          // queue, then screen overlays go over the image
//   engine::CanvasDrawing::lastBatchCount();   // draws the last canvas made
//
// Root canvases (and nested ones with overrideSorting) sort by sorting layer rank, then
// sorting order, then the order they were enabled. Dirty graphics rebuild once a frame,
// before the first canvas draws; a frame with nothing dirty rebuilds nothing and uploads
// nothing.
#pragma once

namespace engine {

class Canvas;

class CanvasDrawing {
 public:
  // Idempotent.
  static void Install();
  // Draws canvas's tree with the current view into the bound target.
  static void Draw(Canvas& canvas);
  // Batches (draw calls) of the last canvas drawn.
  static int lastBatchCount();
  // Vertex uploads since start (a frame with nothing changed makes none).
  static long uploadCount();
};

}  // namespace engine
