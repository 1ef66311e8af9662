// Doubles of the interpreter's element classes: a leaf whose hypotheses
// programs can read (field 0 is a scripted score), sub-classes of the
// interpreter sequence and alternative classes with their generators, a
// context that records its hooks, and builders of small descriptions whose
// elements run assembled programs.
#pragma once

#include "Shared/Interpreter/HypothesesCollection.h"
#include "Shared/Interpreter/InterpreterHypotheses.h"
#include "Shared/Interpreter/InterpreterListElementClass.h"
#include "Shared/Interpreter/InterpreterRelationsCalculator.h"
#include "Shared/StructAnalyzer/OrGenerator.h"
#include "support/AnalyzerDoubles.h"

#include <string>
#include <vector>

namespace Support {

// A scripted leaf hypothesis with one readable field: 0, its score (CQuality).
class CReadableHypothesis : public CScriptedHypothesis, public CExtendableBase {
public:
  CReadableHypothesis(CElementInstance* instance, int id, double quality, double score)
      : CScriptedHypothesis(instance, id, quality), Score(score) {}
  // A null hypothesis of instance.
  explicit CReadableHypothesis(CElementInstance* instance) : CScriptedHypothesis(instance), Score(1.0) {}
  void GetField(int k, CTypifiedObjectBase* result) override;
  void AddField(const CTypeDescription*) override { ThrowInvalidByteCode(); }
  void SetField(int, const CTypifiedObjectBase&) override { ThrowInvalidByteCode(); }
  void GetMethodParameters(int, Corv::CArray<int>&) override { ThrowInvalidByteCode(); }
  void CallMethod(int, const Corv::CArray<CTypifiedObjectBase*>&, CTypifiedObjectBase*) override {
    ThrowInvalidByteCode();
  }
  double Score;
};

// A scripted leaf of the interpreter: hypotheses are @ExtendableBase values
// (CReadableHypothesis, scores from Scores, 1.0 past its end), generators
// @HypothesisGenerator values. Registered as "TestReadableLeaf".
class CReadableLeafClass : public CScriptedLeafClass, public CInterpreterElementClass {
public:
  static CSerializableClassInfoInstance<CReadableLeafClass> ClassInfo;
  CReadableLeafClass() = default;
  CReadableLeafClass(std::vector<double> script, std::vector<double> scores)
      : CScriptedLeafClass(std::move(script)), Scores(std::move(scores)) {}
  const CSerializableClassInfo& GetClassInfo() const override { return ClassInfo; }
  CHypothesis* MakeHypothesis(CElementInstance* instance, int id, double quality) const override;
  const CTypeDescription* GetGeneratorType() const override;
  const CTypeDescription* GetHypothesisType() const override;
  const CTypeDescription* GetCollectionType() const override;
  void WrapHypothesis(CHypothesis* h, CTypifiedObjectBase* value) const override;
  void WrapCollection(CHypothesesCollection* collection, CTypifiedObjectBase* value) const override;
  void WrapGenerator(CHypothesisGenerator* generator, CTypifiedObjectBase* value) const override;

