// The compound hypotheses of the interpreter list classes: a sequence
// (And) and an alternative (Or) hypothesis that carry the element's attribute
// values and answer the field reads of description programs. Field 0 is the
// attributes object (the only thing programs may change); field k >= 1 is the
// hypothesis of sub-element k - 1. Clones start with the attribute values of
// the hypothesis they were cloned from.
//
// Field indices come from byte code: one outside 1 .. count, dynamic fields,
// assignments and methods are invalid byte code.
#pragma once

#include "Shared/Interpreter/ExtendableBase.h"
#include "Shared/Interpreter/InterpreterElementClass.h"
#include "Shared/Interpreter/VariablesStack.h"
#include "Shared/StructAnalyzer/CompoundHypothesis.h"
#include "Shared/StructAnalyzer/OrHypothesis.h"

class CInterpreterCompoundHypothesis : public CCompoundHypothesis {
public:
  // An empty sequence; the concrete hypotheses reserve the attribute slots.
  explicit CInterpreterCompoundHypothesis(CElementInstance* instance);
  CInterpreterCompoundHypothesis(const CInterpreterCompoundHypothesis& other) = default;

  CVariablesStack& GetAttributes() { return attributes_; }

protected:
  // The instance's class must be an interpreter list class of the sequence or
  // repeatable mode; one empty slot per attribute.
  void InitAttributes();

private:
  CVariablesStack attributes_;
};

class CInterpreterAndHypothesis : public CInterpreterCompoundHypothesis,
                                  public CExtendableBase,
                                  public ISubHypothesesGetter {
public:
  explicit CInterpreterAndHypothesis(CElementInstance* instance);
  CInterpreterAndHypothesis(const CInterpreterAndHypothesis& other) = default;

  // Field 1 .. count: a sub-hypothesis already chosen, the one a child
  // generator is building now (the current child), or the not-generated error.
  void GetField(int k, CTypifiedObjectBase* result) override;
  void AddField(const CTypeDescription* type) override;
  void SetField(int k, const CTypifiedObjectBase& value) override;
  void GetMethodParameters(int k, Corv::CArray<int>& typeIds) override;
  void CallMethod(int k, const Corv::CArray<CTypifiedObjectBase*>& arguments,
                  CTypifiedObjectBase* result) override;
  void AppendSubHypotheses(Corv::CArray<CHypothesis*>& hypotheses, int index) override;

private:
  CHypothesis* FindSubHypothesis(int index) const;
};

class CInterpreterOrHypothesis : public COrHypothesis, public CExtendableBase, public ISubHypothesesGetter {
public:
  CInterpreterOrHypothesis(CElementInstance* instance, CHypothesis* alternative);
  // The null alternative hypothesis.
  explicit CInterpreterOrHypothesis(CElementInstance* instance);

  // Field k >= 1 is the alternative when it is of sub-element k - 1; the
  // others read as absent (the null-hypothesis error with the full name).
  void GetField(int k, CTypifiedObjectBase* result) override;
  void AddField(const CTypeDescription* type) override;
  void SetField(int k, const CTypifiedObjectBase& value) override;
  void GetMethodParameters(int k, Corv::CArray<int>& typeIds) override;
  void CallMethod(int k, const Corv::CArray<CTypifiedObjectBase*>& arguments,
                  CTypifiedObjectBase* result) override;
  void AppendSubHypotheses(Corv::CArray<CHypothesis*>& hypotheses, int index) override;

  CVariablesStack& GetAttributes() { return attributes_; }

private:
  void InitAttributes();

  CVariablesStack attributes_;
};
