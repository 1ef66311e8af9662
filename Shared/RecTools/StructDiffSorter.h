// Orders the structurally checked alternatives of one character pair by
// pair: the struct diff pattern of their pattern ids, or the default diff
// pattern of their graphemes, says which reading is better. A backward
// insertion sort follows these preferences; the margins step then spaces
// the qualities so that their order agrees with the decided order.
//
// Preferences: positive prefers the first alternative, negative the second,
// 0 is a tie, NoDecision none. After sorting, the votes of the alternative at
// k are the strength with which the one at k - 1 is preferred to it.
#pragma once

#include "Shared/RecTools/RECRESLT.h"

class CAdditionalPatternsContainer;
class CImageTools;
class CStructDiffPattern;
class CStructPatternSet;

class CStructDiffSorter {
public:
  static constexpr Corv::i32 NoDecision = 0x7FFFFFFF;

  CStructDiffSorter(CRecVariants& variants, const CStructPatternSet& patternSet, CImageTools& tools,
                    const CAdditionalPatternsContainer& container);
  CStructDiffSorter(const CStructDiffSorter&) = delete;
  CStructDiffSorter& operator=(const CStructDiffSorter&) = delete;

  // A run-time error of a diff program ends the sort with the list as it
  // stands, unless TerminateOnInterpretatorCheck lets it pass.
  void Sort();
  // Needs a sorted list (internal error "RecTools\StructDiffSorter" line 123).
  void ApplyMargins();

  // a's code below b's; the preference of a over b.
  Corv::i32 CompareOrdered(CRecVariant& a, CRecVariant& b);
  // Either order; NoDecision unless both have a structural check.
  Corv::i32 Compare(CRecVariant& a, CRecVariant& b);
  bool IsFirstCertainlyBetter(CRecVariant& first, CRecVariant& second);
  // Null unless both are checked and the pattern has a plane with weights
  // for their styles.
  const CStructDiffPattern* FindStructDiffPattern(const CRecVariant& a, const CRecVariant& b) const;

private:
  void InsertionSort();

  Corv::i32 count_ = 0;
  CRecVariants& variants_;
  const CStructPatternSet& patternSet_;
  CImageTools& tools_;
  const CAdditionalPatternsContainer& container_;
};
