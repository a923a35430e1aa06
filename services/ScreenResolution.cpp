// The render-resolution setting.
#include "services/ScreenResolution.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "services/GlobalData.h"

void ScreenResolution::RegisterComponentType() {
  engine::ComponentType::Register<ScreenResolution>("ScreenResolution")
      .Field("scaleWidth", &ScreenResolution::scaleWidth)
      .Field("scaleHeight", &ScreenResolution::scaleHeight);
}

int ScreenResolution::GetSRSetting() {
  // A missing key reads as 0, which is outside 1 to 3 and so becomes 1.
  const int setting = engine::PlayerPrefs::GetInt(kSettingKey, 0);
  return setting >= 1 && setting <= 3 ? setting : 1;
}

ScreenResolution::Size ScreenResolution::ScaledSize(int32_t w, int32_t h, int setting) {
  if ((setting != 2 && setting != 3) || h <= 720) return {w, h};
  const float target = setting == 2 ? 900.0f : 720.0f;
  const float factor = setting == 2 ? 1.2f : 1.5f;
  const auto height = static_cast<float>(h);
  // Setting 2 on a height of 721 to 900 ends here: its target is 900, and the result must never be
  // taller than the screen.
  if (!(target < height)) return {w, h};
  // Dividing by the factor is used while the result stays at or above the target: 2400 x 1080
  // under setting 3 gives 1080 / 1.5 = 720, so 1600 x 720. For 1000 x 800 it would give 533, so
  // the height is held at 720 and the width becomes 1000 / 800 * 720 = 900.
  if (height / factor >= target) {
    return {static_cast<int32_t>(std::floor(static_cast<float>(w) / factor)),
            static_cast<int32_t>(std::floor(height / factor))};
  }
  return {static_cast<int32_t>(std::floor(static_cast<float>(w) / height * target)),
          static_cast<int32_t>(target)};
}

void ScreenResolution::Awake() { SetScreenResolution(); }

void ScreenResolution::OnApplicationPause(bool paused) {
  if (!paused) SetScreenResolution();
}

void ScreenResolution::SetScreenResolution() {
  try {
    // The fields double as the cache: once filled, later calls reuse them, so a changed setting
    // has no effect on this component.
    if (scaleWidth == 0 && scaleHeight == 0) {
      const Size size = ScaledSize(engine::Screen::width(), engine::Screen::height(), GetSRSetting());
      scaleWidth = size.width;
      scaleHeight = size.height;
    }
    // Reached with a bad size when the scene gave only one field or a negative one; the screen and
    // GlobalData then stay as they are.
    if (scaleWidth <= 0 || scaleHeight <= 0) return;
    if (engine::Screen::width() != scaleWidth || engine::Screen::height() != scaleHeight) {
      engine::Log::Info("Set resolution " + std::to_string(scaleWidth) + " " + std::to_string(scaleHeight));
      engine::Screen::SetResolution(scaleWidth, scaleHeight);
    }
    GlobalData& data = GlobalData::Instance();
    data.ScreenWidth = scaleWidth;
    data.ScreenHeight = scaleHeight;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("set screen resolution fail ") + e.what());
  }
}
