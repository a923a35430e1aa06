// The list of enabled raycasters.
#include "engine/ui/BaseRaycaster.h"

#include <algorithm>

namespace engine {

namespace {
// Keeps one shared list of enabled raycasters: OnEnable appends, while OnDisable and the
// destructor remove, so the list holds no destroyed raycaster.
std::vector<BaseRaycaster*>& Enabled() {
  static std::vector<BaseRaycaster*> list;
  return list;
}
}  // namespace

BaseRaycaster::~BaseRaycaster() { std::erase(Enabled(), this); }

const std::vector<BaseRaycaster*>& BaseRaycaster::all() { return Enabled(); }

void BaseRaycaster::OnEnable() {
  // The search keeps a repeated enable from listing it twice.
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void BaseRaycaster::OnDisable() { std::erase(Enabled(), this); }

}  // namespace engine
