// The combine pattern set.
//
//   construction  Create, the other four families of the set
//   reading       header, records, index, weight table, pairs, validation,
//                 checksum; restriction to a pattern list
//   lookups       HasPattern, FindPattern, GetPairIndex, GetPair
//   estimates     CombineEstimates, EnsureCombinedEstimate, Recognize
//   vote          VoteAlternativesPairwise, AdjustVotedQualities, ReorderByVotes
#include "Shared/RecTools/CombinePatterns.h"

#include "Shared/RecTools/CombineDiffPattern.h"
#include "Shared/RecTools/ConfidenceTables.h"
#include "Shared/RecTools/ContourPatterns.h"
#include "Shared/RecTools/Graphemes.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Shared/RecTools/RasterPatterns.h"
#include "Shared/RecTools/SegmentedRoughPatterns.h"
#include "Shared/RecTools/VectorPatterns.h"

#include "corvel/Exception.h"

#include <algorithm>
#include <bit>
#include <memory>

using Corv::i32;
using Corv::i64;
using Corv::u32;

namespace {

constexpr const char* kSource = "RecTools\\CombinePatterns";

// Accepts only the bytes 0 and 1; other values mean a damaged archive.
bool ReadFlag(Corv::CArchive& archive) {
  const Corv::u8 flag = archive.ReadValue<Corv::u8>();
  if (flag > 1) RaisePatternsBadArchive(archive);
  return flag != 0;
}

// Reads the fields in stored order. The trailing flag is checked and then dropped, but it must be
// read to keep the archive position right. The contour weight is not stored; it comes from
// ContourWeight().
CCombinePattern ReadRecord(Corv::CArchive& archive) {
  CCombinePattern r;
  r.Code = archive.ReadValue<Corv::u16>();
  r.RasterWeight = archive.ReadValue<Corv::i16>();
  r.VectorWeight = archive.ReadValue<Corv::i16>();
  r.SegmentedWeight = archive.ReadValue<Corv::i16>();
  ReadFlag(archive);
  return r;
}

CCombineEstimateTerm ReadTerm(Corv::CArchive& archive) {
  CCombineEstimateTerm t;
  t.A = archive.ReadValue<Corv::i8>();
  t.B = archive.ReadValue<Corv::i8>();
  t.C = archive.ReadValue<Corv::i16>();
  return t;
}

// The weights are read as one block of bytes, between the bias and the three terms. The closing
// flag is handled as in ReadRecord.
CCombineDiffPattern ReadPair(Corv::CArchive& archive) {
  CCombineDiffPattern p;
  p.Bias = archive.ReadValue<i32>();
  archive.Read(p.Weights, sizeof p.Weights);
  p.RasterTerm = ReadTerm(archive);
  p.VectorTerm = ReadTerm(archive);
  p.ContourTerm = ReadTerm(archive);
  ReadFlag(archive);
  return p;
}

// The rotation makes the order of values count: Mix(1, 2) is 34, while Mix(2, 1) is 65.
u32 Mix(u32 h, i32 value) { return std::rotl(h, 5) ^ static_cast<u32>(value); }

u32 RecordHash(const CCombinePattern& r) {
  // The code is sign-extended from 16 bits, so 0x8000 enters as 0xFFFF8000. Stored checksums
  // depend on this.
  u32 x = static_cast<u32>(static_cast<i32>(static_cast<Corv::i16>(r.Code)));
  x = Mix(x, r.RasterWeight);
  x = Mix(x, r.VectorWeight);
  return Mix(x, r.SegmentedWeight);
}

constexpr int kMaxVariants = 15;

// A null pointer fails the cast as well, so a family that could not be fetched raises this error
// at its first use, not when the set is created.
template <class T> const T& FamilyOf(CPatterns* patterns) {
  const T* family = dynamic_cast<const T*>(patterns);
  if (family == nullptr) CORV_INTERNAL_ERROR("RecTools\\PatternsManager", 110);
  return *family;
}

// Constant initialization makes the object ready before any dynamic initializer runs. Register and
// Unregister must pass this same object.
constinit CPatternsKindInfo combineKind(PATTERNS_KIND_COMBINE, u"pto", CCombinePatterns::Create);

} // namespace

