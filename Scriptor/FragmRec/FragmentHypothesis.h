// A way of reading a text recogniser's window: the base of every kind of
// fragment hypothesis, with what the comparators read (flags, score, length,
// confidences, dictionary level), and the empty hypothesis, the fallback that
// reads one word as nothing.
#pragma once

#include "Scriptor/FragmRec/FragmentDescription.h"
#include "Scriptor/FragmRec/TextRecognitionParams.h"

#include "corvel/Containers.h"
#include "corvel/Rational.h"
#include "corvel/String.h"

#include <memory>

// Marks of the hypothesis flags: six 2-bit groups, value 1 = yes.
inline constexpr Corv::u32 HYPOTHESIS_ALL_DICTIONARY = 0x04;
inline constexpr Corv::u32 HYPOTHESIS_ALL_FORMAT = 0x10;
inline constexpr Corv::u32 HYPOTHESIS_DOUBTFUL = 0x40;
inline constexpr Corv::u32 HYPOTHESIS_EMERGENCY = 0x100;
inline constexpr Corv::u32 HYPOTHESIS_UNMODELLED = 0x400;
inline constexpr Corv::u32 HYPOTHESIS_UNSURE_CUT = 0x1000;

class CFragmentHypothesis {
public:
  // Offers descriptions [0, count) of the window (count >= 1: internal error
  // "FragmRec\FRAGMHYP" line 39). Both states start as copies of `state`.
  CFragmentHypothesis(const CTextRecognitionParams& state, const CFragmentDescription* descriptions,
                      Corv::i32 count);
  CFragmentHypothesis(const CFragmentHypothesis&) = delete;
  CFragmentHypothesis& operator=(const CFragmentHypothesis&) = delete;
  virtual ~CFragmentHypothesis() = default;

  // Reads the fragment.
  virtual void Recognize() = 0;
  // 0 for every kind.
  virtual Corv::rational GetWeight() const { return 0; }

  // Number of descriptions covered; 0 is never kept.
  Corv::i32 Consumed = 0;
  CTextRecognitionParams FinalState;
  const Corv::i32 ParameterSetIndex;
  Corv::i32 DictionaryLevel = -1;
  Corv::i32 AverageConfidence = 0;
  Corv::i32 MinimumConfidence = 55;
  Corv::i32 Score = 0;
  Corv::i32 Length = 0;
  Corv::i32 ConfidenceWeight = 0;
  Corv::u32 Flags = 0;

  const CFragmentDescription* Descriptions() const { return descriptions_; }
  Corv::i32 Count() const { return count_; }
  const CTextRecognitionParams& StartState() const { return startState_; }
  const Corv::rational& Slant() const { return slant_; }

  static void* operator new(std::size_t size) { return Corv::doAlloc(size); }
  static void operator delete(void* block) noexcept { Corv::doFree(block); }

private:
  const CFragmentDescription* descriptions_;
  Corv::i32 count_;
  CTextRecognitionParams startState_;
  Corv::rational slant_;
};

using CFragmentHypothesisPtr = std::unique_ptr<CFragmentHypothesis>;

// Reads the first word as nothing: consumed 1, the final state moved to its line.
class CEmptyHypothesis : public CFragmentHypothesis {
public:
  using CFragmentHypothesis::CFragmentHypothesis;
  void Recognize() override;
  Corv::CUnicodeString GetName() const;
};
