// The vector image recogniser.
//
//   CStructRecognitionOptions::Read - the "Scribal\Struct" settings and the
//                                     parameters entry's erasure and fast bits
//   PieceReadingSetsFor             - the "Structural" and "Error" sets,
//                                     cached per allowed set
//   Recognize, ReadPiece            - context switch, then inside the
//                                     structural recognition stack manager:
//                                     erasure test, pattern stage on pieces up
//                                     to 3 line heights wide, structural stage
//   PositionCode                    - how a piece meets the cut at either end
//   IsBestGraphemeAllowed           - structural confirmation, else a scan
//
// Everything that outlives a piece (the sets, the settings, the shared
// grapheme sets) is made before the stack manager becomes current: its reset
// at the end of the piece frees every block made while it was current.
#include "Scriptor/LineFrag/VectorImageRecognizer.h"

#include "Scriptor/FragmRec/TextSession.h"
#include "Scriptor/LineFrag/VectorBound.h"
#include "Scriptor/LineFrag/VectorImageSplitter.h"
#include "Scriptor/Scriptor/VectorLine.h"

#include "Shared/RecTools/ErrorPatterns.h"
#include "Shared/RecTools/HandprintedGeometryInfo.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Shared/RecTools/StackManagerSwitcher.h"
#include "Shared/RecTools/StructCharRecognizer.h"
#include "Shared/RecTools/StructPatternsSelection.h"
#include "Shared/RecTools/StructRecognitionStackManager.h"

#include "corvel/Exception.h"
#include "corvel/Setup.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Corv::CCacheSetup;

// Ties one cached boolean setting to the option bit it switches on, so Read can build the whole
// option word in a single loop.
struct CStructSetting {
  CCacheSetup<bool> Setting;
  Corv::u32 Bit;
};

// Apart from the two bits the parameters entry can add, an option reaches Read's word only through
// a row here, so a new option bit needs its own row.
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
// Bits of the current parameters entry's first flag word.
constexpr Corv::u32 kEntryErasures = 0x80000;
constexpr Corv::u32 kEntryFastMode = 0x80;
// A structural estimate at most this good confirms the best alternative.
constexpr Corv::i32 kConfirmingEstimate = 128;
constexpr const char* kSource = "SEGMENT";

// The cast is unchecked: whatever vertex is passed in must really be a CVectorImageSplitter.
const CVectorImageSplitter& AsVector(const CImageSplitter& v) { return static_cast<const CVectorImageSplitter&>(v); }

} // namespace

// Builds the word afresh on each call from the settings table, then adds the entry's bits.
Corv::u32 CStructRecognitionOptions::Read() {
  Corv::u32 bits = 0;
  for (const CStructSetting& s : kSettings)
    if (s.Setting.Get()) bits |= s.Bit;
  // The entry can only switch a mode on. With ForceUseErasure set in the setup and 0x80000 clear
  // in the entry, the bit stays set.
  const Corv::u32 entry = CurrentTextSession().EntryFlags();
  if ((entry & kEntryErasures) != 0) bits |= ForceUseErasure;
  if ((entry & kEntryFastMode) != 0) bits |= ForceEnableFastMode;
  return bits;
}

// Structural is dereferenced before the cast, so the handle must be non-null; callers test for
// that first. A pattern set of another type ends in the internal error.
const CStructPatternsSelection& CPieceReadingSets::StructuralPatterns() const {
  const auto* selection = dynamic_cast<const CStructPatternsSelection*>(&Structural->GetPatterns());
  if (selection == nullptr) CORV_INTERNAL_ERROR(kSource, 61);
  return *selection;
}

// Unlike the structural accessor, this one tolerates a null handle up to the check and then raises
// the internal error for it, so callers for whom the error set is optional must test Error first.
const CErrorPatterns& CPieceReadingSets::ErrorPatterns() const {
  const auto* errors = Error ? dynamic_cast<const CErrorPatterns*>(&Error->GetPatterns()) : nullptr;
  if (errors == nullptr) CORV_INTERNAL_ERROR(kSource, 67);
  return *errors;
}

