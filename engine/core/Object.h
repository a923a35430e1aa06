// The root of every engine-owned thing, and handles that stay safe after it is destroyed.
//
//   engine::Handle<GameObject> h = go->handle();
//   h.get();          // go
//   GameObject::DestroyImmediate(go);
//   h.get();          // nullptr
//   h == nullptr;     // true: a destroyed object compares equal to none
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared by an object and every handle to it; cleared when the object is destroyed.
// Main thread only: handles are copied and dropped there, so no atomics are needed
// beyond what shared_ptr already does.
struct ObjectCell {
  Object* object = nullptr;
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  int GetInstanceID() const { return m_instance_id; }
  const std::string& name() const { return m_name; }
  virtual void set_name(std::string name) { m_name = std::move(name); }

  // True once the object is gone (destroyed at once, or at the end of the frame
  // after a deferred destroy). A destroyed object's handles read as none.
  bool destroyed() const { return m_cell->object == nullptr; }

  const std::shared_ptr<ObjectCell>& cell() const { return m_cell; }

 protected:
  explicit Object(std::string name = {});

  // Clears every handle. Called by the owner right before the object is freed;
  // idempotent.
  void MarkDestroyed() { m_cell->object = nullptr; }

 private:
  int m_instance_id;
  std::string m_name;
  std::shared_ptr<ObjectCell> m_cell;
};

// Engine object equality: two live handles to one object, or two dead (or empty) ones.
inline bool ObjectEquals(const Object* a, const Object* b) {
  const bool a_alive = a != nullptr && !a->destroyed();
  const bool b_alive = b != nullptr && !b->destroyed();
  if (!a_alive || !b_alive) return a_alive == b_alive;
  return a == b;
}

// A non-owning reference to an engine object that reads as nullptr once the object is
// destroyed. Cheap to copy (one shared_ptr).
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object)  // NOLINT: implicit, like a pointer
      : m_cell(object ? object->cell() : nullptr), m_ptr(object) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other)  // NOLINT: upcast like a pointer
      : m_cell(other.cell()), m_ptr(other.raw()) {}

  T* get() const { return m_cell && m_cell->object ? m_ptr : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  // The pointer as taken, even when the object is gone. Only for identity (caches).
  T* raw() const { return m_ptr; }
  const std::shared_ptr<ObjectCell>& cell() const { return m_cell; }

  friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }
  template <class U>
  friend bool operator==(const Handle& a, const Handle<U>& b) {
    return ObjectEquals(a.get(), b.get());
  }

 private:
  std::shared_ptr<ObjectCell> m_cell;
  T* m_ptr = nullptr;
};

}  // namespace engine
