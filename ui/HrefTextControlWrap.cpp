// Registration of the linked text.
#include "ui/HrefTextControlWrap.h"

#include "ui/HrefTextControl.h"

namespace {
// A nil argument (or any value, for the click's event data, whose position is not used).
struct NilArg {};
struct AnyArg {};
}  // namespace

namespace engine::lua {
// A left-out argument matches as well as an explicit nil, because lua_isnoneornil accepts both.
// Get has nothing to read from the stack. The specialisation must stand before Register, whose
// lambda taking a NilArg needs it.
template <>
struct Traits<NilArg> {
  static constexpr bool kValueLike = true;
  static std::string Name() { return "nil"; }
  static bool Check(lua_State* L, int idx) { return lua_isnoneornil(L, idx); }
  static NilArg Get(lua_State*, int) { return {}; }
};
template <>
struct Traits<AnyArg> {
  static constexpr bool kValueLike = true;
  static std::string Name() { return "value"; }
  // Accepts even a missing argument, so a script may call OnPointerClick with or without event
  // data.
  static bool Check(lua_State*, int) { return true; }
  static AnyArg Get(lua_State*, int) { return {}; }
};
}  // namespace engine::lua

void HrefTextControlWrap::Register(const engine::lua::ModuleBuilder& module) {
  using engine::lua::Overload;
  // The builder is copied because `module` is const. A nil text reaches the component as
  // std::nullopt, which stays distinct from an empty string.
  engine::lua::ModuleBuilder(module)
      .Class<HrefTextControl, engine::Behaviour>("HrefTextControl")
      .Func("SetOnClickHandle", &HrefTextControl::SetOnClickHandle)
      .Func("SetHrefText",
            Overload([](HrefTextControl* self, std::string text) { self->SetHrefText(text); },
                     [](HrefTextControl* self, NilArg) { self->SetHrefText(std::nullopt); }))
      .Func("OnPointerClick", [](HrefTextControl* self, AnyArg) { self->OnPointerClick({}); })
      .Func("GetHrefLinkNum", &HrefTextControl::GetHrefLinkNum)
      .Func("GetHrefLink", &HrefTextControl::GetHrefLink)
      .End();
}