// The reference points into a per-thread cache. A later call on the same thread may clear it,
// evict from it or reallocate it, so don't keep the reference across a call that could ask for
// another allowed set.
const CPieceReadingSets& PieceReadingSetsFor(const CGridSet& allowed) {
  // A field reads with its alphabet and, for pieces flagged as marks, with
  // the small graphemes of it: a few sets per request.
  struct CEntry {
    CGridSet Allowed;
    CPieceReadingSets Sets;
  };
  // Eviction goes by age of insertion, not by last use: with A, B, C and D cached, asking for E
  // drops A even if A was the set just used.
  constexpr std::size_t kMostSets = 4;
  // Thread-local state needs no lock, but each thread fetches its own handles. Serial 0 stands for
  // having no patterns manager.
  thread_local Corv::u64 manager = 0;
  thread_local std::vector<CEntry> cache;
  CPatternsManager* current = GetPatternsManager();
  const Corv::u64 serial = current != nullptr ? current->GetSerial() : 0;
  // Cached handles came from the manager with the old serial, so a change of manager must drop
  // them before the lookup below.
  if (serial != manager) {
    cache.clear();
    manager = serial;
  }
  for (const CEntry& e : cache)
    if (e.Allowed == allowed) return e.Sets;
  if (cache.size() == kMostSets) cache.erase(cache.begin());
  CPieceReadingSets sets;
  // Without a manager the sets stay empty, and that empty pair is cached too, until a manager with
  // another serial appears.
  if (current != nullptr) {
    // What AllGraphemes has beyond the allowed set. If nothing is left over, the alphabet is
    // unrestricted and null is passed in place of the list.
    CGridSet missing = SharedGraphemeSets().AllGraphemes;
    missing -= allowed;
    const CPatternList list(allowed);
    const CPatternList* admitted = missing.IsEmpty() ? nullptr : &list;
    sets.Structural = current->GetPatternsHandle(PATTERNS_KIND_STRUCTURAL, PATTERNS_SET_HANDPRINTED, admitted);
    sets.Error = current->GetPatternsHandle(PATTERNS_KIND_ERROR, PATTERNS_SET_HANDPRINTED, admitted);
    // The results are discarded: these calls only check the handles' types, so a wrong pattern set
    // fails here and not halfway through a piece.
    if (sets.Structural) sets.StructuralPatterns();
    if (sets.Error) sets.ErrorPatterns();
  }
  cache.push_back(CEntry{allowed, std::move(sets)});
  return cache.back().Sets;
}

// The rectangle is taken from strokes_ because the parameter has already been moved from. This
// relies on strokes_ being declared before strokesRect_ in the class.
CVectorImageRecognizer::CVectorImageRecognizer(const CImageWithMetrics& image, const CVectorLine& line,
                                               Corv::CPtr<CVectorImage> strokes, Corv::i32 endPoint)
    : CImageRecognizer(image, line, -1024), vectorLine_(&line), strokes_(std::move(strokes)),
      strokesRect_(strokes_ ? strokes_->Rect() : EMPTY_RECT), endPoint_(endPoint) {}

// Without a start vertex this falls back to the end point, which makes the piece span no cuts and
// CountInnerPoints return 0.
Corv::i32 CVectorImageRecognizer::StartPoint() const {
  return Start() != nullptr ? AsVector(*Start()).GetPointIndex() : endPoint_;
}

Corv::i32 CVectorImageRecognizer::CompareEndWith(const CImageSplitter& vertex) const {
  const Corv::i32 k = AsVector(vertex).GetPointIndex();
  return endPoint_ == k ? 0 : endPoint_ < k ? -1 : 1;
}

// Both end cuts are excluded: a piece from cut 2 to cut 5 looks at cuts 3 and 4 only.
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
    // An inverted range is GetMeetingRange's answer for an outer cut or for parts that don't meet.
    if (a > b) return 7;
    const Corv::CRect r = GetImageRect();
    // Parts touching over more than an eighth of the piece's height get one code wherever they
    // touch; for a height of 40 that means b - a above 5.
    if (b - a > r.Height() / 8) return 6;
    // Places the middle of the contact in a third of the piece, scaled by 3 to avoid fractions.
    // With top 0 and bottom 30, a middle row above 20 gives 0, below 10 gives 2, and 10 to 20
    // gives 1.
    const Corv::i32 m = 3 * ((a + b) / 2);
    if (m > 2 * r.bottom + r.top) return 0;
    if (m < r.bottom + 2 * r.top) return 2;
    return 1;
  }
  // The cut's class is decided before its geometry, so a class 2 cut gives 11 however wide it is.
  if (vertex.GetCutClass() == 2) return 11;
  // For a line height of 40, a cut at least 10 wide gives 10, and so does a cut position of 8 or
  // more on the next line; only a cut below both limits gives 9.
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
  // The tolerance is a third of the taller piece but at least 2: heights 30 and 24 give 10, so
  // tops 10 rows apart still match and 11 apart differ.
  const Corv::i32 t = std::max(std::max(a.Height(), b.Height()) / 3, 2);
  topDiffers = std::abs(a.top - b.top) > t;
  bottomDiffers = std::abs(a.bottom - b.bottom) > t;
}

