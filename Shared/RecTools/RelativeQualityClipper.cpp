/*
 * Turns the qualities of already checked graphemes into a clip value for the next candidate.
 * Qualities are stored as integers in 1/1024, each table finds the threshold for an earlier
 * grapheme and a candidate, and its cut-off function turns quality and threshold into a weight;
 * the clipper keeps the largest weight. Tables are held by address and not copied, so they must
 * outlive each clipper they were added to.
 */
#include "Shared/RecTools/RelativeQualityClipper.h"

#include "corvel/Exception.h"

#include <algorithm>
#include <cmath>

using Corv::i32;

namespace {

constexpr const char* kSource = "RecTools\\RelativeQualityClipper";

// The trained threshold tables are data of the trained system; this build
// ships their end entries only, so nothing is clipped.
constexpr CClipperGraphemeEntry kStructSimpleGraphemes[] = {{0, 0}};
constexpr CClipperPairEntry kStructSimplePairs[] = {{0, 0, 0}};
constexpr CClipperGraphemeEntry kStructLinearGraphemes[] = {{0, 0}};
constexpr CClipperPairEntry kStructLinearPairs[] = {{0, 0, 0}};

// Orders by the earlier grapheme, then by the candidate. The order check and the look-up both use
// it, so they cannot disagree.
bool PairLess(const CClipperPairEntry& a, const CClipperPairEntry& b) {
  return a.Earlier != b.Earlier ? a.Earlier < b.Earlier : a.Candidate < b.Candidate;
}

} // namespace

i32 QualityToClipUnits(CQuality q) {
  if (q.value == WORST_QUALITY) return 0;
  if (q.value == BEST_QUALITY) return 1024;
  return static_cast<i32>(std::trunc(q.value * 1024.0));
}

// The way back does not restore what truncation dropped: 0.3 becomes 307, which returns as about
// 0.2998.
CQuality ClipUnitsToQuality(i32 v) {
  if (v == 0) return WORST_QUALITY;
  if (v == 1024) return BEST_QUALITY;
  return v / 1024.0;
}

// The comparison is strict: with a threshold of 600, a quality of 600 gives 0 and 601 gives 1024.
i32 CSimpleCutOffFunction::GetWeight(i32 q, i32 t) const { return q > t ? 1024 : 0; }
i32 CSimpleCutOffFunction::GetExcess(i32 q, i32) const { return q; }
Corv::CString CSimpleCutOffFunction::GetName() const { return "Simple"; }

// The weight jumps from 0 to about half of 1024 - t when q reaches t, then rises by half a unit
// per unit of q. With t = 500, q = 499 gives 0, q = 500 gives 262 and q = 900 gives 462. At q =
// 1024 it is 1024 - t, so a positive threshold alone never reaches the skip value.
i32 CLinearCutOffFunction::GetWeight(i32 q, i32 t) const { return q < t ? 0 : (q + 1024) / 2 - t; }
i32 CLinearCutOffFunction::GetExcess(i32 q, i32 t) const { return std::max(q - t, 0); }
Corv::CString CLinearCutOffFunction::GetName() const { return "Linear"; }

CRelativeQualityClipperTable::CRelativeQualityClipperTable(const CClipperGraphemeEntry* graphemes,
                                                           const CClipperPairEntry* pairs,
                                                           std::unique_ptr<CCutOffFunction> function)
    : graphemes_(graphemes), pairs_(pairs), function_(std::move(function)) {
  // The null checks must precede the counting loops, which read both tables up to their end
  // entries.
  if (graphemes_ == nullptr) CORV_INTERNAL_ERROR(kSource, 22);
  if (pairs_ == nullptr) CORV_INTERNAL_ERROR(kSource, 23);
  if (!function_) CORV_INTERNAL_ERROR(kSource, 24);
  while (graphemes_[graphemeCount_].Code != 0) ++graphemeCount_;
  while (pairs_[pairCount_].Earlier != 0) ++pairCount_;
  // Look-ups are binary searches: the tables must be strictly ascending.
  for (i32 k = 1; k < graphemeCount_; ++k)
    if (graphemes_[k - 1].Code >= graphemes_[k].Code) CORV_INTERNAL_ERROR(kSource, 24);
  // Equal keys fail as well as descending ones. The end entry is outside the count and is not
  // compared.
  for (i32 k = 1; k < pairCount_; ++k)
    if (!PairLess(pairs_[k - 1], pairs_[k])) CORV_INTERNAL_ERROR(kSource, 24);
}

const CClipperGraphemeEntry* CRelativeQualityClipperTable::FindGrapheme(TGraphemeCode code) const {
  const CClipperGraphemeEntry* end = graphemes_ + graphemeCount_;
  const CClipperGraphemeEntry* found = std::lower_bound(
      graphemes_, end, code, [](const CClipperGraphemeEntry& e, TGraphemeCode c) { return e.Code < c; });
  // The search stops at the first code not below the wanted one, so a missing code lands on its
  // successor or on the end; hence both tests.
  return found != end && found->Code == code ? found : nullptr;
}

i32 CRelativeQualityClipperTable::GetWeight(TGraphemeCode earlier, i32 q, TGraphemeCode candidate) const {
  const CClipperGraphemeEntry* entry = FindGrapheme(earlier);
  if (entry == nullptr || FindGrapheme(candidate) == nullptr) return 0;
  i32 threshold = entry->Threshold;
  const CClipperPairEntry key{earlier, candidate, 0};
  const CClipperPairEntry* end = pairs_ + pairCount_;
  const CClipperPairEntry* pair = std::lower_bound(pairs_, end, key, PairLess);
  // A listed pair replaces the earlier grapheme's own threshold. The candidate's own threshold
  // plays no part; the candidate only has to be in the table.
  if (pair != end && pair->Earlier == earlier && pair->Candidate == candidate) threshold = pair->Threshold;
  return function_->GetWeight(q, threshold);
}

void CRelativeQualityClipper::AddQuality(TGraphemeCode code, CQuality quality) {
  checked_.Add({static_cast<Corv::u16>(code), QualityToClipUnits(quality)});
}

i32 CRelativeQualityClipper::GetClipValue(TGraphemeCode candidate) const {
  i32 clip = 0;
  for (int k = 0; k < checked_.GetSize(); ++k) {
    const CChecked& entry = checked_[k];
    // Once the value reaches 1024 the candidate is skipped anyway, so no further weights are
    // computed.
    for (int t = 0; t < tables_.GetSize() && clip < 1024; ++t)
      clip = std::max(clip, tables_[t]->GetWeight(static_cast<TGraphemeCode>(entry.Code), entry.Quality, candidate));
  }
  return clip;
}

CStructRelativeQualityClipper::CStructRelativeQualityClipper() {
  AddTable(StructSimpleClipperTable());
  AddTable(StructLinearClipperTable());
}

const CRelativeQualityClipperTable& StructSimpleClipperTable() {
  // Built on the first call and kept until the program ends, so the address stored by a clipper
  // stays valid.
  static const CRelativeQualityClipperTable table(kStructSimpleGraphemes, kStructSimplePairs,
                                                  std::make_unique<CSimpleCutOffFunction>());
  return table;
}

const CRelativeQualityClipperTable& StructLinearClipperTable() {
  static const CRelativeQualityClipperTable table(kStructLinearGraphemes, kStructLinearPairs,
                                                  std::make_unique<CLinearCutOffFunction>());
  return table;
}
