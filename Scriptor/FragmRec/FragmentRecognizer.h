// Chooses how to read a text recogniser's window: tries the kinds that apply
// (underline, normal, dash; empty when nothing was kept), keeps the best by a
// fixed chain of comparators and hands it back. Lives for one choice.
#pragma once

#include "Scriptor/FragmRec/FragmentHypothesis.h"

#include "corvel/Setup.h"

// "Scribal\RecParams" "UseDashHypothesis": try the dash kind.
extern const Corv::CCacheSetup<bool> UseDashHypothesis;

// Options bit 0: the underline and dash kinds may be tried.
inline constexpr Corv::u32 TEXT_OPTIONS_ALTERNATIVE_KINDS = 0x1;

// Makes the normal reading of a window (state, descriptions, count). The word
// level installs it; without one the normal kind is not tried.
using TNormalHypothesisMaker = CFragmentHypothesisPtr (*)(const CTextRecognitionParams& state,
                                                          const CFragmentDescription* descriptions, Corv::i32 count);
void SetNormalHypothesisMaker(TNormalHypothesisMaker maker);
TNormalHypothesisMaker GetNormalHypothesisMaker();

class CFragmentRecognizer {
public:
  // count = min(window size, 3) must be at least 1 (internal error
  // "FragmRec\FRAGMREC" line 60).
  CFragmentRecognizer(const CTextRecognitionParams& state, const CFragmentDescription* descriptions, Corv::i32 count,
                      Corv::u32 options, Corv::i32 comparisonContext);

  // Runs the kinds that apply; afterwards the best hypothesis is kept.
  void RecognizeFragment();
  // RecognizeFragment, then hands the best over. It must exist (line 85) and
  // have consumed at least one description (line 86).
  CFragmentHypothesisPtr TakeBest();

  // Recognises a hypothesis and offers it; an exception destroys it.
  void RecognizeOwned(CFragmentHypothesisPtr hypothesis);
  // A hypothesis that consumed nothing is destroyed; one that does not beat
  // the best (ties keep the earlier) too; otherwise it becomes the best.
  void Offer(CFragmentHypothesisPtr hypothesis);

  // Positive when a is better than b.
  static Corv::i32 CompareFragmentHypotheses(const CFragmentHypothesis& a, const CFragmentHypothesis& b,
                                             Corv::i32 context);
  // The bonus of h for the mean length L of the two compared hypotheses.
  static Corv::i32 LengthBonus(const CFragmentHypothesis& h, Corv::i32 L);
  // Whether a word of the window looks joined by an underline.
  bool HasUnderlineCandidate() const;
  // Whether the dash kind is worth a try (the window's first line has one
  // word and options bit 0 is set).
  bool ShouldTryDash() const;

  const CFragmentHypothesis* Best() const { return best_.get(); }
  bool Kept() const { return kept_; }

private:
  bool FirstFlagged() const;
  bool TryUnderline();
  void TryNormal();

  CFragmentHypothesisPtr best_;
  const CTextRecognitionParams& state_;
  Corv::i32 contextAverage_;
  Corv::i32 comparisonContext_;
  const CFragmentDescription* descriptions_;
  Corv::i32 count_;
  bool kept_ = false;
  Corv::u32 options_;
};
