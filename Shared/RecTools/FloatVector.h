// A shared, copy-on-write vector of doubles (the weights of separating planes).
#pragma once

#include "corvel/Corvel.h"

// The counted body: header and values in one block.
class CFloatVectorBody : public Corv::IObject {
public:
  // One block of the header and n values; the values are not initialised.
  static CFloatVectorBody* Create(int n);

  int GetCount() const { return count_; }
  double* Values() { return reinterpret_cast<double*>(this + 1); }
  const double* Values() const { return reinterpret_cast<const double*>(this + 1); }

  // The body and its values are one block of the memory manager.
  static void operator delete(void* block) noexcept { Corv::doFree(block); }

private:
  explicit CFloatVectorBody(int n) : count_(n) {}
  static void* operator new(std::size_t, void* place) noexcept { return place; }
  static void operator delete(void*, void*) noexcept {}

  Corv::i32 count_;
};

static_assert(sizeof(CFloatVectorBody) % alignof(double) == 0, "values follow the header");

// A counted pointer to a body; null for an empty vector. Copies share the body.
class CFloatVector {
public:
  CFloatVector() = default;

  // Attaches a new body of n values (not initialised) and releases the old one.
  void SetSize(int n);
  // Gives this holder a body of its own before writing.
  void MakeUnique();

  int GetCount() const { return body_ ? body_->GetCount() : 0; }
  bool IsNull() const { return !body_; }
  double operator[](int i) const { return body_->Values()[i]; }
  const double* GetData() const { return body_ ? body_->Values() : nullptr; }
  // Writable values: makes the body unique first.
  double* GetBuffer() {
    MakeUnique();
    return body_->Values();
  }
  const CFloatVectorBody* GetBody() const { return body_.get(); }

private:
  Corv::CPtr<CFloatVectorBody> body_;
};
