// The asset list "assetlist.txt": which path and which bundle each asset name has.
//
//   Assets2BundleMapManager::Initialize();      // patch folder first, then the packaged copy
//   // record "ui/login prefabs/LoginPanel.prefab\n":
//   *Assets2BundleMapManager::GetAssetPath("LoginPanel");         // "prefabs/LoginPanel.prefab"
//   *Assets2BundleMapManager::GetAssetBundleName("LoginPanel");   // "ui/login"
//   Assets2BundleMapManager::GetAssetPath("Nope");                // nullptr
//
// Static, main thread only.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace VizodivevidaVavev {

class Assets2BundleMapManager {
 public:
  Assets2BundleMapManager() = delete;

  static constexpr const char* kFileName = "assetlist.txt";

  // Empties both maps and reads the list again; an unreadable list leaves them empty.
  static void Initialize();
  // Enters the records of text: each ends with a line feed ("bundle path", further fields are
  // ignored); a record without a space is skipped with a warning naming file and line.
  static void Parse(std::string_view text, std::string_view file_name = kFileName);

  // The entry for an asset name, or nullptr when it is not listed. Valid until the next
  // Initialize.
  static const std::string* GetAssetPath(const std::string& assetName);
  static const std::string* GetAssetBundleName(const std::string& assetName);

  static size_t count() { return assetName2Path.size(); }

 private:
  static inline std::unordered_map<std::string, std::string> assetName2Path;
  static inline std::unordered_map<std::string, std::string> assetName2Bundle;
};

}  // namespace VizodivevidaVavev
