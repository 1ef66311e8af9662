/*
 * Keeps the working state of a structure analysis: the stacks of active generators and hypotheses,
 * the exported hypotheses and an optional memory limit. CWorkingScope pushes a generator, and a
 * compound hypothesis if given, then pops them when it ends, so nested scopes keep both stacks in
 * step. Each hypothesis below another on the stack is told which child is being worked on. The
 * context also owns the kept generators and the element instances, and deletes them at its end.
 */
#include "Shared/StructAnalyzer/AnalyzerContext.h"

#include "Shared/Interpreter/InterpreterError.h"
#include "Shared/StructAnalyzer/CompoundHypothesis.h"
#include "Shared/StructAnalyzer/Element.h"
#include "Shared/StructAnalyzer/ElementInstance.h"
#include "Shared/StructAnalyzer/HypothesisGenerator.h"
#include "corvel/Memory.h"

namespace {

const char* const kSource = "AnalyzerContext";

// A hypothesis without an instance has no element class to compare, so exporting one is an
// internal error.
const CElementClass* ElementClassOf(const CHypothesis* h) {
  if (!h->GetInstance()) CORV_INTERNAL_ERROR(kSource, 12);
  return h->GetInstance()->GetElement()->GetElementClass();
}

} // namespace

CAnalyzerContext::~CAnalyzerContext() {
  // Generators go before the instance trees they walk.
  for (CHypothesisGenerator* g : keptGenerators_) delete g;
  for (CElementInstance* instance : instances_) delete instance;
}

bool CAnalyzerContext::IsLimitExceeded() const {
  // Without a manager there is no limit. Use equal to the limit is still allowed: with a limit of
  // 1000, only 1001 bytes or more exceed it.
  return limitManager_ != nullptr && limitManager_->BytesInUse() > byteLimit_;
}

// The manager is not owned, so it must outlive the context or be replaced with null first.
void CAnalyzerContext::SetByteLimit(Corv::CStackManager* manager, std::size_t limit) {
  limitManager_ = manager;
  byteLimit_ = limit;
}

// These hooks are empty here, so calling them leaves the context unchanged.
void CAnalyzerContext::BeforeGeneratorSetup(CProgramState&, CHypothesisGenerator*) {}
void CAnalyzerContext::AfterGeneratorSetup(CHypothesisGenerator*) {}
void CAnalyzerContext::BeforeQualityCalculation(CProgramState&, CHypothesis*) {}
void CAnalyzerContext::AfterQualityCalculation(CHypothesis*) {}
void CAnalyzerContext::BeforeRelationsCalculation(CProgramState&, CHypothesis*) {}
void CAnalyzerContext::AfterRelationsCalculation(CHypothesis*) {}
void CAnalyzerContext::BeforeSecondRelationsCalculation(CProgramState&, CHypothesis*) {}
void CAnalyzerContext::AfterSecondRelationsCalculation(CHypothesis*) {}
void CAnalyzerContext::BeforeExternalQualityCalculation(CProgramState&, CHypothesis*) {}
void CAnalyzerContext::AfterExternalQualityCalculation(CHypothesis*) {}

void CAnalyzerContext::PopGenerator() {
  if (generators_.IsEmpty()) CORV_INTERNAL_ERROR(kSource, 30);
  generators_.SetSize(generators_.GetSize() - 1);
}

void CAnalyzerContext::PushHypothesis(CCompoundHypothesis* h) {
  // If A is on top, pushing B makes B the current child of A. The first hypothesis has no parent
  // to inform.
  if (!hypotheses_.IsEmpty()) hypotheses_[hypotheses_.GetSize() - 1]->SetCurrentChild(h);
  hypotheses_.Add(h);
}

void CAnalyzerContext::PopHypothesis() {
  if (hypotheses_.IsEmpty()) CORV_INTERNAL_ERROR(kSource, 42);
  hypotheses_.SetSize(hypotheses_.GetSize() - 1);
  // The entry now on top is the parent of the one removed, and its child is no longer being worked
  // on.
  if (!hypotheses_.IsEmpty()) hypotheses_[hypotheses_.GetSize() - 1]->ClearCurrentChild();
}

// Must not run while a CWorkingScope is alive, because its destructor would then pop an empty
// stack and raise an internal error.
void CAnalyzerContext::ResetStacks() {
  hypotheses_.RemoveAll();
  generators_.RemoveAll();
}

void CAnalyzerContext::Export(CHypothesis* h) {
  // Only one hypothesis per element class can be exported. A second one raises the error before
  // the list changes.
  if (FindExportedHypothesis(ElementClassOf(h))) ThrowInterpreterError(ERR_INTERPRETER_EXPORT_HYPOTHESIS_WITH_SAME_TYPE);
  exported_.Add(h);
}

CHypothesis* CAnalyzerContext::FindExportedHypothesis(const CElementClass* elementClass) const {
  for (CHypothesis* h : exported_)
    if (ElementClassOf(h) == elementClass) return h;
  return nullptr;
}

CAnalyzerContext::CWorkingScope::CWorkingScope(CAnalyzerContext& context, CHypothesisGenerator* generator,
                                               CCompoundHypothesis* h)
    : context_(context), pushedHypothesis_(h != nullptr) {
  context_.PushGenerator(generator);
  if (h) {
    // When a constructor throws, its destructor does not run, so the generator pushed above has to
    // be popped here.
    try {
      context_.PushHypothesis(h);
    } catch (...) {
      context_.PopGenerator();
      throw;
    }
  }
}

CAnalyzerContext::CWorkingScope::~CWorkingScope() {
  if (pushedHypothesis_) context_.PopHypothesis();
  context_.PopGenerator();
}
