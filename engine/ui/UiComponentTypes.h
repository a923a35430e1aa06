// Registers every UI component type, so scene data can name canvases, images, texts, buttons.
//
//   engine::UiComponentTypes::RegisterAll();   // once at start-up; again is harmless
//   engine::ComponentType::Find("Image");      // the Image entry
#pragma once

namespace engine {

class UiComponentTypes {
 public:
  UiComponentTypes() = delete;
  static void RegisterAll();
};

}  // namespace engine
