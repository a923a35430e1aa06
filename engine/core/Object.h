// The root of every engine-owned thing, and handles that stay safe after it is destroyed.
//
//   engine::Handle<GameObject> h = go->handle();
//   h.get();          // go
//   GameObject::DestroyImmediate(go);
//   h.get();          // nullptr
//   h == nullptr;     // true: a destroyed object compares equal to none
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;
class Transform;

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
  // Counts destructions (main thread): a cache of raw pointers that saw the same count is
  // still valid without looking at each object.
  static uint64_t destroyCount() { return s_destroy_count.load(std::memory_order_relaxed); }

  // -- Lifetime of engine objects -------------------------------------------------

  // Destroys obj at the end of the current frame (the player's last phase); until then it
  // stays alive and usable. Null and already destroyed objects are ignored.
  static void Destroy(Object* obj);
  // Destroys obj now: callbacks run, handles read none at once; memory is freed when no
  // engine callback is running any more (see Graveyard).
  static void DestroyImmediate(Object* obj);
  // Keeps a root game object (or the game object of a component) across single scene loads.
  static void DontDestroyOnLoad(Object* obj);
  // Deep copy of a game object (or of the game object of a component, returning the copy's
  // matching component), under parent or at the root of the active scene. With
  // world_position_stays the copy keeps the original's world placement, else its local one.
  template <class T>
  static T* Instantiate(const T* original, Transform* parent = nullptr,
                        bool world_position_stays = false) {
    if (original == nullptr || original->destroyed()) return nullptr;
    return static_cast<T*>(
        static_cast<const Object*>(original)->CloneObject(parent, world_position_stays));
  }

  // Runs the destroys Destroy deferred. The player calls it at the end of every frame.
  static void ProcessDeferredDestroys();
  // Forgets deferred destroys without running them (the player's teardown).
  static void DiscardDeferredDestroys();

 protected:
  explicit Object(std::string name = {});

  // Clears every handle. Called by the owner right before the object is freed;
  // idempotent.
  void MarkDestroyed() {
    if (m_cell->object != nullptr) s_destroy_count.fetch_add(1, std::memory_order_relaxed);
    m_cell->object = nullptr;
  }

  // Hooks of the lifetime functions above. The defaults suit objects that no scene owns:
  // destroying one only clears its handles (its owner frees it), it cannot be kept across
  // loads or copied.
  virtual void DestroyNow();
  virtual void KeepAcrossLoads();
  virtual Object* CloneObject(Transform* parent, bool world_position_stays) const;

 private:
  int m_instance_id;
  std::string m_name;
  std::shared_ptr<ObjectCell> m_cell;
  // Atomic: assets may be freed on a worker thread.
  static inline std::atomic<uint64_t> s_destroy_count{0};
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
