// A process-wide object built on its first use and freed at unload. The build
// runs once (other callers wait) under the default memory manager, so that an
// object first asked for inside a request outlives the request's heap.
#pragma once

#include "corvel/Memory.h"

#include <atomic>
#include <memory>
#include <mutex>

template <class T> class CFirstUseObject {
public:
  CFirstUseObject() = default;
  CFirstUseObject(const CFirstUseObject&) = delete;
  CFirstUseObject& operator=(const CFirstUseObject&) = delete;
  ~CFirstUseObject() { Release(); }

  // The object; build() (returning std::unique_ptr<T>) makes it the first time.
  template <class Build> const T& Get(Build build) {
    if (T* object = object_.load(std::memory_order_acquire)) return *object;
    std::lock_guard<std::mutex> lock(mutex_);
    T* object = object_.load(std::memory_order_relaxed);
    if (object == nullptr) {
      Corv::CMemoryManagerSwitcher switcher(Corv::DefaultManager());
      object = build().release();
      object_.store(object, std::memory_order_release);
    }
    return *object;
  }
  bool IsBuilt() const { return object_.load(std::memory_order_acquire) != nullptr; }
  // Frees the object; the next Get builds it again.
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    delete object_.exchange(nullptr, std::memory_order_acq_rel);
  }

private:
  std::mutex mutex_;
  std::atomic<T*> object_{nullptr};
};
