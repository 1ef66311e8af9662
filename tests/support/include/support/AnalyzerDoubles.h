// Doubles of the structural analyzer: a calculator with fixed answers that
// counts its calls, a leaf class whose generator yields scripted hypotheses,
// a list class whose sequence generator and hypothesis are the plain
// compound ones, a context, and builders of small descriptions.
#pragma once

#include "Shared/StructAnalyzer/AnalyzerContext.h"
#include "Shared/StructAnalyzer/CompoundGenerator.h"
#include "Shared/StructAnalyzer/CompoundHypothesis.h"
#include "Shared/StructAnalyzer/Element.h"
#include "Shared/StructAnalyzer/ElementInstance.h"
#include "Shared/StructAnalyzer/HypothesisExtension.h"
#include "Shared/StructAnalyzer/ListElementClass.h"

#include <functional>
#include <vector>

namespace Support {

// Answers fixed qualities; counts every call. Creatable as "Test.FixedCalculator";
// its stored form is the two qualities and the check answer.
class CFixedCalculator : public CRelationsCalculator {
public:
  explicit CFixedCalculator(double quality = BEST_QUALITY, double relations = BEST_QUALITY)
      : Quality(quality), Relations(relations) {}
  void Serialize(Corv::CArchive& archive) override;
  CQuality CalculateRelationsQuality(CHypothesis* h) override;
  CQuality CalculateQuality(CHypothesis* h) override;
  void SetupGenerator(CHypothesisGenerator* generator) override;
  int CheckSubHypothesis(CHypothesis* candidate, CSearchTreeNode* node) override;

  double Quality;
  double Relations;
  int CheckAnswer = 0;
  // Runs as the generator set-up program would.
  std::function<void(CHypothesisGenerator*)> OnSetup;
  int QualityCalls = 0;
  int RelationsCalls = 0;
  int SetupCalls = 0;
  int CheckCalls = 0;
};

// The payload of scripted hypotheses: equal when the numbers are.
class CScriptedExtension : public CHypothesisExtension {
public:
  explicit CScriptedExtension(int id) : Id(id) {}
  bool IsEqual(const CHypothesisExtension& other) const override;
  int Id;
};

// A terminal leaf hypothesis (or a null one) with a number and a quality.
class CScriptedHypothesis : public CHypothesis {
public:
  CScriptedHypothesis(CElementInstance* instance, int id, double quality);
  // A null hypothesis of instance.
  explicit CScriptedHypothesis(CElementInstance* instance);
  CHypothesisExtension* GetExtension() const override { return const_cast<CScriptedExtension*>(&extension_); }
  bool IsTerminal() const override { return IsDefined(); }
  Corv::u32 GetHashKey() const override { return static_cast<Corv::u32>(extension_.Id); }
  void OnParentReleased() override { ++ParentReleases; }
  int ParentReleases = 0;

private:
  CScriptedExtension extension_;
};

// Calls seen by the generators of one leaf class.
struct CGeneratorCalls {
  int Generators = 0;
  int Starts = 0;
  int CleanUps = 0;
};

// A leaf whose generators yield hypotheses of the scripted qualities in
// order (numbered from Script's index), then finish. Registered as "TestLeaf".
class CScriptedLeafClass : public CElementClass {
public:
  static CSerializableClassInfoInstance<CScriptedLeafClass> ClassInfo;
  CScriptedLeafClass() = default;
  explicit CScriptedLeafClass(std::vector<double> script) : Script(std::move(script)) {}
  void Serialize(Corv::CArchive& archive) override;
  const CSerializableClassInfo& GetClassInfo() const override { return ClassInfo; }
  CHypothesisGenerator* CreateGenerator(CElementInstance* instance) override;
  // The defined hypothesis number id of the script.
  virtual CHypothesis* MakeHypothesis(CElementInstance* instance, int id, double quality) const;

  std::vector<double> Script;
  bool SharedNull = false;
  mutable CGeneratorCalls Calls;
};

// A plain compound hypothesis of the sequence doubles.
class CTestCompoundHypothesis : public CCompoundHypothesis {
public:
  using CCompoundHypothesis::CCompoundHypothesis;
  CCompoundHypothesis* Clone() const override { return new CTestCompoundHypothesis(*this); }
  // A null sequence of instance (a skipped optional sequence).
  static CTestCompoundHypothesis* MakeNull(CElementInstance* instance);
};

class CTestCompoundGenerator : public CCompoundGenerator {
public:
  using CCompoundGenerator::CCompoundGenerator;
  CHypothesis* CreateNullHypothesis() override { return CTestCompoundHypothesis::MakeNull(GetInstance()); }
  CHypothesis* CreateRootHypothesis() override { return new CTestCompoundHypothesis(GetInstance()); }
};

// A list class of any mode whose next sub-instance follows the sequence rule:
// the child after the instance of the newest sub-hypothesis, or the first
// child. Its generator is the sequence double. Registered as "TestList".
class CTestListClass : public CListElementClass {
public:
  static CSerializableClassInfoInstance<CTestListClass> ClassInfo;
  explicit CTestListClass(int mode = And) : CListElementClass(mode) {}
  const CSerializableClassInfo& GetClassInfo() const override { return ClassInfo; }
  CHypothesisGenerator* CreateGenerator(CElementInstance* instance) override {
    return new CTestCompoundGenerator(instance);
  }
  CElementInstance* GetNextSubInstance(const CCompoundHypothesis* h) const override;
};

class CTestAnalyzerContext : public CAnalyzerContext {
public:
  CHypothesisExtension* CreateHypothesisExtension() override { return new CScriptedExtension(-1); }
};

// Registers the doubles' classes and "CElement" for the lifetime of the scope.
class CAnalyzerDoublesScope {
public:
  CAnalyzerDoublesScope();
  ~CAnalyzerDoublesScope();
  CAnalyzerDoublesScope(const CAnalyzerDoublesScope&) = delete;
  CAnalyzerDoublesScope& operator=(const CAnalyzerDoublesScope&) = delete;
};

// An element named name of class elementClass with calculator (may be null),
// quality bounds 1.0.
Corv::CPtr<CElement> MakeElement(const char16_t* name, CElementClass* elementClass,
                                 CRelationsCalculator* calculator);
// A leaf element with its own calculator of the given relation quality.
Corv::CPtr<CElement> MakeLeaf(const char16_t* name, std::vector<double> script, double relations = BEST_QUALITY,
                              bool optional = false);
// A sequence element of the given children.
Corv::CPtr<CElement> MakeSequence(const char16_t* name, std::vector<Corv::CPtr<CElement>> children);

// Pulls every hypothesis from generator while it is not finished (null steps
// included), at most maxSteps steps.
std::vector<CHypothesis*> DrainGenerator(CHypothesisGenerator& generator, int maxSteps = 1000000);

} // namespace Support
