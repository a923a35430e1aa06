// The frame-rate label's counting and drawing.
#include "services/FPS_DEBUG.h"

#include <charconv>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/ui/ImmediateGui.h"

namespace {

// The shortest text that reads back as the same float, as the scripts' numbers print.
std::string FloatText(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

}  // namespace

void FPS_DEBUG::Update() {
  timePassed += engine::Time::deltaTime();
  ++m_FrameCount;
  if (timePassed > fpsMeasuringDelta) {
    m_FPS = static_cast<float>(m_FrameCount) / timePassed;
    timePassed = 0;
    m_FrameCount = 0;
  }
}

void FPS_DEBUG::OnGUI() { engine::ImmediateGui::Label({10, 10, 100, 50}, FloatText(m_FPS)); }

void FPS_DEBUG::OnEnable() {
  m_gui_handler = engine::ImmediateGui::AddHandler(this, [this] { OnGUI(); });
}

void FPS_DEBUG::OnDisable() {
  engine::ImmediateGui::RemoveHandler(m_gui_handler);
  m_gui_handler = 0;
}

void FPS_DEBUG::RegisterComponentType() {
  engine::ComponentType::Register<FPS_DEBUG>("FPS_DEBUG")
      .Field("fpsMeasuringDelta", &FPS_DEBUG::fpsMeasuringDelta);
}
