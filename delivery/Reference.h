// The reference count every loadable handle carries.
//
//   VizodivevidaVavev::Reference r;
//   r.Retain();       // refCount() == 1
//   r.Release();
//   r.Release();      // refCount() == -1: a surplus release is not stopped
//   r.IsUnused();     // true: 0 or less counts as unused
#pragma once

#include <cstdint>

namespace VizodivevidaVavev {

class Reference {
 public:
  Reference() = default;
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;
  virtual ~Reference() = default;

  void Retain() { ++m_refCount; }
  void Release() { --m_refCount; }
  bool IsUnused() const { return m_refCount <= 0; }
  int32_t refCount() const { return m_refCount; }

 protected:
  // Signed on purpose: callers that release once too often show up as a negative count
  // instead of wrapping to a huge one.
  int32_t m_refCount = 0;
};

}  // namespace VizodivevidaVavev
