#include "Shared/Interpreter/InterpreterRelationsCalculator.h"

#include "Shared/Interpreter/Interpreter.h"
#include "Shared/Interpreter/InterpreterElementClass.h"
#include "Shared/Interpreter/InterpreterHypotheses.h"
#include "Shared/Interpreter/InterpreterListElementClass.h"
#include "Shared/StructAnalyzer/AnalyzerContext.h"
#include "Shared/StructAnalyzer/CompoundGenerator.h"
#include "Shared/StructAnalyzer/Element.h"
#include "Shared/StructAnalyzer/ElementInstance.h"

#include <memory>

namespace {

constexpr char kSource[] = "InterpreterRelationsCalculator";

CInterpreterElementClass& ClassOf(CElementInstance* instance, int line) {
  if (!instance) CORV_INTERNAL_ERROR(kSource, line);
  return RequireInterpreterClass(instance->GetElement()->GetElementClass(), kSource, line);
}

void PushAttributes(CVariablesStack& variables, CVariablesStack& attributes) {
  variables.Push(CTypifiedObject<PTD_P_CExtendableBase>(&attributes));
}

CAnalyzerContext& ContextOf(CElementInstance* instance) { return *instance->GetContext(); }

// Evaluates one quality expression at the state's ip.
CQuality EvaluateQuality(CProgramState& state) {
  CTypifiedObject<PTD_CQuality> value(CQuality(-1.0));
  CTypeInterpreter<PTD_CQuality>::Instance.EvaluateAnnotated(state, &value);
  return value.Value;
}

} // namespace

void PushHypothesisValue(CVariablesStack& variables, CHypothesis* h, int line) {
  CInterpreterElementClass& elementClass = ClassOf(h->GetInstance(), line);
  std::unique_ptr<CTypifiedObjectBase> value(CreateValueOfType(elementClass.GetHypothesisType()));
  elementClass.WrapHypothesis(h, value.get());
  variables.PushOwned(value.release());
}

CInterpreterRelationsCalculator::~CInterpreterRelationsCalculator() = default;

void CInterpreterRelationsCalculator::Serialize(Corv::CArchive& archive) {
  archive.SerializeVersion(0);
  program_.Serialize(archive);
  if (archive.IsStoring()) {
    for (Corv::i32 entry : entries_) archive.WriteValue<Corv::i32>(entry);
    return;
  }
  Corv::i32 entries[EntryCount];
  for (Corv::i32& entry : entries) {
    entry = archive.ReadValue<Corv::i32>();
    // An entry starts at its offset rounded up to a word, inside the code.
    const Corv::i64 start = (static_cast<Corv::i64>(entry) + 3) / 4 * 4;
    if (entry != NO_ENTRY && (entry < 0 || start >= program_.GetCodeLength())) archive.Fail("bad program entry");
  }
  for (int i = 0; i < EntryCount; ++i) entries_[i] = entries[i];
}

bool CInterpreterRelationsCalculator::IsNullHypothesis(CHypothesis* h) { return !h->IsDefined(); }

CQuality CInterpreterRelationsCalculator::RunQuality(Entry entry, CHypothesis* h,
                                                     void (CAnalyzerContext::*before)(CProgramState&, CHypothesis*),
                                                     void (CAnalyzerContext::*after)(CHypothesis*)) {
  CProgramState state(program_);
  state.SetEntry(entries_[entry]);
  if (entry == Quality)
    PushQualityVariables(state.Variables, h);
  else
    PushRelationsVariables(state.Variables, h);
  CAnalyzerContext& context = ContextOf(h->GetInstance());
  (context.*before)(state, h);
  const CQuality quality = EvaluateQuality(state);
  (context.*after)(h);
  return quality;
}

CQuality CInterpreterRelationsCalculator::CalculateQuality(CHypothesis* h) {
  if (entries_[Quality] == NO_ENTRY || !h->IsDefined()) return BEST_QUALITY;
  return RunQuality(Quality, h, &CAnalyzerContext::BeforeQualityCalculation,
                    &CAnalyzerContext::AfterQualityCalculation);
}

