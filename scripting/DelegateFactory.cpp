// The delegate bridge: script functions as host callbacks of the registered callback types.
#include "scripting/DelegateFactory.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

// A function-local static is built on first use, so a call made during static initialization finds
// a live map.
std::map<std::type_index, DelegateFactory::Entry>& Dict() {
  static std::map<std::type_index, DelegateFactory::Entry> dict;
  return dict;
}

}  // namespace

void DelegateFactory::Clear() { Dict().clear(); }

// Register adds each type twice, first with only its row and later with check and push; replacing
// by key keeps one entry per type.
void DelegateFactory::Add(const Entry& entry) { Dict().insert_or_assign(entry.type, entry); }

const DelegateFactory::Entry* DelegateFactory::Find(std::type_index type) {
  auto it = Dict().find(type);
  return it == Dict().end() ? nullptr : &it->second;
}

// The map iterates in type_index order, so rows are sorted by their number first.
std::vector<std::type_index> DelegateFactory::Types() {
  std::vector<std::pair<int, std::type_index>> rows;
  for (const auto& [type, entry] : Dict()) rows.emplace_back(entry.row, type);
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::type_index> out;
  for (const auto& row : rows) out.push_back(row.second);
  return out;
}
