// The rough segmented pattern set.
//
//   reading       header, classes of new or old clusters, geometry ranges,
//                 weight table
//   old clusters  weights scaled to -7..7 with MulDiv
//   filtering     CreateFiltered
//   estimates     FindBestCluster, Estimate
#include "Shared/RecTools/SegmentedRoughPatterns.h"

#include "Shared/RecTools/Graphemes.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"

#include "corvel/Exception.h"

#include <cstdlib>
#include <cstring>
#include <memory>

using Corv::i32;
using Corv::i64;

namespace {

// The 16-bit code and 32-bit count that open each class, the least space a class can take.
constexpr i32 kClassBytes = 6;

[[noreturn]] void BadArchive(const Corv::CArchive& archive) {
  Corv::GenerateCheck(Corv::ERR_BAD_ARCHIVE, archive.FileName());
}

bool IsValidClusterId(const CPatternId& id) { return id.IsValid() && id.Code != 0 && id.Variant != CPatternId::AllVariants; }

// Scale and A + B from the weights in the nibbles.
void SetSums(CSegmentedRoughCluster& c) {
  // a sums the magnitudes and b the signed weights, so a + b is twice the sum of the positive
  // weights. Weights 3 and -2 give a = 5, b = 1 and APlusB = 6. FindBestCluster subtracts twice
  // the compare sum from this, which leaves 0 when exactly the features of positive weight are
  // active.
  i32 a = 0, b = 0;
  for (int f = 0; f < CSegmentedFeatureSet::Count; ++f) {
    const Corv::u8 byte = c.Weights[f / 2];
    const i32 w = ((f & 1) ? (byte & 15) : (byte >> 4)) - 7;
    a += std::abs(w);
    b += w;
  }
  // A fixed-point 1000 / A with 20 fraction bits; the lower bound of 1 covers a cluster whose
  // weights are all 0.
  c.Scale = static_cast<i32>((1000ll << 20) / std::max(a, 1));
  c.APlusB = a + b;
}

// An old cluster: weights scaled to the largest 8-bit magnitude; false when a
// weight lands outside -7..7 (a weight of -128 beside smaller ones).
bool ConvertOldRoughCluster(const Corv::u8* old, CSegmentedRoughCluster& c) {
  Corv::i8 m = 0;
  for (int f = 0; f < CSegmentedFeatureSet::Count; ++f) {
    const Corv::i8 w = static_cast<Corv::i8>(old[f]);
    // The magnitude of -128 does not fit 8 bits and wraps back to -128, so it does not raise m.
    // Beside a largest magnitude of 100 it then scales to 9 and the cluster is refused below.
    const Corv::i8 magnitude = static_cast<Corv::i8>(w < 0 ? -w : w);
    if (magnitude > m) m = magnitude;
  }
  // The nibbles are combined with OR, so the bytes must start at zero.
  std::memset(c.Weights, 0, sizeof c.Weights);
  for (int f = 0; f < CSegmentedFeatureSet::Count; ++f) {
    const i32 w = static_cast<Corv::i8>(old[f]);
    const i32 scaled = m == 0 ? 0 : (w < 0 ? -1 : 1) * MulDiv(std::abs(w), 7, m);
    if (std::abs(scaled) > 7) return false;
    // Adding 7 makes the weight unsigned. With m = 50 a weight of -25 scales to -4 and is stored
    // as 3.
    const Corv::u8 nibble = static_cast<Corv::u8>(scaled + 7);
    c.Weights[f / 2] |= (f & 1) ? nibble : static_cast<Corv::u8>(nibble << 4);
  }
  SetSums(c);
  c.Code = HeaderField<Corv::u16>(old, 392);
  c.Variant = HeaderField<Corv::u16>(old, 394);
  return true;
}

constinit CPatternsKindInfo segmentedKind(PATTERNS_KIND_SEGMENTED_CONTOUR_ROUGH, u"rseg", CSegmentedRoughPatterns::Create);

} // namespace

