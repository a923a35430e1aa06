// Path rules of the installed data, the patch folder and the persistent data folder.
#include "services/PathUtil.h"

#include "engine/core/Application.h"

std::string PathUtil::GetStreamingAssetPath(const std::string& relativePath) {
  return "jar:file://" + engine::Application::dataPath() + "!/assets" + relativePath;
}

std::string PathUtil::GetPersistentDataPath(const std::string& relativePath) {
  return engine::Application::persistentDataPath() + relativePath;
}

std::string PathUtil::GetPatchPath(const std::string& relativePath) {
  return engine::Application::persistentDataPath() + "/patches" + relativePath;
}

std::string PathUtil::AssetPath2FilePath(const std::string& assetPath) {
  const std::string& data = engine::Application::dataPath();
  if (!assetPath.empty() && assetPath.front() == '/') return data + assetPath;
  return data + "/" + assetPath;
}

std::string PathUtil::FilePath2AssetPath(const std::string& filePath) {
  const std::string& data = engine::Application::dataPath();
  if (data.empty()) return filePath;
  std::string out;
  size_t start = 0;
  for (size_t at = filePath.find(data); at != std::string::npos; at = filePath.find(data, start)) {
    out.append(filePath, start, at - start);
    out += "Assets";
    start = at + data.size();
  }
  out.append(filePath, start, std::string::npos);
  return out;
}

std::string PathUtil::FileName(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string PathUtil::FileNameWithoutExtension(std::string_view path) {
  std::string name = FileName(path);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

std::string PathUtil::WithoutExtension(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::string(path);
  return std::string(path.substr(0, dot));
}
