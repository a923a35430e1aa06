// The script objects of a few engine objects that one holder pushes over and over (a
// recycling list's items): each userdata is kept referenced, so pushing it again is one
// registry read instead of the identity cache's look-up. It is the very userdata PushObject
// gives: the identity cache keeps a live box, and the reference keeps it live.
//
//   KeptObjects kept;
//   call.Push(kept.Of(L, item, ClassOf<GameObject>()));   // made once, then one read
//   kept.Retain([&](Object* o) { return StillMine(o); });  // lets the others go
//
// A reference is dead once its object is destroyed or its script state closed (references
// carry their state's generation); Of makes a new one then.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/lua/ClassInfo.h"
#include "engine/lua/Reference.h"

struct lua_State;

namespace engine::lua {

class KeptObjects {
 public:
  // The reference of object's userdata in L's state, made on first use. Empty (it pushes
  // nil) for none or a destroyed object.
  const Reference& Of(lua_State* L, engine::Object* object, const ClassInfo& cls) {
    if (object != nullptr)
      for (const Entry& e : m_entries)
        if (e.cell == object->cell()) {
          if (e.ref.lua() == L && e.cell->object != nullptr) return e.ref;
          break;
        }
    return Keep(L, object, cls);
  }

  // Keeps the entries whose object is alive and passes keep(object); releases the others.
  template <class Keep>
  void Retain(Keep keep) {
    std::erase_if(m_entries, [&](const Entry& e) { return e.cell->object == nullptr || !keep(e.cell->object); });
  }
  void Clear() { m_entries.clear(); }
  size_t size() const { return m_entries.size(); }

 private:
  struct Entry {
    std::shared_ptr<ObjectCell> cell;  // held: a cell is never reused while compared here
    Reference ref;
  };
  const Reference& Keep(lua_State* L, engine::Object* object, const ClassInfo& cls);

  std::vector<Entry> m_entries;
  Reference m_none;
};

}  // namespace engine::lua
