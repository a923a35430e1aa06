#include "engine/core/Graveyard.h"

#include <utility>

#include "engine/core/Object.h"

namespace engine {

namespace {
std::vector<std::unique_ptr<Object>>& Buried() {
  // Never freed, so that objects destroyed during exit can still be buried.
  static auto* buried = new std::vector<std::unique_ptr<Object>>();
  return *buried;
}
}  // namespace

void Graveyard::Bury(std::unique_ptr<Object> object) {
  if (!object) return;
  Buried().push_back(std::move(object));
  Free();
}

void Graveyard::Free() {
  if (s_depth > 0) return;
  // Freeing an object may bury more (a component's destructor dropping owned objects).
  while (!Buried().empty()) {
    std::vector<std::unique_ptr<Object>> batch;
    batch.swap(Buried());
    batch.clear();
  }
}

}  // namespace engine
