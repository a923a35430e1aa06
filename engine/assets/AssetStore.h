// Owner of every asset object loaded from a bundle or from the packaged resources.
// Include the loaders' headers instead; this one is for them.
//
//   Texture2D* tex = engine::AssetStore::Adopt(std::move(decoded));
//   engine::AssetStore::Destroy(tex);   // handles read none at once; memory freed safely
#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

class AssetStore {
 public:
  template <class T>
  static T* Adopt(std::unique_ptr<T> object) {
    T* raw = object.get();
    AdoptObject(std::unique_ptr<Object>(std::move(object)));
    return raw;
  }
  // Destroys an owned object now; false (and nothing done) when it is not owned here.
  static bool Destroy(Object* object);
  static bool Owns(const Object* object);
  // Live owned objects (destroyed ones are dropped first).
  static size_t count();

 private:
  static void AdoptObject(std::unique_ptr<Object> object);
};

}  // namespace engine
