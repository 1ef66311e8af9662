// The vector pattern set.
//
//   helpers      checksum, relative estimate difference, record distance
//   loading      header, records (checksum, checks, filter, index), diff
//                section and its checks, weight table
//   filtering    CreateFiltered, GetGraphemes
//   estimates    Estimate: the best record of a grapheme
//   diff levels  CalculateDiffLevel, CompareAlternatives, CanCompareAlternatives
#include "Shared/RecTools/VectorPatterns.h"

#include "Shared/RecTools/Graphemes.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"

#include "corvel/Exception.h"

#include <algorithm>
#include <cstring>
#include <memory>

using Corv::i32;
using Corv::i64;
using Corv::u32;

namespace {

constexpr const char* kSource = "RecTools\\VectorPatterns";

u32 Rotl5(u32 h) { return (h << 5) | (h >> 27); }

int FeatureCountOf(Corv::u8 kind) {
  return kind == CVectorFeaturesData::CHECKMARK_FEATURES ? 128 : CVectorPatternRecord::FeatureCount;
}

// A stored record has to name one definite variant, so the all-variants marker is refused together
// with code 0.
bool IsValidRecordId(const CPatternId& id) { return id.IsValid() && id.Code != 0 && id.Variant != CPatternId::AllVariants; }

// Initialised at compile time, so registering it does not depend on the order of static
// constructors.
constinit CPatternsKindInfo vectorKind(PATTERNS_KIND_VECTOR, u"ptv", CVectorPatterns::Create);

} // namespace

// Code and variant are sign-extended before the xor, so 0xFFFF enters as 0xFFFFFFFF and changes
// the upper half too. Only the weights of the kind are mixed in: for check-marks the last 96 bytes
// of a record do not affect the result.
u32 CalculateVectorChecksum(const CVectorPatternRecord* records, i32 count, Corv::u8 kind) {
  const int features = FeatureCountOf(kind);
  u32 h = 0;
  for (i32 i = 0; i < count; ++i) {
    const CVectorPatternRecord& r = records[i];
    h = Rotl5(h) ^ static_cast<u32>(static_cast<i32>(static_cast<Corv::i16>(r.Code)));
    h = Rotl5(h) ^ static_cast<u32>(static_cast<i32>(static_cast<Corv::i16>(r.Variant)));
    h = Rotl5(h) ^ r.Scale;
    h = Rotl5(h) ^ r.Offset;
    for (int k = 0; k < features; ++k) h = Rotl5(h) ^ r.Weights[k];
  }
  return h;
}

// The difference is taken relative to the smaller estimate, in steps of a tenth of 2048. For 30
// and 20 it is 10 * 2048 / 20 = 1024, then 102 after the division by 10; swapped, it is -102. An
// estimate of 0 divides by 1 instead, and the result is clipped: 255 against 0 gives 2048.
i32 CalculateRelativeEstimateDifference(i32 e1, i32 e2) {
  e1 = std::min(e1, 255);
  e2 = std::min(e2, 255);
  if (e1 >= e2) return std::min((e1 - e2) * 2048 / std::max(e2, 1) / 10, 2048);
  return -std::min((e2 - e1) * 2048 / std::max(e1, 1) / 10, 2048);
}

i32 CompareVectorFeatures(const CVectorFeatures& features, u32 m510, const CVectorPatternRecord& record) {
  // Two running sums over alternate features, added at the end.
  u32 even = 0, odd = 0;
  const i32 m = features.GetCount();
  i32 i = 0;
  for (; i + 1 < m; i += 2) {
    even += record.Weights[features[i]];
    odd += record.Weights[features[i + 1]];
  }
  if (i < m) even += record.Weights[features[i]];
  // Each active feature contributes 4 * weight - 510, which is positive from weight 128 up. The
  // sum may drop below zero before Offset is added; unsigned arithmetic wraps there and wraps back
  // with the addition. With weights 200 and 100, Offset 0 and Scale 1000, d is 1200 - 1020 = 180
  // and the result is 820 * 2048 / 1000 = 1679. Scale must not be zero, which Read checks for
  // every record.
  const u32 d = 4u * (even + odd) - m510 + record.Offset;
  return static_cast<i32>(((record.Scale - d) * 2048u) / record.Scale);
}

// ---- loading

