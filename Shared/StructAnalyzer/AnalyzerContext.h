// The state shared by one structural analysis: the stacks of generators and
// compound hypotheses at work (through which description programs see the
// hypothesis under construction), the best quality found, and the exported
// hypotheses through which one element hands its result to another. The
// hooks run around every description program of a relations calculator.
#pragma once

#include "Shared/Interpreter/ValueTypes.h"
#include "corvel/Containers.h"
#include "corvel/Exception.h"

#include <cstddef>

namespace Corv {
class CStackManager;
}

class CCompoundHypothesis;
class CElementClass;
class CElementInstance;
class CHypothesis;
class CHypothesisExtension;
class CHypothesisGenerator;
class CProgramState;

// A second exported hypothesis of one element class.
inline constexpr Corv::CError ERR_INTERPRETER_EXPORT_HYPOTHESIS_WITH_SAME_TYPE{
    "ERR_INTERPRETER_EXPORT_HYPOTHESIS_WITH_SAME_TYPE"};

class CAnalyzerContext {
public:
  CAnalyzerContext() = default;
  CAnalyzerContext(const CAnalyzerContext&) = delete;
  CAnalyzerContext& operator=(const CAnalyzerContext&) = delete;

  // Deletes the kept generators, then the root instances.
  virtual ~CAnalyzerContext();
  // True ends every generator of the analysis at its next step: the watched
  // stack manager holds more bytes than the byte limit. False without a limit.
  virtual bool IsLimitExceeded() const;
  // Watches manager: the limit is exceeded once it has more than limit bytes in use.
  void SetByteLimit(Corv::CStackManager* manager, std::size_t limit);
  void ClearByteLimit() { limitManager_ = nullptr; }
  bool HasByteLimit() const { return limitManager_ != nullptr; }
  std::size_t GetByteLimit() const { return byteLimit_; }
  Corv::CStackManager* GetLimitManager() const { return limitManager_; }

  // The context takes over a run's root instance (results found in it stay
  // valid as long as the context) or a generator its run keeps.
  void AdoptInstance(CElementInstance* instance) { instances_.Add(instance); }
  void AdoptGenerator(CHypothesisGenerator* generator) { keptGenerators_.Add(generator); }
  int GetInstanceCount() const { return instances_.GetSize(); }
  // The payload of a null import hypothesis.
  virtual CHypothesisExtension* CreateHypothesisExtension() = 0;
  virtual int GetAnalysisMode() const { return 0; }
  virtual void BeforeGeneratorSetup(CProgramState& state, CHypothesisGenerator* generator);
  virtual void AfterGeneratorSetup(CHypothesisGenerator* generator);
  virtual void BeforeQualityCalculation(CProgramState& state, CHypothesis* h);
  virtual void AfterQualityCalculation(CHypothesis* h);
  virtual void BeforeRelationsCalculation(CProgramState& state, CHypothesis* h);
  virtual void AfterRelationsCalculation(CHypothesis* h);
  virtual void BeforeSecondRelationsCalculation(CProgramState& state, CHypothesis* h);
  virtual void AfterSecondRelationsCalculation(CHypothesis* h);
  virtual void BeforeExternalQualityCalculation(CProgramState& state, CHypothesis* h);
  virtual void AfterExternalQualityCalculation(CHypothesis* h);

  void PushGenerator(CHypothesisGenerator* generator) { generators_.Add(generator); }
  void PopGenerator();
  CHypothesisGenerator* GetGenerator(int index) const { return generators_[index]; }
  int GetGeneratorCount() const { return generators_.GetSize(); }
  // Makes h the current child of the top, then pushes it.
  void PushHypothesis(CCompoundHypothesis* h);
  // Pops, then clears the current child of the new top.
  void PopHypothesis();
  CCompoundHypothesis* GetHypothesis(int index) const { return hypotheses_[index]; }
  int GetHypothesisCount() const { return hypotheses_.GetSize(); }
  void ResetStacks();
  // Forgets every exported hypothesis (after a failed run).
  void ClearExported() { exported_.RemoveAll(); }

  // Publishes h; a second hypothesis of the same element class raises the
  // interpreter error ERR_INTERPRETER_EXPORT_HYPOTHESIS_WITH_SAME_TYPE.
  void Export(CHypothesis* h);
  // The first exported hypothesis of elementClass, or null.
  CHypothesis* FindExportedHypothesis(const CElementClass* elementClass) const;

  CQuality GetBestFoundQuality() const { return bestQuality_; }
  void SetBestFoundQuality(CQuality quality) { bestQuality_ = quality; }

  // Pushes a generator and, when given, a compound hypothesis for its
  // lifetime; pops them in reverse order.
  class CWorkingScope {
  public:
    CWorkingScope(CAnalyzerContext& context, CHypothesisGenerator* generator, CCompoundHypothesis* h = nullptr);
    ~CWorkingScope();
    CWorkingScope(const CWorkingScope&) = delete;
    CWorkingScope& operator=(const CWorkingScope&) = delete;

  private:
    CAnalyzerContext& context_;
    bool pushedHypothesis_;
  };

private:
  Corv::CFastArray<CCompoundHypothesis*, 8> hypotheses_;
  Corv::CFastArray<CHypothesisGenerator*, 8> generators_;
  CQuality bestQuality_{WORST_QUALITY};
  Corv::CFastArray<CHypothesis*, 4> exported_;
  Corv::CStackManager* limitManager_ = nullptr;
  std::size_t byteLimit_ = 0;
  Corv::CArray<CElementInstance*> instances_;
  Corv::CArray<CHypothesisGenerator*> keptGenerators_;
};
