// The manifest's JSON: {"bundles": [{"name", "dependencies", "allDependencies"}, ...]}.
#include "engine/assets/AssetBundleManifest.h"

#include "engine/core/JsonDepth.h"

namespace engine {

namespace {

// Stops at the first item that isn't a non-empty string. Names read before it stay in out, so the
// caller must discard the record on false. An empty list is fine.
bool ReadNames(const nlohmann::json& value, std::vector<std::string>& out) {
  if (!value.is_array()) return false;
  for (const auto& v : value) {
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) return false;
    out.push_back(v.get<std::string>());
  }
  return true;
}

}  // namespace

AssetBundleManifest::AssetBundleManifest(std::vector<BundleInfo> bundles)
    : Object(kAssetName), m_bundles(std::move(bundles)) {
  // Maps names to positions in m_bundles. If a name occurs twice, emplace keeps the first record.
  for (size_t i = 0; i < m_bundles.size(); ++i) m_index.emplace(m_bundles[i].name, i);
}

std::unique_ptr<AssetBundleManifest> AssetBundleManifest::Parse(std::string_view text,
                                                                std::string& error) {
  nlohmann::json doc = ParseJsonOrDiscard(text);
  // The order matters: contains and the lookup by key are reached once doc is known to be an
  // object.
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("bundles") ||
      !doc["bundles"].is_array()) {
    error = "manifest is not a JSON object with a \"bundles\" list";
    return nullptr;
  }
  std::vector<BundleInfo> bundles;
  for (const auto& b : doc["bundles"]) {
    BundleInfo info;
    // A missing list counts as empty, but a missing name is an error. is_object is tested first
    // because value() throws on other JSON types.
    if (!b.is_object() || !b.contains("name") || !b["name"].is_string() ||
        !ReadNames(b.value("dependencies", nlohmann::json::array()), info.direct) ||
        !ReadNames(b.value("allDependencies", nlohmann::json::array()), info.all)) {
      // The count of records accepted so far is the zero-based position of the bad one, so a fault
      // in the third reads "record 2".
      error = "manifest bundle record " + std::to_string(bundles.size()) + " is malformed";
      return nullptr;
    }
    info.name = b["name"].get<std::string>();
    bundles.push_back(std::move(info));
  }
  return std::make_unique<AssetBundleManifest>(std::move(bundles));
}

std::string AssetBundleManifest::Serialize(const std::vector<BundleInfo>& bundles) {
  nlohmann::json list = nlohmann::json::array();
  for (const BundleInfo& b : bundles) {
    // nlohmann's object keys are sorted, which keeps the text stable.
    list.push_back({{"name", b.name}, {"dependencies", b.direct}, {"allDependencies", b.all}});
  }
  // Indents by one space and ends with a newline. Bundles and their lists keep the order they came
  // in, so a caller wanting equal bytes must pass them in equal order.
  return nlohmann::json{{"bundles", list}}.dump(1) + "\n";
}

const AssetBundleManifest::BundleInfo* AssetBundleManifest::Find(std::string_view bundle) const {
  // The map is keyed by std::string, so the view is copied for the lookup.
  auto found = m_index.find(std::string(bundle));
  return found == m_index.end() ? nullptr : &m_bundles[found->second];
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> out;
  out.reserve(m_bundles.size());
  for (const BundleInfo& b : m_bundles) out.push_back(b.name);
  return out;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
  const BundleInfo* b = Find(bundle);
  // An unknown bundle and one without dependencies give the same empty list; callers can't tell
  // them apart here.
  return b ? b->all : std::vector<std::string>{};
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
  const BundleInfo* b = Find(bundle);
  return b ? b->direct : std::vector<std::string>{};
}

}  // namespace engine