// Right and bottom are moved one past the stroke rectangle. A piece without strokes yields an
// inverted rectangle, which leaves a min/max union with another one unchanged.
Corv::CRect CVectorImageRecognizer::GetImageRect() const {
  if (strokesRect_.IsEmpty()) return Corv::CRect{32767, 32767, -32768, -32768};
  return Corv::CRect{strokesRect_.left, strokesRect_.top, strokesRect_.right + 1, strokesRect_.bottom + 1};
}

// Needs a start vertex. A second-level origin narrows only the allowed set, possibly to nothing;
// the accent sets stay as the fragment gives them.
CVectorImageRecognizer::CReadingAlphabet CVectorImageRecognizer::ReadingAlphabet() const {
  const CSplitterFragment& fragment = Start()->Fragment();
  CGridSet allowed = fragment.AllowedGraphemes();
  if (HasSecondLevelOrigin()) allowed = allowed & SharedGraphemeSets().SmallGraphemes;
  return CReadingAlphabet{allowed, fragment.AccentMarkGraphemes(), fragment.AccentBaseGraphemes()};
}

// Works from the weight and pattern stored in the variant itself, because Recognize clears the
// StructResult pointers before it returns.
bool CVectorImageRecognizer::HasStructuralConfirmation() const {
  if (!HasResult()) return false;
  const CRecVariant& best = Result()[0];
  if (best.IsStructMarked()) return true;
  if (!best.Has(CRecVariant::RVF_Struct) || best.StructPattern == CRecVariant::StructCutOff) return false;
  const CPieceReadingSets& sets = PieceReadingSetsFor(ReadingAlphabet().Allowed);
  // Must come before StructuralPatterns, which dereferences the structural handle.
  if (sets.IsEmpty()) return false;
  const CStructPatternSet& structural = sets.StructuralPatterns().GetStructPatternSet();
  return structural.HasPatterns(best.Code) &&
         structural.NormalizeWeight(best.StructWeight, best.Code) <= kConfirmingEstimate;
}

// With structural confirmation only the best grapheme is judged. Otherwise every variant ahead of
// the first one with quality below 10 must be allowed and not narrow: for qualities 40, 25 and 6
// the first two are checked and the third ends the scan with true. A first variant below 10, or an
// empty result, gives false.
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

void CVectorImageRecognizer::Recognize(bool secondLevel) {
  const CSplitterFragment& fragment = Start()->Fragment();
  if ((fragment.GetContextOptions() & kContextNoRecognition) != 0) return;
  const Corv::u32 options = CStructRecognitionOptions::Read();
  const CReadingAlphabet alphabet = ReadingAlphabet();
  // Stands in for an empty alphabet without taking up a cache slot; ReadPiece can then still
  // report an erasure but reads nothing.
  static const CPieceReadingSets noSets;
  const CPieceReadingSets& sets = alphabet.Allowed.IsEmpty() ? noSets : PieceReadingSetsFor(alphabet.Allowed);
  const bool useStack = (options & CStructRecognitionOptions::UseStackAllocator) != 0;
  {
    // The inner block ends the switch before the loop below runs, so the variants left in Result
    // must not be followed through StructResult until it is cleared.
    CStackManagerSwitcher stack(&StructRecognitionStackManager(), !useStack);
    ReadPiece(sets, alphabet, options, secondLevel);
  }
  // The structural results lived in the stack manager.
  for (int i = 0; i < Result().Count; ++i) Result()[i].StructResult = nullptr;
}

