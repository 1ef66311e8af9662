// The contour pattern set.
//
//   loading      header checks, records of format 4 (then the weight table) or
//                of format 3 (each with its curve), code checks, filtering,
//                first index
//   filtering    CreateFiltered, GetGraphemes
//   estimates    Estimate, EnsureEstimate
//   kind registration and the template release hook
#include "Shared/RecTools/ContourPatterns.h"

#include "Shared/RecTools/Graphemes.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Shared/RecTools/JitCodeMemoryManager.h"

#include "corvel/Exception.h"

#include <cstring>
#include <memory>

namespace {

constexpr const char* kSource = "RecTools\\CommonPattern";

// A stored code names a real grapheme, a variant and codes 0..7.
bool IsValidRecord(const Corv::u8* record) {
  // Bytes 0 to 3 hold the grapheme code and the variant, two bytes each; the 74 feature codes
  // follow from byte 4.
  const CPatternId id(static_cast<TGraphemeCode>(HeaderField<Corv::u16>(record, 0)), HeaderField<Corv::u16>(record, 2));
  // Code 0 and AllVariants are refused even where IsValid would accept them, so each stored id
  // names one concrete variant.
  if (!id.IsValid() || id.Code == 0 || id.Variant == CPatternId::AllVariants) return false;
  for (int k = 0; k < CContourFeatures::Count; ++k)
    if (record[4 + k] >= CONTOUR_CODE_COUNT) return false;
  return true;
}

constinit CPatternsKindInfo contourKind(PATTERNS_KIND_CONTOUR, u"ptc", CContourPatterns::Create);

} // namespace

CContourPatterns::CContourPatterns() : manager_(Corv::CurrentManager()), weightTable_(CONTOUR_CURVE_LENGTH) {}

CPatternId CContourPatterns::GetPatternId(Corv::i32 i) const {
  const Corv::u8* p = GetPattern(i);
  return CPatternId(static_cast<TGraphemeCode>(HeaderField<Corv::u16>(p, 0)), HeaderField<Corv::u16>(p, 2));
}

CPatterns* CContourPatterns::Create(const Corv::CString& setName, const Corv::CUnicodeString& path,
                                    const CPatternList* list) {
  // The pointer owns the set until release, so an exception out of Load destroys the half-read
  // set.
  std::unique_ptr<CContourPatterns> patterns(new CContourPatterns());
  patterns->setName_ = setName;
  {
    // Keeps the manager captured by the constructor current for the whole load, and gives way
    // again before the set is handed out.
    Corv::CMemoryManagerSwitcher use(patterns->manager_);
    patterns->Load(path, list);
  }
  return patterns.release();
}

void CContourPatterns::Load(const Corv::CUnicodeString& path, const CPatternList* list) {
  ReadPatternsFile(path, [&](Corv::CArchive& archive) { Read(archive, list); });
}

void CContourPatterns::Read(Corv::CArchive& archive, const CPatternList* list) {
  Corv::u8 header[CONTOUR_HEADER_SIZE];
  archive.Read(header, sizeof header);
  // A wrong magic counts as a corrupted file; with the right magic, another version, format or
  // feature count is reported as incompatible instead.
  if (HeaderField<Corv::u32>(header, 0) != CONTOUR_PATTERNS_MAGIC) RaisePatternsFileCorrupted(archive);
  if (HeaderField<Corv::u32>(header, 4) != CONTOUR_PATTERNS_VERSION) RaisePatternsFileIncompatible(archive);
  const Corv::u32 format = HeaderField<Corv::u32>(header, 8);
  if (format != 3 && format != 4) RaisePatternsFileIncompatible(archive);
  if (HeaderField<Corv::u32>(header, 12) != CONTOUR_HEADER_FIELD_3) RaisePatternsFileIncompatible(archive);
  if (HeaderField<Corv::u32>(header, 16) != static_cast<Corv::u32>(CContourFeatures::Count))
    RaisePatternsFileIncompatible(archive);

  const Corv::i32 count = archive.ReadValue<Corv::i32>();
  // Bytes the file must hold per record: 78 in format 4, 78 + 500 = 578 in format 3. Ten records
  // of format 3 therefore need 5780 bytes after the count.
  const Corv::i32 stride = CONTOUR_PATTERN_SIZE + (format == 3 ? CONTOUR_CURVE_LENGTH : 0);
  // Must come before Reserve, so that a damaged count is reported as a file fault and never
  // becomes an allocation size.
  if (count < 0 || !ArchiveHolds(archive, count, stride)) RaisePatternsFileCorrupted(archive);
  // Room for the unfiltered count; with a list fewer bytes may be used, and GetPatternCount goes
  // by the used size.
  patterns_.Reserve(count * CONTOUR_PATTERN_SIZE);
  Corv::u8 record[CONTOUR_PATTERN_SIZE];
  Corv::u8 curve[CONTOUR_CURVE_LENGTH];
  for (Corv::i32 i = 0; i < count; ++i) {
    archive.Read(record, sizeof record);
    if (!IsValidRecord(record)) RaisePatternsFileCorrupted(archive);
    const CPatternId id(static_cast<TGraphemeCode>(HeaderField<Corv::u16>(record, 0)), HeaderField<Corv::u16>(record, 2));
    if (format == 3) {
      archive.Read(curve, sizeof curve);
      // A curve may stay level but must not fall from one entry to the next: 3, 3, 5 passes, 3, 5,
      // 4 is refused.
      for (int s = 1; s < CONTOUR_CURVE_LENGTH; ++s)
        if (curve[s] < curve[s - 1]) RaisePatternsFileCorrupted(archive);
      weightTable_.Add(id, curve);
    }
    // The filter comes after the curve has been read, since skipping earlier would leave the
    // archive in the middle of a record. The weight table thus also holds curves of patterns that
    // are left out.
    if (list != nullptr && !list->HasPattern(id)) continue;
    const Corv::i32 at = patterns_.GetSize();
    patterns_.SetSize(at + CONTOUR_PATTERN_SIZE);
    std::memcpy(patterns_.GetData() + at, record, sizeof record);
  }
  // Estimate takes the patterns of a code as one contiguous range, so a file whose records cannot
  // be indexed that way is refused.
  if (!RebuildFirstIndex()) RaisePatternsFileCorrupted(archive);
  if (format == 4) weightTable_.Serialize(archive);
}

