// The text recognisers: they take a line word by word, keep at most three
// words in a window and, whenever the window must be emptied, let a fragment
// recogniser choose the best reading of it. The special recogniser runs the
// same machinery inside a complex hypothesis over alternative versions of
// lines and only collects what it chooses.
#pragma once

#include "Scriptor/FragmRec/FragmentDescription.h"
#include "Scriptor/FragmRec/NormalHypothesis.h"
#include "Scriptor/FragmRec/TextRecognitionParams.h"

#include "corvel/Containers.h"

class CTextRecognizer {
public:
  CTextRecognizer(const CTextRecognitionParams& state, Corv::u32 options) : state_(state), options_(options) {}
  CTextRecognizer(const CTextRecognizer&) = delete;
  CTextRecognizer& operator=(const CTextRecognizer&) = delete;
  virtual ~CTextRecognizer() = default;

  // Queues the line's words, recognising the window before a word whenever
  // it must be emptied. False when a chosen hypothesis was refused.
  virtual bool RecognizeLine(const Corv::CPtr<CLine>& line, bool endsText, bool mayJoinPrevious, bool mayContinue);
  // Recognises the window until it is empty or a hypothesis is refused.
  virtual void Flush();
  // The comparators' context word: 0 in every recogniser.
  virtual Corv::i32 ComparisonContext() const { return 0; }
  // Takes the chosen hypothesis; false refuses it.
  virtual bool OnHypothesisChosen(CFragmentHypothesisPtr hypothesis) = 0;

  const CTextRecognitionParams& State() const { return state_; }
  Corv::u32 Options() const { return options_; }
  const Corv::CArray<CFragmentDescription>& Window() const { return window_; }

protected:
  bool MustRecognizePending(const CLine& line, bool first) const;
  bool RecognizeNextFragment();
  // Takes the descriptions of a line out of the window.
  void RemoveFromWindow(const CLine& line);

  CTextRecognitionParams state_;
  Corv::u32 options_;
  Corv::CArray<CFragmentDescription> window_;
};

// The recogniser of a complex hypothesis: collects the normal hypotheses it
// chooses and refuses one that did not consume every description it was given.
class CSpecialTextRecognizer : public CTextRecognizer {
public:
  // Runs with a copy of the caller's state; the underline and dash kinds are
  // never tried inside.
  CSpecialTextRecognizer(const CTextRecognitionParams& state, Corv::u32 options);

  bool OnHypothesisChosen(CFragmentHypothesisPtr hypothesis) override;

  CNormalHypothesisList& Collected() { return collected_; }

private:
  CNormalHypothesisList collected_;
};
