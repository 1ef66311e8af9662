// A set of hypotheses of one structural element seen by description programs
// as one object: field k is the collection of the sub-hypotheses of
// sub-element k across every hypothesis of the set. Child collections are
// built on the first read of their field, cached and owned by their parent;
// the hypotheses are not owned (they live with their instances).
//
// Field and method indices come from byte code: an index outside the
// element's sub-elements, dynamic fields, assignments and method arguments
// are invalid byte code.
#pragma once

#include "Shared/Interpreter/ExtendableBase.h"
#include "corvel/Containers.h"

#include <memory>
#include <vector>

class CElement;
class CHypothesis;

class CHypothesesCollection : public CExtendableBase {
public:
  struct Entry {
    CHypothesis* Hypothesis;
    // The index of the parent's entry the hypothesis came from.
    Corv::i32 Tag;
  };

  CHypothesesCollection(CElement* element, CHypothesesCollection* parent, bool flag);
  ~CHypothesesCollection() override;

  void GetField(int k, CTypifiedObjectBase* result) override;
  void AddField(const CTypeDescription* type) override;
  void SetField(int k, const CTypifiedObjectBase& value) override;
  // Methods take no parameters.
  void GetMethodParameters(int k, Corv::CArray<int>& typeIds) override;
  // The same as GetField (k, result); arguments are refused.
  void CallMethod(int k, const Corv::CArray<CTypifiedObjectBase*>& arguments,
                  CTypifiedObjectBase* result) override;

  // Appends one entry per hypothesis with tag; only before a child exists.
  virtual void AddHypotheses(const Corv::CArray<CHypothesis*>& hypotheses, int tag);
  virtual CHypothesesCollection* CreateChildCollection(CElement* element, CHypothesesCollection* parent, bool flag);

  // The child collection of sub-element k, built and cached on first use.
  CHypothesesCollection* GetChild(int k);
  CElement* GetElement() const { return element_; }
  CHypothesesCollection* GetParent() const { return parent_; }
  bool GetFlag() const { return flag_; }
  const Corv::CArray<Entry>& GetEntries() const { return entries_; }

private:
  CElement* element_;
  Corv::CArray<Entry> entries_;
  // At most one per sub-element, in order of first reading.
  std::vector<std::unique_ptr<CHypothesesCollection>> children_;
  CHypothesesCollection* parent_;
  bool flag_;
};
