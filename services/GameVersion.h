// The package version (declared in the packaged "Lua/Configuration.lua") and the installed
// patch version kept in "installedPatchVersion" in the persistent data folder.
//
//   int32_t package = GameVersion::GetPackageVersion();         // -1 when it cannot be read
//   int32_t installed = GameVersion::GetInstalledPatchVersion(); // the package's without a file
//   GameVersion::SetInstalledPatchVersion(12);                  // written whole, then renamed
//   if (!GameVersion::VersionFileExist()) { /* fresh install or after a clean-up */ }
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class GameVersion {
 public:
  GameVersion() = delete;

  static constexpr std::string_view INSTALLED_PATCH_VERSION_FILENAME = "installedPatchVersion";
  static constexpr std::string_view kConfigurationFile = "Lua/Configuration.lua";

  // The decimal between the first two double quotes of the first line; -1 without bytes,
  // without a double quote, or when that text is not a 32-bit decimal.
  static int32_t GetVersionNumber(const std::optional<std::string>& bytes);
  // Read from the packaged scripts until it is known; -1 while it cannot be read (so the
  // next call reads again).
  static int32_t GetPackageVersion();
  // The version in the file; the package version when the file is missing or unparsable.
  static int32_t GetInstalledPatchVersion();
  // True when the file exists and holds a decimal version.
  static bool VersionFileExist();
  // Replaces the file through a temporary; false (and an error line) when it cannot.
  static bool SetInstalledPatchVersion(int32_t versionNum);
  static void RemoveInstalledPatchVersionFile();

  // "<persistent data folder>/installedPatchVersion".
  static std::string InstalledPatchVersionPath();

  // How the packaged configuration file is read; LuaFileLoader::ReadResourceFile unless set.
  // An empty reader restores that default.
  using Reader = std::function<std::optional<std::string>(const std::string& name)>;
  static void SetPackagedReader(Reader reader);
  // Forgets the package version read so far (a new install folder, or tests).
  static void ResetPackageVersion();
};
