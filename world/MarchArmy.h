// An army marker marching from a start to a destination in fixed timer steps, calling a script
// function on arrival and catching up after the game was paused (timed on the UTC wall clock).
//
//   army->SetArmy({0, 0, 0}, {40, 0, 0}, 0, 3, 10, callback);   // 4 steps; the 5th tick arrives
//
// The marches tick from one packed array, stepped once a frame where due timed calls run
// (just before them), on the timed calls' rules: first after firstCall, then every
// repeatRate, at most one tick a frame; a march started by a tick waits for the next frame.
// Each marching army holds its index there.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/lua/FunctionRef.h"
#include "engine/math/Vector3.h"

class MarchArmy : public engine::Behaviour {
 public:
  MarchArmy();
  ~MarchArmy() override;

  void SetArmy(engine::Vector3 src, engine::Vector3 dst, float firstCall, float repeatRate, float totalTime,
               engine::lua::FunctionRef onFinishedCallback);
  // One timer step (called by name from the repeating timer).
  void UpdateArmy();

  int32_t curUpdateNum() const;
  int32_t maxUpdateNum() const;

  static void RegisterComponentType();

 protected:
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  friend class MarchSystem;
  // The arrival tick: at dst, timer stopped, the callback called.
  void Arrive();

  // While marching the steps live in the packed march (m_march >= 0), else here.
  engine::Vector3 src;
  engine::Vector3 dst;
  int32_t m_curUpdateNum = 0;
  int32_t m_maxUpdateNum = 0;
  int32_t m_march = -1;
  float repeatRate = 0;
  double leaveTime = 0;  // seconds since 1970 (UTC) when the game was last paused
  bool m_leaveRecorded = false;
  engine::lua::FunctionRef onFinishedCallback;
};