CVectorPatterns::CVectorPatterns(Corv::u8 kind)
    : manager_(Corv::CurrentManager()), records_(kind), kind_(kind), weightTable_(VECTOR_CURVE_LENGTH) {}

// The checksum remains that of all records in the file, even when the list leaves some of them out
// of this copy.
CVectorPatterns::CVectorPatterns(const CVectorPatterns& other, const CPatternList* list)
    : CPatterns(), manager_(Corv::CurrentManager()), checksum_(other.checksum_), records_(other.records_, list),
      diffs_(other.diffs_, list), correct_(other.correct_), kind_(other.kind_), weightTable_(VECTOR_CURVE_LENGTH) {
  other.weightTable_.CopyTo(weightTable_);
}

CPatterns* CVectorPatterns::Create(const Corv::CString& setName, const Corv::CUnicodeString& path,
                                   const CPatternList* list) {
  const Corv::u8 kind = setName == PATTERNS_SET_CHECKMARK ? CVectorFeaturesData::CHECKMARK_FEATURES
                                                          : CVectorFeaturesData::SYMBOL_FEATURES;
  // The pointer owns the set until reading has succeeded, so an exception from Read destroys the
  // half-filled object. After release the caller owns it.
  std::unique_ptr<CVectorPatterns> patterns(new CVectorPatterns(kind));
  patterns->setName_ = setName;
  {
    Corv::CMemoryManagerSwitcher use(patterns->manager_);
    ReadPatternsFile(path, [&](Corv::CArchive& archive) { patterns->Read(archive, list); });
  }
  return patterns.release();
}

// The sections follow each other without offsets, so they must be read in this order and each one
// completely. The list removes records only after they have been read and checked; a fault in an
// unwanted record still rejects the file.
void CVectorPatterns::Read(Corv::CArchive& archive, const CPatternList* list) {
  Corv::u8 header[VECTOR_HEADER_SIZE];
  archive.Read(header, sizeof header);
  // A wrong magic means a corrupted file, while a right magic with another version or an unknown
  // pair of kind and feature count means an incompatible one.
  if (HeaderField<u32>(header, 0) != VECTOR_PATTERNS_MAGIC) RaisePatternsFileCorrupted(archive);
  const u32 fileKind = HeaderField<u32>(header, 12);
  const u32 count = HeaderField<u32>(header, 16);
  const i32 field8 = HeaderField<i32>(header, 8);
  if (HeaderField<u32>(header, 4) != VECTOR_PATTERNS_VERSION || field8 > 0 || !((fileKind == 1 && count == 224) || (fileKind == 2 && count == 128)))
    RaisePatternsFileIncompatible(archive);
  // A negative field names no format: the file contradicts itself.
  if (field8 < 0) RaisePatternsFileCorrupted(archive);
  // The kind chosen from the set name decides how many weights count, so the file has to agree
  // with it.
  if ((fileKind == 2) != (kind_ == CVectorFeaturesData::CHECKMARK_FEATURES)) RaisePatternsFileCorrupted(archive);
  const u32 flags = HeaderField<u32>(header, 20);
  correct_ = (flags & VECTOR_FLAG_CORRECTION) != 0 ? 1 : 0;

  const i32 n = archive.ReadValue<i32>();
  // The count is checked before it sizes the array and the read.
  if (n < 0 || !ArchiveHolds(archive, n, sizeof(CVectorPatternRecord))) RaisePatternsFileCorrupted(archive);
  Corv::CArray<CVectorPatternRecord>& records = records_.Records();
  records.SetSize(n);
  if (n > 0) archive.Read(records.GetData(), sizeof(CVectorPatternRecord) * static_cast<std::size_t>(n));
  // Taken before the filter below moves records, so the value does not depend on the list.
  checksum_ = CalculateVectorChecksum(records.GetData(), n, kind_);
  i32 kept = 0;
  for (i32 i = 0; i < n; ++i) {
    const CVectorPatternRecord& r = records[i];
    // The distance divides by the scale.
    if (!IsValidRecordId(r.GetPatternId()) || r.Scale == 0) RaisePatternsFileCorrupted(archive);
    // Kept records move to slot i or an earlier one, so slot i - 1 still holds the file's previous
    // record here, even if the list dropped it. If the second record is dropped, the third goes to
    // slot 1 and the fourth is still compared with the untouched slot 2. Equal codes are allowed,
    // as a grapheme may have several variants.
    if (i > 0 && r.Code < records[i - 1].Code) RaisePatternsFileCorrupted(archive);
    if (list != nullptr && !list->HasPattern(r.GetPatternId())) continue;
    records[kept++] = r;
  }
  records.SetSize(kept);
  // Dropping records shifts the positions, so the index can be built only from the final array.
  records_.BuildIndex();

  if (flags & VECTOR_FLAG_DIFFS) {
    diffs_.Read(archive, list);
    const int features = FeatureCountOf(kind_);
    // Scales and feature numbers are checked once at loading, because CalculateDiffLevel divides
    // by the one and indexes with the other.
    for (int i = 0; i < diffs_.GetRecordCount(); ++i) {
      const CVectorDiffRecord d = CVectorDiffRecord::Decode(diffs_.GetRecordBytes(i));
      if (d.Scale == 0) RaisePatternsFileCorrupted(archive);
      for (int t = 0; t < d.TermCount; ++t)
        if (d.Terms[2 * t] >= features) RaisePatternsFileCorrupted(archive);
    }
  }
  weightTable_.Serialize(archive);
}

