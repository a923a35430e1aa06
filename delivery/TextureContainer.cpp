// Holds textures and swaps them by index into the renderer's own material.
#include "delivery/TextureContainer.h"

#include <stdexcept>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

// A successful lookup is kept in material, so later calls skip the renderer; after a failed one it
// stays null and the next call tries again. The lookup comes before the index check, so a missing
// renderer is what gets logged even when the index is bad too.
void TextureContainer::SetTexture(int index) {
  try {
    if (material == nullptr) {
      engine::Renderer* renderer = GetComponent<engine::Renderer>();
      if (renderer == nullptr) throw std::runtime_error(gameObject()->name() + " has no renderer");
      material = renderer->material();
      if (material == nullptr) throw std::runtime_error(gameObject()->name() + "'s renderer has no material");
    }
    // Negative values must be stopped before the cast to size_t below, which would turn -1 into a
    // huge index.
    if (index < 0 || index >= static_cast<int>(texures.size()))
      throw std::out_of_range("texture index " + std::to_string(index) + " is outside the " +
                              std::to_string(texures.size()) + " textures");
    material->SetTexture(textureName, texures[static_cast<size_t>(index)].get());
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("TextureContainer.SetTexture: ") + e.what(), this);
  }
}

// The material handle is not registered: SetTexture fills it at run time.
void TextureContainer::RegisterComponentType() {
  engine::ComponentType::Register<TextureContainer>("TextureContainer")
      .Field("textureName", &TextureContainer::textureName)
      .Field("texures", &TextureContainer::texures);
}
