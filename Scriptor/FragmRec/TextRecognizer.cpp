// The text recognisers' common machinery.
//
//   RecognizeLine        - one description per word, the window emptied
//                          first whenever MustRecognizePending holds
//   MustRecognizePending - a word joins the window only when dictionaries are
//                          in use and the text continues across the lines
//   RecognizeNextFragment - the fragment recogniser's best reading of the
//                          window; its words leave the window
//   CSpecialTextRecognizer::OnHypothesisChosen - collects, refuses partial readings
#include "Scriptor/FragmRec/TextRecognizer.h"

#include "Scriptor/FragmRec/ComplexHypothesis.h"
#include "Scriptor/FragmRec/FragmentRecognizer.h"
#include "Scriptor/FragmRec/TextSession.h"
#include "Scriptor/Scriptor/VectorLine.h"

#include <algorithm>

namespace {

// Finalises the collected hypotheses unless the session keeps alternatives.
void FinalizeAll(CNormalHypothesisList& list) {
  if (CurrentTextSession().ContextSwitchesSet()) return;
  // Earlier entries are visited again on later calls; Finalize returns at once for those already
  // done.
  for (CNormalHypothesisPtr& h : list) h->Finalize();
}

} // namespace

bool CTextRecognizer::RecognizeLine(const Corv::CPtr<CLine>& line, bool endsText, bool mayJoinPrevious,
                                    bool mayContinue) {
  if (!line) CORV_INTERNAL_ERROR("CorvelKit/inc/Object", 617);
  const auto* vectorLine = dynamic_cast<const CVectorLine*>(line.get());
  // A line that is not a vector line counts as having no words, so it adds nothing and still
  // succeeds.
  const Corv::i32 words = vectorLine != nullptr ? vectorLine->GetWords().GetSize() : 0;
  for (Corv::i32 i = 0; i < words; ++i) {
    const bool first = mayJoinPrevious && i == 0;
    // Asked again after each reading, because one reading may cover only part of the window. A
    // refusal leaves the remaining words of this line unadded.
    while (MustRecognizePending(*line, first))
      if (!RecognizeNextFragment()) return false;
    const bool last = i == words - 1;
    CFragmentDescription d;
    d.Line = line;
    d.WordIndex = i;
    // The flags are independent: the only word of a line can carry all four, 0x01 | 0x04 | 0x10 |
    // 0x40 = 0x55.
    d.Flags = (endsText && last ? FRAGMENT_ENDS_TEXT : 0) | (first ? FRAGMENT_MAY_JOIN_PREVIOUS : 0) |
              (mayContinue && last ? FRAGMENT_MAY_CONTINUE : 0) | (i == 0 ? FRAGMENT_FIRST_WORD : 0);
    // The bound must exist before CalculateBounds is given a reference to it.
    d.RightBound.emplace(*line);
    CImagePoint origin(0, 0);
    d.WordImage = vectorLine->CalculateBounds(i, origin, *d.RightBound);
    d.OriginX = origin.GetX();
    d.OriginY = origin.GetY();
    window_.Add(std::move(d));
  }
  return true;
}

bool CTextRecognizer::MustRecognizePending(const CLine& line, bool first) const {
  if (window_.IsEmpty()) return false;
  if (!CurrentTextSession().HasDictionaryProcessor(line.GetAlphabet())) return true;
  // Three is also the most that RecognizeNextFragment offers to one choice.
  if (window_.GetSize() >= 3) return true;
  // Any word other than a joining first word empties the window before it enters, so waiting words
  // come from successive lines.
  if (!first) return true;
  const CFragmentDescription& last = window_.Last();
  if ((last.Flags & FRAGMENT_MAY_CONTINUE) == 0) return true;
  if (last.LineIndex() != line.Description().CarriedLineNumber) return true;
  return (last.Flags & FRAGMENT_ENDS_TEXT) != 0;
}

bool CTextRecognizer::RecognizeNextFragment() {
  CFragmentRecognizer recognizer(state_, window_.GetData(), std::min(window_.GetSize(), 3), options_,
                                 ComparisonContext());
  CFragmentHypothesisPtr best = recognizer.TakeBest();
  // Copied only now, since the recogniser reads state_ by reference while it chooses.
  state_ = best->FinalState;
  --state_.FragmentCounter;
  // From here on the hypothesis' description pointer no longer matches the words it read, so
  // OnHypothesisChosen should rely on the hypothesis' own fields.
  window_.RemoveAt(0, best->Consumed);
  const bool accepted = OnHypothesisChosen(std::move(best));
  if (!accepted) window_.RemoveAll();
  return accepted;
}

void CTextRecognizer::Flush() {
  while (!window_.IsEmpty())
    if (!RecognizeNextFragment()) return;
}

void CTextRecognizer::RemoveFromWindow(const CLine& line) {
  // Runs backwards so that a removal does not shift entries still to be checked.
  for (Corv::i32 i = window_.GetSize() - 1; i >= 0; --i)
    if (window_[i].Line.get() == &line) window_.RemoveAt(i);
}

// Without bit 0 the inner recogniser cannot start an underline reading of its own.
CSpecialTextRecognizer::CSpecialTextRecognizer(const CTextRecognitionParams& state, Corv::u32 options)
    : CTextRecognizer(state, options & ~TEXT_OPTIONS_ALTERNATIVE_KINDS) {}

bool CSpecialTextRecognizer::OnHypothesisChosen(CFragmentHypothesisPtr hypothesis) {
  const bool whole = hypothesis->Consumed == hypothesis->Count();
  // An empty reading is accepted even when it covers 1 of 2 words, so reading goes on; a normal
  // one covering 1 of 2 is collected but returns false, and the rest of the window is dropped.
  if (dynamic_cast<CEmptyHypothesis*>(hypothesis.get()) != nullptr) return true;
  if (auto* complex = dynamic_cast<CComplexHypothesis*>(hypothesis.get())) {
    // Splicing moves the entries out, so the readings outlive the complex hypothesis.
    collected_.splice(collected_.end(), complex->Normal());
  } else if (auto* normal = dynamic_cast<CNormalHypothesis*>(hypothesis.get())) {
    // Ownership passes to the list; without the release both owners would delete the same object.
    hypothesis.release();
    collected_.emplace_back(normal);
  } else {
    CORV_INTERNAL_ERROR("FragmRec\\TEXTREC", 237);
  }
  FinalizeAll(collected_);
  return whole;
}
