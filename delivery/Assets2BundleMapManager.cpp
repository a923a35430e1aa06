// The asset list "assetlist.txt".
#include "delivery/Assets2BundleMapManager.h"

#include <optional>
#include <vector>

#include "delivery/ResourceMgr.h"
#include "engine/core/Log.h"
#include "services/PathUtil.h"

namespace VizodivevidaVavev {

void Assets2BundleMapManager::Initialize() {
  assetName2Path.clear();
  assetName2Bundle.clear();
  std::optional<std::vector<uint8_t>> bytes = ResourceMgr::GetFileRawData(kFileName);
  // A list of zero bytes counts as a failure just like a missing one: the error is logged and
  // Parse never runs.
  if (!bytes || bytes->empty()) {
    engine::Log::Error("Failed to get assetlist.txt");
    return;
  }
  // The view only borrows the bytes. Parse stores its own strings, so the buffer may go when this
  // function returns.
  Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

void Assets2BundleMapManager::Parse(std::string_view text, std::string_view file_name) {
  size_t start = 0;
  int line = 0;
  // Whatever follows the last line feed is not a record.
  for (size_t end = text.find('\n'); end != std::string_view::npos; start = end + 1, end = text.find('\n', start)) {
    // Blank and skipped lines are counted too, so a warning gives the line's real place in the
    // file, starting at 1.
    ++line;
    std::string_view record = text.substr(start, end - start);
    const size_t space = record.find(' ');
    std::string_view bundle = space == std::string_view::npos ? record : record.substr(0, space);
    std::string_view path;
    if (space != std::string_view::npos) {
      path = record.substr(space + 1);
      // When no further space follows, find gives npos and the whole rest is the path. Two spaces
      // after the bundle, as in "ui  a.txt", make the path empty, and the record is skipped below.
      path = path.substr(0, path.find(' '));
      while (!path.empty() && (path.back() == '\r' || path.back() == '\t' || path.back() == '\v' ||
                               path.back() == '\f'))
        path.remove_suffix(1);
    }
    if (space == std::string_view::npos || path.empty()) {
      // A blank line (perhaps a lone carriage return) is no record worth a warning.
      if (record.find_first_not_of("\r\t ") != std::string_view::npos) {
        engine::Log::Warning(std::string(file_name) + ":" + std::to_string(line) +
                             ": record without a bundle and a path, skipped");
      }
      continue;
    }
    // The key has neither folder nor extension, so "prefabs/Panel.prefab" and "data/Panel.txt" are
    // both "Panel" and the later line wins. Both maps are written under the same key and so list
    // the same names.
    const std::string name = PathUtil::FileNameWithoutExtension(path);
    assetName2Path[name] = std::string(path);
    assetName2Bundle[name] = std::string(bundle);
  }
}

const std::string* Assets2BundleMapManager::GetAssetPath(const std::string& assetName) {
  auto it = assetName2Path.find(assetName);
  return it == assetName2Path.end() ? nullptr : &it->second;
}

const std::string* Assets2BundleMapManager::GetAssetBundleName(const std::string& assetName) {
  auto it = assetName2Bundle.find(assetName);
  return it == assetName2Bundle.end() ? nullptr : &it->second;
}

}  // namespace VizodivevidaVavev