// ---- filtering

CPatterns* CVectorPatterns::CreateFiltered(const CPatternList& list) const {
  // A null list makes the record table copy its index as it is instead of testing each record and
  // rebuilding.
  return new CVectorPatterns(*this, list.IsAll() ? nullptr : &list);
}

bool CVectorPatterns::HasRecords(TGraphemeCode code) const {
  int count = 0;
  records_.GetRecords(code, count);
  return count > 0;
}

void CVectorPatterns::GetGraphemes(CGridSet& graphemes) const {
  graphemes.Clear();
  for (i32 c = 0; c < GraphemeCodesCount; ++c) {
    const TGraphemeCode code = static_cast<TGraphemeCode>(c);
    if (IsValidGrapheme(code) && HasRecords(code)) graphemes.Include(code);
  }
}

// ---- estimates

Corv::u16 CVectorPatterns::Estimate(const CVectorFeatures& features, TGraphemeCode code, Corv::u16& estimate) const {
  int count = 0;
  const int first = records_.GetRecords(code, count);
  if (count < 1) CORV_INTERNAL_ERROR("RecTools\\VectorPattern", 127);
  // This part depends only on the character, so it is computed once for all records of the
  // grapheme.
  const u32 m510 = 510u * static_cast<u32>(features.GetCount());
  i32 best = 0x7FFFFFFF;
  int bestIndex = first;
  for (int i = first; i < first + count; ++i) {
    const i32 distance = CompareVectorFeatures(features, m510, records_.Records()[i]);
    // On equal distances the later record wins, so the order of the records within a code affects
    // the returned variant.
    if (distance <= best) {
      best = distance;
      bestIndex = i;
    }
  }
  const CVectorPatternRecord& record = records_.Records()[bestIndex];
  // Only a distance that fits the raw estimate reads a curve: its low 16 bits
  // alone would make a distant match look near.
  estimate = best < 0 || best > 32767 ? 255 : weightTable_.Normalize(best, record.GetPatternId());
  return record.Variant;
}

Corv::u16 CVectorPatterns::Estimate(CImagesAndFeaturesHolder& holder, TGraphemeCode code, Corv::u16& estimate) const {
  if (kind_ > 1) CORV_INTERNAL_ERROR(kSource, 201);
  // The correction flag read from the file selects the features, so that they match the ones
  // requested for the diff levels.
  return Estimate(holder.GetVectorFeaturesData(correct_ != 0, kind_).GetActiveFeatures(), code, estimate);
}

// ---- diff levels

const Corv::u8* CVectorPatterns::FindDiff(const CRecVariant& first, const CRecVariant& second) const {
  // The order of the pair is part of the key: callers pass the alternative with the smaller code
  // first.
  return diffs_.FindRecord(first.Code, static_cast<Corv::i16>(first.VectorVariant),
                           VectorDiffKey(second.Code, static_cast<Corv::i16>(second.VectorVariant)));
}

