// The raster pattern set.
//
//   geometry ranges      paged records and their lookup
//   loading              header, geometry, pattern records, first index,
//                        weight table, ranges, diff tables
//   filtering            CreateFiltered, GetGraphemes
//   estimates            Estimate: best variant, weight curve, penalty
//   diff levels          GetDiffLevel, CanCompareAlternatives
//   kind registration
#include "Shared/RecTools/RasterPatterns.h"

#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Shared/RecTools/RasterCompareData.h"

#include "corvel/Exception.h"
#include "corvel/File.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kSource = "RecTools\\RasterPatterns";
constexpr const char* kHeaderSource = "RecTools\\RasterPatterns.h";
constexpr Corv::i32 kNoLevel = 0x7FFFFFFF;
constexpr Corv::i32 kRecordHeader = 10; // code, variant, multiplier, offset
constexpr Corv::i32 kRangeRecordSize = 48;


CRasterRangeRecord ReadRangeRecord(Corv::CArchive& archive) {
  CRasterRangeRecord record;
  for (auto& range : record.Ranges) {
    range.Low = archive.ReadValue<Corv::i32>();
    range.High = archive.ReadValue<Corv::i32>();
  }
  return record;
}

bool Admits(const CPatternList& list, const CPatternId& id) {
  if (id.Variant == CPatternId::AllVariants) return list.GetGraphemeState(id.Code) != CPatternList::NoPatterns;
  return list.HasPattern(id);
}

// p = d^2 / 2 for a metric d outside its range, in 64 bits.
Corv::u64 Penalty(Corv::i32 m, const CRasterRangeRecord::CRange& range) {
  Corv::i64 d = 0;
  if (m < range.Low)
    d = static_cast<Corv::i64>(range.Low) - m;
  else if (m > range.High)
    d = static_cast<Corv::i64>(m) - range.High;
  const Corv::u64 u = static_cast<Corv::u64>(d);
  return u * u / 2;
}

constinit CPatternsKindInfo rasterKind(PATTERNS_KIND_RASTER, u"pts", CRasterPatterns::Create);

} // namespace

// ---- geometry ranges

CRasterGeometryRanges::CRasterGeometryRanges() {
  std::fill(std::begin(pageIndex_), std::end(pageIndex_), -1);
}

bool CRasterGeometryRanges::HasOwn(TGraphemeCode code) const {
  const Corv::u16 c = static_cast<Corv::u16>(code);
  if (c >= GraphemeCodesCount) return false;
  const Corv::i32 page = pageIndex_[c / PageSize];
  return page >= 0 && ((pages_[page].Mask >> (c % PageSize)) & 1u) != 0;
}

const CRasterRangeRecord& CRasterGeometryRanges::Get(TGraphemeCode code) const {
  if (!HasOwn(code)) return default_;
  const Corv::u16 c = static_cast<Corv::u16>(code);
  return pages_[pageIndex_[c / PageSize]].Records[c % PageSize];
}

void CRasterGeometryRanges::Set(TGraphemeCode code, const CRasterRangeRecord& record) {
  const Corv::u16 c = static_cast<Corv::u16>(code);
  if (c >= GraphemeCodesCount) CORV_INTERNAL_ERROR(kSource, __LINE__);
  Corv::i32& page = pageIndex_[c / PageSize];
  if (page < 0) {
    page = pages_.GetSize();
    pages_.Add(CPage{});
  }
  pages_[page].Mask |= 1u << (c % PageSize);
  pages_[page].Records[c % PageSize] = record;
}

bool CRasterGeometryRanges::operator==(const CRasterGeometryRanges& other) const {
  if (!(default_ == other.default_) || graphemeCount_ != other.graphemeCount_) return false;
  for (int c = 0; c < GraphemeCodesCount; ++c) {
    const TGraphemeCode code = static_cast<TGraphemeCode>(c);
    if (HasOwn(code) != other.HasOwn(code) || !(Get(code) == other.Get(code))) return false;
  }
  return true;
}

// ---- loading

CRasterPatterns::CRasterPatterns() : manager_(Corv::CurrentManager()), weightTable_(RASTER_CURVE_LENGTH) {}

CPatterns* CRasterPatterns::Create(const Corv::CString& setName, const Corv::CUnicodeString& path,
                                   const CPatternList* list) {
  std::unique_ptr<CRasterPatterns> patterns(new CRasterPatterns());
  patterns->setName_ = setName;
  {
    Corv::CMemoryManagerSwitcher use(patterns->manager_);
    patterns->Load(path, list);
  }
  return patterns.release();
}

void CRasterPatterns::Load(const Corv::CUnicodeString& path, const CPatternList* list) {
  ReadPatternsFile(path, [&](Corv::CArchive& archive) { Read(archive, list); });
}

