// The vector image recogniser.
//
//   CStructRecognitionOptions::Read - the "Scribal\Struct" settings
//   HandprintedPatternsFor          - the pattern families, cached per
//                                     allowed set
//   Recognize                       - context switch, erasure test, then the
//                                     pattern stage (combined classifier and
//                                     its pairwise vote) on pieces up to 3
//                                     line heights wide
//   PositionCode                    - how a piece meets the cut at either end
//   IsBestGraphemeAllowed           - structural confirmation, else a scan
//
// The structural stage is not part of this build: no structural description
// is loaded, so structural confirmation never holds and the structural bits
// of the output record stay 0.
#include "Scriptor/LineFrag/VectorImageRecognizer.h"

#include "Scriptor/LineFrag/VectorBound.h"
#include "Scriptor/LineFrag/VectorImageSplitter.h"
#include "Scriptor/Scriptor/VectorLine.h"

#include "Shared/RecTools/AdditionalPatternsContainer.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"

#include "corvel/Setup.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Corv::CCacheSetup;

struct CStructSetting {
  CCacheSetup<bool> Setting;
  Corv::u32 Bit;
};

constinit CStructSetting kSettings[] = {
    {{"Scribal\\Struct", "UseAllStructPatterns", false}, CStructRecognitionOptions::UseAllStructPatterns},
    {{"Scribal\\Struct", "UseVectorInStruct", true}, CStructRecognitionOptions::UseVectorInStruct},
    {{"Scribal\\Struct", "UseRasterInStruct", true}, CStructRecognitionOptions::UseRasterInStruct},
    {{"Scribal\\Struct", "UseContourInStruct", true}, CStructRecognitionOptions::UseContourInStruct},
    {{"Scribal\\Struct", "UseRoughSegmentedInStruct", false}, CStructRecognitionOptions::UseRoughSegmentedInStruct},
    {{"Scribal\\Struct", "UsePreciseSegmentedInStruct", false}, CStructRecognitionOptions::UsePreciseSegmentedInStruct},
    {{"Scribal\\Struct", "UseGeometryInStruct", true}, CStructRecognitionOptions::UseGeometryInStruct},
    {{"Scribal\\Struct", "UseSubstitutionsInStruct", true}, CStructRecognitionOptions::UseSubstitutionsInStruct},
    {{"Scribal\\Struct", "UseStructDiffLevel", true}, CStructRecognitionOptions::UseStructDiffLevel},
    {{"Scribal\\Struct", "UseVectorSecondLevel", true}, CStructRecognitionOptions::UseVectorSecondLevel},
    {{"Scribal\\Struct", "UseRasterSecondLevel", true}, CStructRecognitionOptions::UseRasterSecondLevel},
    {{"Scribal\\Struct", "UseStruct", true}, CStructRecognitionOptions::UseStruct},
    {{"Scribal\\Struct", "UseIdeal", true}, CStructRecognitionOptions::UseIdeal},
    {{"Scribal\\Struct", "ForceUseErasure", false}, CStructRecognitionOptions::ForceUseErasure},
    {{"Scribal\\Struct", "UseStackAllocator", true}, CStructRecognitionOptions::UseStackAllocator},
    {{"Scribal\\Struct", "UseCombinationTable", true}, CStructRecognitionOptions::UseCombinationTable},
    {{"Scribal\\Struct", "ForceEnableFastMode", false}, CStructRecognitionOptions::ForceEnableFastMode},
    {{"Scribal\\Struct", "UseAccentHypotheses", true}, CStructRecognitionOptions::UseAccentHypotheses},
};

// The field context option that leaves every piece unread.
constexpr Corv::u32 kContextNoRecognition = 0x80;

const CVectorImageSplitter& AsVector(const CImageSplitter& v) { return static_cast<const CVectorImageSplitter&>(v); }

} // namespace

Corv::u32 CStructRecognitionOptions::Read() {
  Corv::u32 bits = 0;
  for (const CStructSetting& s : kSettings)
    if (s.Setting.Get()) bits |= s.Bit;
  return bits;
}

const CAdditionalPatternsContainer& HandprintedPatternsFor(const CGridSet& allowed) {
  // A field reads with its alphabet and, for pieces flagged as marks, with
  // the small graphemes of it: a few sets per request.
  struct CEntry {
    CGridSet Allowed;
    std::unique_ptr<CAdditionalPatternsContainer> Container;
  };
  constexpr std::size_t kMostSets = 4;
  thread_local Corv::u64 manager = 0;
  thread_local std::vector<CEntry> cache;
  const CPatternsManager* current = GetPatternsManager();
  const Corv::u64 serial = current != nullptr ? current->GetSerial() : 0;
  if (serial != manager) {
    cache.clear();
    manager = serial;
  }
  for (const CEntry& e : cache)
    if (e.Allowed == allowed) return *e.Container;
  if (cache.size() == kMostSets) cache.erase(cache.begin());
  auto container = std::make_unique<CAdditionalPatternsContainer>();
  container->Create("Handprinted", allowed);
  cache.push_back(CEntry{allowed, std::move(container)});
  return *cache.back().Container;
}

CVectorImageRecognizer::CVectorImageRecognizer(const CImageWithMetrics& image, const CVectorLine& line,
                                               Corv::CPtr<CVectorImage> strokes, Corv::i32 endPoint)
    : CImageRecognizer(image, line, -1024), vectorLine_(&line), strokes_(std::move(strokes)),
      strokesRect_(strokes_ ? strokes_->Rect() : EMPTY_RECT), endPoint_(endPoint) {}

Corv::i32 CVectorImageRecognizer::StartPoint() const {
  return Start() != nullptr ? AsVector(*Start()).GetPointIndex() : endPoint_;
}

