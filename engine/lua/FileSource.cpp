// The single global script file source through which every script file is found.
#include "engine/lua/FileSource.h"

namespace engine::lua {

namespace {
std::shared_ptr<FileSource>& Installed() {
  static std::shared_ptr<FileSource> source;
  return source;
}
}  // namespace

void FileSource::Install(std::shared_ptr<FileSource> source) { Installed() = std::move(source); }

std::shared_ptr<FileSource> FileSource::Current() { return Installed(); }

void FileSource::Dispose() { Installed().reset(); }

}  // namespace engine::lua
