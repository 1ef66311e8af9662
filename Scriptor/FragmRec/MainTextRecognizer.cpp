// The main text recogniser.
//
//   OnHypothesisChosen  - complex: its normal hypotheses in order or reversed
//                         by its parameter set against the field's bit 3
//   FileNormalHypothesis - finalise, finish the lines before it, wait
//   FinishLine          - write the waiting hypotheses of the next line
#include "Scriptor/FragmRec/MainTextRecognizer.h"

#include "Scriptor/FragmRec/ComplexHypothesis.h"
#include "Scriptor/FragmRec/FragmentRecognizer.h"
#include "Scriptor/FragmRec/TextSession.h"

#include "Shared/RecTools/Vectorizer.h"

namespace {

constexpr const char* kSource = "FragmRec\\TEXTREC";

} // namespace

const Corv::CCacheSetup<bool> UseSpellerCache("Scribal\\Control", "UseSpellerCache", true);

CMainTextRecognizer::CMainTextRecognizer(CPageLayout& layout, CRecognizerTipsGenerator* tips,
                                         Corv::IMemoryManager* callerManager)
    : CTextRecognizer(CTextRecognitionParams(), TEXT_OPTIONS_ALTERNATIVE_KINDS), ownWriter_(callerManager, &layout),
      tips_(tips) {}

CMainTextRecognizer::~CMainTextRecognizer() = default;

bool CMainTextRecognizer::RecognizeLine(const Corv::CPtr<CLine>& line, bool endsText, bool mayJoinPrevious,
                                        bool mayContinue) {
  if (!line) CORV_INTERNAL_ERROR("CorvelKit/inc/Object", 617);
  // This build reports no tips: no generator is given.
  (void)tips_;
  try {
    return CTextRecognizer::RecognizeLine(line, endsText, mayJoinPrevious, mayContinue);
  } catch (CNotEnoughMemoryWhileVectorizingException*) {
    // The line comes again, empty: nothing of this reading may stay.
    RemoveFromWindow(*line);
    const Corv::i32 index = line->Description().LineNumber;
    waiting_.remove_if([index](const CFragmentHypothesisPtr& h) { return h->FinalState.LineIndex == index; });
    throw;
  }
}

void CMainTextRecognizer::Flush() {
  CTextRecognizer::Flush();
  while (!waiting_.empty()) FinishLine();
}

bool CMainTextRecognizer::OnHypothesisChosen(CFragmentHypothesisPtr hypothesis) {
  Corv::CList<CFragmentHypothesisPtr> toFile;
  if (dynamic_cast<CEmptyHypothesis*>(hypothesis.get()) != nullptr) {
    // This build files the empty reading like a normal one, so that its
    // line is finished and written.
    toFile.push_back(std::move(hypothesis));
  } else if (auto* complex = dynamic_cast<CComplexHypothesis*>(hypothesis.get())) {
    const Corv::i32 bit = static_cast<Corv::i32>((CurrentTextSession().ParamsFlags() >> 3) & 1);
    const bool inOrder = complex->ParameterSetIndex == bit;
    for (CNormalHypothesisPtr& normal : complex->Normal()) {
      if (inOrder) toFile.emplace_back(normal.release());
      else toFile.emplace_front(normal.release());
    }
    complex->Normal().clear();
    hypothesis.reset();
  } else if (dynamic_cast<CNormalHypothesis*>(hypothesis.get()) != nullptr) {
    toFile.push_back(std::move(hypothesis));
  } else {
    CORV_INTERNAL_ERROR(kSource, 237);
  }
  while (!toFile.empty()) {
    CFragmentHypothesisPtr next = std::move(toFile.front());
    toFile.pop_front();
    FileNormalHypothesis(std::move(next));
  }
  return true;
}

void CMainTextRecognizer::FileNormalHypothesis(CFragmentHypothesisPtr hypothesis) {
  if (auto* normal = dynamic_cast<CNormalHypothesis*>(hypothesis.get());
      normal != nullptr && !CurrentTextSession().ContextSwitchesSet())
    normal->Finalize();
  while (nextLineIndex_ < hypothesis->FinalState.LineIndex) FinishLine();
  waiting_.push_back(std::move(hypothesis));
}

void CMainTextRecognizer::FinishLine() {
  // This build has no line agreement and no line-level context pass: the
  // waiting readings are written as they are.
  while (!waiting_.empty()) {
    CFragmentHypothesisPtr h = std::move(waiting_.front());
    waiting_.pop_front();
    if (h->FinalState.LineIndex != nextLineIndex_) CORV_INTERNAL_ERROR(kSource, 290);
    writer_->WriteHypothesis(*h);
  }
  ++nextLineIndex_;
}
