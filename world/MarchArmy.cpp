// The marching army marker.
#include "world/MarchArmy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/lua/ScriptError.h"
#include "world/Saturate.h"

MarchArmy::MarchArmy() : leaveTime(engine::WallClock::Now()) {}

void MarchArmy::SetArmy(engine::Vector3 from, engine::Vector3 to, float firstCall, float rate, float totalTime,
                        engine::lua::FunctionRef callback) {
  if (!(rate > 0)) {
    engine::Log::Error("MarchArmy.SetArmy on '" + gameObject()->name() + "': repeatRate " + std::to_string(rate) +
                           " must be above 0",
                       this);
    return;
  }
  src = from;
  dst = to;
  repeatRate = rate;
  onFinishedCallback.Release();
  onFinishedCallback = std::move(callback);
  m_maxUpdateNum = SaturateToInt32(std::ceil(static_cast<double>(totalTime) / rate));
  m_curUpdateNum = 0;
  CancelInvoke();
  InvokeRepeating("UpdateArmy", firstCall, rate);
}

void MarchArmy::UpdateArmy() {
  if (m_curUpdateNum < m_maxUpdateNum) {
    ++m_curUpdateNum;
    const float t = static_cast<float>(m_curUpdateNum) / static_cast<float>(m_maxUpdateNum);
    gameObject()->transform()->set_localPosition(m_curUpdateNum == m_maxUpdateNum ? dst : src + (dst - src) * t);
    return;
  }
  transform()->set_localPosition(dst);
  CancelInvoke("UpdateArmy");
  engine::lua::FunctionRef callback = std::move(onFinishedCallback);
  onFinishedCallback = {};
  if (callback.alive()) {
    try {
      callback.Call();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("MarchArmy arrival callback: ") + e.what(), this);
    }
  }
  callback.Release();
}

void MarchArmy::OnApplicationPause(bool paused) {
  if (paused) {
    leaveTime = engine::WallClock::Now();
    m_leaveRecorded = true;
    return;
  }
  if (!m_leaveRecorded) return;
  m_leaveRecorded = false;
  const double seconds = engine::WallClock::Now() - leaveTime;
  if (seconds > 0 && repeatRate > 0) {
    const int64_t steps = static_cast<int64_t>(std::min(seconds / repeatRate, 4.0e9));
    m_curUpdateNum = static_cast<int32_t>(std::min<int64_t>(int64_t{m_curUpdateNum} + steps,
                                                            std::max(m_curUpdateNum, m_maxUpdateNum)));
  }
}

void MarchArmy::OnDestroy() { onFinishedCallback.Release(); }

void MarchArmy::RegisterComponentType() {
  engine::ComponentType::Register<MarchArmy>("MarchArmy").Method("UpdateArmy", &MarchArmy::UpdateArmy);
}
