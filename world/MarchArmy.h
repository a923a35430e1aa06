// An army marker marching from a start to a destination in fixed timer steps, calling a script
// function on arrival and catching up after the game was paused (timed on the UTC wall clock).
//
//   army->SetArmy({0, 0, 0}, {40, 0, 0}, 0, 3, 10, callback);   // 4 steps; the 5th tick arrives
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/lua/FunctionRef.h"
#include "engine/math/Vector3.h"

class MarchArmy : public engine::Behaviour {
 public:
  MarchArmy();

  void SetArmy(engine::Vector3 src, engine::Vector3 dst, float firstCall, float repeatRate, float totalTime,
               engine::lua::FunctionRef onFinishedCallback);
  // One timer step (called by name from the repeating timer).
  void UpdateArmy();

  int32_t curUpdateNum() const { return m_curUpdateNum; }
  int32_t maxUpdateNum() const { return m_maxUpdateNum; }

  static void RegisterComponentType();

 protected:
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  engine::Vector3 src;
  engine::Vector3 dst;
  int32_t m_curUpdateNum = 0;
  int32_t m_maxUpdateNum = 0;
  float repeatRate = 0;
  double leaveTime = 0;  // seconds since 1970 (UTC) when the game was last paused
  bool m_leaveRecorded = false;
  engine::lua::FunctionRef onFinishedCallback;
};
