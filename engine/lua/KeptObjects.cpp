// The script objects a holder keeps referenced for its frequent pushes.
#include "engine/lua/KeptObjects.h"

#include "engine/lua/HostObject.h"
#include "engine/lua/LuaApi.h"

namespace engine::lua {

const Reference& KeptObjects::Keep(lua_State* L, engine::Object* object, const ClassInfo& cls) {
  if (object == nullptr || object->destroyed()) return m_none;
  // The miss path: the entries of gone objects, of an earlier state and this object's stale
  // one go first, so the list holds at most one entry per live object.
  std::erase_if(m_entries, [&](const Entry& e) {
    return e.cell->object == nullptr || e.cell == object->cell() || e.ref.lua() != L;
  });
  PushObject(L, object, cls);
  Entry entry{object->cell(), Reference::FromStack(L, -1)};
  lua_pop(L, 1);
  m_entries.push_back(std::move(entry));
  return m_entries.back().ref;
}

}  // namespace engine::lua
