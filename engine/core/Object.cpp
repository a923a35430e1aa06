/*
 * Ties each object to a shared cell that its handles read, and runs immediate and deferred
 * destruction. Both paths end in the virtual DestroyNow, whose default just clears the cell and
 * leaves the memory to the owner. Deferred requests are kept as handles, so an object freed in the
 * meantime is skipped.
 */
#include "engine/core/Object.h"

#include <utility>
#include <vector>

#include "engine/core/Graveyard.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Instance ids are unique for the process; never reused, so a stale id can't alias.
int g_next_instance_id = 1;

std::vector<Handle<Object>>& Deferred() {
  static std::vector<Handle<Object>> deferred;
  return deferred;
}
}  // namespace

Object::Object(std::string name)
    : m_instance_id(g_next_instance_id++),
      m_name(std::move(name)),
      m_cell(std::make_shared<ObjectCell>()) {
  m_cell->object = this;
}

// Covers owners that free the object without destroying it first; handles still read none.
Object::~Object() { MarkDestroyed(); }

// -- Lifetime -------------------------------------------------------------------------

void Object::Destroy(Object* obj) {
  if (obj == nullptr || obj->destroyed()) return;
  Deferred().emplace_back(obj);
}

void Object::DestroyImmediate(Object* obj) {
  if (obj == nullptr || obj->destroyed()) return;
  Graveyard::Scope scope;
  obj->DestroyNow();
}

void Object::DontDestroyOnLoad(Object* obj) {
  if (obj == nullptr || obj->destroyed()) return;
  obj->KeepAcrossLoads();
}

void Object::ProcessDeferredDestroys() {
  Graveyard::Scope scope;
  // OnDestroy callbacks may defer more destroys; they run in this same pass.
  while (!Deferred().empty()) {
    std::vector<Handle<Object>> batch;
    // Swapped out because callbacks may append to the deferred list, which would invalidate this
    // iteration.
    batch.swap(Deferred());
    for (const Handle<Object>& h : batch) {
      // An object queued twice is destroyed once: the first pass clears its cell, and the second
      // handle reads null.
      if (Object* obj = h.get()) obj->DestroyNow();
    }
  }
}

void Object::DiscardDeferredDestroys() { Deferred().clear(); }

void Object::DestroyNow() { MarkDestroyed(); }

void Object::KeepAcrossLoads() {
  Log::Warning("DontDestroyOnLoad only works for game objects and components", this);
}

Object* Object::CloneObject(Transform*, bool) const {
  Log::Error("Instantiate: this kind of object cannot be copied", this);
  return nullptr;
}

}  // namespace engine
