// The component that owns the script function references tied to one scene object.
#include "scripting/LuaFunctionHandler.h"

#include <utility>

void LuaFunctionHandler::AddFunction(engine::lua::FunctionRef func) {
  if (!func.alive()) return;
  if (m_func.alive()) {
    if (!m_funcList) m_funcList = std::make_unique<std::vector<engine::lua::FunctionRef>>();
    m_funcList->push_back(std::move(func));
  } else {
    m_func = std::move(func);
  }
}

void LuaFunctionHandler::DisposeFunction() {
  if (m_func.alive()) m_func.Release();
  m_func = {};
  if (m_funcList) {
    for (engine::lua::FunctionRef& f : *m_funcList) f.Release();
    m_funcList.reset();
  }
}
