// Path rules of the installed data, the patch folder and the persistent data folder.
//
//   PathUtil::GetPatchPath("/AssetBundle/AssetBundle");  // "<persistent>/patches/AssetBundle/AssetBundle"
//   PathUtil::GetStreamingAssetPath("/a.txt");          // "jar:file://<dataPath>!/assets/a.txt"
//   PathUtil::AssetPath2FilePath("Lua/x.lua");          // "<dataPath>/Lua/x.lua"
//   PathUtil::FilePath2AssetPath("<dataPath>/x.png");   // "Assets/x.png"
//   PathUtil::FileNameWithoutExtension("ui/Panel.prefab");   // "Panel"
#pragma once

#include <string>
#include <string_view>

class PathUtil {
 public:
  PathUtil() = delete;

  // relativePath starts with "/" or is empty.
  static std::string GetStreamingAssetPath(const std::string& relativePath);
  static std::string GetPersistentDataPath(const std::string& relativePath);
  static std::string GetPatchPath(const std::string& relativePath);
  static std::string AssetPath2FilePath(const std::string& assetPath);
  // Every occurrence of the data path becomes "Assets"; unchanged while it is empty.
  static std::string FilePath2AssetPath(const std::string& filePath);

  // -- Name helpers of the asset layer --------------------------------------------------------

  // The part after the last '/'.
  static std::string FileName(std::string_view path);
  // The file name without its last extension.
  static std::string FileNameWithoutExtension(std::string_view path);
  // The path without the file name's last extension (folders kept).
  static std::string WithoutExtension(std::string_view path);
};
