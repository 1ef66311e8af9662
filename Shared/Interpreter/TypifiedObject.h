// Typified values: one value of one predefined type together with the means
// to find the type's interpreter, to copy itself and to take over another
// value of its type.
#pragma once

#include "Shared/Interpreter/InterpreterError.h"
#include "Shared/Interpreter/PredefinedTypes.h"
#include "corvel/Exception.h"
#include "corvel/Memory.h"

#include <new>

class CPredefinedTypeInterpreter;

class CTypifiedObjectBase {
public:
  virtual ~CTypifiedObjectBase() = default;
  // The singleton of the value's type.
  virtual const CPredefinedTypeInterpreter* GetTypeInterpreter() const = 0;
  // A new value of the same type holding a copy, from the current manager.
  virtual CTypifiedObjectBase* Clone() const = 0;
  // Takes over the value of another value of the same type. A value of another
  // type is refused with the invalid-byte-code error: the types of variables
  // and operands come from byte code, which is outside input.
  virtual void Assign(const CTypifiedObjectBase& source) = 0;

  // Typed values live in the framework's current memory manager.
  static void* operator new(std::size_t size) { return Corv::doAlloc(size); }
  static void operator delete(void* p) noexcept { Corv::doFree(p); }
  static void* operator new(std::size_t, void* place) noexcept { return place; }
  static void operator delete(void*, void*) noexcept {}

protected:
  CTypifiedObjectBase() = default;
  CTypifiedObjectBase(const CTypifiedObjectBase&) = default;
  CTypifiedObjectBase& operator=(const CTypifiedObjectBase&) = default;
};

template <int N> class CTypeInterpreter;

// The typed value of predefined type N; its one field is Value.
template <int N> class CTypifiedObject final : public CTypifiedObjectBase {
public:
  using TValue = TPredefinedValue<N>;

  CTypifiedObject() = default;
  explicit CTypifiedObject(const TValue& value) : Value(value) {}
  CTypifiedObject(const CTypifiedObject& other) : CTypifiedObjectBase(), Value(other.Value) {}
  CTypifiedObject& operator=(const CTypifiedObject& other) {
    Value = other.Value;
    return *this;
  }

  const CPredefinedTypeInterpreter* GetTypeInterpreter() const override;
  CTypifiedObjectBase* Clone() const override { return new CTypifiedObject(*this); }
  void Assign(const CTypifiedObjectBase& source) override {
    if (source.GetTypeInterpreter() != GetTypeInterpreter()) ThrowInvalidByteCode();
    Value = static_cast<const CTypifiedObject&>(source).Value;
  }

  TValue Value{};
};

// Sets a pointer value from a pointer of a more general class; an object of
// another class is an internal error.
template <class Target, class Source> Target* CheckedDowncast(Source* object) {
  if (!object) return nullptr;
  Target* target = dynamic_cast<Target*>(object);
  if (!target) CORV_INTERNAL_ERROR("Shared\\Interpreter\\TypifiedObject", 48);
  return target;
}

// The raw value routines that a type interpreter records for its type.
template <class T> struct CRawValueOperations {
  static void Destroy(void* place) { static_cast<T*>(place)->~T(); }
  static void Construct(void* place) {
    if (place) ::new (place) T;
  }
  static void Copy(void* place, const void* source) {
    if (place) ::new (place) T(*static_cast<const T*>(source));
  }
};

// Types that share one representation share one set of raw routines.
template <class T> struct CValueRepresentation {
  using Type = T;
};
template <> struct CValueRepresentation<CFuzzyAngleBoundary> { using Type = CFuzzyIntBoundary; };
template <> struct CValueRepresentation<CFuzzyCoordXBoundary> { using Type = CFuzzyIntBoundary; };
template <> struct CValueRepresentation<CFuzzyCoordYBoundary> { using Type = CFuzzyIntBoundary; };
template <> struct CValueRepresentation<CFuzzyFixedNumberBoundary> { using Type = CFuzzyDistanceBoundary; };
template <> struct CValueRepresentation<CFuzzyAngleRange> { using Type = CFuzzyIntRange; };
template <> struct CValueRepresentation<CFuzzyDirectionRange> { using Type = CFuzzyIntRange; };
template <> struct CValueRepresentation<CFuzzyCoordXRange> { using Type = CFuzzyIntRange; };
template <> struct CValueRepresentation<CFuzzyCoordYRange> { using Type = CFuzzyIntRange; };
template <> struct CValueRepresentation<CFuzzyFixedNumberRange> { using Type = CFuzzyDistanceRange; };
template <> struct CValueRepresentation<P_CDiffFeatures> { using Type = P_CDiffDecision; };

// The representation whose raw routines type N records. TDistance is a plain
// 32-bit word in this build but shares the fixed-point routines of
// CFixedNumber, not those of the integers.
template <int N> struct CRawRepresentation {
  using Type = typename CValueRepresentation<TPredefinedValue<N>>::Type;
};
template <> struct CRawRepresentation<PTD_TDistance> { using Type = CFixedNumber; };
static_assert(sizeof(CFixedNumber) == sizeof(TDistance));

// The singletons that GetTypeInterpreter answers.
#include "Shared/Interpreter/Interpreter.h"
