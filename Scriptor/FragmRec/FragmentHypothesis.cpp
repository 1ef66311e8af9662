/*
 * Sets up the state shared by every kind of reading, and supplies the fallback that uses up one
 * word without producing text.
 */
#include "Scriptor/FragmRec/FragmentHypothesis.h"

namespace {

constexpr const char* kSource = "FragmRec\\FRAGMHYP";

const CLine& FirstLine(const CFragmentDescription* descriptions, Corv::i32 count) {
  if (count < 1) CORV_INTERNAL_ERROR(kSource, 39);
  return *descriptions[0].Line;
}

} // namespace

// ParameterSetIndex is declared before slant_, so FirstLine rejects an empty window before slant_
// reads descriptions[0]. The descriptions are borrowed, not copied.
CFragmentHypothesis::CFragmentHypothesis(const CTextRecognitionParams& state,
                                         const CFragmentDescription* descriptions, Corv::i32 count)
    : FinalState(state), ParameterSetIndex(FirstLine(descriptions, count).GetAlphabet()),
      descriptions_(descriptions), count_(count), startState_(state), slant_(descriptions[0].Line->GetSlant()) {}

void CEmptyHypothesis::Recognize() {
  FinalState.LineIndex = Descriptions()[0].LineIndex();
  Consumed = 1;
}

Corv::CUnicodeString CEmptyHypothesis::GetName() const { return Corv::CUnicodeString(u"Empty"); }
