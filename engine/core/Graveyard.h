// Destroyed objects whose memory must outlive the callback that destroyed them.
//
//   {
//     engine::Graveyard::Scope scope;     // around any dispatch of engine callbacks
//     GameObject::DestroyImmediate(go);  // go's handles read none at once...
//     go->name();                        // ...but its memory stays valid
//   }                                    // freed here, when the outermost scope closes
#pragma once

#include <memory>
#include <vector>

namespace engine {

class Object;

// DestroyImmediate may run inside a callback of the very object it frees (a behaviour
// destroying its own game object from Update, a routine destroying its host). The object's
// handles are cleared at once, but freeing is put off until no callback dispatch is running,
// so the caller's frame never touches freed memory.
class Graveyard {
 public:
  class Scope {
   public:
    Scope() { ++s_depth; }
    ~Scope() {
      if (--s_depth == 0) Free();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

  // Takes ownership; frees at once when no scope is open.
  static void Bury(std::unique_ptr<Object> object);
  // Frees every buried object unless a scope is open.
  static void Free();
  static bool busy() { return s_depth > 0; }

 private:
  static inline int s_depth = 0;
};

}  // namespace engine
