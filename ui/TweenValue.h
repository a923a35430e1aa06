// Counts a whole number from `from` to `to` and reports each value to a script function
// (with the scene object) and to a host callback.
//
//   auto* count = go->AddComponent<Pelkar::UI::TweenValue>();
//   count->from = 0; count->to = 100;
//   count->updateAction = [](float v) { label->set_text(std::to_string(int(v))); };
//   count->PlayForward();
#pragma once

#include <functional>

#include "engine/lua/FunctionRef.h"
#include "ui/TweenKind.h"

namespace Pelkar::UI {

class TweenValue : public TweenKind<float, Lerp::Clamped> {
 public:
  TweenValue() : TweenKind(1, 1) {}

  std::function<void(float)> updateAction;

  // Keeps fn, giving the one held before back.
  void Init(engine::lua::FunctionRef fn);
  float Value() const { return mValue; }
  void set_Value(float v) { mValue = v; }
  float value() override { return mValue; }
  // Sets Value without telling anyone.
  void set_value(float v) override { mValue = v; }

  void OnDestroy() override { mFunction.Release(); }

  static void RegisterComponentType();

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  engine::lua::FunctionRef mFunction;
  float mValue = 0;
};

}  // namespace Pelkar::UI
