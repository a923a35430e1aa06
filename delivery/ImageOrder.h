// The png name an object asked for last, so that only the newest sprite request applies.
//
//   ImageOrder* order = go->AddComponent<ImageOrder>();
//   order->SetImageName("icon_b.png");
//   order->GetImageName();                 // "icon_b.png": a late "icon_a.png" is ignored
//   ImageOrder::RegisterComponentType();   // once, so scene data and copies know the field
#pragma once

#include <string>

#include "engine/core/Component.h"

class ImageOrder : public engine::Component {
 public:
  ImageOrder() = default;

  void SetImageName(std::string imageName) { _imageName = std::move(imageName); }
  const std::string& GetImageName() const { return _imageName; }

  // Registers "ImageOrder" and its field "_imageName" (idempotent).
  static void RegisterComponentType();

 private:
  // Empty until the first request.
  std::string _imageName;
};