i32 CCombineEstimateTerm::Value(i32 e1, i32 e2) const {
  // Estimates above 220 use the table entry for 220, so 250 and 220 give the same value. The
  // estimates index the table directly and must not be negative.
  return A * QualityToConfidence255[std::min(e1, 220)] + B * QualityToConfidence255[std::min(e2, 220)] + C;
}

CCombinePatterns::CCombinePatterns(const Corv::CString& setName)
    : manager_(Corv::CurrentManager()), setName_(setName), weightTable_(COMBINE_CURVE_LENGTH) {}

CCombinePatterns::~CCombinePatterns() = default;

CPatterns* CCombinePatterns::Create(const Corv::CString& setName, const Corv::CUnicodeString& path,
                                    const CPatternList* list) {
  // The unique_ptr frees the half-built set if fetching or reading throws.
  std::unique_ptr<CCombinePatterns> patterns(new CCombinePatterns(setName));
  patterns->FetchFamilies(list);
  // With an empty path the set has its families but no records of its own.
  if (path.GetLength() > 0) {
    Corv::CMemoryManagerSwitcher use(patterns->manager_);
    ReadPatternsFile(path, [&](Corv::CArchive& archive) { patterns->Read(archive); });
    // Restriction comes after Read, because the stored pair count and checksum cover the full
    // file.
    if (list != nullptr) patterns->Restrict(*list);
  }
  return patterns.release();
}

void CCombinePatterns::FetchFamilies(const CPatternList* list) {
  CPatternsManager* manager = GetPatternsManager();
  // Without a manager the family pointers stay unset.
  if (manager == nullptr) return;
  // The two arrays run in parallel and must keep the same order.
  const char* kinds[] = {PATTERNS_KIND_RASTER, PATTERNS_KIND_VECTOR, PATTERNS_KIND_CONTOUR,
                         PATTERNS_KIND_SEGMENTED_CONTOUR_ROUGH};
  CFamily* families[] = {&raster_, &vector_, &contour_, &segmented_};
  for (int k = 0; k < 4; ++k) {
    families[k]->Handle = manager->GetPatternsHandle(Corv::CString(kinds[k]), setName_, list);
    // Patterns points at an object reached through Handle, so the handle has to be kept along with
    // it.
    if (families[k]->Handle) families[k]->Patterns = &families[k]->Handle->GetPatterns();
  }
}

// Reads in file order: header, default record, records, weight table, pairs and, for some files, a
// checksum. The index is built as soon as the records are in, and the whole set is validated
// before the checksum is compared.
void CCombinePatterns::Read(Corv::CArchive& archive) {
  Corv::u8 header[COMBINE_HEADER_SIZE] = {};
  archive.Read(header, sizeof header);
  if (HeaderField<u32>(header, 0) != COMBINE_PATTERNS_MAGIC) RaisePatternsFileCorrupted(archive);
  const i32 mode = HeaderField<i32>(header, 8);
  // A positive mode is refused. Mode 0 means that a checksum follows the pairs; a negative mode
  // has none.
  if (HeaderField<u32>(header, 4) != COMBINE_VERSION || mode > 0 || HeaderField<u32>(header, 12) != 1 ||
      HeaderField<u32>(header, 16) != static_cast<u32>(COMBINE_PAIR_WEIGHTS))
    RaisePatternsFileIncompatible(archive);
  default_ = ReadRecord(archive);

  const i32 n = archive.ReadValue<i32>();
  if (n < 0) RaisePatternsBadArchive(archive);
  // The count is checked against the archive before Reserve, so a damaged count cannot ask for a
  // huge block.
  if (!ArchiveHolds(archive, n, COMBINE_RECORD_SIZE)) RaisePatternsFileCorrupted(archive);
  records_.SetSize(0);
  records_.Reserve(n);
  for (i32 k = 0; k < n; ++k) {
    records_.Add(ReadRecord(archive));
    // BuildIndex and the lookups use the code as an index, so it is bounded here.
    if (records_.Last().Code >= GraphemeCodesCount) RaisePatternsFileCorrupted(archive);
  }
  BuildIndex();
  weightTable_.Serialize(archive);

  // The pair count must match the records before any pair is read.
  const i32 m = archive.ReadValue<i32>();
  if (m < 0) RaisePatternsBadArchive(archive);
  // Each unordered pair of records has one entry, so 4 records need 6 pairs. The product is taken
  // in 64 bits because n * (n - 1) passes the 32-bit limit from 46,342 records on.
  if (static_cast<i64>(m) != static_cast<i64>(n) * (n - 1) / 2 || !ArchiveHolds(archive, m, COMBINE_PAIR_SIZE))
    RaisePatternsFileCorrupted(archive);
  pairs_.SetSize(0);
  pairs_.Reserve(m);
  for (i32 k = 0; k < m; ++k) pairs_.Add(ReadPair(archive));
  if (!IsValid()) RaisePatternsFileCorrupted(archive);
  if (mode == 0 && archive.ReadValue<u32>() != ComputeChecksum()) RaisePatternsFileIncompatible(archive);
}

