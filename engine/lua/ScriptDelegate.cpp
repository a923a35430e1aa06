// A script function (and optional self table) that host callbacks call into.
#include "engine/lua/ScriptDelegate.h"

namespace engine::lua {

ScriptDelegate::ScriptDelegate(FunctionRef function, TableRef self)
    : m_function(std::move(function)), m_self(std::move(self)), m_with_self(m_self.alive()) {}

ScriptDelegate::~ScriptDelegate() {
  m_function.ReleaseLater();
  m_self.ReleaseLater();
}

}  // namespace engine::lua
