// The soft keyboard seam and its show and hide messages.
#include "engine/device/SoftKeyboard.h"

#include <cmath>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/device/NativeMessages.h"

namespace engine {

void SoftKeyboard::Open(Client* client) {
  // A null client is ignored, so Open cannot be used to close the keyboard.
  if (client == nullptr) return;
  const bool was_visible = s_client != nullptr;
  s_client = client;
  // The keyboard is already up, so only the receiver of the text changes and no second show
  // message goes out.
  if (was_visible) return;
  std::ostringstream text;
  // lround makes the height a whole number: a screen 1334 pixels tall at 0.4 gives 533.6, sent as
  // "534 0.25".
  text << std::lround(Screen::height() * s_height_fraction) << ' ' << s_duration;
  NativeMessages::Post(s_handler, "iOSOnKeyboardWillShow", text.str());
}

void SoftKeyboard::Close(Client* client) {
  // A field that has already lost the keyboard to another must not close it for the new holder.
  if (client == nullptr || client != s_client) return;
  s_client = nullptr;
  NativeMessages::Post(s_handler, "iOSOnKeyboardHide");
}

void SoftKeyboard::Type(const std::string& text) {
  if (s_client == nullptr) {
    Log::Debug("typed text dropped: no text field has the keyboard");
    return;
  }
  s_client->OnKeyboardText(text);
}

void SoftKeyboard::Done() {
  if (s_client != nullptr) s_client->OnKeyboardDone();
}

void SoftKeyboard::Reset() {
  s_client = nullptr;
  s_handler = "KeyboardEventHandler";
  s_height_fraction = 0.4f;
  s_duration = 0.25f;
}

}  // namespace engine
