// One occurrence of an element in one analysis: the element tree unfolded.
// An instance owns every hypothesis registered with it and its child
// instances; terminal hypotheses are kept once, sorted by hash key. The
// generators of an analysis are deleted before its instance tree.
#pragma once

#include "Shared/StructAnalyzer/IntrusiveTree.h"
#include "corvel/Containers.h"
#include "corvel/String.h"

#include <climits>

class CAnalyzerContext;
class CElement;
class CHypothesis;
class CHypothesisGenerator;

class CElementInstance : public CIntrusiveTreeNode<CElementInstance> {
public:
  CElementInstance(CElement* element, CAnalyzerContext* context);
  // Deletes the hypotheses first, then the child instances: the list nodes
  // of compound hypotheses here tell the children's hypotheses they are released.
  virtual ~CElementInstance();
  // The element's generator for this instance (initialised), owned by the caller.
  virtual CHypothesisGenerator* CreateGenerator();

  CElement* GetElement() const { return element_; }
  CAnalyzerContext* GetContext() const { return context_; }

  // Takes h over and returns the hypothesis to use: an equal terminal
  // hypothesis registered before replaces h, which is deleted.
  CHypothesis* RegisterHypothesis(CHypothesis* h);
  // The null hypothesis for generator: the shared one, or a new registered one.
  CHypothesis* MakeNullHypothesis(CHypothesisGenerator* generator);
  // The cached null hypothesis, made on first demand.
  CHypothesis* GetNullHypothesis();
  // The code references from the root down to this instance, joined by ".".
  Corv::CUnicodeString GetFullName() const;

  int GetHypothesesCounter() const { return counter_; }
  int GetHypothesesLimit() const { return limit_; }
  void SetHypothesesLimit(int limit) { limit_ = limit; }
  // Called by every hypothesis made for the instance.
  void CountHypothesis() {
    if (counter_ < INT_MAX) ++counter_;
  }
  int GetRegisteredCount() const { return terminals_.GetSize() + others_.GetSize(); }

private:
  CElement* element_;
  CAnalyzerContext* context_;
  Corv::i32 counter_ = 0;
  Corv::i32 limit_ = INT_MAX;
  // Terminal hypotheses sorted by key, equal keys in registration order; the
  // rest in registration order.
  Corv::CArray<CHypothesis*> terminals_;
  Corv::CArray<CHypothesis*> others_;
  CHypothesis* nullHypothesis_ = nullptr;
};