bool CContourPatterns::RebuildFirstIndex() {
  return BuildFirstIndex(
      GetPatternCount(), [this](Corv::i32 i) { return static_cast<Corv::u16>(GetPatternId(i).Code); }, firstIndex_,
      GraphemeCodesCount);
}

// ---- filtering

CPatterns* CContourPatterns::CreateFiltered(const CPatternList& list) const {
  std::unique_ptr<CContourPatterns> copy(new CContourPatterns());
  copy->setName_ = setName_;
  // The weight table is copied whole; only the patterns are filtered.
  weightTable_.CopyTo(copy->weightTable_);
  const bool all = list.IsAll();
  for (Corv::i32 i = 0; i < GetPatternCount(); ++i) {
    if (!all && !list.HasPattern(GetPatternId(i))) continue;
    const Corv::i32 at = copy->patterns_.GetSize();
    copy->patterns_.SetSize(at + CONTOUR_PATTERN_SIZE);
    std::memcpy(copy->patterns_.GetData() + at, GetPattern(i), CONTOUR_PATTERN_SIZE);
  }
  // The copy keeps the order of a set that was already indexed, so a failure here is a program
  // error and not a file fault.
  if (!copy->RebuildFirstIndex()) CORV_INTERNAL_ERROR(kSource, 253);
  return copy.release();
}

void CContourPatterns::GetGraphemes(CGridSet& graphemes) const {
  graphemes.Clear();
  for (Corv::i32 c = 0; c < GraphemeCodesCount; ++c) {
    const TGraphemeCode code = static_cast<TGraphemeCode>(c);
    if (HasPatterns(code)) graphemes.Include(code);
  }
}

// ---- estimates

Corv::u16 CContourPatterns::Estimate(CContourFeatures& features, TGraphemeCode code, Corv::u16& estimate) const {
  return Estimate(features, code, estimate, JitCodeEnabled.Get());
}

Corv::u16 CContourPatterns::Estimate(CContourFeatures& features, TGraphemeCode code, Corv::u16& estimate,
                                     bool generate) const {
  // HasPatterns also checks the range of the code, which keeps the reads of firstIndex_[code] and
  // firstIndex_[code + 1] inside the array.
  if (!HasPatterns(code)) CORV_INTERNAL_ERROR(kSource, 122);
  const Corv::i32 first = firstIndex_[code];
  // Starts at the largest i32 and comes back as the distance of the nearest pattern, which
  // Normalize then turns into the estimate.
  Corv::i32 best = 2147483647;
  // The search sees only this code's patterns and returns an index relative to the first. With
  // firstIndex_ 40 for the code and 43 for the next one, three patterns are searched and a result
  // of 2 means pattern 42.
  const Corv::i32 i = FindNearestContourPattern(features, GetPattern(first), firstIndex_[code + 1] - first, best, generate);
  if (i < 0) {
    estimate = 255;
    return 0;
  }
  const CPatternId id = GetPatternId(first + i);
  estimate = weightTable_.Normalize(best, id);
  return id.Variant;
}

void CContourPatterns::EnsureEstimate(CRecVariant& alternative, CImagesAndFeaturesHolder& holder) const {
  CContourFeatures& features = holder.GetContourFeatures();
  if (static_cast<Corv::u16>(alternative.Code) >= GraphemeCodesCount || !HasPatterns(alternative.Code)) return;
  if (alternative.Has(CRecVariant::RVF_Contour)) return;
  Corv::u16 estimate = 255;
  alternative.ContourVariant = Estimate(features, alternative.Code, estimate);
  alternative.ContourEstimate = estimate;
  // Set last, so an exception from Estimate leaves the alternative unmarked and a later call
  // computes it again.
  alternative.Flags |= CRecVariant::RVF_Contour;
}

// ---- kind registration

void CContourPatterns::Register() {
  RegisterPatternsKind(contourKind);
  SetGraphemesDeinitHook(&ReleaseContourTemplate);
}

void CContourPatterns::Unregister() {
  // The hook is cleared before the template is released, so the graphemes' de-initialisation no
  // longer calls into this unit afterwards.
  SetGraphemesDeinitHook(nullptr);
  // The executable memory goes at unload: the template must not outlive it.
  ReleaseContourTemplate();
  UnregisterPatternsKind(contourKind);
}
