/*
 * Orders two variants by a fixed list of criteria, each giving 1, -1 or 0, where the first nonzero
 * one decides.
 */
#include "Scriptor/Context/Models/VariantRank.h"

namespace {

template <class T> int Larger(T a, T b) { return a > b ? 1 : a < b ? -1 : 0; }

int SetFirst(const CVariantRank& a, const CVariantRank& b, const CVariantFlagField& field) {
  return Larger(a.Flags.Get(field) != 0, b.Flags.Get(field) != 0);
}

// Summed in 64 bits, since three 32-bit scores could overflow.
Corv::i64 Total(const CVariantRank& r) {
  return static_cast<Corv::i64>(r.Scores[0]) + r.Scores[1] + r.Scores[2];
}

} // namespace

int CompareContextVariants(const CVariantRank& a, const CVariantRank& b) {
  // Scores {5, 0, 3} and {4, 4, 0} both total 8, so the first score decides and gives 1. The
  // second score needs no step: equal totals, first and third scores make it equal too.
  const int steps[] = {
      Larger(Total(a), Total(b)),
      Larger(a.Scores[0], b.Scores[0]),
      Larger(a.Scores[2], b.Scores[2]),
      Larger(a.ModelSerial, b.ModelSerial),
      SetFirst(a, b, VariantFlags::BestAlternativesOnly),
      Larger(a.Count, b.Count),
      Larger(a.BodyBegin, b.BodyBegin),
      Larger(a.BodyEnd, b.BodyEnd),
      SetFirst(a, b, VariantFlags::DictionaryMark),
      SetFirst(a, b, VariantFlags::DictionaryCategory),
      SetFirst(a, b, VariantFlags::CutCorrectionMark),
  };
  for (const int step : steps)
    if (step != 0) return step;
  return 0;
}
