// The stored settings file, read back and saved again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"

namespace fs = std::filesystem;

// The folder is made once per process, while the file in it is replaced for each input. Whatever
// the file held, a value set afterwards must survive a save and a reload.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = [] {
    engine::Log::SetStderrEnabled(false);
    std::string d = (fs::temp_directory_path() / "ferrule-fuzz-prefs-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs the string's own writable buffer.
    if (mkdtemp(d.data()) == nullptr) std::abort();
    engine::Application::Configure({d, d, d});
    return d;
  }();
  {
    // The block closes the stream, so the bytes are written out before Reload reads the file.
    std::ofstream out(dir + "/PlayerPrefs.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::PlayerPrefs::Reload();
  engine::PlayerPrefs::SetInt("fuzz", 1);
  if (!engine::PlayerPrefs::Save()) std::abort();
  engine::PlayerPrefs::Reload();
  if (engine::PlayerPrefs::GetInt("fuzz") != 1) std::abort();  // what was saved reads back
  return 0;
}
