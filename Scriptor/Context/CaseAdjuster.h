// The case adjuster: walks a word variant and narrows each run of character
// records to one case class (lower case, upper case or digits), so that the
// variant reads consistently. The unknown character and the full stop belong
// to every class.
//
// It works on any variant type that offers GetCount (), GetCandidates (i)
// (the candidates of record i, zero-terminated or as a string view),
// SetCandidates (i, list) and UsesUserDefinedLanguage () (its model has a
// dictionary of a language the host defines, whose case rules are unknown:
// nothing is adjusted).
#pragma once

#include "corvel/Exception.h"
#include "corvel/String.h"

#include <string>
#include <string_view>

// The three classes: digits, lower-case and upper-case letters.
struct CCaseClasses {
  Corv::CUnicodeSet Digits;
  Corv::CUnicodeSet Lower;
  Corv::CUnicodeSet Upper;
};
// Built once (thread-safe, under the runtime heap).
const CCaseClasses& GetCaseClasses();

template <class TVariant> class CCaseAdjuster {
public:
  static constexpr const char* kSource = "Scriptor/Context/CASEADJ";

  explicit CCaseAdjuster(TVariant& variant) : variant_(variant), classes_(GetCaseClasses()) {}

  void AdjustCase() {
    if (variant_.UsesUserDefinedLanguage()) return;
    const int count = variant_.GetCount();
    position_ = 0;
    while (position_ < count) {
      ComputeRuns();
      const int p = position_;
      if (p + upperRun_ < count) {
        const int a = TrimmedRun(classes_.Lower);
        const int d = TrimmedRun(classes_.Digits);
        if (d <= a) upperRun_ = d;
        else if (a < 2) upperRun_ = a;
      }
      if (lowerRun_ == 0 && upperRun_ == 0 && digitRun_ == 0) {
        ++position_;
        continue;
      }
      if (lowerRun_ >= upperRun_ && lowerRun_ >= digitRun_) {
        Narrow(lowerRun_, classes_.Lower);
      } else if (upperRun_ > digitRun_ ||
                 (upperRun_ == digitRun_ &&
                  ((p > 0 && HasOneOf(p - 1, classes_.Lower)) ||
                   (p + upperRun_ < count && HasOneOf(p + upperRun_, classes_.Lower))))) {
        Narrow(upperRun_, classes_.Upper);
      } else {
        Narrow(digitRun_, classes_.Digits);
      }
    }
  }

  int LowerRun() const { return lowerRun_; }
  int UpperRun() const { return upperRun_; }
  int DigitRun() const { return digitRun_; }

private:
  bool HasOneOf(int i, const Corv::CUnicodeSet& set) const {
    for (char16_t c : std::u16string_view(variant_.GetCandidates(i)))
      if (set.Has(c)) return true;
    return false;
  }

  int RunFrom(int p, const Corv::CUnicodeSet& set) const {
    int run = 0;
    while (p + run < variant_.GetCount() && HasOneOf(p + run, set)) ++run;
    return run;
  }

  void ComputeRuns() {
    if (position_ < 0 || position_ >= variant_.GetCount()) CORV_INTERNAL_ERROR(kSource, 74);
    lowerRun_ = RunFrom(position_, classes_.Lower);
    upperRun_ = RunFrom(position_, classes_.Upper);
    digitRun_ = RunFrom(position_, classes_.Digits);
  }

  // Scanning back from the record after the upper-case run to the position,
  // the first record without a candidate of the set ends the run there.
  int TrimmedRun(const Corv::CUnicodeSet& set) const {
    int q = position_ + upperRun_;
    while (q >= position_ && HasOneOf(q, set)) --q;
    return std::min(upperRun_, q - position_ + 1);
  }

  void Narrow(int run, const Corv::CUnicodeSet& set) {
    for (int i = position_; i < position_ + run; ++i) {
      std::u16string kept;
      for (char16_t c : std::u16string_view(variant_.GetCandidates(i)))
        if (set.Has(c)) kept += c;
      if (kept.empty()) CORV_INTERNAL_ERROR(kSource, 115);
      variant_.SetCandidates(i, kept.c_str());
    }
    position_ += run;
  }

  TVariant& variant_;
  const CCaseClasses& classes_;
  int position_ = 0;
  int lowerRun_ = 0;
  int upperRun_ = 0;
  int digitRun_ = 0;
};