i32 MulDiv(i32 a, i32 b, i32 c) {
  if (c == 0) return 0;
  const i64 p = static_cast<i64>(a) * b;
  const i64 q = p / c;
  const i64 r = p % c;
  // Half away from zero: compare twice the remainder with the divisor.
  const i64 twice = 2 * (r < 0 ? -r : r);
  const i64 d = c < 0 ? -static_cast<i64>(c) : c;
  // The sign comes from the operands because the quotient may be 0: -1 x 1 / 2 has quotient 0 and
  // remainder -1, and becomes -1.
  if (twice >= d) return static_cast<i32>(q + ((p < 0) != (c < 0) ? -1 : 1));
  return static_cast<i32>(q);
}

CSegmentedRoughPatterns::CSegmentedRoughPatterns()
    : manager_(Corv::CurrentManager()), firstCluster_(-1, GraphemeCodesCount), clusterCount_(-1, GraphemeCodesCount),
      ranges_(CSegmentedGeometryRange{}, GraphemeCodesCount), weightTable_(SEGMENTED_CURVE_LENGTH) {}

CPatterns* CSegmentedRoughPatterns::Create(const Corv::CString&, const Corv::CUnicodeString& path,
                                           const CPatternList* list) {
  std::unique_ptr<CSegmentedRoughPatterns> patterns(new CSegmentedRoughPatterns());
  {
    Corv::CMemoryManagerSwitcher use(patterns->manager_);
    ReadPatternsFile(path, [&](Corv::CArchive& archive) { patterns->Read(archive, list); });
  }
  return patterns.release();
}

// The kept clusters must be the last ones in clusters_ when this is called: with 10 clusters and 3
// kept, the class covers 7 to 9. Callers skip a count of 0, so a grapheme in classSet_ has at
// least one cluster.
void CSegmentedRoughPatterns::AddClass(TGraphemeCode code, i32 kept) {
  firstCluster_.Set(code, clusters_.GetSize() - kept);
  clusterCount_.Set(code, kept);
  classSet_.Include(code);
}

void CSegmentedRoughPatterns::Read(Corv::CArchive& archive, const CPatternList* list) {
  Corv::u8 header[SEGMENTED_HEADER_SIZE];
  archive.Read(header, sizeof header);
  if (HeaderField<Corv::u32>(header, 0) != SEGMENTED_PATTERNS_MAGIC) BadArchive(archive);
  const i32 version = HeaderField<i32>(header, 8);
  if (HeaderField<Corv::u32>(header, 4) != 1 || version > SEGMENTED_VERSION)
    Corv::GenerateCheck(Corv::ERR_BAD_ARCHIVE_VERSION, archive.FileName());
  // Any lower version is read in the old cluster form.
  const bool old = version < SEGMENTED_VERSION;
  const i32 stored = old ? SEGMENTED_OLD_CLUSTER_SIZE : SEGMENTED_CLUSTER_SIZE;
  const i32 classes = HeaderField<i32>(header, 16);
  if (classes < 0 || !ArchiveHolds(archive, classes, kClassBytes)) RaisePatternsFileCorrupted(archive);
  // The buffer serves both forms, so the old size must remain the larger one.
  Corv::u8 bytes[SEGMENTED_OLD_CLUSTER_SIZE];
  for (i32 k = 0; k < classes; ++k) {
    const TGraphemeCode code = static_cast<TGraphemeCode>(archive.ReadValue<Corv::u16>());
    const i32 count = archive.ReadValue<i32>();
    if (!IsValidGrapheme(code)) RaisePatternsFileCorrupted(archive);
    // Such a class consists of its code and count alone; no cluster data is read for it.
    if (count <= 0) continue;
    if (!ArchiveHolds(archive, count, stored)) RaisePatternsFileCorrupted(archive);
    i32 kept = 0;
    for (i32 i = 0; i < count; ++i) {
      archive.Read(bytes, static_cast<std::size_t>(stored));
      CSegmentedRoughCluster cluster;
      if (old) {
        if (!ConvertOldRoughCluster(bytes, cluster)) RaisePatternsFileCorrupted(archive);
      } else {
        // The structure is the file's layout, so its fields cannot be moved or resized without
        // breaking the reading. Scale and APlusB are taken as stored; only old clusters have them
        // computed.
        std::memcpy(&cluster, bytes, sizeof cluster);
      }
      const CPatternId id(static_cast<TGraphemeCode>(cluster.Code), cluster.Variant);
      // The id is checked before the list, so a bad id refuses the file even where the list would
      // have skipped the cluster. Skipped clusters are still read, to move the archive past them.
      if (!IsValidClusterId(id)) RaisePatternsFileCorrupted(archive);
      if (list != nullptr && !list->HasPattern(id)) continue;
      clusters_.Add(cluster);
      ++kept;
    }
    if (kept > 0) AddClass(code, kept);
  }
  ReadRanges(archive);
  weightTable_.Serialize(archive);
}

