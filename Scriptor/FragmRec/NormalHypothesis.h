// The normal reading of a window: the line-division graphs of its words and
// a word graph over them. This build keeps what the text recognisers need to
// file and write one: the finalised mark and its line. The reading itself is
// made by the normal kind the fragment recogniser is given.
#pragma once

#include "Scriptor/FragmRec/FragmentHypothesis.h"

class CNormalHypothesis : public CFragmentHypothesis {
public:
  using CFragmentHypothesis::CFragmentHypothesis;

  // Releases what the chosen reading no longer needs; once.
  void Finalize() {
    if (finalized_) return;
    OnFinalize();
    finalized_ = true;
  }
  bool IsFinalized() const { return finalized_; }
  // The page line the hypothesis was read for.
  Corv::i32 GetLineIndex() const { return FinalState.LineIndex; }

protected:
  virtual void OnFinalize() {}

private:
  bool finalized_ = false;
};

using CNormalHypothesisPtr = std::unique_ptr<CNormalHypothesis>;
using CNormalHypothesisList = Corv::CList<CNormalHypothesisPtr>;
