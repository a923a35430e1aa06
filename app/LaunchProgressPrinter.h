// Shows the launcher screen on a terminal: prints its status line, its progress text and
// each notice when they change.
//
//   ferrule::LaunchProgressPrinter printer(stdout);
//   player.Step();  printer.Poll();       // once per frame
//   printer.noticesShown();               // notices seen so far
//
// Reads the launcher scene's objects by name ("Canvas/goGameInfo/txtStatus", ...); prints
// nothing while no launcher scene is open. Rich-text tags and the animated dots are dropped.
#pragma once

#include <cstdio>
#include <string>

namespace ferrule {

class LaunchProgressPrinter {
 public:
  explicit LaunchProgressPrinter(std::FILE* out) : m_out(out) {}

  void Poll();

  int noticesShown() const { return m_notices; }
  const std::string& lastNotice() const { return m_notice; }
  const std::string& lastStatus() const { return m_status; }

  // Without tags and trailing dots: "checking game server status<color=#1A1A1AFF>.</color>"
  // gives "checking game server status".
  static std::string PlainText(const std::string& rich);

 private:
  std::FILE* m_out;
  std::string m_status;
  std::string m_progress;
  std::string m_notice;
  bool m_notice_open = false;
  int m_notices = 0;
};

}  // namespace ferrule
