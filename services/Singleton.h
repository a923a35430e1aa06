// One shared instance of T, made on first use; safe when first used from several threads.
//
//   class GlobalData : public VizodivevidaVavev::Singleton<GlobalData> { ... };
//   GlobalData& g = GlobalData::Instance();    // the same object for every caller
#pragma once

#include <atomic>
#include <mutex>

namespace VizodivevidaVavev {

template <class T>
class Singleton {
 public:
  // Tested once without the lock and again inside it, so only one T is ever made. A
  // constructor that throws leaves no instance and the lock free; the caller gets the error.
  static T& Instance() {
    T* instance = _instance.load(std::memory_order_acquire);
    if (instance == nullptr) {
      std::lock_guard<std::mutex> lock(_guard);
      instance = _instance.load(std::memory_order_relaxed);
      if (instance == nullptr) {
        instance = new T();
        _instance.store(instance, std::memory_order_release);
      }
    }
    return *instance;
  }

 protected:
  Singleton() = default;

 private:
  // Never freed: the instance lives as long as the process.
  static inline std::atomic<T*> _instance{nullptr};
  static inline std::mutex _guard;
};

}  // namespace VizodivevidaVavev
