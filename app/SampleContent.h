// The sample's built content for `ferrule demo`: a fresh install folder with the installer
// archives, and the sample patch, made from the sample's sources by the project's own tools
// (the bundle builder, libarchive's 7z writer).
//
//   std::string error;
//   ferrule::SampleContent::MakeInstall("sample", "/tmp/d/work", "/tmp/d/install", error);
//   //   install/Data/...                        a copy of sample/Data
//   //   install/StreamingAssets/assets1.7z      the bundles and their manifest
//   //   install/StreamingAssets/assets2.7z      "assetlist.txt", "atlaslist.txt", "pnglist.txt"
//   //   install/StreamingAssets/compress_file_config.txt   "2"
//   auto patch = ferrule::SampleContent::MakePatch("sample/Patch", 101, 0, error);
//   //   patch->fileName "sample_101.7z", bytes, md5
//   ferrule::SampleContent::WriteSettings("/tmp/d/install", {{"SYS_GAMESVR_PORT", "9001"}}, error);
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/SampleVersionServer.h"

namespace ferrule {

class SampleContent {
 public:
  SampleContent() = delete;

  // The settings file of an install, below Data/Resources/LuaFiles.
  static constexpr const char* kSettingsFile = "Data/Resources/LuaFiles/Lua/System/SystemSetting.lua";
  static constexpr const char* kConfigurationFile = "Data/Resources/LuaFiles/Lua/Configuration.lua";

  // sample_dir holds Data/ and AssetSources/. install_dir must not exist yet; work_dir is
  // scratch space. False (and error) when any step fails.
  static bool MakeInstall(const std::string& sample_dir, const std::string& work_dir,
                          const std::string& install_dir, std::string& error);

  // A 7z of every file below patch_dir at its relative path, plus filler_bytes of
  // incompressible data in "demo/filler.bin" when not 0 (so a download takes a while).
  static std::optional<SampleVersionServer::Patch> MakePatch(const std::string& patch_dir,
                                                             std::int32_t version,
                                                             std::size_t filler_bytes,
                                                             std::string& error);

  // Sets each key's value (between double quotes) in the install's settings file; keys that
  // are missing are added at the end.
  static bool WriteSettings(const std::string& install_dir,
                            const std::map<std::string, std::string>& values, std::string& error);

  // A 7z archive of the given (name, bytes) entries, in order.
  static std::string Pack7z(const std::vector<std::pair<std::string, std::string>>& entries);
  static std::string Md5Hex(const std::string& bytes);
};

}  // namespace ferrule