Corv::i32 CVectorImageRecognizer::CompareEndWith(const CImageSplitter& vertex) const {
  const Corv::i32 k = AsVector(vertex).GetPointIndex();
  return endPoint_ == k ? 0 : endPoint_ < k ? -1 : 1;
}

Corv::i32 CVectorImageRecognizer::CountInnerPoints(Corv::i32 minimumClass) const {
  Corv::i32 n = 0;
  for (Corv::i32 k = StartPoint() + 1; k < endPoint_; ++k)
    if (vectorLine_->GetDivision().GetCut(k).Class >= minimumClass) ++n;
  return n;
}

Corv::u32 CVectorImageRecognizer::PositionCode(const CVectorImageSplitter& vertex) const {
  if (!HasImage()) return 10;
  const Corv::i32 h = LineHeightOf(Line());
  if (vertex.IsJoinedCut()) {
    Corv::i32 a = 0, b = 0;
    CVectorBound(*vectorLine_, vertex.GetPointIndex()).GetMeetingRange(a, b);
    if (a > b) return 7;
    const Corv::CRect r = GetImageRect();
    if (b - a > r.Height() / 8) return 6;
    const Corv::i32 m = 3 * ((a + b) / 2);
    if (m > 2 * r.bottom + r.top) return 0;
    if (m < r.bottom + 2 * r.top) return 2;
    return 1;
  }
  if (vertex.GetCutClass() == 2) return 11;
  if (4 * (vertex.GetCutRight() - vertex.GetCutLeft()) >= h) return 10;
  if (5 * vertex.GetCutPosition() >= h) return 10;
  return 9;
}

Corv::u32 CVectorImageRecognizer::GetStartPosition() const {
  return Start() != nullptr ? PositionCode(AsVector(*Start())) : 10;
}

Corv::u32 CVectorImageRecognizer::GetEndPosition() const {
  return End() != nullptr ? PositionCode(AsVector(*End())) : 10;
}

void CVectorImageRecognizer::CompareImageRect(const CImageRecognizer& other, bool& topDiffers,
                                              bool& bottomDiffers) const {
  const Corv::CRect a = GetImageRect(), b = other.GetImageRect();
  const Corv::i32 t = std::max(std::max(a.Height(), b.Height()) / 3, 2);
  topDiffers = std::abs(a.top - b.top) > t;
  bottomDiffers = std::abs(a.bottom - b.bottom) > t;
}

Corv::CRect CVectorImageRecognizer::GetImageRect() const {
  if (strokesRect_.IsEmpty()) return Corv::CRect{32767, 32767, -32768, -32768};
  return Corv::CRect{strokesRect_.left, strokesRect_.top, strokesRect_.right + 1, strokesRect_.bottom + 1};
}

bool CVectorImageRecognizer::HasStructuralConfirmation() const {
  return HasResult() && Result()[0].IsStructMarked();
}

bool CVectorImageRecognizer::IsBestGraphemeAllowed() const {
  const CGridSet& narrow = SharedGraphemeSets().NarrowStrokeGraphemes;
  const CGridSet& allowed = Start()->Fragment().AllowedGraphemes();
  if (HasStructuralConfirmation()) return !narrow.Has(GetBestGrapheme()) && allowed.Has(GetBestGrapheme());
  const CRecResult& r = Result();
  for (int i = 0; i < r.Count; ++i) {
    if (r[i].Quality < 10) return i > 0;
    if (narrow.Has(r[i].Code) || !allowed.Has(r[i].Code)) return false;
  }
  return r.Count > 0;
}

void CVectorImageRecognizer::Recognize(bool) {
  const CSplitterFragment& fragment = Start()->Fragment();
  if ((fragment.GetContextOptions() & kContextNoRecognition) != 0) return;
  const Corv::u32 options = CStructRecognitionOptions::Read();

  if ((options & CStructRecognitionOptions::ForceUseErasure) != 0 && HasImage() && Image().LooksLikeErasure()) {
    Result().Count = 0;
    Result().AddVariant(CRecVariant(GraphemeCodeByName("Dirt"), 55, CRecVariant::RVF_HighlightLevels));
    return;
  }
  if (!HasImage()) return;

  CGridSet allowed = fragment.AllowedGraphemes();
  if (HasSecondLevelOrigin()) allowed = allowed & SharedGraphemeSets().SmallGraphemes;

  CRecVariants variants;
  const bool fits = Image().ImageWidth() <= 3 * LineHeightOf(Line());
  if (fits && !allowed.IsEmpty() && (options & CStructRecognitionOptions::UseAllStructPatterns) == 0) {
    const CAdditionalPatternsContainer& patterns = HandprintedPatternsFor(allowed);
    CImageWithMetrics image = Image();
    Corv::CPtr<CVectorImage> strokes = strokes_;
    if (!strokes) {
      strokes = new CVectorImage();
      strokes->EndEdit();
    }
    CImagesAndFeaturesHolder holder(&image, strokes.get(), vectorLine_->GetPen(), false);
    patterns.RecognizeCombined(holder, variants, allowed);
    if (variants.GetSize() >= 2) patterns.VoteCombined(holder, variants);
    for (CRecVariant& v : variants) v.SetStructMark(0);
  }
  Result().CopyFrom(variants);
}

void CVectorImageRecognizer::FillResult() {
  CImageRecognizer::FillResult();
  if (!HasImage()) return;
  CImageRecognizerOutput& o = MutableOutput();
  const bool confirmed = HasStructuralConfirmation() && !IsTrimmed();
  o.Flags0 = static_cast<Corv::u8>((o.Flags0 & ~CImageRecognizerOutput::STRUCTURAL) | (confirmed ? 0x04 : 0));
}
