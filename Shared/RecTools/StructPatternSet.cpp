// The structural pattern set.
//
//   default diff patterns   weights, bias, hash and the file checksum
//   reading                 header and key, struct diff records with their
//                           planes, default records, checksum, weight table
//   lookups                 NormalizeWeight, FindDiffPatternIndex,
//                           FindDiffPattern, FindDefaultDiffPattern
#include "Shared/RecTools/StructPatternSet.h"

#include "corvel/Exception.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <tuple>

using Corv::i32;
using Corv::u16;
using Corv::u32;

namespace {

constexpr const char* kSource = "RecTools\\StructPatternSet";
constexpr const char* kDefaultSource = "RecTools\\DefaultDiffPattern";

// This is the order of the struct diff records in the file and of the binary search, so both
// depend on it. Variants compare as signed 16-bit values: 0xFFFF becomes -1 and sorts before
// variant 0 of the same grapheme.
auto PairKey(const CPatternId& a, const CPatternId& b) {
  return std::make_tuple(a.Code, static_cast<Corv::i16>(a.Variant), b.Code, static_cast<Corv::i16>(b.Variant));
}

// The smallest plane record: the two counts and the four values.
constexpr Corv::i64 kMinPlaneRecordSize = 6 * sizeof(i32);

// The planes the rest of the file can hold.
std::size_t PlanesHeld(Corv::CArchive& archive) {
  // A negative remainder sets no limit. Otherwise 240 bytes left, at 24 bytes for the smallest
  // record, allow at most 10 planes.
  const Corv::i64 left = archive.Stream().Remaining();
  return left < 0 ? SIZE_MAX : static_cast<std::size_t>(left / kMinPlaneRecordSize);
}

auto DefaultKey(const CDefaultDiffPattern& p) { return std::make_pair(p.FirstCode, p.SecondCode); }

i32 RoundHalfAway(double v) {
  const double r = std::round(v);
  // Written as a negated range test so that NaN fails it too; converting NaN or an out-of-range
  // value to an integer would be undefined.
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) CORV_INTERNAL_ERROR(kDefaultSource, 77);
  return static_cast<i32>(r);
}

} // namespace

// Default diff patterns.

void CDefaultDiffPattern::SetFeatureCount(i32 n) {
  if (n != DEFAULT_DIFF_FEATURES) CORV_INTERNAL_ERROR(kDefaultSource, 70);
}

double CDefaultDiffPattern::GetWeight(i32 i) const {
  if (i < 0 || i >= DEFAULT_DIFF_FEATURES) CORV_INTERNAL_ERROR(kDefaultSource, 71);
  return Weights[i];
}

void CDefaultDiffPattern::SetWeight(i32 i, double weight) {
  if (i < 0 || i >= DEFAULT_DIFF_FEATURES) CORV_INTERNAL_ERROR(kDefaultSource, 72);
  Weights[i] = RoundHalfAway(weight);
}

double CDefaultDiffPattern::GetNeutralValue(i32) const { CORV_INTERNAL_ERROR(kDefaultSource, 73); }

void CDefaultDiffPattern::SetNeutralValue(i32, double) { CORV_INTERNAL_ERROR(kDefaultSource, 74); }

void CDefaultDiffPattern::SetBias(double bias) { Bias = RoundHalfAway(bias); }

u32 CDefaultDiffPattern::Hash() const {
  u32 e = 0;
  // Rotating before each xor makes the result depend on the order of the weights: 1 then 2 gives
  // 32 ^ 2 = 34, while 2 then 1 gives 64 ^ 1 = 65.
  for (i32 w : Weights) e = std::rotl(e, 5) ^ static_cast<u32>(w);
  return std::rotl(e, 5) ^ static_cast<u32>(Bias);
}

u32 DefaultDiffPatternsChecksum(const std::vector<CDefaultDiffPattern>& patterns) {
  u32 h = 0;
  for (const CDefaultDiffPattern& p : patterns) h = std::rotl(h, 5) ^ p.Hash();
  return h;
}

// The set.

