// Client-wide data: the SDK login, the screen size and UI scale, and the version-server settings.
//
//   GlobalData& data = GlobalData::Instance();
//   data.uid = "1234";                                  // written by the SDK receivers
//   for (const auto& addr : data.GetVersionSvrAddrArray()) { ... }  // read from the settings file
//   data.GetCStateUrlFmt();                             // "" when the file lacks the key
//
// Main thread only (the instance itself is made safely from any thread).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/Singleton.h"

class GlobalData : public VizodivevidaVavev::Singleton<GlobalData> {
 public:
  // The settings file every installation carries, read patch-first.
  static constexpr std::string_view kSettingsFile = "Lua/System/SystemSetting.lua";

  // Each getter reads the settings file first while its field is still empty.
  const std::vector<std::string>& GetVersionSvrAddrArray();
  const std::string& GetPatchListUrlFmt();
  const std::string& GetPatchListUrlNewFmt();
  const std::string& GetActivationUrlFmt();
  const std::string& GetCStateUrlFmt();

  // Reads the settings file into the five settings fields. A file that cannot be read is
  // logged as one error and leaves the fields as they were.
  void InitUrlArgs();
  // The same from a text already in memory.
  void ApplySettingsText(std::string_view text);

  // How the settings file is read: the patched copy first, then the packaged one. Until the
  // script host installs its reader, the installed script file source answers; with neither
  // the file counts as unreadable.
  using Reader = std::function<std::optional<std::string>(const std::string& name)>;
  static void SetSettingsReader(Reader reader);

  const std::string& GetAccessToken() const { return AccessToken; }
  const std::string& GetUid() const { return uid; }

  std::string AccessToken;
  std::string uid;
  int32_t ScreenWidth = 0;
  int32_t ScreenHeight = 0;
  float scaleFactor = 1.0f;
  // The margin above and below on screens narrower than 16:9, in canvas units.
  float blackSide = 0.0f;

  std::vector<std::string> versionSvrAddrArray;
  std::string patchListUrlFmt;
  std::string patchListNewUrlFmt;
  std::string activationUrlFmt;
  std::string cstateUrlFmt;

 protected:
  friend class VizodivevidaVavev::Singleton<GlobalData>;
  GlobalData() = default;
};
