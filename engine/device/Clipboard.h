// The system clipboard's text; in memory unless the platform installs its own.
//
//   engine::Clipboard::set_text("ABC-123");
//   engine::Clipboard::text();                          // "ABC-123"
//   engine::Clipboard::Install(read, write);            // a platform's clipboard instead
#pragma once

#include <functional>
#include <string>

namespace engine {

class Clipboard {
 public:
  static std::string text();
  static void set_text(const std::string& text);
  // Empty functions put the in-memory clipboard back.
  static void Install(std::function<std::string()> read, std::function<void(const std::string&)> write);
  static void Reset();

 private:
  static inline std::string s_text;
  static inline std::function<std::string()> s_read;
  static inline std::function<void(const std::string&)> s_write;
};

}  // namespace engine