// Keeps the records whose codes are in both sets, together with the pairs between them. Codes are
// visited in ascending order, and for each the lower codes likewise, so the new pairs come out in
// the triangular order that GetPairIndex expects. Keeping records 0 and 2 of three moves their
// pair from position 1 to position 0.
void CCombinePatterns::Restrict(const CPatternList& list) {
  CGridSet own;
  GetGraphemes(own);
  CGridSet admitted;
  list.GetGraphemes(admitted);
  const CGridSet s = own & admitted;
  Corv::CArray<CCombinePattern> records;
  Corv::CArray<CCombineDiffPattern> pairs;
  // FindNextElement(0) looks past 0, so code 0 is asked for separately; a negative result ends the
  // walk.
  for (TGraphemeCode c = s.Has(0) ? 0 : s.FindNextElement(0); c >= 0; c = s.FindNextElement(c)) {
    if (!HasRecord(c)) CORV_INTERNAL_ERROR(kSource, 81);
    records.Add(records_[index_[c]]);
    const i32 j = index_[c];
    for (TGraphemeCode d = s.Has(0) ? 0 : s.FindNextElement(0); d >= 0 && d < c; d = s.FindNextElement(d))
      pairs.Add(pairs_[j * (j - 1) / 2 + index_[d]]);
  }
  records_ = std::move(records);
  pairs_ = std::move(pairs);
  // The old index is needed until the last pair is copied, so it is rebuilt only now.
  BuildIndex();
  if (!IsValid()) CORV_INTERNAL_ERROR(kSource, 94);
}

// Sets entry p to the first record whose code is p or greater, or to the record count when there
// is none. For codes 3 and 7, entries 0 to 3 hold 0, entries 4 to 7 hold 1 and the rest hold 2.
// The records must be in ascending code order.
void CCombinePatterns::BuildIndex() {
  i32 p = 0;
  for (i32 k = 0; k < records_.GetSize(); ++k) {
    const i32 code = records_[k].Code;
    for (; p <= code && p <= GraphemeCodesCount; ++p) index_[p] = k;
    p = std::max(p, code + 1);
  }
  for (; p <= GraphemeCodesCount; ++p) index_[p] = records_.GetSize();
}

// Checks what the lookups rely on: a full pair triangle, strictly ascending codes, which also
// rules out duplicates, and no negative weight. Code 0 is allowed without being a valid grapheme.
bool CCombinePatterns::IsValid() const {
  const i64 n = records_.GetSize();
  if (pairs_.GetSize() != n * (n - 1) / 2) return false;
  for (i32 k = 0; k < records_.GetSize(); ++k) {
    const CCombinePattern& r = records_[k];
    if (r.Code != 0 && !IsValidGrapheme(static_cast<TGraphemeCode>(r.Code))) return false;
    if (r.RasterWeight < 0 || r.VectorWeight < 0 || r.SegmentedWeight < 0 || r.ContourWeight() < 0) return false;
    if (k > 0 && r.Code <= records_[k - 1].Code) return false;
  }
  return index_[GraphemeCodesCount] == n;
}

