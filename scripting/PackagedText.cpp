// Packaged text resources by name, read through the engine's packaged resources.
#include "scripting/PackagedText.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"

std::optional<std::string> PackagedText::Load(const std::string& name) {
  // Checked here so a refused name is simply not found, without the resources' error line.
  if (!engine::Resources::IsSafeRelativePath(name)) return std::nullopt;
  auto* asset = engine::Resources::Load<engine::TextAsset>(name);
  if (asset == nullptr) return std::nullopt;
  std::string text = asset->text();
  engine::Resources::UnloadAsset(asset);
  return text;
}