CStructPatternSet::CStructPatternSet(const Corv::CString& setName, const CPatternList* list) : setName_(setName) {
  CPatternsManager* manager = GetPatternsManager();
  if (manager == nullptr) CORV_INTERNAL_ERROR(kSource, 52);
  structCodeHandle_ = manager->GetPatternsHandle(PATTERNS_KIND_STRUCT_CODE, setName, list);
  if (!structCodeHandle_) CORV_INTERNAL_ERROR(kSource, 54);
  // structCode_ is a plain pointer into what the handle holds, so the handle is kept as a member
  // beside it. The cast also proves that the manager returned patterns of the expected type.
  structCode_ = dynamic_cast<const CStructCode*>(&structCodeHandle_->GetPatterns());
  if (structCode_ == nullptr) CORV_INTERNAL_ERROR(kSource, 56);
}

i32 CStructPatternSet::GetPlanesPerPair() const { return setName_ == PATTERNS_SET_CHECKMARK ? 2 : 1; }

void CStructPatternSet::Read(Corv::CArchive& archive) {
  if (archive.ReadValue<u32>() != STRUCT_PATTERNS_MAGIC) RaisePatternsFileCorrupted(archive);
  if (archive.ReadValue<u16>() != STRUCT_PATTERNS_VERSION) RaisePatternsFileIncompatible(archive);
  const u32 key = archive.ReadValue<u32>();
  if (key != structCode_->GetKey() && structCode_->GetKey() != 0) RaisePatternsFileIncompatible(archive);

  const i32 n = ReadPatternsCount(archive);
  // A set is filled once; reading again over loaded patterns would append a second sorted run and
  // break the binary search.
  if (!diffPatterns_.empty()) CORV_INTERNAL_ERROR(kSource, 76);
  bool hasPrevious = false;
  CPatternId previousFirst, previousSecond;
  for (i32 k = 0; k < n; ++k) {
    const CPatternId first = ReadStructPatternId(archive);
    const CPatternId second = ReadStructPatternId(archive);
    // Planes are made for the variants of two real graphemes.
    if (!IsValidPatternIdPair(first, second) || !IsValidGrapheme(first.Code)) RaisePatternsFileCorrupted(archive);
    // The search is binary: records must come in its order.
    if (hasPrevious && PairKey(previousFirst, previousSecond) >= PairKey(first, second))
      RaisePatternsFileCorrupted(archive);
    hasPrevious = true;
    previousFirst = first;
    previousSecond = second;
    // The structural code decides which pairs are kept. A pair it does not know must still be read
    // in full, because the next record starts where its planes end. Kept patterns stay in file
    // order, which leaves diffPatterns_ sorted.
    const i32 index = structCode_->FindDiffPatternCode(first, second);
    if (index >= 0) {
      auto pattern = std::make_unique<CStructDiffPattern>(*structCode_, structCode_->GetDiffPatternCode(index),
                                                          GetPlanesPerPair());
      // The planes are created before Serialize fills them, under the limit of what the rest of
      // the file could hold, and a refusal counts as a corrupted file.
      if (!pattern->CreatePlanesWithin(PlanesHeld(archive))) RaisePatternsFileCorrupted(archive);
      pattern->Serialize(archive);
      diffPatterns_.push_back(std::move(pattern));
    } else {
      // Read completely over a placeholder code of the pair, then dropped.
      CStructDiffPatternCode placeholder(structCode_);
      placeholder.FirstId = first;
      placeholder.SecondId = second;
      CStructDiffPattern skipped(*structCode_, placeholder, GetPlanesPerPair());
      if (!skipped.CreatePlanesWithin(PlanesHeld(archive))) RaisePatternsFileCorrupted(archive);
      skipped.Serialize(archive);
    }
  }

  const i32 m = ReadPatternsCount(archive);
  if (!defaults_.empty()) CORV_INTERNAL_ERROR(kSource, 97);
  // Tested before the resize, so that a damaged count ends as a file error and not as a huge
  // allocation. Three records need 240 bytes.
  if (!ArchiveHolds(archive, m, DEFAULT_DIFF_RECORD_SIZE)) RaisePatternsFileCorrupted(archive);
  defaults_.resize(static_cast<std::size_t>(m));
  for (i32 k = 0; k < m; ++k) {
    CDefaultDiffPattern& p = defaults_[static_cast<std::size_t>(k)];
    for (i32& w : p.Weights) w = archive.ReadValue<i32>();
    p.Bias = archive.ReadValue<i32>();
    p.FirstCode = archive.ReadValue<u16>();
    p.SecondCode = archive.ReadValue<u16>();
    // Keys must rise strictly, so a repeated grapheme pair is refused as well as a misplaced one;
    // FindDefaultDiffPattern searches this vector by halves.
    if (k > 0 && DefaultKey(defaults_[static_cast<std::size_t>(k - 1)]) >= DefaultKey(p))
      RaisePatternsFileCorrupted(archive);
  }
  if (archive.ReadValue<u32>() != DefaultDiffPatternsChecksum(defaults_)) RaisePatternsFileIncompatible(archive);
  weightTable_.Serialize(archive);
}

