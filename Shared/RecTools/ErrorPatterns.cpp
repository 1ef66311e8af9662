/*
 * Fills a table indexed directly by grapheme code from a pattern file, and pairs it with a
 * structural set obtained from the patterns manager. Creation fetches the structural set first and
 * then reads the file, so a finished object has both. The two lookups are independent: one indexes
 * the table, the other searches the structural set for the pair with Dirt. The structural set is
 * reached through a raw pointer that relies on the handle stored beside it.
 */
#include "Shared/RecTools/ErrorPatterns.h"

#include "Shared/RecTools/GridSet.h"
#include "Shared/RecTools/StructPatternsSelection.h"

#include "corvel/Exception.h"

#include <algorithm>
#include <bit>

using Corv::i32;
using Corv::u32;

namespace {

constexpr const char* kSource = "ErrorPatterns";

constinit CPatternsKindInfo errorKind(PATTERNS_KIND_ERROR, u"pte", CErrorPatterns::Create);

} // namespace

// Rotating before each xor makes the result depend on the order: pattern checksums 1 and 2 give 32
// xor 2 = 34, while 2 and 1 give 64 xor 1 = 65.
u32 ErrorPatternsChecksum(const std::vector<CErasureDiffPattern>& patterns) {
  u32 h = 0;
  for (const CErasureDiffPattern& p : patterns) h = std::rotl(h, 5) ^ p.CalculateChecksum();
  return h;
}

// The table has its full size from the start, so a code without a record in the file yields the
// default pattern with zero weights.
CErrorPatterns::CErrorPatterns() : patterns_(GraphemeCodesCount) {}

CErrorPatterns::~CErrorPatterns() = default;

CPatterns* CErrorPatterns::Create(const Corv::CString& setName, const Corv::CUnicodeString& path,
                                  const CPatternList* list) {
  if (setName != PATTERNS_SET_HANDPRINTED) CORV_INTERNAL_ERROR(kSource, 31);
  std::unique_ptr<CErrorPatterns> patterns(new CErrorPatterns);
  patterns->FetchStructure(list);
  ReadPatternsFile(path, [&](Corv::CArchive& archive) { patterns->Read(archive); });
  return patterns.release();
}

void CErrorPatterns::FetchStructure(const CPatternList* list) {
  CPatternsManager* manager = GetPatternsManager();
  if (manager == nullptr) CORV_INTERNAL_ERROR(kSource, 44);
  structureHandle_ = manager->GetPatternsHandle(PATTERNS_KIND_STRUCTURAL, PATTERNS_SET_ERASURE, list);
  if (!structureHandle_) CORV_INTERNAL_ERROR(kSource, 46);
  structure_ = dynamic_cast<const CStructPatternsSelection*>(&structureHandle_->GetPatterns());
  if (structure_ == nullptr) CORV_INTERNAL_ERROR(kSource, 48);
}

void CErrorPatterns::Read(Corv::CArchive& archive) {
  Corv::u8 header[ERROR_PATTERNS_HEADER_SIZE] = {};
  archive.Read(header, sizeof header);
  if (HeaderField<u32>(header, 0) != ERROR_PATTERNS_MAGIC) RaisePatternsFileCorrupted(archive);
  if (HeaderField<u32>(header, 4) != ERROR_PATTERNS_VERSION || HeaderField<i32>(header, 8) > 0)
    RaisePatternsFileIncompatible(archive);
  std::fill(patterns_.begin(), patterns_.end(), CErasureDiffPattern());
  // With n of 0 or less the loop is skipped and h stays 0, so the stored checksum must then be 0.
  const i32 n = archive.ReadValue<i32>();
  if (n > GraphemeCodesCount) RaisePatternsFileIncompatible(archive);
  const CGridSet& handprint = SharedGraphemeSets().HandprintGraphemes;
  u32 h = 0;
  for (i32 k = 0; k < n; ++k) {
    const auto code = static_cast<TGraphemeCode>(archive.ReadValue<Corv::u16>());
    if (!IsValidGrapheme(code) || !handprint.Has(code)) RaisePatternsFileIncompatible(archive);
    // A code that occurs twice keeps its last record, but both records count in the checksum.
    CErasureDiffPattern& pattern = patterns_[static_cast<std::size_t>(code)];
    pattern.Serialize(archive);
    // Summed while reading because the table is ordered by code and no longer knows the file
    // order.
    h = std::rotl(h, 5) ^ pattern.CalculateChecksum();
  }
  if (archive.ReadValue<u32>() != h) RaisePatternsFileIncompatible(archive);
}

CPatterns* CErrorPatterns::CreateFiltered(const CPatternList&) const {
  std::unique_ptr<CErrorPatterns> copy(new CErrorPatterns);
  copy->FetchStructure(nullptr);
  copy->patterns_ = patterns_;
  return copy.release();
}

void CErrorPatterns::GetGraphemes(CGridSet& graphemes) const { graphemes.Include(GraphemeUnknown); }

const CErasureDiffPattern& CErrorPatterns::GetErasurePattern(TGraphemeCode code) const {
  if (!IsValidGrapheme(code)) CORV_INTERNAL_ERROR(kSource, 160);
  return patterns_[static_cast<std::size_t>(code)];
}

const CStructDiffPattern* CErrorPatterns::GetStructuralErasurePattern(TGraphemeCode code) const {
  if (!IsValidGrapheme(code) || code == GraphemeDirt) CORV_INTERNAL_ERROR(kSource, 169);
  // The pair is looked up in ascending code order, so callers need not know on which side of the
  // grapheme Dirt falls.
  const TGraphemeCode low = std::min(code, GraphemeDirt);
  const TGraphemeCode high = std::max(code, GraphemeDirt);
  return structure_->GetStructPatternSet().FindDiffPattern(CPatternId(low, CPatternId::AllVariants),
                                                           CPatternId(high, CPatternId::AllVariants));
}

void CErrorPatterns::Register() { RegisterPatternsKind(errorKind); }

void CErrorPatterns::Unregister() { UnregisterPatternsKind(errorKind); }
