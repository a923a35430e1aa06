// A resource request simply loads at its step.
#include "engine/assets/ResourceRequest.h"

#include "engine/assets/Resources.h"

namespace engine {

void ResourceRequest::Step() {
  if (isDone()) return;
  m_asset = Resources::Load(m_path, m_type);
  if (m_asset == nullptr) {
    Complete("resource '" + m_path + "' couldn't be loaded");
  } else {
    Complete();
  }
}

}  // namespace engine