bool CStructPatternSet::HasPatterns(TGraphemeCode code) const {
  i32 first = 0, end = 0;
  structCode_->GetPatternRange(code, first, end);
  // An empty range means that the structural code has no pattern for the grapheme.
  return first < end;
}

i32 CStructPatternSet::WeightToEstimate(i32 weight, TGraphemeCode code) const {
  // Curves are indexed by the distance from the full weight: weight 100 reads entry 0 and weight
  // 80 reads entry 20. Weight 0 asks for entry 100, which a curve of 100 values does not have, so
  // it gives 255.
  const i32 i = 100 - weight;
  const CWeightNormalizationCurve* curve = weightTable_.Find(CPatternId(code, CPatternId::AllVariants));
  // A grapheme without a curve of its own uses the table's default curve.
  if (curve == nullptr) curve = &weightTable_.GetDefaultCurve();
  return i >= 0 && i < curve->GetCount() ? curve->GetValue(i) : 255;
}

i32 CStructPatternSet::NormalizeWeight(i32 weight, TGraphemeCode code) const {
  if (!HasPatterns(code)) {
    if (weight != 0) CORV_INTERNAL_ERROR(kSource, 167);
    return 255;
  }
  return WeightToEstimate(weight, code);
}

i32 CStructPatternSet::FindDiffPatternIndex(const CPatternId& first, const CPatternId& second, bool testUsable) const {
  if (!IsValidPatternIdPair(first, second)) CORV_INTERNAL_ERROR(kSource, 117);
  const auto key = PairKey(first, second);
  // The search yields the first record not below the key, which may belong to another pair, so
  // equality is tested afterwards.
  const auto found = std::lower_bound(diffPatterns_.begin(), diffPatterns_.end(), key, [](const auto& p, const auto& k) {
    return PairKey(p->GetCode().FirstId, p->GetCode().SecondId) < k;
  });
  if (found == diffPatterns_.end() || PairKey((*found)->GetCode().FirstId, (*found)->GetCode().SecondId) != key)
    return -1;
  // With testUsable an unusable pattern counts as absent, which lets FindDiffPattern go on to a
  // more general key.
  if (testUsable && !(*found)->GetCode().IsUsable()) return -1;
  return static_cast<i32>(found - diffPatterns_.begin());
}

const CStructDiffPattern* CStructPatternSet::FindDiffPattern(const CPatternId& first, const CPatternId& second) const {
  const CPatternId anyFirst(first.Code, CPatternId::AllVariants);
  const CPatternId anySecond(second.Code, CPatternId::AllVariants);
  const std::pair<CPatternId, CPatternId> keys[] = {
      {first, second}, {first, anySecond}, {anyFirst, second}, {anyFirst, anySecond}};
  // Each key is searched exactly, so a usable pattern for the given variants wins over one for all
  // variants. The returned pointer belongs to the set.
  for (const auto& [a, b] : keys) {
    const i32 index = FindDiffPatternIndex(a, b, true);
    if (index >= 0) return diffPatterns_[static_cast<std::size_t>(index)].get();
  }
  return nullptr;
}

const CDefaultDiffPattern* CStructPatternSet::FindDefaultDiffPattern(TGraphemeCode first, TGraphemeCode second) const {
  // The pair is not swapped here: the graphemes must be given in the order in which the file
  // stores them.
  const auto key = std::make_pair(static_cast<u16>(first), static_cast<u16>(second));
  const auto found = std::lower_bound(defaults_.begin(), defaults_.end(), key,
                                      [](const CDefaultDiffPattern& p, const auto& k) { return DefaultKey(p) < k; });
  return found != defaults_.end() && DefaultKey(*found) == key ? &*found : nullptr;
}