  std::vector<double> Scores;
};

// The sequence hypothesis of the doubles.
class CTestAndHypothesis : public CInterpreterAndHypothesis {
public:
  using CInterpreterAndHypothesis::CInterpreterAndHypothesis;
  CCompoundHypothesis* Clone() const override { return new CTestAndHypothesis(*this); }
  static CTestAndHypothesis* MakeNull(CElementInstance* instance);
};

// The wraps of the doubles' classes: the object's element must be of
// elementClass (internal error otherwise); hypotheses of THypothesis become
// @ExtendableBase values, generators @HypothesisGenerator values.
void WrapTestHypothesis(CHypothesis* h, bool ofKind, const CElementClass* elementClass, CTypifiedObjectBase* value);
void WrapTestCollection(CHypothesesCollection* collection, const CElementClass* elementClass,
                        CTypifiedObjectBase* value);
void WrapTestGenerator(CHypothesisGenerator* generator, const CElementClass* elementClass,
                       CTypifiedObjectBase* value);

// An interpreter list kind whose types are built over @ExtendableBase.
template <class TKind, class THypothesis> class CTestInterpreterListClass : public TKind {
public:
  CTestInterpreterListClass() { this->InitTypes(PTD_P_CExtendableBase, PTD_P_CExtendableBase); }
  const CTypeDescription* GetGeneratorType() const override {
    return GetPredefinedTypeDescription(PTD_P_CHypothesisGenerator);
  }
  void WrapHypothesis(CHypothesis* h, CTypifiedObjectBase* value) const override {
    WrapTestHypothesis(h, dynamic_cast<THypothesis*>(h) != nullptr, this, value);
  }
  void WrapCollection(CHypothesesCollection* collection, CTypifiedObjectBase* value) const override {
    WrapTestCollection(collection, this, value);
  }
  void WrapGenerator(CHypothesisGenerator* generator, CTypifiedObjectBase* value) const override {
    WrapTestGenerator(generator, this, value);
  }
};

// The sequence kind; its generator is the compound one. Registered as "TestInterpreterAnd".
class CTestAndClass : public CTestInterpreterListClass<CInterpreterAndElementClass, CInterpreterAndHypothesis> {
public:
  static CSerializableClassInfoInstance<CTestAndClass> ClassInfo;
  const CSerializableClassInfo& GetClassInfo() const override { return ClassInfo; }
  CHypothesisGenerator* CreateGenerator(CElementInstance* instance) override;
};

// The alternative kind; its generator is an Or generator of
// CInterpreterOrHypothesis. Registered as "TestInterpreterOr".
class CTestOrClass : public CTestInterpreterListClass<CInterpreterOrElementClass, CInterpreterOrHypothesis> {
public:
  static CSerializableClassInfoInstance<CTestOrClass> ClassInfo;
  const CSerializableClassInfo& GetClassInfo() const override { return ClassInfo; }
  CHypothesisGenerator* CreateGenerator(CElementInstance* instance) override;
};

class CTestOrGenerator : public COrGenerator {
public:
  using COrGenerator::COrGenerator;
  CHypothesis* CreateNullHypothesis() override { return new CInterpreterOrHypothesis(GetInstance()); }
  COrHypothesis* CreateAlternativeHypothesis(CHypothesis* alternative) override;
};

// A context that logs every hook as "<name>:<variable count>" (before) or "<name>".
class CRecordingContext : public CTestAnalyzerContext {
public:
  void BeforeGeneratorSetup(CProgramState& state, CHypothesisGenerator*) override { Log("setup", state); }
  void AfterGeneratorSetup(CHypothesisGenerator*) override { Hooks.push_back("/setup"); }
  void BeforeQualityCalculation(CProgramState& state, CHypothesis*) override { Log("quality", state); }
  void AfterQualityCalculation(CHypothesis*) override { Hooks.push_back("/quality"); }
  void BeforeRelationsCalculation(CProgramState& state, CHypothesis*) override { Log("relations", state); }
  void AfterRelationsCalculation(CHypothesis*) override { Hooks.push_back("/relations"); }
  void BeforeSecondRelationsCalculation(CProgramState& state, CHypothesis*) override { Log("second", state); }
  void AfterSecondRelationsCalculation(CHypothesis*) override { Hooks.push_back("/second"); }
  void BeforeExternalQualityCalculation(CProgramState& state, CHypothesis*) override { Log("external", state); }
  void AfterExternalQualityCalculation(CHypothesis*) override { Hooks.push_back("/external"); }

  std::vector<std::string> Hooks;

private:
  void Log(const char* name, CProgramState& state) {
    Hooks.push_back(std::string(name) + ":" + std::to_string(state.Variables.GetCount()));
  }
};

// Registers the analyzer doubles, these classes, and the interpreter
// calculator as "Test.InterpreterCalculator", for the lifetime of the scope.
class CInterpreterDoublesScope {
public:
  CInterpreterDoublesScope();
  ~CInterpreterDoublesScope();
  CInterpreterDoublesScope(const CInterpreterDoublesScope&) = delete;
  CInterpreterDoublesScope& operator=(const CInterpreterDoublesScope&) = delete;

private:
  CAnalyzerDoublesScope analyzer_;
};

// A readable leaf element with a calculator that has no entries.
Corv::CPtr<CElement> MakeReadableLeaf(const char16_t* name, std::vector<double> script,
                                      std::vector<double> scores = {});
// An element of the list class with a calculator without entries; the
// children are added through the class' checked add.
Corv::CPtr<CElement> MakeInterpreterList(const char16_t* name, CInterpreterListElementClass* list,
                                         std::vector<Corv::CPtr<CElement>> children);
// The element's calculator as the interpreter one (it must be).
CInterpreterRelationsCalculator& InterpreterCalculatorOf(CElement& element);

} // namespace Support

#include <gtest/gtest.h>

namespace Support {

// The registries of the interpreter doubles and a recording context.
class CInterpreterAnalysisTest : public ::testing::Test {
protected:
  CInterpreterDoublesScope scope;
  CRecordingContext context;
};

// The error text of the interpreter error call raised; "" when none was raised.
template <class F> Corv::CUnicodeString InterpreterErrorOf(F&& call) {
  try {
    call();
  } catch (CInterpreterError* e) {
    Corv::CUnicodeString message = e->Message;
    e->Delete();
    return message;
  }
  return {};
}

} // namespace Support
