// The mixed-with-digits model: letters of two languages (or of one, in the
// inner-digits model) around two separators with digits between them.
#pragma once

#include "Scriptor/Context/Models/Model.h"

#include <optional>
#include <vector>

class CMixedWithDigitsModel : public CModel {
public:
  // The base takes the first item when both are the same, else none, and
  // the first item's alphabet; the second must have it too (internal error
  // "Context\Models\MIXDIG" line 20).
  CMixedWithDigitsModel(CContext* context, ITextLanguageItem* first, ITextLanguageItem* second);

  const CModelTag& ClassTag() const override { return MixedWithDigitsModelTag; }
  // D(n).
  Corv::i32 GetLengthWeight(Corv::i32 length) const override;
  // Both items must have the language flag (internal errors lines 81, 82).
  bool IsDescriptionFlagSet() const override;

  // Where a body [begin, end) splits into letters of part a, digits between
  // two separators and letters of part b: (0, 1) is tried before (1, 0).
  // The variant offers GetCandidates (i) (a position's candidates as a
  // string view).
  struct CSplit {
    int First, Second;         // the part sets before and after the digits
    int Separator, Separator2; // the positions around the digits
  };
  template <class TVariant> std::optional<CSplit> FindSplit(const TVariant& variant, int begin, int end) const;

  const Corv::CUnicodeSet& PartSet(int part) const { return parts_[part]; }
  const Corv::CUnicodeSet& DigitSet() const { return digits_; }
  Corv::u16 PartLanguage(int part) const { return languages_[part]; }

protected:
  // Fails when the field has languages and none is natural. Each part the
  // letters of its item and "CARRY"; the digits, "UNKNOWN" and the join
  // marks with "'"; after the base preparation the digits take the body
  // characters of neither part and both parts the rest with the inner
  // characters.
  bool Initialize() override;

private:
  ITextLanguageItem* items_[2];
  Corv::u16 languages_[2] = {};
  Corv::CUnicodeSet parts_[2];
  Corv::CUnicodeSet digits_;
};

template <class TVariant>
std::optional<CMixedWithDigitsModel::CSplit> CMixedWithDigitsModel::FindSplit(const TVariant& variant, int begin,
                                                                              int end) const {
  using BodySplits::HasAny;
  std::vector<int> separators;
  separators.reserve(40);
  for (int i = begin; i < end; ++i)
    if (HasAny(variant.GetCandidates(i), inner_)) separators.push_back(i);
  const int n = static_cast<int>(separators.size());
  if (n < 2 || separators.front() == begin || separators.back() == end - 1) return std::nullopt;
  for (int t = 1; t < n; ++t)
    if (separators[t] - separators[t - 1] < 2) return std::nullopt;
  // Segment t lies before separator t; segment n after the last one.
  auto segmentIn = [&](int t, const Corv::CUnicodeSet& set) {
    const int from = t == 0 ? begin : separators[t - 1] + 1, to = t == n ? end : separators[t];
    for (int i = from; i < to; ++i)
      if (!HasAny(variant.GetCandidates(i), set)) return false;
    return true;
  };
  auto rangeIn = [&](int from, int to, const Corv::CUnicodeSet& set) {
    for (int i = from; i < to; ++i)
      if (!HasAny(variant.GetCandidates(i), set)) return false;
    return true;
  };
  for (const auto& [a, b] : {std::pair{0, 1}, std::pair{1, 0}}) {
    int k = -1;
    while (k + 1 <= n - 2 && segmentIn(k + 1, parts_[a])) ++k;
    int m = n;
    while (m - 1 >= 1 && segmentIn(m, parts_[b])) --m;
    if (k < 0 || m >= n) continue;
    if (m <= k) {
      for (int i = std::max(m - 1, 0); i <= std::min(n - 2, k); ++i)
        if (rangeIn(separators[i] + 1, separators[i + 1], digits_)) return CSplit{a, b, separators[i], separators[i + 1]};
      continue;
    }
    if (rangeIn(separators[k] + 1, separators[m], digits_)) return CSplit{a, b, separators[k], separators[m]};
  }
  return std::nullopt;
}