void CRasterPatterns::Read(Corv::CArchive& archive, const CPatternList* list) {
  Corv::u8 header[RASTER_HEADER_SIZE];
  archive.Read(header, sizeof header);
  if (HeaderField<Corv::u32>(header, 0) != RASTER_PATTERNS_MAGIC) RaisePatternsFileCorrupted(archive);
  if (HeaderField<Corv::u32>(header, 4) != RASTER_PATTERNS_VERSION) RaisePatternsFileIncompatible(archive);
  const Corv::i32 rangeFormat = HeaderField<Corv::i32>(header, 24);
  if (rangeFormat != RASTER_RANGES_DENSE && rangeFormat != RASTER_RANGES_PAGED) RaisePatternsFileIncompatible(archive);
  const Corv::i32 count = HeaderField<Corv::i32>(header, 8);
  if (count < 0) RaisePatternsFileCorrupted(archive);
  const Corv::i32 denseCount = HeaderField<Corv::i32>(header, 12);
  const Corv::u32 flags = HeaderField<Corv::u32>(header, 16);

  geometry_.Height = archive.ReadValue<Corv::i32>();
  geometry_.Width = archive.ReadValue<Corv::i32>();
  geometry_.Options = archive.ReadValue<Corv::i32>();
  geometry_.RowMask = archive.ReadValue<Corv::u32>();
  if (geometry_.Height < 1 || geometry_.Height > 32 || geometry_.Width < 1 || geometry_.Width > 32)
    RaisePatternsFileIncompatible(archive);

  const Corv::i32 size = tableSize_ = geometry_.TableSize();
  if (!ArchiveHolds(archive, count, kRecordHeader + size)) RaisePatternsFileCorrupted(archive);
  patterns_.Reserve(count);
  tables_.Reserve(count * size);
  for (Corv::i32 i = 0; i < count; ++i) {
    CRasterPattern pattern;
    pattern.Id.Code = static_cast<TGraphemeCode>(archive.ReadValue<Corv::u16>());
    pattern.Id.Variant = archive.ReadValue<Corv::u16>();
    pattern.Multiplier = archive.ReadValue<Corv::i32>();
    pattern.Offset = archive.ReadValue<Corv::i16>();
    // The null id names no grapheme either.
    if (!pattern.Id.IsValid() || pattern.Id.Code == 0) RaisePatternsFileCorrupted(archive);
    const Corv::i32 at = tables_.GetSize();
    tables_.SetSize(at + size);
    archive.Read(tables_.GetData() + at, static_cast<std::size_t>(size));
    if (list != nullptr && !Admits(*list, pattern.Id)) {
      tables_.SetSize(at);
      continue;
    }
    if (!patterns_.IsEmpty() && pattern.Id.Code < patterns_.Last().Id.Code) RaisePatternsFileCorrupted(archive);
    patterns_.Add(pattern);
  }
  RebuildFirstIndex();

  weightTable_.Serialize(archive);
  ReadRanges(archive, rangeFormat, denseCount);
  if (flags & RASTER_FLAG_DIFF_TABLES) {
    diffTables_.Load(archive, geometry_.Height * geometry_.Width);
    if (list != nullptr) diffTables_.Filter(*list);
  }
}

void CRasterPatterns::ReadRanges(Corv::CArchive& archive, Corv::i32 format, Corv::i32 denseCount) {
  if (format == RASTER_RANGES_DENSE) {
    if (denseCount < 0 || denseCount > GraphemeCodesCount || !ArchiveHolds(archive, denseCount, kRangeRecordSize))
      RaisePatternsFileCorrupted(archive);
    for (Corv::i32 c = 0; c < denseCount; ++c) {
      CRasterRangeRecord record = ReadRangeRecord(archive);
      if (!record.IsUnbounded()) ranges_.Set(static_cast<TGraphemeCode>(c), record);
    }
    return;
  }
  ranges_.SetDefault(ReadRangeRecord(archive));
  ranges_.SetGraphemeCount(archive.ReadValue<Corv::i32>());
  const Corv::i32 words = archive.ReadValue<Corv::i32>();
  if (words < 0) Corv::GenerateCheck(Corv::ERR_BAD_ARCHIVE, archive.FileName());
  if (!ArchiveHolds(archive, words, 4)) RaisePatternsFileCorrupted(archive);
  Corv::CArray<Corv::u32> present;
  present.SetSize(words);
  if (words > 0) archive.Read(present.GetData(), 4 * static_cast<std::size_t>(words));
  for (Corv::i64 bit = 0; bit < static_cast<Corv::i64>(words) * 32; ++bit) {
    if (((present[static_cast<Corv::i32>(bit / 32)] >> (bit % 32)) & 1u) == 0) continue;
    if (bit >= CRasterGeometryRanges::PageCount) RaisePatternsFileCorrupted(archive);
    const Corv::i32 p = static_cast<Corv::i32>(bit);
    const Corv::u32 mask = archive.ReadValue<Corv::u32>();
    for (int k = 0; k < CRasterGeometryRanges::PageSize; ++k) {
      if (((mask >> k) & 1u) == 0) continue;
      const Corv::i32 code = p * CRasterGeometryRanges::PageSize + k;
      if (code >= GraphemeCodesCount) RaisePatternsFileCorrupted(archive);
      ranges_.Set(static_cast<TGraphemeCode>(code), ReadRangeRecord(archive));
    }
  }
}

