// The render-resolution setting: a smaller render size on tall screens when the player asks.
//
//   engine::PlayerPrefs::SetInt("ScreenResolution", 3);   // the scripts' choice
//   go->AddComponent<ScreenResolution>();                 // on 2400 x 1080: renders 1600 x 720
//   GlobalData::Instance().ScreenWidth;                   // 1600
//   ScreenResolution::RegisterComponentType();            // once, for the scene fields
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Behaviour.h"

class ScreenResolution : public engine::Behaviour {
 public:
  static constexpr std::string_view kSettingKey = "ScreenResolution";

  ScreenResolution() = default;

  // The stored setting when it is 1, 2 or 3, else 1.
  static int GetSRSetting();
  // Computes the size once (unless the scene gave one), sets it when the screen differs and
  // publishes it in GlobalData.
  void SetScreenResolution();

  // The size for a screen of w x h under a setting: the setting's target height (900 for 2,
  // 720 for 3) and factor (1.2, 1.5) apply only to screens taller than it.
  struct Size {
    int32_t width;
    int32_t height;
  };
  static Size ScaledSize(int32_t w, int32_t h, int setting);

  // Registers "ScreenResolution" and its fields "scaleWidth" and "scaleHeight" (idempotent).
  static void RegisterComponentType();

  int32_t scaleWidth = 0;
  int32_t scaleHeight = 0;

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;
};