void CSegmentedRoughPatterns::ReadRanges(Corv::CArchive& archive) {
  CSegmentedGeometryRange defaultRange;
  archive.Read(defaultRange.Values, sizeof defaultRange.Values);
  const i32 size = archive.ReadValue<i32>();
  if (size < 0 || size > GraphemeCodesCount) BadArchive(archive);
  const i32 words = archive.ReadValue<i32>();
  // Rounded up to whole pages: 3000 keys at 256 a page need 12 pages, whose presence bits fit one
  // word. The loops below use 256 directly, so PageSize must agree with it.
  const i32 pages = (size + CPagedArray<CSegmentedGeometryRange>::PageSize - 1) / CPagedArray<CSegmentedGeometryRange>::PageSize;
  if (words < 0 || words > (pages + 31) / 32) BadArchive(archive);
  Corv::u32 present[4] = {};
  if (words > 0) archive.Read(present, 4 * static_cast<std::size_t>(words));
  ranges_.SetDefault(defaultRange);
  for (i32 p = 0; p < 32 * words; ++p) {
    if (((present[p / 32] >> (p % 32)) & 1u) == 0) continue;
    // A presence bit beyond the last page means a damaged file.
    if (p >= pages) BadArchive(archive);
    Corv::u32 mask[8];
    archive.Read(mask, sizeof mask);
    for (i32 e = 0; e < 256; ++e) {
      if (((mask[e / 32] >> (e % 32)) & 1u) == 0) continue;
      const i32 key = p * 256 + e;
      // The last page may be partly used: with 3000 keys page 11 starts at key 2816, so its
      // entries from 184 on are refused.
      if (key >= size) BadArchive(archive);
      CSegmentedGeometryRange range;
      archive.Read(range.Values, sizeof range.Values);
      // The set keeps 3000 codes, at least the file's size.
      ranges_.Set(key, range);
    }
  }
}

CPatterns* CSegmentedRoughPatterns::CreateFiltered(const CPatternList& list) const {
  std::unique_ptr<CSegmentedRoughPatterns> copy(new CSegmentedRoughPatterns());
  weightTable_.CopyTo(copy->weightTable_);
  copy->ranges_.SetDefault(ranges_.GetDefault());
  // Ranges are copied for all graphemes, even those whose clusters the list drops;
  // RemoveUnusedRanges is the separate step that removes them.
  for (i32 c = 0; c < GraphemeCodesCount; ++c)
    if (ranges_.Has(c)) copy->ranges_.Set(c, ranges_.Get(c));
  const bool all = list.IsAll();
  for (i32 c = 0; c < GraphemeCodesCount; ++c) {
    if (!firstCluster_.Has(c)) continue;
    if (!clusterCount_.Has(c)) CORV_INTERNAL_ERROR("RecTools\\SegmentedRoughPatterns", 67);
    const TGraphemeCode code = static_cast<TGraphemeCode>(c);
    if (!all && list.GetGraphemeState(code) == CPatternList::NoPatterns) continue;
    i32 kept = 0;
    for (i32 i = firstCluster_.Get(c); i < firstCluster_.Get(c) + clusterCount_.Get(c); ++i) {
      const CSegmentedRoughCluster& cluster = clusters_[i];
      if (!all && !list.HasPattern(CPatternId(static_cast<TGraphemeCode>(cluster.Code), cluster.Variant))) continue;
      // Clusters are numbered anew in the copy, so AddClass derives the range from the copy's own
      // array, and a class left empty is not entered.
      copy->clusters_.Add(cluster);
      ++kept;
    }
    if (kept > 0) copy->AddClass(code, kept);
  }
  return copy.release();
}