i32 CVectorPatterns::CalculateDiffLevel(const CRecVariant& first, const CRecVariant& second,
                                        const CVectorFeaturesHolder& features) const {
  const Corv::u8* bytes = FindDiff(first, second);
  if (bytes == nullptr) return VECTOR_NO_LEVEL;
  const CVectorDiffRecord d = CVectorDiffRecord::Decode(bytes);
  if (d.Scale == 0) CORV_INTERNAL_ERROR(kSource, __LINE__);
  i32 w = 0;
  for (int t = 0; t < d.TermCount; ++t) {
    const int feature = d.Terms[2 * t];
    // A set of the larger kind against features of the smaller one.
    if (feature >= features.GetSize()) CORV_INTERNAL_ERROR(kSource, 819);
    const Corv::u8 b = features.GetFeatures()[feature];
    // With b = 1 the mask is 0xFF and the term's signed weight is added, a byte 0xFB counting as
    // -5; with b = 0 the mask clears it.
    w += static_cast<Corv::i8>(d.Terms[2 * t + 1] & static_cast<Corv::u8>(0u - b));
  }
  // The feature sum and the estimate difference are combined in 64 bits. With w = 10, Bias = -4,
  // Weight = 2 and estimates 30 and 20, x is 6 * 256 + 2 * 102 = 1740; times 8 that is 13920, and
  // a Scale of 1000 gives level 14.
  const i64 x = (static_cast<i64>(w) + d.Bias) * 256 +
                static_cast<i64>(d.Weight) * CalculateRelativeEstimateDifference(first.VectorEstimate, second.VectorEstimate);
  if (x == 0) return 0;
  const i64 magnitude = 8 * (x < 0 ? -x : x);
  const i64 divisor = d.Scale;
  // ceil(magnitude / divisor), then the sign of x.
  const i64 q = divisor > 0 ? (magnitude + divisor - 1) / divisor : magnitude / divisor;
  return static_cast<i32>(x < 0 ? -q : q);
}

i32 CVectorPatterns::CompareAlternatives(const CRecVariant& a, const CRecVariant& b,
                                         const CVectorFeaturesHolder& features) const {
  if (!a.Has(CRecVariant::RVF_Vector) || !b.Has(CRecVariant::RVF_Vector)) return VECTOR_NO_LEVEL;
  // One estimate below 300 is enough to go on; the pair is given up only when both are at or above
  // it.
  if (std::min(a.VectorEstimate, b.VectorEstimate) >= 300) return VECTOR_NO_LEVEL;
  if (a.Code < b.Code) return CalculateDiffLevel(a, b, features);
  const i32 level = CalculateDiffLevel(b, a, features);
  // The swapped call answers for b, so its sign is turned. The marker must pass unchanged:
  // negated, it would read as a very strong preference for b.
  return level == VECTOR_NO_LEVEL ? level : -level;
}

i32 CVectorPatterns::CompareAlternatives(const CRecVariant& a, const CRecVariant& b,
                                         CImagesAndFeaturesHolder& holder) const {
  return CompareAlternatives(a, b, holder.GetVectorFeaturesData(correct_ != 0, kind_).GetFeaturesHolder());
}

bool CVectorPatterns::CanCompareAlternatives(CRecVariant& a, CRecVariant& b, CImagesAndFeaturesHolder& holder) const {
  for (CRecVariant* v : {&a, &b}) {
    // An estimate already present is kept. A grapheme without records must be skipped, since
    // Estimate treats it as an internal error; it stays without the flag and the pair is refused
    // below.
    if (v->Has(CRecVariant::RVF_Vector) || !HasRecords(v->Code)) continue;
    Corv::u16 estimate = 255;
    v->VectorVariant = Estimate(holder, v->Code, estimate);
    v->VectorEstimate = estimate;
    v->Flags |= CRecVariant::RVF_Vector;
  }
  if (!a.Has(CRecVariant::RVF_Vector) || !b.Has(CRecVariant::RVF_Vector)) return false;
  if (std::min(a.VectorEstimate, b.VectorEstimate) >= 300) return false;
  // The pair is ordered as in CompareAlternatives, so both look up the same diff record.
  return a.Code < b.Code ? FindDiff(a, b) != nullptr : FindDiff(b, a) != nullptr;
}

void CVectorPatterns::Register() {
  RegisterPatternsKind(vectorKind);
}

void CVectorPatterns::Unregister() {
  UnregisterPatternsKind(vectorKind);
}
