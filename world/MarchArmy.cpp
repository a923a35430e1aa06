// The marching army marker.
#include "world/MarchArmy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformReplacements.h"
#include "engine/core/WallClock.h"
#include "engine/lua/ScriptError.h"
#include "world/Saturate.h"

// The packed marches. Slots of stopped marches are dropped after the next frame's ticks, so
// indices stay put while the ticks (and the callbacks they call) run.
class MarchSystem {
 public:
  struct March {
    MarchArmy* army;
    engine::Transform* transform;  // the army's, looked up again when transforms are replaced
    engine::Vector3 src, dst;
    int32_t cur, max;
    double due;
    float rate;
    bool live;
  };

  static void Start(MarchArmy* army, float firstCall, float rate) {
    static const int hook = engine::Player::AddHook(engine::FrameHook::AsyncSteps, &MarchSystem::Tick);
    (void)hook;
    Stop(army);
    const double due = engine::Time::timeAsDouble() + (firstCall > 0 ? firstCall : 0);
    army->m_march = static_cast<int32_t>(Marches().size());
    Marches().push_back({army, army->transform(), army->src, army->dst, army->m_curUpdateNum, army->m_maxUpdateNum, due, rate, true});
  }

  // The steps go back to the army.
  static void Stop(MarchArmy* army) {
    if (army->m_march < 0) return;
    March& m = Marches()[static_cast<size_t>(army->m_march)];
    army->m_curUpdateNum = m.cur;
    army->m_maxUpdateNum = m.max;
    m.live = false;
    army->m_march = -1;
    ++s_stopped;
  }

  static March* Of(const MarchArmy* army) {
    return army->m_march < 0 ? nullptr : &Marches()[static_cast<size_t>(army->m_march)];
  }

  // One step of the march; false when it has taken its last (the tick arrives).
  static bool Advance(const engine::Vector3& src, const engine::Vector3& dst, int32_t& cur, int32_t max,
                      engine::Transform* transform) {
    if (cur >= max) return false;
    ++cur;
    const float t = static_cast<float>(cur) / static_cast<float>(max);
    transform->set_localPosition(cur == max ? dst : src + (dst - src) * t);
    return true;
  }

 private:
  static std::vector<March>& Marches() {
    static std::vector<March> marches;
    return marches;
  }

  // The due ticks of this frame. Marches started meanwhile (past n) wait for the next frame.
  // Only the packed marches and the transforms are read; an army only when it arrives.
  static void Tick() {
    std::vector<March>& marches = Marches();
    const double now = engine::Time::timeAsDouble();
    const size_t n = marches.size();
    for (size_t i = 0; i < n; ++i) {
      if (engine::transform_replacements::count != s_replacements) [[unlikely]] LookUpTransforms();
      March& m = marches[i];
      if (!m.live || m.due > now + 1e-6) continue;
      m.due += m.rate;
      if (Advance(m.src, m.dst, m.cur, m.max, m.transform)) continue;
      // An army torn down (without its OnDestroy when it never woke) has no timer: it does not
      // arrive. A step it took meanwhile moved only a transform that is going too.
      if (m.army->destroying()) {
        Stop(m.army);
        continue;
      }
      m.army->Arrive();  // may start or stop marches: m is not used after it
    }
    if (s_stopped == 0) return;
    size_t kept = 0;
    for (March& m : marches) {
      if (!m.live) continue;
      if (m.army->m_march != static_cast<int32_t>(kept)) m.army->m_march = static_cast<int32_t>(kept);
      marches[kept++] = m;
    }
    marches.resize(kept);
    s_stopped = 0;
  }

  static void LookUpTransforms() {
    for (March& m : Marches())
      if (m.live) m.transform = m.army->transform();
    s_replacements = engine::transform_replacements::count;
  }

  static inline size_t s_stopped = 0;
  static inline uint64_t s_replacements = 0;
};

MarchArmy::MarchArmy() : leaveTime(engine::WallClock::Now()) {}

MarchArmy::~MarchArmy() { MarchSystem::Stop(this); }

int32_t MarchArmy::curUpdateNum() const {
  const MarchSystem::March* m = MarchSystem::Of(this);
  return m != nullptr ? m->cur : m_curUpdateNum;
}

int32_t MarchArmy::maxUpdateNum() const {
  const MarchSystem::March* m = MarchSystem::Of(this);
  return m != nullptr ? m->max : m_maxUpdateNum;
}

void MarchArmy::SetArmy(engine::Vector3 from, engine::Vector3 to, float firstCall, float rate, float totalTime,
                        engine::lua::FunctionRef callback) {
  if (!(rate > 0)) {
    engine::Log::Error("MarchArmy.SetArmy on '" + gameObject()->name() + "': repeatRate " + std::to_string(rate) +
                           " must be above 0",
                       this);
    return;
  }
  MarchSystem::Stop(this);
  src = from;
  dst = to;
  repeatRate = rate;
  onFinishedCallback.Release();
  onFinishedCallback = std::move(callback);
  m_maxUpdateNum = SaturateToInt32(std::ceil(static_cast<double>(totalTime) / rate));
  m_curUpdateNum = 0;
  CancelInvoke();
  MarchSystem::Start(this, firstCall, rate);
}

void MarchArmy::UpdateArmy() {
  if (MarchSystem::March* m = MarchSystem::Of(this)) {
    if (MarchSystem::Advance(m->src, m->dst, m->cur, m->max, transform())) return;
  } else if (MarchSystem::Advance(src, dst, m_curUpdateNum, m_maxUpdateNum, transform())) {
    return;
  }
  Arrive();
}

void MarchArmy::Arrive() {
  transform()->set_localPosition(dst);
  MarchSystem::Stop(this);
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
    MarchSystem::March* m = MarchSystem::Of(this);
    int32_t& cur = m != nullptr ? m->cur : m_curUpdateNum;
    const int32_t max = m != nullptr ? m->max : m_maxUpdateNum;
    cur = static_cast<int32_t>(std::min<int64_t>(int64_t{cur} + steps, std::max(cur, max)));
  }
}

void MarchArmy::OnDestroy() {
  MarchSystem::Stop(this);
  onFinishedCallback.Release();
}

void MarchArmy::RegisterComponentType() {
  engine::ComponentType::Register<MarchArmy>("MarchArmy").Method("UpdateArmy", &MarchArmy::UpdateArmy);
}