CQuality CInterpreterRelationsCalculator::CalculateRelationsQuality(CHypothesis* h) {
  CQuality first = BEST_QUALITY;
  if (!IsNullHypothesis(h) && entries_[FirstRelations] != NO_ENTRY)
    first = RunQuality(FirstRelations, h, &CAnalyzerContext::BeforeRelationsCalculation,
                       &CAnalyzerContext::AfterRelationsCalculation);
  if (!(first.value > WORST_QUALITY)) return first;
  CQuality second = BEST_QUALITY;
  if (entries_[SecondRelations] != NO_ENTRY)
    second = RunQuality(SecondRelations, h, &CAnalyzerContext::BeforeSecondRelationsCalculation,
                        &CAnalyzerContext::AfterSecondRelationsCalculation);
  return first.value * second.value;
}

void CInterpreterRelationsCalculator::SetupGenerator(CHypothesisGenerator* generator) {
  if (entries_[GeneratorSetup] == NO_ENTRY) return;
  CProgramState state(program_);
  state.SetEntry(entries_[GeneratorSetup]);
  PushGeneratorVariables(state.Variables, generator);
  CAnalyzerContext& context = ContextOf(generator->GetInstance());
  context.BeforeGeneratorSetup(state, generator);
  CTypeInterpreter<PTD_Void>::Instance.Evaluate(state, nullptr);
  context.AfterGeneratorSetup(generator);
}

void CInterpreterRelationsCalculator::PushQualityVariables(CVariablesStack& variables, CHypothesis* h) {
  PushHypothesisValue(variables, h, 145);
}

void CInterpreterRelationsCalculator::PushExternalQualityVariables(CVariablesStack& variables, CHypothesis* h) {
  PushHypothesisValue(variables, h, 145);
}

void CInterpreterRelationsCalculator::PushParentVariables(CVariablesStack& variables, CElementInstance* instance) {
  CElementInstance* parent = instance->GetParent();
  if (!parent) return;
  auto* list = dynamic_cast<CInterpreterListElementClass*>(parent->GetElement()->GetElementClass());
  if (!list) CORV_INTERNAL_ERROR(kSource, 172);
  CAnalyzerContext& context = ContextOf(instance);
  const int count = context.GetHypothesisCount();
  if (list->GetMode() != CListElementClass::Or && count > 0)
    if (auto* top = dynamic_cast<CInterpreterCompoundHypothesis*>(context.GetHypothesis(count - 1)))
      PushAttributes(variables, top->GetAttributes());
  const int lookBack = list->GetLookBackCount();
  // The stack holds at most count hypotheses.
  for (int i = 0; i < lookBack && i < count; ++i) PushHypothesisValue(variables, context.GetHypothesis(count - 1 - i), 145);
}

void CInterpreterRelationsCalculator::PushRelationsVariables(CVariablesStack& variables, CHypothesis* h) {
  PushHypothesisValue(variables, h, 145);
  if (auto* compound = dynamic_cast<CInterpreterCompoundHypothesis*>(h))
    PushAttributes(variables, compound->GetAttributes());
  PushParentVariables(variables, h->GetInstance());
}

void CInterpreterRelationsCalculator::PushGeneratorVariables(CVariablesStack& variables,
                                                             CHypothesisGenerator* generator) {
  CInterpreterElementClass& elementClass = ClassOf(generator->GetInstance(), 155);
  {
    std::unique_ptr<CTypifiedObjectBase> value(CreateValueOfType(elementClass.GetGeneratorType()));
    elementClass.WrapGenerator(generator, value.get());
    variables.PushOwned(value.release());
  }
  if (auto* compound = dynamic_cast<CCompoundGenerator*>(generator)) {
    auto* root = compound->GetRoot() ? dynamic_cast<CInterpreterCompoundHypothesis*>(compound->GetRoot()->GetPartialHypothesis())
                                     : nullptr;
    if (!root) CORV_INTERNAL_ERROR(kSource, 199);
    PushAttributes(variables, root->GetAttributes());
  }
  PushParentVariables(variables, generator->GetInstance());
}

CQuality CInterpreterRelationsCalculator::EvaluateExternalQuality(CInterpreterRelationsCalculator& calculator,
                                                                  const CCompiledExpression& program, CHypothesis* h) {
  if (program.GetCodeLength() == 0 || !h || !h->IsDefined()) return BEST_QUALITY;
  CProgramState state(program);
  calculator.PushExternalQualityVariables(state.Variables, h);
  CAnalyzerContext& context = ContextOf(h->GetInstance());
  context.BeforeExternalQualityCalculation(state, h);
  const CQuality quality = EvaluateQuality(state);
  context.AfterExternalQualityCalculation(h);
  return quality;
}