// Folds in the default record, then the records, then the pairs, so their order matters. A pair
// contributes its bias and weights; its three terms do not enter.
u32 ComputeCombineChecksum(const CCombinePattern& defaultRecord, const CCombinePattern* records, i32 n,
                           const CCombineDiffPattern* pairs, i32 m) {
  u32 h = RecordHash(defaultRecord);
  for (i32 k = 0; k < n; ++k) h = Mix(h, static_cast<i32>(RecordHash(records[k])));
  for (i32 k = 0; k < m; ++k) {
    u32 x = static_cast<u32>(pairs[k].Bias);
    for (Corv::i8 w : pairs[k].Weights) x = Mix(x, w);
    h = Mix(h, static_cast<i32>(x));
  }
  return h;
}

u32 CCombinePatterns::ComputeChecksum() const {
  return ComputeCombineChecksum(default_, records_.GetData(), records_.GetSize(), pairs_.GetData(), pairs_.GetSize());
}

// Filtered sets come from Create, which takes the list itself, so a call here is an internal
// error.
CPatterns* CCombinePatterns::CreateFiltered(const CPatternList&) const {
  CORV_INTERNAL_ERROR(kSource, 42);
}

void CCombinePatterns::GetGraphemes(CGridSet& graphemes) const {
  graphemes.Clear();
  for (const CCombinePattern& r : records_) graphemes.Include(static_cast<TGraphemeCode>(r.Code));
}

// An invalid code is an error, while a valid one without a record gives false. The other lookups
// pass through here and keep that rule.
bool CCombinePatterns::HasPattern(TGraphemeCode code) const {
  if (!IsValidGrapheme(code)) CORV_INTERNAL_ERROR(kSource, 117);
  return HasRecord(code);
}

// Raises an error when the record is missing, so callers that are not sure ask HasPattern first.
const CCombinePattern& CCombinePatterns::FindPattern(TGraphemeCode code) const {
  if (!HasPattern(code)) CORV_INTERNAL_ERROR(kSource, 152);
  return records_[index_[code]];
}

i32 CCombinePatterns::GetPairIndex(TGraphemeCode a, TGraphemeCode b) const {
  if (a >= b || a < 0) CORV_INTERNAL_ERROR(kSource, 123);
  if (!HasPattern(a) || !HasPattern(b)) CORV_INTERNAL_ERROR(kSource, 126);
  const i32 i = index_[a];
  const i32 j = index_[b];
  // The pairs of record j with the records before it start at j * (j - 1) / 2. Positions 1 and 3
  // give 3 + 1 = 4.
  return j * (j - 1) / 2 + i;
}

const CCombineDiffPattern& CCombinePatterns::GetPair(TGraphemeCode a, TGraphemeCode b) const {
  if (a >= b || a < 0) CORV_INTERNAL_ERROR(kSource, 133);
  if (!HasPattern(a) || !HasPattern(b)) CORV_INTERNAL_ERROR(kSource, 139);
  return pairs_[GetPairIndex(a, b)];
}

// Takes the weighted mean of the four estimates and stores it in the variant. A missing estimate
// counts as 255, so it pulls the result up, which ranks the variant lower in Recognize. A record
// with code 0 fits any variant.
i32 CombineEstimates(const CCombinePattern& record, CRecVariant& variant) {
  if (record.Code != 0 && record.Code != static_cast<Corv::u16>(variant.Code))
    CORV_INTERNAL_ERROR("RecTools\\CombinePattern", 13);
  const auto estimate = [&](Corv::u16 flag, Corv::u16 value) { return variant.Has(flag) ? i32(value) : 255; };
  const i32 e = (record.RasterWeight * estimate(CRecVariant::RVF_Raster, variant.RasterEstimate) +
                 record.VectorWeight * estimate(CRecVariant::RVF_Vector, variant.VectorEstimate) +
                 record.SegmentedWeight * estimate(CRecVariant::RVF_Segmented, variant.SegmentedEstimate) +
                 record.ContourWeight() * estimate(CRecVariant::RVF_Contour, variant.ContourEstimate)) /
                COMBINE_WEIGHT_UNIT;
  variant.CombinedEstimate = static_cast<Corv::u16>(e);
  variant.Flags |= CRecVariant::RVF_Combined;
  return e;
}