void CRasterPatterns::RebuildFirstIndex() {
  Corv::i32 i = 0;
  for (Corv::i32 c = 0; c <= GraphemeCodesCount; ++c) {
    while (i < patterns_.GetSize() && patterns_[i].Id.Code < c) ++i;
    firstIndex_[c] = i;
  }
}

// ---- filtering

CPatterns* CRasterPatterns::CreateFiltered(const CPatternList& list) const {
  std::unique_ptr<CRasterPatterns> copy(new CRasterPatterns());
  copy->ranges_ = ranges_;
  copy->geometry_ = geometry_;
  copy->tableSize_ = tableSize_;
  weightTable_.CopyTo(copy->weightTable_);
  copy->diffTables_ = diffTables_;
  const Corv::i32 size = geometry_.TableSize();
  const bool all = list.IsAll();
  for (Corv::i32 i = 0; i < patterns_.GetSize(); ++i) {
    if (!all && !Admits(list, patterns_[i].Id)) continue;
    copy->patterns_.Add(patterns_[i]);
    const Corv::i32 at = copy->tables_.GetSize();
    copy->tables_.SetSize(at + size);
    std::memcpy(copy->tables_.GetData() + at, GetTable(i), static_cast<std::size_t>(size));
  }
  copy->RebuildFirstIndex();
  copy->diffTables_.Filter(list);
  return copy.release();
}

void CRasterPatterns::GetGraphemes(CGridSet& graphemes) const {
  graphemes.Clear();
  for (Corv::i32 c = 0; c < GraphemeCodesCount; ++c) {
    const TGraphemeCode code = static_cast<TGraphemeCode>(c);
    if (IsValidGrapheme(code) && HasPatterns(code)) graphemes.Include(code);
  }
}

// ---- estimates

Corv::u16 CRasterPatterns::Estimate(const CRasterCompareData& data, TGraphemeCode code,
                                    Corv::u16& estimate) const {
  if (static_cast<Corv::u16>(code) >= GraphemeCodesCount) CORV_INTERNAL_ERROR(kHeaderSource, 202);
  if (!HasPatterns(code)) CORV_INTERNAL_ERROR(kHeaderSource, 203);
  const CRasterCompareCode& compare = data.GetCompareCode();
  Corv::i32 best = 0;
  Corv::u16 bestVariant = 0;
  for (Corv::i32 i = firstIndex_[code]; i < firstIndex_[code + 1]; ++i) {
    const CRasterPattern& p = patterns_[i];
    const Corv::i32 sum = compare.Compare(GetTable(i));
    // 32-bit two's-complement products and difference, arithmetic shift.
    const Corv::u32 product =
        (static_cast<Corv::u32>(p.Offset) + 2u * static_cast<Corv::u32>(sum)) * static_cast<Corv::u32>(p.Multiplier);
    const Corv::i32 wide = static_cast<Corv::i32>((1000u << 20) - product) >> 20;
    const Corv::i16 score = static_cast<Corv::i16>(wide);
    if (i == firstIndex_[code] || score < best) {
      best = score;
      bestVariant = p.Id.Variant;
    }
  }
  // A negative score lies before every curve: the best score 0.
  const Corv::u8 raw = weightTable_.Normalize(std::max(best, 0), CPatternId(code, bestVariant));

  const CRasterRangeRecord& ranges = ranges_.Get(code);
  const CRasterMetrics& m = data.GetMetrics();
  Corv::u64 total = raw;
  for (int i = 0; i < RASTER_METRIC_COUNT; ++i) {
    if (!m.Defined[i]) continue;
    // Saturated: one penalty of 255 already gives the worst estimate.
    const Corv::u64 p = std::min<Corv::u64>(Penalty(m.Values[i], ranges.Ranges[i]), 255);
    total += i == 5 ? 2 * p : p;
  }
  estimate = static_cast<Corv::u16>(std::min<Corv::u64>(total, 255));
  return bestVariant;
}

// ---- diff levels

