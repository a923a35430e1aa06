// The component that owns the script function references tied to one scene object and
// releases them when the object is destroyed.
//
//   auto* handler = go->AddComponent<LuaFunctionHandler>();
//   handler->AddFunction(on_click);      // kept; none is ignored
//   engine::Object::Destroy(go);         // at the end of the frame: every reference released
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/lua/FunctionRef.h"

class LuaFunctionHandler : public engine::Behaviour {
 public:
  // Keeps func (nothing for none): in the single slot unless it holds a live reference, else
  // appended to the list (made on demand). A dead reference in the slot is just replaced.
  void AddFunction(engine::lua::FunctionRef func);
  // Releases the slot's reference when alive and empties it, then every reference of the
  // list (each holder releases once, alive or not) and drops the list. Can collect again.
  void DisposeFunction();

  const engine::lua::FunctionRef& func() const { return m_func; }
  // Further references; nullptr until a second live reference arrives.
  const std::vector<engine::lua::FunctionRef>* funcList() const { return m_funcList.get(); }

 protected:
  void OnDestroy() override { DisposeFunction(); }

 private:
  engine::lua::FunctionRef m_func;
  std::unique_ptr<std::vector<engine::lua::FunctionRef>> m_funcList;
};
