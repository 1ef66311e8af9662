// The interface through which the analyzer asks an element how good its
// hypotheses are: their own quality, how well they fit the sequence they join,
// the set-up of a generator, and whether a drawn candidate is taken.
// Calculators are stored with their element as framework object records.
#pragma once

#include "Shared/Interpreter/ValueTypes.h"
#include "corvel/Object.h"

class CHypothesis;
class CHypothesisGenerator;
class CSearchTreeNode;

class CRelationsCalculator : virtual public Corv::IObject {
public:
  ~CRelationsCalculator() override = default;
  // How well h fits the sub-hypotheses already chosen before it.
  virtual CQuality CalculateRelationsQuality(CHypothesis* h) = 0;
  // The element's own quality of h.
  virtual CQuality CalculateQuality(CHypothesis* h) = 0;
  // Prepares a new generator (runs the element's generator set-up).
  virtual void SetupGenerator(CHypothesisGenerator* generator) = 0;
  // 0 takes the candidate now, 1 drops it, any other value keeps it waiting.
  virtual int CheckSubHypothesis(CHypothesis* candidate, CSearchTreeNode* node) {
    (void)candidate;
    (void)node;
    return 0;
  }
};
