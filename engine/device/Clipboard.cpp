// The clipboard's text.
#include "engine/device/Clipboard.h"

namespace engine {

// Reading and writing each pick their route separately: the installed function if there is one,
// otherwise the in-memory s_text.
std::string Clipboard::text() { return s_read ? s_read() : s_text; }

void Clipboard::set_text(const std::string& text) {
  if (s_write)
    s_write(text);
  else
    s_text = text;
}

// s_text is left alone, so passing empty functions later brings back the last text stored in
// memory.
void Clipboard::Install(std::function<std::string()> read, std::function<void(const std::string&)> write) {
  s_read = std::move(read);
  s_write = std::move(write);
}

void Clipboard::Reset() {
  s_text.clear();
  s_read = nullptr;
  s_write = nullptr;
}

}  // namespace engine
