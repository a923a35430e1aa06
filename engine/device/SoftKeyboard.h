// The soft keyboard: a text field opens it, typed text reaches that field, closing it hides it.
//
//   struct Field : engine::SoftKeyboard::Client { ... };
//   engine::SoftKeyboard::Open(&field);        // posts "iOSOnKeyboardWillShow" "288 0.25"
//   engine::SoftKeyboard::Type("hi");          // field.OnKeyboardText("hi")
//   engine::SoftKeyboard::Done();              // field.OnKeyboardDone()
//   engine::SoftKeyboard::Close(&field);       // posts "iOSOnKeyboardHide"
//
// Showing and hiding go to the scripts as native messages to the object named by
// handlerObject ("KeyboardEventHandler" unless set): the show message carries the keyboard's
// height in screen pixels and the slide's duration in seconds, "height duration". The default
// keyboard (the desktop's, and the synthetic input's) is heightFraction of the screen's height
// tall and slides in showDuration.
#pragma once

#include <string>

namespace engine {

class SoftKeyboard {
 public:
  struct Client {
    virtual ~Client() = default;
    virtual void OnKeyboardText(const std::string& text) = 0;
    virtual void OnKeyboardDone() = 0;
  };

  // Opens for client (the one open before loses it first, without a hide message).
  static void Open(Client* client);
  // Closes when client holds it; else nothing.
  static void Close(Client* client);
  static bool visible() { return s_client != nullptr; }
  static Client* client() { return s_client; }

  // Typed text and the done key; nothing while closed (the text is dropped with a debug line).
  static void Type(const std::string& text);
  static void Done();

  static std::string handlerObject() { return s_handler; }
  static void set_handlerObject(std::string name) { s_handler = std::move(name); }
  static float heightFraction() { return s_height_fraction; }
  static void set_heightFraction(float f) { s_height_fraction = f; }
  static float showDuration() { return s_duration; }
  static void set_showDuration(float seconds) { s_duration = seconds; }

  // Closed, default settings.
  static void Reset();

 private:
  static inline Client* s_client = nullptr;
  static inline std::string s_handler = "KeyboardEventHandler";
  static inline float s_height_fraction = 0.4f;
  static inline float s_duration = 0.25f;
};

}  // namespace engine
