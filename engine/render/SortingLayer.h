// The project's sorting layers: names, ids and their draw rank ("Default" is id 0).
//
//   engine::SortingLayer::SetLayers({{"Background", 11}, {"Default", 0}, {"UI", 7}});
//   engine::SortingLayer::GetLayerValueFromID(7);         // 2: drawn after Background, Default
//   engine::SortingLayer::NameToID("UI");                 // 7
//   engine::SortingLayer::GetLayerValueFromName("Nope");  // as "Default", one warning
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class SortingLayer {
 public:
  struct Layer {
    std::string name;
    int id = 0;
  };
  // In draw order; a table without "Default" gets it first.
  static void SetLayers(std::vector<Layer> layers);
  static const std::vector<Layer>& layers();
  // The rank of a layer; an unknown name or id ranks as "Default" (warned once each).
  static int GetLayerValueFromID(int id);
  static int GetLayerValueFromName(std::string_view name);
  // 0 ("Default") for an unknown name; "" for an unknown id.
  static int NameToID(std::string_view name);
  static std::string IDToName(int id);
};

}  // namespace engine
