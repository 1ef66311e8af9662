// How the interpreter sees the element classes of the structural analyzer:
// the value types of an element's hypotheses, collections and generators, and
// the wrapping of those objects into typed values. Hypotheses that programs
// read as collections also hand out their sub-hypotheses (ISubHypothesesGetter).
#pragma once

#include "Shared/Interpreter/Interpreter.h"
#include "Shared/Interpreter/TypeDescription.h"
#include "corvel/Containers.h"
#include "corvel/Exception.h"

class CElementClass;
class CHypothesis;
class CHypothesisGenerator;
class CHypothesesCollection;

class CInterpreterElementClass {
public:
  virtual ~CInterpreterElementClass() = default;
  // The value type of the element's generators.
  virtual const CTypeDescription* GetGeneratorType() const = 0;
  // The value type of the element's hypotheses; unset is an internal error.
  virtual const CTypeDescription* GetHypothesisType() const = 0;
  // The value type of a collection of the element's hypotheses; unset is an internal error.
  virtual const CTypeDescription* GetCollectionType() const = 0;
  // Makes value (of the hypothesis type) refer to h, which must be of this class.
  virtual void WrapHypothesis(CHypothesis* h, CTypifiedObjectBase* value) const = 0;
  virtual void WrapCollection(CHypothesesCollection* collection, CTypifiedObjectBase* value) const = 0;
  // Makes value (of the generator type) refer to generator, which must be of this class.
  virtual void WrapGenerator(CHypothesisGenerator* generator, CTypifiedObjectBase* value) const = 0;
};

// The hypotheses a hypothesis holds for one sub-element, for collections.
class ISubHypothesesGetter {
public:
  virtual ~ISubHypothesesGetter() = default;
  // Appends the hypothesis held for sub-element index (0-based).
  virtual void AppendSubHypotheses(Corv::CArray<CHypothesis*>& hypotheses, int index) = 0;
};

// elementClass as an interpreter element class; anything else (null
// included) is an internal error of source at line.
template <class TClass>
CInterpreterElementClass& RequireInterpreterClass(TClass* elementClass, const char* source, int line) {
  auto* result = dynamic_cast<CInterpreterElementClass*>(elementClass);
  if (!result) CORV_INTERNAL_ERROR(source, line);
  return *result;
}

// A new value of type (a predefined or a dynamic type), owned by the caller.
CTypifiedObjectBase* CreateValueOfType(const CTypeDescription* type);
// Makes value, a typed value of pointer type N, refer to object. The value's
// type comes from byte code (the result of a field read), so a value of
// another type is invalid byte code.
template <class T, int N> void WrapPointer(T* object, CTypifiedObjectBase* value) {
  CTypifiedObject<N>* typed = AsTypified<N>(value);
  if (!typed) ThrowInvalidByteCode();
  typed->Value = object;
}
