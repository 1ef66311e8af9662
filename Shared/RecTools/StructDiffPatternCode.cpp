/*
 * Runs the description program of one pattern-id pair against two alternatives of a character.
 * CalculateFeatures builds a fresh program state, lets PushVariables fill it and evaluates the
 * program, whose output reaches the caller through the features object pushed as a variable.
 * Variables are pushed without names, so their order and number must stay in step with the stored
 * programs. For that reason hypothesis slots are pushed even when nothing matched, with the null
 * hypothesis as filler.
 */
#include "Shared/RecTools/StructDiffPatternCode.h"

#include "Shared/RecTools/StructCode.h"

#include "Shared/Interpreter/Interpreter.h"
#include "Shared/Interpreter/ProgramState.h"
#include "Shared/RecTools/Calligraph/CalligraphInterpreterError.h"
#include "Shared/RecTools/DiffFeaturesVector.h"
#include "Shared/RecTools/ImageTools.h"
#include "Shared/RecTools/StructFirstLevelResult.h"
#include "Shared/StructAnalyzer/CompoundHypothesis.h"
#include "Shared/StructAnalyzer/ElementInstance.h"

namespace {

constexpr const char* kSource = "RecTools\\StructDiffPatternCode";

// The variables of type "Составная_гипотеза" hold the stroke analysis'
// compound hypotheses, a class derived from the analyzer's compound
// hypothesis alone; until it is built the analyzer's hypothesis stands in.
P_CCalligraphCompoundHypothesis AsCalligraphCompound(const CCompoundHypothesis* h) {
  return reinterpret_cast<P_CCalligraphCompoundHypothesis>(const_cast<CCompoundHypothesis*>(h));
}

template <int N> void Push(CProgramState& state, const TPredefinedValue<N>& value) {
  state.Variables.Push(CTypifiedObject<N>(value));
}

// One variable per struct pattern of the grapheme in the base set: the
// alternative's hypothesis for the pattern it matched, the null compound
// hypothesis for every other.
void PushHypotheses(CProgramState& state, const CStructCode& base, TGraphemeCode code, const CRecVariant* v) {
  // Without a variant, result is null and every slot below gets the null hypothesis.
  const CStructFirstLevelResult* result = v != nullptr ? GetFirstLevelResult(*v) : nullptr;
  Corv::i32 first = 0, end = 0;
  base.GetPatternRange(code, first, end);
  // The range alone fixes the number of variables. With three patterns and a match on the second,
  // the slots are null, the hypothesis, null.
  for (Corv::i32 p = first; p < end; ++p) {
    const CCompoundHypothesis* h = CCompoundHypothesis::GetNullHypothesis();
    // Patterns are compared by address, so a result matches only if it points into this same base
    // set object.
    if (result != nullptr && result->Pattern == &base.GetPattern(p)) {
      if (result->Hypothesis == nullptr) CORV_INTERNAL_ERROR(kSource, 69);
      h = dynamic_cast<const CCompoundHypothesis*>(result->Hypothesis);
      if (h == nullptr) CORV_INTERNAL_ERROR(kSource, 71);
    }
    Push<PTD_P_CCalligraphCompoundHypothesis>(state, AsCalligraphCompound(h));
  }
}

const CAnalyzerContext* ContextOf(const CHypothesis* h) {
  // A null answer means the context is unknown, and the caller then skips its comparison.
  return h != nullptr && h->GetInstance() != nullptr ? h->GetInstance()->GetContext() : nullptr;
}

} // namespace

void CStructDiffPatternCode::PushVariables(CProgramState& state, CDiffFeatures& features, CImageTools& tools,
                                           CGraphemeStyleInfo& firstStyle, CGraphemeStyleInfo& secondStyle) const {
  // The variables point to the caller's objects, which must outlive the state.
  Push<PTD_P_CImageTools>(state, &tools);
  Push<PTD_P_CDiffDecision>(state, &features);
  Push<PTD_P_CDiffFeatures>(state, &features);
  const CStructCode& base = owner_->GetBaseStructCode();
  if (owner_->GetSetName() == PATTERNS_SET_CHECKMARK) {
    if (&base != owner_) CORV_INTERNAL_ERROR(kSource, 110);
    CCheckmarkRecognitionTools& checkmark = tools.GetCheckmarkTools();
    Push<PTD_P_CCheckmarkRecognitionTools>(state, &checkmark);
    // The order 1, 0, 2 is part of the variable layout. The code of an absent class is still read,
    // because it determines how many null slots to push.
    for (int index : {1, 0, 2}) {
      const CRecVariant& v = checkmark.GetClass(index);
      PushHypotheses(state, base, v.Code, checkmark.HasClass(index) ? &v : nullptr);
    }
    const CRecVariant& other = checkmark.Mode == 0 ? checkmark.GetEmptyAlternative() : checkmark.GetDirtAlternative();
    PushHypotheses(state, base, other.Code, &other);
    // Programs of this set get no style infos, so firstStyle and secondStyle go unused here.
    return;
  }
  PushHypotheses(state, base, FirstId.Code, features.FirstRecVariant());
  PushHypotheses(state, base, SecondId.Code, features.SecondRecVariant());
  Push<PTD_P_CGraphemeStyleInfo>(state, &firstStyle);
  Push<PTD_P_CGraphemeStyleInfo>(state, &secondStyle);
}

void CStructDiffPatternCode::CalculateFeatures(CDiffFeatures& features, CImageTools& tools,
                                               CGraphemeStyleInfo& firstStyle, CGraphemeStyleInfo& secondStyle) const {
  // If either side covers all variants, the two results may come from different analyses and the
  // check is skipped.
  if (FirstId.Variant != CPatternId::AllVariants && SecondId.Variant != CPatternId::AllVariants) {
    const CAnalyzerContext* first = ContextOf(features.GetFirstStructuralHypothesis());
    const CAnalyzerContext* second = ContextOf(features.GetSecondStructuralHypothesis());
    if (first != nullptr && second != nullptr && first != second) CORV_INTERNAL_ERROR(kSource, 148);
  }
  RunWithPatternPair(FirstId, SecondId, [&] {
    CProgramState state(Program.Program);
    state.Owner = this;
    // Pushing inside the callback puts errors raised while filling the variables under the same
    // pattern pair as those of the evaluation.
    PushVariables(state, features, tools, firstStyle, secondStyle);
    // Evaluate needs somewhere to put the program's own value, which is then discarded.
    CTypifiedObject<PTD_FakeLogic> value;
    CTypeInterpreter<PTD_FakeLogic>::Instance.Evaluate(state, &value);
  });
}