void CSegmentedRoughPatterns::RemoveUnusedRanges() {
  for (i32 c = 0; c < GraphemeCodesCount; ++c)
    if (ranges_.Has(c) && !classSet_.Has(static_cast<TGraphemeCode>(c))) ranges_.Remove(c);
}

i32 CSegmentedRoughPatterns::FindBestCluster(const CSegmentedRoughCompareCode& code, TGraphemeCode grapheme,
                                             Corv::u16& variant) const {
  // Lower is better. A grapheme without a class returns this maximum with variant 0xFFFF.
  i32 best = 2147483647;
  variant = 0xFFFF;
  if (!classSet_.Has(grapheme)) return best;
  const i32 first = firstCluster_.Get(grapheme);
  for (i32 i = first; i < first + clusterCount_.Get(grapheme); ++i) {
    const CSegmentedRoughCluster& c = clusters_[i];
    const i32 s = code.Compare(c.Weights);
    // 32-bit two's-complement arithmetic, arithmetic shift.
    const Corv::u32 product =
        (static_cast<Corv::u32>(c.APlusB) - 2u * static_cast<Corv::u32>(s)) * static_cast<Corv::u32>(c.Scale);
    // Dropping the 20 fraction bits leaves 1000 x (A + B - 2s) / A. For weights 3 and -2, with A =
    // 5 and A + B = 6, the result is 0 if only the first feature is active, 1200 if neither is and
    // 2000 if only the second is.
    const i32 raw = std::max(static_cast<i32>(product) >> 20, 0);
    // The strict comparison keeps the earlier cluster on a tie.
    if (raw < best) {
      best = raw;
      variant = c.Variant;
    }
  }
  return best;
}

void CSegmentedRoughPatterns::Estimate(CRecVariant& alternative, const CSegmentedRoughCompareCode& code) const {
  // Without a class the alternative stays unflagged, so its estimate must not be read before the
  // flag is checked. An alternative already flagged keeps its first estimate.
  if (alternative.Has(CRecVariant::RVF_Segmented) || !classSet_.Has(alternative.Code)) return;
  Corv::u16 variant = 0xFFFF;
  const i32 best = FindBestCluster(code, alternative.Code, variant);
  alternative.SegmentedVariant = variant;
  // The weight table is applied with the winning variant, so the search must come first.
  alternative.SegmentedEstimate = weightTable_.Normalize(best, CPatternId(alternative.Code, variant));
  alternative.Flags |= CRecVariant::RVF_Segmented;
}

void CSegmentedRoughPatterns::Estimate(CRecVariant& alternative, CImagesAndFeaturesHolder& holder) const {
  // The compare code is requested before the other overload makes its checks, even for an
  // alternative it then leaves unchanged.
  const CSegmentedRoughCompareCode& code = holder.GetSegmentedRoughCompareCode();
  Estimate(alternative, code);
}

void CSegmentedRoughPatterns::Register() {
  RegisterPatternsKind(segmentedKind);
}

void CSegmentedRoughPatterns::Unregister() {
  UnregisterPatternsKind(segmentedKind);
}
