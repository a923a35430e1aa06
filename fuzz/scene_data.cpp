// Scene and template data: the JSON text a scene file or a template holds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/JsonDepth.h"
#include "engine/core/SceneData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  nlohmann::json doc;
  if (engine::SceneData::Parse(text, doc).empty()) static_cast<void>(doc.dump());
  static_cast<void>(engine::ParseJsonOrDiscard(text));
  return 0;
}