void CVectorImageRecognizer::ReadPiece(const CPieceReadingSets& sets, const CReadingAlphabet& alphabet,
                                       Corv::u32 options, bool secondLevel) {
  const auto has = [options](Corv::u32 bit) { return (options & bit) != 0; };
  // One bit serves twice: it enables the erasure test here and is handed to the recogniser as
  // ErasureMode.
  const bool erasureMode = has(CStructRecognitionOptions::ForceUseErasure);
  // Comes before the check for empty sets, so a crossed-out piece is reported as dirt even when
  // there are no patterns to read it with.
  if (erasureMode && HasImage() && Image().LooksLikeErasure()) {
    Result().Count = 0;
    Result().AddVariant(CRecVariant(GraphemeDirt, 55, CRecVariant::RVF_HighlightLevels));
    return;
  }
  if (!HasImage() || sets.IsEmpty()) return;

  CImageWithMetrics image = Image();
  Corv::CPtr<CVectorImage> strokes = strokes_;
  // The holder is given an empty stroke image rather than null. It stays in the local pointer:
  // stored in strokes_, it would outlive the stack manager's reset.
  if (!strokes) {
    strokes = new CVectorImage();
    strokes->EndEdit();
  }
  // The holder receives plain pointers to the local image and strokes, so both must be declared
  // before it and outlive it.
  CImagesAndFeaturesHolder holder(&image, strokes.get(), vectorLine_->GetPen(), false);
  CRecVariants variants;
  // The error patterns are optional, and null is passed when they are absent because ErrorPatterns
  // would raise an internal error. Both stages work on the variants list passed in here.
  CStructCharRecognizer recognizer(CurrentTextSession().LanguageId(), sets.StructuralPatterns(),
                                   sets.Error ? &sets.ErrorPatterns() : nullptr, alphabet.Allowed,
                                   alphabet.AccentMarks, alphabet.AccentBases, holder, variants, 0,
                                   Start()->GetContinuity() != 0);
  CStructCharRecognizer::COptions& o = recognizer.Options();
  o.UseAllStructPatterns = has(CStructRecognitionOptions::UseAllStructPatterns);
  o.UseVectorInStruct = has(CStructRecognitionOptions::UseVectorInStruct);
  o.UseRasterInStruct = has(CStructRecognitionOptions::UseRasterInStruct);
  o.UseGeometryInStruct = has(CStructRecognitionOptions::UseGeometryInStruct);
  o.UseSubstitutionsInStruct = has(CStructRecognitionOptions::UseSubstitutionsInStruct);
  o.UseStructDiffLevel = has(CStructRecognitionOptions::UseStructDiffLevel);
  o.UseStruct = has(CStructRecognitionOptions::UseStruct);
  o.UseIdeal = has(CStructRecognitionOptions::UseIdeal);
  o.ErasureMode = erasureMode;
  o.UseStackAllocator = has(CStructRecognitionOptions::UseStackAllocator);
  o.FastMode = has(CStructRecognitionOptions::ForceEnableFastMode);
  o.UseAccentHypotheses = has(CStructRecognitionOptions::UseAccentHypotheses);

  // At a line height of 40, pieces up to 120 wide get the pattern stage. A wider one reaches the
  // next test with no variants, so only secondLevel can have it read structurally.
  if (Image().ImageWidth() <= 3 * LineHeightOf(Line())) {
    recognizer.RecognizeByPatterns();
    if (HasSecondLevelOrigin()) {
      ApplyGeometryPenalties(variants, holder, has(1u << 0), has(1u << 1));
      int kept = 0;
      for (int i = 0; i < variants.GetSize(); ++i)
        if (variants[i].Has(CRecVariant::RVF_GeometryPenalty)) variants[kept++] = variants[i];
      variants.SetSize(kept);
    }
  }
  // A best pattern variant of quality 25 brings on the structural stage by itself, while one of 12
  // needs secondLevel. The emptiness test protects the access to variants[0].
  if (secondLevel || (!variants.IsEmpty() && variants[0].Quality >= 20)) recognizer.RecognizeStructurally(false);
  Result().CopyFrom(variants);
}

// The base class fills the output first, since the flag is then rewritten in place. A trimmed
// piece doesn't count as confirmed, and a piece without an image keeps the base output as it is.
void CVectorImageRecognizer::FillResult() {
  CImageRecognizer::FillResult();
  if (!HasImage()) return;
  CImageRecognizerOutput& o = MutableOutput();
  const bool confirmed = HasStructuralConfirmation() && !IsTrimmed();
  o.Flags0 = static_cast<Corv::u8>((o.Flags0 & ~CImageRecognizerOutput::STRUCTURAL) | (confirmed ? 0x04 : 0));
}
