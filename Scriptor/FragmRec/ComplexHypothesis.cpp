/*
 * Reads a run of fragment descriptions as successive lines through one inner recogniser, then sums
 * up the hypotheses it collected. Recognize feeds the lines, flushes the inner recogniser and
 * takes over its state and results; ComputeConsumed and Aggregate follow, since both work on the
 * collected list.
 */
#include "Scriptor/FragmRec/ComplexHypothesis.h"

#include "Shared/RecTools/RoundingHelpers.h"
#include "Shared/RecTools/Vectorizer.h"

#include <algorithm>

namespace {

constexpr const char* kSource = "FragmRec\\COMPLHYP";

} // namespace

CComplexHypothesis::CComplexHypothesis(const CTextRecognitionParams& state, const CFragmentDescription* descriptions,
                                       Corv::i32 count, Corv::u32 options)
    : CFragmentHypothesis(state, descriptions, count), inner_(state, options) {}

void CComplexHypothesis::Recognize() {
  FinalState.LineIndex = Descriptions()[0].LineIndex();
  try {
    for (Corv::i32 i = 0; i < Count(); ++i) {
      const CFragmentDescription& d = Descriptions()[i];
      Corv::CPtr<CLine> line;
      {
        // The flag goes back to the value it had, so the line extraction's
        // own setting survives the alternative line.
        CVectorizingMemoryFailuresScope making(true);
        line = MakeAlternativeLine(d);
      }
      if (!line) break;
      // Each two-bit field of the description becomes a yes or no. A refusal ends the reading but
      // keeps the lines already accepted.
      if (!inner_.RecognizeLine(line, (d.Flags & 0x3) != 0, (d.Flags & 0xC) != 0, (d.Flags & 0x30) != 0)) break;
    }
  } catch (CNotEnoughMemoryWhileVectorizingException* e) {
    // Ends the reading of alternative lines; what was read still counts.
    e->Delete();
  }
  // Flushing comes before the state and the list are taken, so that both include what was still
  // pending.
  inner_.Flush();
  FinalState = inner_.State();
  normal_.splice(normal_.end(), inner_.Collected());
  ComputeConsumed();
  Aggregate();
}

// Finds how many descriptions the last hypothesis used up. With line indices 4, 5, 6 and a final
// index of 5, Consumed becomes 2. The indices must ascend and contain the final one; a gap or an
// overrun is an internal error. Without hypotheses nothing is consumed.
void CComplexHypothesis::ComputeConsumed() {
  if (normal_.empty()) {
    Consumed = 0;
    return;
  }
  const Corv::i32 L = normal_.back()->FinalState.CarriedState[0];
  for (Corv::i32 i = 0; i < Count(); ++i) {
    const Corv::i32 index = Descriptions()[i].LineIndex();
    if (index < L) continue;
    if (index != L) CORV_INTERNAL_ERROR(kSource, 95);
    Consumed = i + 1;
    return;
  }
  CORV_INTERNAL_ERROR(kSource, 95);
}

void CComplexHypothesis::Aggregate() {
  MinimumConfidence = 55;
  Score = Length = ConfidenceWeight = 0;
  // Two fields start at 1 and are cleared by a single hypothesis that lacks them; the others are
  // set to 1 as soon as one hypothesis has them.
  Flags = (Flags & ~0xFE8u) | 0x14u;
  Corv::i64 weightedLevel = 0, weightedConfidence = 0;
  for (const CNormalHypothesisPtr& h : normal_) {
    if ((h->Flags & 0x0C) == 0) Flags &= ~0x0Cu;
    if ((h->Flags & 0x30) == 0) Flags &= ~0x30u;
    if (h->Flags & 0x300) Flags = (Flags & ~0x300u) | 0x100u;
    if (h->Flags & 0xC00) Flags = (Flags & ~0xC00u) | 0x400u;
    if (h->Flags & 0xC0) Flags = (Flags & ~0xC0u) | 0x40u;
    if (h->Flags & 0x3000) Flags = (Flags & ~0x3000u) | 0x1000u;
    weightedLevel += static_cast<Corv::i64>(h->DictionaryLevel) * h->Length;
    Length += h->Length;
    weightedConfidence += static_cast<Corv::i64>(h->AverageConfidence) * h->ConfidenceWeight;
    ConfidenceWeight += h->ConfidenceWeight;
    MinimumConfidence = std::min(MinimumConfidence, h->MinimumConfidence);
    Score += h->Score;
  }
  // A mean weighted by length: level 1 over length 3 and level 5 over length 1 give 8 / 4 = 2. A
  // total length of zero takes 2 and avoids the division.
  DictionaryLevel = Length == 0 ? 2 : RoundDiv(static_cast<Corv::i32>(weightedLevel), Length);
  AverageConfidence =
      ConfidenceWeight == 0 ? 0 : RoundDiv(static_cast<Corv::i32>(weightedConfidence), ConfidenceWeight);
}
