// Counted framework objects, counted pointers and creation of objects by name.
#pragma once

#include "corvel/Exception.h"

#include <atomic>
#include <typeinfo>
#include <utility>

namespace Corv {

class CArchive;

// Base of every object that crosses a module boundary. Interfaces derive
// from it virtually, so one object has one count whatever it implements.
class CORV_API IObject {
public:
  // The default raises an internal error: the class is not serialisable.
  virtual void Serialize(CArchive& archive);
  virtual ~IObject();

  void AddRef() const noexcept { count_.fetch_add(1, std::memory_order_relaxed); }
  // Deletes the object at the last release.
  void Release() const noexcept {
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  long RefCount() const noexcept { return count_.load(std::memory_order_relaxed); }

protected:
  IObject() = default;
  IObject(const IObject&) {}
  IObject& operator=(const IObject&) { return *this; }

private:
  mutable std::atomic<long> count_{0};
};

// A counted pointer; the last release deletes.
template <class T> class CPtr {
public:
  CPtr() = default;
  CPtr(std::nullptr_t) {}
  CPtr(T* p) : p_(p) {
    if (p_) p_->AddRef();
  }
  CPtr(const CPtr& o) : CPtr(o.p_) {}
  CPtr(CPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U> CPtr(const CPtr<U>& o) : CPtr(o.get()) {}
  ~CPtr() {
    if (p_) p_->Release();
  }
  CPtr& operator=(CPtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const CPtr& o) const { return p_ == o.p_; }
  // Gives up the pointer without releasing it.
  T* Detach() { return std::exchange(p_, nullptr); }

private:
  T* p_ = nullptr;
};

using CreateObjectFunction = IObject* (*)();

// Registers a creatable class by name; the type record names its class.
// A name already registered is an internal error.
CORV_API void RegisterCreateObjectFunction(CreateObjectFunction create, const std::type_info& type,
                                           const char* className);
CORV_API void UnregisterCreateObjectFunction(const char* className);
CORV_API bool IsObjectRegistered(const char* className);
// Creates an object by name; an unknown name raises ERR_UNKNOWN_CLASS.
CORV_API CPtr<IObject> DoCreateObject(const char* className);
// The name under which the object's class was registered for creation by
// name (matched by the dynamic type of the object); empty when the class was
// not registered.
CORV_API CUnicodeString GetObjectClassName(const IObject* object);

// Creates an object by name and casts it to the wanted interface; a failed
// cast is an internal error.
template <class I> CPtr<I> CreateObject(const char* className) {
  CPtr<IObject> object = DoCreateObject(className);
  I* wanted = dynamic_cast<I*>(object.get());
  if (!wanted) CORV_INTERNAL_ERROR("CorvelKit/src/objects", 112);
  return CPtr<I>(wanted);
}

// Casts a counted object to an interface, or null.
template <class I> CPtr<I> QueryInterface(IObject* object) {
  return CPtr<I>(dynamic_cast<I*>(object));
}

} // namespace Corv
