// The soft keyboard's show and hide messages, handed on to every registered listener.
//
//   auto* handler = go->AddComponent<KeyboardEventHandler>();   // go named by the scene
//   handler->RegisterEvent(KeyboardEventHandler::OnKeyboardWillShow::Of<&Panel::Lift>(panel),
//                          KeyboardEventHandler::OnKeyboardHide::Of<&Panel::Drop>(panel));
//   engine::NativeMessages::Post(go->name(), "iOSOnKeyboardWillShow", "540 0.25");
//   // next frame: panel->Lift(540, 0.25)
//
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

// A method bound to its object. Two listeners are equal when their object and method are,
// so a listener made again from the same pair unregisters the first.
template <class... A>
class KeyboardListener {
 public:
  template <auto Method, class T>
  static KeyboardListener Of(T* target) {
    KeyboardListener l;
    l.m_target = target;
    l.m_method = &MethodKey<Method>::id;
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      // A listener whose object is gone is skipped rather than called on freed memory.
      l.m_call = [target, alive = engine::Handle<T>(target)](A... args) {
        if (alive) (target->*Method)(args...);
      };
    } else {
      l.m_call = [target](A... args) { (target->*Method)(args...); };
    }
    return l;
  }

  void operator()(A... args) const {
    if (m_call) m_call(args...);
  }
  bool operator==(const KeyboardListener& other) const {
    return m_target == other.m_target && m_method == other.m_method;
  }

 private:
  template <auto Method>
  struct MethodKey {
    static constexpr char id = 0;
  };

  const void* m_target = nullptr;
  const void* m_method = nullptr;
  std::function<void(A...)> m_call;
};

class KeyboardEventHandler : public engine::Behaviour {
 public:
  using OnKeyboardWillShow = KeyboardListener<float, float>;   // height, duration
  using OnKeyboardHide = KeyboardListener<>;

  // The handler made while no live one existed; none once it is destroyed.
  static KeyboardEventHandler* instance();

  // "HEIGHT DURATION": two decimal numbers and one blank, height in screen pixels, duration
  // in seconds. Anything else is an error line and no listener runs.
  void iOSOnKeyboardWillShow(const std::string& param);
  void iOSOnKeyboardHide();

  void RegisterEvent(OnKeyboardWillShow onShow, OnKeyboardHide onHide);
  void UnRegisterEvent(const OnKeyboardWillShow& onShow, const OnKeyboardHide& onHide);

  const std::vector<OnKeyboardWillShow>& onKeyboardWillShow() const { return m_on_show; }
  const std::vector<OnKeyboardHide>& onKeyboardHide() const { return m_on_hide; }

  // A number as the keyboard's log lines print it: the shortest text that reads back as the
  // same float ("540", "0.25").
  static std::string NumberText(float value);

  // Registers "KeyboardEventHandler" and its two message receivers (idempotent).
  static void RegisterComponentType();

 protected:
  void Awake() override;

 private:
  std::vector<OnKeyboardWillShow> m_on_show;
  std::vector<OnKeyboardHide> m_on_hide;
};