Corv::i32 CRasterPatterns::OrientedLevel(const CRecVariant& x, const CRecVariant& y,
                                         const CRasterCompareData& data) const {
  const CRasterDiffKey key{CPatternId(x.Code, x.GetRasterVariant()), CPatternId(y.Code, y.GetRasterVariant())};
  const Corv::u8* bytes = diffTables_.Find(key);
  if (bytes == nullptr) return kNoLevel;
  const CRasterDiffRecord record{bytes};
  if (record.Divisor() < 1) CORV_INTERNAL_ERROR(kSource, 493);
  Corv::i32 e = 0;
  if (x.Has(CRecVariant::RVF_Raster) && y.Has(CRecVariant::RVF_Raster))
    e = RelativeWeightDifference(static_cast<Corv::i16>(x.RasterEstimate), static_cast<Corv::i16>(y.RasterEstimate));
  const Corv::i32 cells = geometry_.Height * geometry_.Width;
  Corv::i32 s = record.Bias();
  for (int t = 0; t < record.TermCount(); ++t) {
    const Corv::i32 cell = record.TermCell(t);
    if (cell < cells && data.IsCellBlack(cell)) s += record.TermWeight(t);
  }
  // 32-bit arithmetic, wrapping.
  const Corv::u32 numerator =
      (256u * static_cast<Corv::u32>(s) + static_cast<Corv::u32>(record.EstimateFactor()) * static_cast<Corv::u32>(e)) * 8u;
  return static_cast<Corv::i32>(numerator) / record.Divisor();
}

Corv::i32 CRasterPatterns::GetDiffLevel(const CRecVariant& x, const CRecVariant& y,
                                        const CRasterCompareData& data) const {
  if (!x.Has(CRecVariant::RVF_Raster) || !y.Has(CRecVariant::RVF_Raster)) return 0;
  if (x.RasterEstimate >= 255 && y.RasterEstimate >= 255 && (x.Quality >= 30 || y.Quality >= 30)) return 0;
  Corv::i32 level;
  if (x.Code < y.Code) {
    level = OrientedLevel(x, y, data);
  } else {
    level = OrientedLevel(y, x, data);
    if (level != kNoLevel) level = static_cast<Corv::i32>(0u - static_cast<Corv::u32>(level));
  }
  return level == kNoLevel ? 0 : level;
}

void CRasterPatterns::GiveEstimate(CRecVariant& v, const CRasterCompareData& data) const {
  if (v.Has(CRecVariant::RVF_Raster) || !HasPatterns(v.Code)) return;
  Corv::u16 estimate = 255;
  v.SetRasterVariant(Estimate(data, v.Code, estimate));
  v.RasterEstimate = estimate;
  v.Flags |= CRecVariant::RVF_Raster;
}

bool CRasterPatterns::CanCompareAlternatives(CRecVariant& x, CRecVariant& y, const CRasterCompareData& data) const {
  GiveEstimate(x, data);
  GiveEstimate(y, data);
  if (!x.Has(CRecVariant::RVF_Raster) || !y.Has(CRecVariant::RVF_Raster)) return false;
  if (x.RasterEstimate >= 255 && y.RasterEstimate >= 255 && (x.Quality >= 30 || y.Quality >= 30)) return false;
  // Equal codes take both halves of the key from y.
  const CRecVariant& low = x.Code < y.Code ? x : y;
  const CRecVariant& high = x.Code < y.Code ? y : (x.Code == y.Code ? y : x);
  const CRasterDiffKey key{CPatternId(low.Code, low.GetRasterVariant()), CPatternId(high.Code, high.GetRasterVariant())};
  return diffTables_.Find(key) != nullptr;
}

// ---- through the features holder

Corv::u16 CRasterPatterns::Estimate(CImagesAndFeaturesHolder& holder, TGraphemeCode code, Corv::u16& estimate) const {
  if (static_cast<Corv::u16>(code) >= GraphemeCodesCount) CORV_INTERNAL_ERROR(kHeaderSource, 202);
  if (!HasPatterns(code)) CORV_INTERNAL_ERROR(kHeaderSource, 203);
  return Estimate(holder.GetRasterCompareData(geometry_), code, estimate);
}

Corv::i32 CRasterPatterns::GetDiffLevel(const CRecVariant& x, const CRecVariant& y,
                                        CImagesAndFeaturesHolder& holder) const {
  return GetDiffLevel(x, y, holder.GetRasterCompareData(geometry_));
}

bool CRasterPatterns::CanCompareAlternatives(CRecVariant& x, CRecVariant& y, CImagesAndFeaturesHolder& holder) const {
  return CanCompareAlternatives(x, y, holder.GetRasterCompareData(geometry_));
}

// ---- kind registration

void CRasterPatterns::Register() {
  RegisterPatternsKind(rasterKind);
}

void CRasterPatterns::Unregister() {
  UnregisterPatternsKind(rasterKind);
}
