// The script file source: the patch folder first, then the packaged resources.
#include "scripting/ScriptFileSource.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "scripting/LuaConst.h"
#include "scripting/PackagedText.h"

namespace {

constexpr std::string_view kExtension = ".lua";

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool IsRooted(const std::string& name) {
  return !name.empty() && (name[0] == '/' || name[0] == '\\');
}

// Names are relative to the script folders; one that is rooted or climbs out is no script.
bool Acceptable(const std::string& name) {
  if (name.empty() || IsRooted(name)) return false;
  for (const auto& part : std::filesystem::path(name)) {
    if (part == "..") return false;
  }
  return true;
}

std::string PatchedPath(const std::string& file) { return LuaConst::luaResDir() + "/" + file; }

std::string PackagedName(const std::string& file) { return LuaConst::luaRelativeRootDir + "/" + file; }

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

std::string ScriptFileSource::WithExtension(const std::string& name) {
  return EndsWith(name, kExtension) ? name : name + std::string(kExtension);
}

std::optional<std::string> ScriptFileSource::ReadFile(const std::string& name) {
  if (!Acceptable(name)) return std::nullopt;
  const std::string file = WithExtension(name);
  if (auto patched = ReadWholeFile(PatchedPath(file))) return patched;
  return PackagedText::Load(PackagedName(file));
}

std::optional<std::string> ScriptFileSource::ReadPackagedFile(const std::string& name) {
  if (!Acceptable(name)) return std::nullopt;
  return PackagedText::Load(PackagedName(WithExtension(name)));
}

std::string ScriptFileSource::NotFoundText(const std::string& name) {
  std::string base = name;
  if (EndsWith(base, kExtension)) base.resize(base.size() - kExtension.size());
  if (IsRooted(name)) return base;
  const std::string file = base + std::string(kExtension);
  std::string text = base;
  text += "\n\tno file '" + PackagedName(file) + "'";
  text += "\n\tno file '" + PatchedPath(file) + "'";
  // Search paths would carry "?" for the name; with none configured this changes nothing
  // but a name that holds one.
  std::string out;
  for (char c : text) {
    if (c == '?') out += base;
    else out += c;
  }
  return out;
}
