// The immediate-mode GUI: handlers that draw labels and textures over the screen in GUI
// passes, at a GUI depth. Every draw of the last pass is recorded, and drawn over the
// screen-overlay canvases (CanvasDrawing).
//
//   int id = engine::ImmediateGui::AddHandler(this, [this] { OnGUI(); });   // while enabled
//   // inside the handler:
//   engine::ImmediateGui::set_depth(-1000);                    // lower depths are drawn on top
//   engine::ImmediateGui::set_color({1, 1, 1, 0.5f});
//   engine::ImmediateGui::DrawTexture({0, 0, 1280, 720}, texture);
//   engine::ImmediateGui::Label({10, 10, 100, 50}, "60 fps");
//   engine::ImmediateGui::RemoveHandler(id);
//   engine::ImmediateGui::draws();                             // what the last pass drew
//
// Once a handler exists, one pass runs every frame, after Update and before routines
// resume; RunPass runs one more (the GUI may pass several times in a frame). Main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Texture2D;

class ImmediateGui {
 public:
  ImmediateGui() = delete;

  struct Draw {
    enum class Kind { Label, Texture };
    Kind kind;
    Rect rect;
    std::string text;                  // a label's text
    const Texture2D* texture = nullptr;  // a texture's
    Color color;
    int depth = 0;
  };

  // owner names the handler in an error line when it throws; the pass goes on.
  static int AddHandler(const Object* owner, std::function<void()> handler);
  static void RemoveHandler(int id);

  // One pass: the draws are cleared, then each handler runs in the order added, each starting
  // at depth 0 with a white colour. A handler removed during the pass does not run in it; one
  // added during it runs from the next pass.
  static void RunPass();

  static int depth();
  static void set_depth(int depth);
  static Color color();
  static void set_color(Color color);

  static void DrawTexture(const Rect& position, const Texture2D* texture);
  static void Label(const Rect& position, const std::string& text);

  static const std::vector<Draw>& draws();

  // No handlers, no draws.
  static void ResetForTests();
};

}  // namespace engine
