// The sorting-layer table, with one warning per unknown name or id.
#include "engine/render/SortingLayer.h"

#include <set>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A function-local static, built on first use, so it is ready even for callers running during
// static initialisation. It starts with "Default" and is never empty.
std::vector<SortingLayer::Layer>& Table() {
  static std::vector<SortingLayer::Layer> table = {{"Default", 0}};
  return table;
}

// "Default" need not come first: with Background 11, Default 0, UI 7 its rank is 1.
int DefaultRank() {
  const auto& t = Table();
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i].id == 0) return static_cast<int>(i);
  return 0;
}

void WarnOnce(const std::string& what) {
  static std::set<std::string> warned;
  // insert reports true only for a new text, which makes each message appear once per run, even
  // across SetLayers calls.
  if (warned.insert(what).second) Log::Warning("sorting layer " + what + " is not known; it sorts as \"Default\"");
}

}  // namespace

void SortingLayer::SetLayers(std::vector<Layer> layers) {
  bool has_default = false;
  // Id 0 decides, not the name; DefaultRank relies on such an entry.
  for (const Layer& l : layers) has_default |= l.id == 0;
  if (!has_default) layers.insert(layers.begin(), Layer{"Default", 0});
  Table() = std::move(layers);
}

const std::vector<SortingLayer::Layer>& SortingLayer::layers() { return Table(); }

int SortingLayer::GetLayerValueFromID(int id) {
  const auto& t = Table();
  // The index is the rank, so with duplicate ids the first one wins.
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i].id == id) return static_cast<int>(i);
  WarnOnce("id " + std::to_string(id));
  return DefaultRank();
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
  const auto& t = Table();
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i].name == name) return static_cast<int>(i);
  std::string quoted = "'";
  quoted.append(name).push_back('\'');
  WarnOnce(quoted);
  return DefaultRank();
}

int SortingLayer::NameToID(std::string_view name) {
  for (const Layer& l : Table())
    if (l.name == name) return l.id;
  // Unlike GetLayerValueFromName, this falls back without a warning.
  return 0;
}

std::string SortingLayer::IDToName(int id) {
  for (const Layer& l : Table())
    if (l.id == id) return l.name;
  return {};
}

}  // namespace engine