void CCombinePatterns::EnsureCombinedEstimate(CRecVariant& variant) const {
  // The flag makes repeated calls harmless: the curve below is not applied twice.
  if (variant.Has(CRecVariant::RVF_Combined)) return;
  const TGraphemeCode code = variant.Code;
  if (!IsValidGrapheme(code) || !HasRecord(code)) {
    // Without a record of its own the variant keeps the plain weighted value, with no curve
    // applied.
    CombineEstimates(default_, variant);
    return;
  }
  const i32 e = CombineEstimates(records_[index_[code]], variant);
  const CWeightNormalizationCurve* curve = weightTable_.Find(CPatternId(code, 0xFFFF));
  // Replaces the value that CombineEstimates has just stored; the default curve serves codes
  // without one.
  variant.CombinedEstimate = (curve != nullptr ? *curve : weightTable_.GetDefaultCurve()).GetValue(e);
}

// Estimates each candidate with the four families, combines the results and keeps the 15 variants
// with the lowest combined estimates, in ascending order.
void CCombinePatterns::Recognize(CImagesAndFeaturesHolder& holder, CRecVariants& out,
                                 const CGridSet& candidates) const {
  out.RemoveAll();
  for (TGraphemeCode code = candidates.Has(0) ? 0 : candidates.FindNextElement(0); code >= 0;
       code = candidates.FindNextElement(code)) {
    if (!IsValidGrapheme(code)) continue;
    CRecVariant v(code, 0);
    const CRasterPatterns& raster = FamilyOf<CRasterPatterns>(raster_.Patterns);
    if (!v.Has(CRecVariant::RVF_Raster) && raster.HasPatterns(code)) {
      v.SetRasterVariant(raster.Estimate(holder, code, v.RasterEstimate));
      v.Flags |= CRecVariant::RVF_Raster;
    }
    const CVectorPatterns& vector = FamilyOf<CVectorPatterns>(vector_.Patterns);
    if (!v.Has(CRecVariant::RVF_Vector) && vector.HasRecords(code)) {
      v.VectorVariant = vector.Estimate(holder, code, v.VectorEstimate);
      v.Flags |= CRecVariant::RVF_Vector;
    }
    FamilyOf<CContourPatterns>(contour_.Patterns).EnsureEstimate(v, holder);
    FamilyOf<CSegmentedRoughPatterns>(segmented_.Patterns).Estimate(v, holder);
    // No family produced an estimate, so there is nothing to combine.
    if (v.Flags == 0) continue;
    EnsureCombinedEstimate(v);
    int p = 0;
    while (p < out.GetSize() && out[p].CombinedEstimate <= v.CombinedEstimate) ++p;
    // The list is full and holds nothing worse, so the candidate is dropped. Equal estimates were
    // passed over above, so the earlier candidate stays ahead.
    if (p >= kMaxVariants) continue;
    if (!v.Has(CRecVariant::RVF_Combined)) CORV_INTERNAL_ERROR(kSource, 247);
    v.Quality = QualityToConfidence[v.CombinedEstimate];
    // A full list gives up its last entry. With 15 entries and p = 3, entries 3 to 13 move down
    // one place and the old entry 14 is lost.
    const int kept = std::min(out.GetSize(), kMaxVariants - 1);
    out.SetSize(kept + 1);
    for (int i = kept; i > p; --i) out[i] = out[i - 1];
    out[p] = v;
  }
}

