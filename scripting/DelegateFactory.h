// The delegate bridge: script functions (with an optional self table) as host callbacks of
// the registered callback types, and their removal from invocation lists.
//
//   DelegateFactory::Init();   // after each new script state is bound (LuaStateMgr::Init)
//   auto each = DelegateFactory::CreateDelegate<System::Action1<int>>(fn);        // fn(n)
//   auto done = DelegateFactory::CreateDelegate<Pelkar::UI::Tweener::OnFinish>(fn, self);
//   done();                                     // fn(self)
//   each = DelegateFactory::RemoveDelegate(each, fn);   // without the first entry calling fn
//   DelegateFactory::CreateDelegate<Unlisted>(fn);      // throws "Delegate Unlisted not register"
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <typeindex>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/render/Camera.h"
#include "engine/core/EngineCallbacks.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayableDirector.h"
#include "engine/core/RectTransform.h"
#include "engine/lua/Lua.h"
#include "scripting/FloatArrayTraits.h"
#include "scripting/SystemDelegates.h"
#include "scripting/TypedCallback.h"
#include "ui/OnCanvasGroupAlphaChged.h"
#include "ui/RecyclingScrollView.h"
#include "ui/TweenPath.h"
#include "ui/TweenPathParagraph.h"
#include "ui/Tweener.h"
#include "world/BattleSkillAction.h"
#include "world/BattleSkillWeapon.h"
#include "world/BezierWalker.h"

// The registered callback types, in registry order (one row each).
using DelegateRows = std::tuple<
    System::Action,                                                       // 1
    engine::EventAction,                                                  // 2
    System::Predicate<int>,                                               // 3
    System::Action1<int>,                                                 // 4
    System::Comparison<int>,                                              // 5
    System::Func1<int, int>,                                              // 6
    System::Action1<std::shared_ptr<engine::AsyncOperation>>,             // 7
    engine::AdvertisingIdCallback,                                        // 8
    engine::LowMemoryCallback,                                            // 9
    engine::LogCallback,                                                  // 10
    System::Action1<bool>,                                                // 11
    System::Func0<bool>,                                                  // 12
    engine::CameraCallback,                                               // 13
    RecyclingScrollView::OnItemRebuild,                                   // 14
    engine::ReapplyDrivenLayout,                                          // 15
    engine::AudioSampleReader,                                            // 16
    engine::AudioPositionCallback,                                        // 17
    Pelkar::UI::Tweener::OnFinish,                                        // 18
    Pelkar::UI::OnCanvasGroupAlphaChged,                                  // 19
    BezierWalker::OnBezierWalkerFini,                                     // 20
    System::Predicate<std::shared_ptr<BattleSkillAction>>,                // 21
    System::Action1<std::shared_ptr<BattleSkillAction>>,                  // 22
    System::Comparison<std::shared_ptr<BattleSkillAction>>,               // 23
    System::Predicate<std::shared_ptr<BattleSkillWeapon>>,                // 24
    System::Action1<std::shared_ptr<BattleSkillWeapon>>,                  // 25
    System::Comparison<std::shared_ptr<BattleSkillWeapon>>,               // 26
    Pelkar::UI::TweenPath::OnTweenPathFinish,                             // 27
    System::Predicate<std::shared_ptr<Pelkar::UI::TweenPathParagraph>>,   // 28
    System::Action1<std::shared_ptr<Pelkar::UI::TweenPathParagraph>>,     // 29
    System::Comparison<std::shared_ptr<Pelkar::UI::TweenPathParagraph>>,  // 30
    System::Action1<engine::PlayableDirector*>>;                          // 31

// Static, main thread only. The registry is filled at every script state's creation and is
// the same each time.
class DelegateFactory {
 public:
  // One registered type: its row, its check and push on the Lua stack.
  struct Entry {
    int row = 0;
    std::type_index type = typeid(void);
    bool (*check)(lua_State* L, int idx) = nullptr;
    // Pushes a callback of this type (the object must be one) as a host object.
    void (*push)(lua_State* L, const engine::lua::CallbackBase& callback) = nullptr;
  };

  // Register(); called once per new script state.
  static void Init();
  // Empties the registry and fills it in row order: the factories, then each type's check,
  // then each type's push.
  static void Register();

  // A callback of type Tag calling func (none gives the type's shared no-op). Throws
  // ScriptError "Delegate {0} not register" for a type outside the registry.
  template <class Tag>
  static scripting::TypedCallback<Tag> CreateDelegate(const engine::lua::FunctionRef& func) {
    return Make<Tag>(func, {});
  }
  // The same with a self table, which the function receives first.
  template <class Tag>
  static scripting::TypedCallback<Tag> CreateDelegate(const engine::lua::FunctionRef& func,
                                                      const engine::lua::TableRef& self) {
    return Make<Tag>(func, self);
  }

  // obj without its first entry calling func; unchanged when none does. The removed
  // delegate's references go to the state's release queue once nothing else holds them.
  template <class Tag>
  static scripting::TypedCallback<Tag> RemoveDelegate(scripting::TypedCallback<Tag> obj,
                                                      const engine::lua::FunctionRef& func) {
    if (func.alive()) obj.RemoveFunction(func.identity());
    return obj;
  }
  // obj without its first entry equal to dg's: the same host entry, or a script delegate with
  // the same function and self table.
  template <class Tag>
  static scripting::TypedCallback<Tag> RemoveDelegate(scripting::TypedCallback<Tag> obj,
                                                      const scripting::TypedCallback<Tag>& dg) {
    obj.Remove(dg);
    return obj;
  }

  // The type's no-op: made on first use, shared for the rest of the process; invoking it
  // does nothing and gives false or 0.
  template <class Tag>
  static const scripting::TypedCallback<Tag>& NoOp();

  static const Entry* Find(std::type_index type);
  // Registered types in row order.
  static std::vector<std::type_index> Types();

 private:
  template <class Tag>
  static scripting::TypedCallback<Tag> Make(const engine::lua::FunctionRef& func,
                                            const engine::lua::TableRef& self) {
    if (Find(typeid(Tag)) == nullptr) {
      throw engine::lua::ScriptError(engine::lua::Format(
          engine::lua::kDelegateNotRegistered, {scripting::TypedDelegateTraits<Tag>::TypeName()}));
    }
    return scripting::TypedDelegateTraits<Tag>::Create(func.lua(), func, self);
  }
};

namespace scripting::detail {

template <class Sig>
struct NoOpOf;
template <class R, class... A>
struct NoOpOf<R(A...)> {
  static R Run(A...) {
    if constexpr (!std::is_void_v<R>) return R{};
  }
};

}  // namespace scripting::detail

template <class Tag>
const scripting::TypedCallback<Tag>& DelegateFactory::NoOp() {
  static const scripting::TypedCallback<Tag> noop(&scripting::detail::NoOpOf<typename Tag::Signature>::Run);
  return noop;
}