// A positive result favours first, a negative one second, and 0 is a tie. Pairs are stored with
// the lower code first, so the score is computed in that order and negated when the arguments came
// the other way round.
i32 CCombinePatterns::CompareVariants(const CRecVariant& first, const CRecVariant& second,
                                      CImagesAndFeaturesHolder& holder) const {
  if (first.Code == second.Code) CORV_INTERNAL_ERROR(kSource, 364);
  const bool firstIsA = first.Code < second.Code;
  const CRecVariant& a = firstIsA ? first : second;
  const CRecVariant& b = firstIsA ? second : first;
  // A code without a record cannot be weighed, so the pair counts as a tie.
  if (!IsValidGrapheme(a.Code) || !IsValidGrapheme(b.Code) || !HasRecord(a.Code) || !HasRecord(b.Code)) return 0;
  const CCombineDiffPattern& pair = GetPair(a.Code, b.Code);
  const i32 r = FamilyOf<CRasterPatterns>(raster_.Patterns).GetDiffLevel(a, b, holder);
  i32 v = FamilyOf<CVectorPatterns>(vector_.Patterns).CompareAlternatives(a, b, holder);
  // The marker for no level must not enter the weighted sum as a number.
  if (v == VECTOR_NO_LEVEL) v = 0;
  const TCombineDiffFeatures f = CalculateCombineDiffFeatures(holder, a, b, r, v);
  // 32-bit two's-complement sum.
  u32 s = static_cast<u32>(pair.Bias);
  for (int k = 0; k < COMBINE_PAIR_WEIGHTS; ++k) s += static_cast<u32>(pair.Weights[k] * f[static_cast<std::size_t>(k)]);
  const i32 score = static_cast<i32>(s);
  // Unsigned negation wraps, so even the lowest 32-bit score is handled without signed overflow.
  return firstIsA ? score : static_cast<i32>(0u - s);
}

// The leading :: selects the free function; without it the name would find this member.
void CCombinePatterns::ReorderByVotes(CRecVariants& variants, CImagesAndFeaturesHolder& holder) const {
  ::ReorderByVotes(variants, [&](const CRecVariant& x, const CRecVariant& y) { return CompareVariants(x, y, holder); });
}

// Compares each pair once: a win gives 2 votes and a tie 1 to each side. If the first of three
// beats both others and those tie, the votes are 4, 1 and 1, and Quality orders the last two.
void VoteAlternativesPairwise(CRecVariants& variants, const TCompareVariants& compare) {
  const int n = variants.GetSize();
  for (int i = 0; i < n; ++i) variants[i].Votes = 0;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const i32 c = compare(variants[i], variants[j]);
      if (c >= 0) variants[i].Votes += c > 0 ? 2 : 1;
      if (c <= 0) variants[j].Votes += c < 0 ? 2 : 1;
    }
  // Taking the address of entry 0 needs a non-empty list.
  if (n < 2) return;
  std::sort(&variants[0], &variants[0] + n, [](const CRecVariant& a, const CRecVariant& b) {
    return a.Votes != b.Votes ? a.Votes > b.Votes : a.Quality > b.Quality;
  });
}

// Makes the qualities fall strictly in the voted order, then shifts them all so that the first
// gets oldBest. With oldBest 90 and qualities 70, 90, 60, the second drops to 70 and then 69, and
// the shift of 20 gives 90, 89, 80.
void AdjustVotedQualities(Corv::i16 oldBest, CRecVariants& variants) {
  const int n = variants.GetSize();
  if (n == 0) return;
  for (int i = 0; i + 1 < n; ++i) {
    // Vote counts below 1,000,000 give 0, so only the order is enforced then.
    const i32 g = variants[i + 1].Votes / 1000000;
    if (variants[i].Quality - variants[i + 1].Quality < g)
      variants[i + 1].Quality = static_cast<Corv::i16>(variants[i].Quality - g);
    if (variants[i + 1].Quality == variants[i].Quality) --variants[i + 1].Quality;
  }
  const i32 d = oldBest - variants[0].Quality;
  for (int i = 0; i < n; ++i) variants[i].Quality = static_cast<Corv::i16>(variants[i].Quality + d);
}

void ReorderByVotes(CRecVariants& variants, const TCompareVariants& compare) {
  if (variants.GetSize() <= 1) return;
  // Read before the vote, because the sort may put another variant first.
  const Corv::i16 oldBest = variants[0].Quality;
  VoteAlternativesPairwise(variants, compare);
  AdjustVotedQualities(oldBest, variants);
}

void CCombinePatterns::Register() {
  RegisterPatternsKind(combineKind);
}

void CCombinePatterns::Unregister() {
  UnregisterPatternsKind(combineKind);
}
