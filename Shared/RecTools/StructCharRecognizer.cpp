/*
 * Turns one character image into a ranked list of alternatives, working in place on the caller's
 * list. The pattern stage fills the list; the structural stage checks its leading entries, blends
 * each structural weight into the pattern quality and sorts again. When the pattern stage is
 * skipped, the list is built from the allowed graphemes instead. Both routes end in Finish, whose
 * merges, cuts, diff sort, marks and erasure check depend on their order. The image tools and the
 * first-level recogniser are made on first use from the current memory manager, so options must be
 * set before recognition starts.
 */
#include "Shared/RecTools/StructCharRecognizer.h"

#include "Shared/RecTools/AccentRecognizer.h"
#include "Shared/RecTools/AdditionalPatternsContainer.h"
#include "Shared/RecTools/ConfidenceTables.h"
#include "Shared/RecTools/DiffFeaturesVector.h"
#include "Shared/RecTools/ErasureDiffPattern.h"
#include "Shared/RecTools/ErrorPatterns.h"
#include "Shared/RecTools/FirstLevelStructRecognizer.h"
#include "Shared/RecTools/GraphemeStyles.h"
#include "Shared/RecTools/Graphemes.h"
#include "Shared/RecTools/HandprintedGeometryInfo.h"
#include "Shared/RecTools/ImageTools.h"
#include "Shared/RecTools/RelativeQualityClipper.h"
#include "Shared/RecTools/StructDiffSorter.h"
#include "Shared/RecTools/StructPatternsSelection.h"
#include "Shared/RecTools/SUBSTIT.h"
#include "Shared/StructAnalyzer/Hypothesis.h"
#include "corvel/Memory.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace {

constexpr const char* kSource = "RecTools\\StructCharRecognizer";
constexpr Corv::i32 kCloseToBest = 32;
constexpr Corv::i32 kTotalBudget = 2048000;
// Lowest quality that stays in the final list and may still bring in substitutes; exactly -10 is
// kept.
constexpr Corv::i16 kDroppedBelow = -10;
constexpr Corv::i16 kMaxErasureQuality = 55;

// The recogniser's own objects live in the current memory manager; with a
// stack manager their blocks go when it is reset.
template <class T, class... A> T* MakeInCurrentManager(A&&... args) {
  void* block = Corv::doAlloc(sizeof(T));
  // A throwing constructor leaves no object for Drop to find later, so the block is given back
  // here before the exception goes on.
  try {
    return new (block) T(std::forward<A>(args)...);
  } catch (...) {
    Corv::doFree(block);
    throw;
  }
}

// keepBlock leaves a stack manager's block to its reset; a block of any
// other manager is always given back.
template <class T> void Drop(T* object, bool keepBlock) {
  if (!object) return;
  object->~T();
  if (!keepBlock || !dynamic_cast<Corv::CStackManager*>(Corv::OwnerOf(object))) Corv::doFree(object);
}

// Holds for a combined estimate of 255, or for raster, vector and contour estimates that are all
// present and all at least 252. Values of 255, 255 and 251 fail, and so does a missing family.
bool IsCertainEstimate(const CRecVariant& v) {
  if (v.Has(CRecVariant::RVF_Combined) && v.CombinedEstimate == 255) return true;
  return v.Has(CRecVariant::RVF_Raster) && v.Has(CRecVariant::RVF_Vector) && v.Has(CRecVariant::RVF_Contour) &&
         v.RasterEstimate >= 252 && v.VectorEstimate >= 252 && v.ContourEstimate >= 252;
}

// The two undefined markers are tested before the offset is added, since a shifted marker would
// pass for a real coordinate. The sum is made in 64 bits and clamped: 32760 with offset 10 gives
// 32767, not a wrapped negative number.
Corv::i16 ExtentValue(Corv::i32 value, Corv::i16 offset) {
  if (value == EXTENT_NOT_COPIED || value == BASELINE_UNDEFINED_HIGH) return CRecVariant::UndefinedExtent;
  const Corv::i64 shifted = static_cast<Corv::i64>(value) + offset;
  return static_cast<Corv::i16>(std::clamp<Corv::i64>(shifted, -32768, 32767));
}

} // namespace

CStructCharRecognizer::CStructCharRecognizer(Corv::u16 language, const CStructPatternsSelection& patterns,
                                             const CErrorPatterns* errors, const CGridSet& allowed,
                                             const CGridSet& second, const CGridSet& third,
                                             CImagesAndFeaturesHolder& holder, CRecVariants& variants,
                                             Corv::i16 verticalOffset, bool geometryPenaltySwitch)
    : patterns_(patterns),
      errors_(errors),
      variants_(variants),
      verticalOffset_(verticalOffset),
      holder_(holder),
      allowed_(allowed),
      second_(second),
      third_(third),
      language_(GetPatternsLanguage(language)) {
  // With dirt out of this copy, neither the structural pass over the allowed set nor the
  // substitutes can produce it; CheckErasure adds it on its own terms.
  allowed_.Exclude(GraphemeDirt);
  options_.GeometryPenaltySwitch = geometryPenaltySwitch;
  // Made here rather than on first use because QualityClipper() dereferences it without a test.
  clipper_ = MakeInCurrentManager<CStructRelativeQualityClipper>();
}

CStructCharRecognizer::~CStructCharRecognizer() {
  // With the stack allocator the blocks go with the stack manager's reset;
  // the objects still let go of what they hold outside it.
  const bool keepBlocks = options_.UseStackAllocator;
  // Reverse order of creation: the first-level recogniser was built on the tools, so it goes
  // before them.
  Drop(firstLevel_, keepBlocks);
  Drop(clipper_, keepBlocks);
  Drop(tools_, keepBlocks);
}

CImageTools& CStructCharRecognizer::Tools() {
  if (!tools_) {
    tools_ = MakeInCurrentManager<CImageTools>(holder_);
    tools_->SetAdditionalPatterns(&patterns_.GetAdditionalPatterns());
  }
  return *tools_;
}

// Reads UseStackAllocator only when the recogniser is created; changing the option after the first
// check no longer reaches it.
CFirstLevelStructRecognizer& CStructCharRecognizer::FirstLevel() {
  if (!firstLevel_) {
    firstLevel_ = MakeInCurrentManager<CFirstLevelStructRecognizer>(patterns_, Tools(), language_);
    firstLevel_->SetKeep(options_.UseStackAllocator);
  }
  return *firstLevel_;
}

Corv::u16 CStructCharRecognizer::VariantForLanguage(TGraphemeCode code) const {
  return static_cast<Corv::u16>(
      patterns_.GetStructPatternSet().GetStructCode().GetStyles().FindVariantForLanguage(code, language_));
}

// With given set, the pattern stage is skipped and the structural stage walks the whole allowed
// set. The list is not cleared on that route, so entries the caller left in it take part in the
// merges of Finish.
void CStructCharRecognizer::Recognize(bool given) {
  if (!given) RecognizeByPatterns();
  RecognizeStructurally(given);
}

void CStructCharRecognizer::RecognizeByPatterns() {
  if (options_.UseAllStructPatterns) return;
  variants_.RemoveAll();
  const CAdditionalPatternsContainer& container = patterns_.GetAdditionalPatterns();
  container.RecognizeCombined(holder_, variants_, allowed_);
  if (variants_.GetSize() >= 2) container.VoteCombined(holder_, variants_);
  WriteFirstVariantMarks();
}

void CStructCharRecognizer::RecognizeStructurally(bool given) {
  if (given || options_.UseAllStructPatterns) {
    RecognizeAllByStructure();
    WriteFirstVariantMarks();
  } else if (!variants_.IsEmpty()) {
    // A first alternative that already wins for certain saves all first-level checks, and
    // firstCertain_ later keeps Finish from running the diff sort.
    firstCertain_ = TestFirstCertain();
    if (firstCertain_) {
      structDone_ = true;
    } else {
      const Corv::i32 top = variants_[0].Quality;
      // k counts the leading alternatives within 32 of the best, stopping early at a certain
      // estimate. At least three ranks are offered for checking, within the limit: qualities 90,
      // 80, 75, 70, 40 give a floor of 58 and k = 4, so four ranks are open normally and two in
      // fast mode.
      int k = 0;
      while (k < variants_.GetSize() && variants_[k].Quality >= top - kCloseToBest &&
             !IsCertainEstimate(variants_[k]))
        ++k;
      const int limit = options_.FastMode ? 2 : 8;
      RunFirstLevelRecognition(limit, std::min(std::max(k, 3), limit));
    }
    WriteFirstVariantMarks();
  }

  if (options_.UseAccentHypotheses && CAccentRecognizer::CanRecognizeAccents(variants_, allowed_)) {
    CAccentRecognizer accents(holder_, allowed_, second_, third_);
    CRecVariants scratch;
    if (accents.Recognize(scratch, language_, patterns_)) {
      for (const CRecVariant& v : scratch) variants_.Add(v);
      variants_.Sort();
    }
  }
  Finish();
}

// Runs without a budget and with the worst quality as threshold. Graphemes without a result are
// left out, and the quality comes from structure alone because there is no pattern quality to
// average with.
void CStructCharRecognizer::RecognizeAllByStructure() {
  structDone_ = true;
  for (TGraphemeCode code = allowed_.FirstElement(); code >= 0; code = allowed_.FindNextElement(code)) {
    const CFirstLevelStructResultEntry* result = FirstLevel().RecognizeGrapheme(code, -1, WORST_QUALITY);
    if (!result) continue;
    CRecVariant v(code, 0);
    SetStructResult(v, result, WORST_QUALITY);
    UpdateQuality(v, false);
    variants_.Add(v);
  }
}

// Gives the smaller of what is left of the total and a cap that shrinks for lower ranks and once a
// good structural match is known. With 1500000 bytes in use 548000 are left: rank 0 gets all of
// them while the best quality is below 0.5, rank 2 gets 384000. A used-up total gives 0, which the
// caller takes as "no check", unlike -1.
Corv::i32 CStructCharRecognizer::GetHypothesesBudget(int rank) const {
  if (!options_.UseStackAllocator) return -1;
  auto* stack = dynamic_cast<Corv::CStackManager*>(Corv::CurrentManager());
  // The option is a promise that a stack manager is current; without one there is no byte count to
  // budget by.
  if (!stack) CORV_INTERNAL_ERROR(kSource, 472);
  const Corv::i64 free = std::max<Corv::i64>(kTotalBudget - static_cast<Corv::i64>(stack->BytesInUse()), 0);
  Corv::i64 cap;
  if (bestStructQuality_ >= 0.5)
    cap = 256000;
  else if (rank == 0)
    cap = 768000;
  else if (rank == 1)
    cap = bestStructQuality_ > 0.125 ? 512000 : 640000;
  else
    cap = 384000;
  return static_cast<Corv::i32>(std::min(free, cap));
}

// Walks the list in its present order, since the index serves as the rank for both the budget and
// maxRank; sorting therefore waits until the loop is over.
void CStructCharRecognizer::RunFirstLevelRecognition(int maxChecks, int maxRank) {
  if (!options_.UseStruct) return;
  int checks = 0;
  for (int i = 0; i < variants_.GetSize(); ++i) {
    CRecVariant& v = variants_[i];
    // checked_ outlives the call, so a grapheme is handled once per recogniser. A later entry with
    // the same code keeps its quality untouched.
    if (checked_.Has(v.Code)) continue;
    checked_.Include(v.Code);
    const CQuality threshold = ClipUnitsToQuality(clipper_->GetClipValue(v.Code));
    const Corv::i32 budget = GetHypothesesBudget(i);
    if (i < maxRank && checks < maxChecks && threshold < BEST_QUALITY && (budget == -1 || budget > 0)) {
      ++checks;
      const CFirstLevelStructResultEntry* result = FirstLevel().Recognize(v.Code, threshold, budget);
      // A check without a result counts as quality 0, and the clipper is told of it too. Each
      // check can thus move the thresholds and budgets of those after it.
      const double q = result ? static_cast<double>(result->Hypothesis->GetQuality()) : 0.0;
      bestStructQuality_ = std::max(bestStructQuality_, q);
      clipper_->AddQuality(v.Code, q);
      SetStructResult(v, result, threshold);
    } else {
      // Not checked, so RVF_Struct stays unset, and AddSubstitutes and CheckErasure pass over this
      // entry. Its zero weight still goes into the averaged quality below.
      v.StructWeight = 0;
      v.StyleIndex = VariantForLanguage(v.Code);
    }
    UpdateQuality(v, true);
  }
  variants_.Sort();
}

// Records the outcome of one check and may run only once per alternative. A null result is stored
// as a cut-off together with the threshold in force, which keeps it distinct from an entry that
// was never checked.
void CStructCharRecognizer::SetStructResult(CRecVariant& v, const CFirstLevelStructResultEntry* result,
                                            CQuality threshold) {
  if (v.Has(CRecVariant::RVF_Struct)) CORV_INTERNAL_ERROR(kSource, 493);
  v.Flags |= CRecVariant::RVF_Struct;
  if (result) {
    if (result->Pattern->Id.Code != v.Code) CORV_INTERNAL_ERROR(kSource, 496);
    v.StructPattern = result->Pattern->Id.Variant;
    v.StructWeight = static_cast<Corv::i16>(patterns_.QualityToWeight(result->Hypothesis->GetQuality()));
    // Only the pointer is kept; WriteStructuralExtent reads through it, so the entry must live
    // until Finish is done.
    v.StructResult = result;
    v.SetStructBits(GetCertaintyMark(*result->Hypothesis) & 3u);
    v.StyleIndex = result->Style;
  } else {
    v.StructPattern = CRecVariant::StructCutOff;
    v.StructWeight = 0;
    v.StyleIndex = VariantForLanguage(v.Code);
    v.StructCutOffQuality = QualityToClipUnits(threshold);
    v.SetStructBits(1);
  }
}

// Maps the structural weight to a confidence through the table, takes off the geometry penalty
// without going below 0, and either replaces the quality or moves it by a fifth. Pattern quality
// 80 with confidence 40 averages to 0.2 * 40 + 0.8 * 80 = 72.
void CStructCharRecognizer::UpdateQuality(CRecVariant& v, bool averaged) {
  const Corv::i32 estimate = patterns_.GetStructPatternSet().NormalizeWeight(v.StructWeight, v.Code);
  Corv::i32 confidence = QualityToConfidence[std::clamp(estimate, 0, 255)];
  if (options_.UseGeometryInStruct)
    confidence = std::max(
        confidence - GetGeometryPenalty(v.Code, holder_, !options_.GeometryPenaltySwitch, false), 0);
  if (averaged)
    v.Quality = static_cast<Corv::i16>(std::lround(0.2 * confidence + 0.8 * v.Quality));
  else
    v.Quality = static_cast<Corv::i16>(confidence);
}

bool CStructCharRecognizer::TestFirstCertain() {
  if (!options_.UseStructDiffLevel || !options_.UseIdeal || variants_.GetSize() < 2) return false;
  CRecVariant& first = variants_[0];
  CRecVariant& second = variants_[1];
  if (first.Quality < 50 || !first.Has(CRecVariant::RVF_Raster) || !first.Has(CRecVariant::RVF_Vector)) return false;
  if (second.Has(CRecVariant::RVF_Raster) && second.RasterEstimate < first.RasterEstimate) return false;
  if (second.Has(CRecVariant::RVF_Vector) && second.VectorEstimate < first.VectorEstimate) return false;
  const CAdditionalPatternsContainer& container = patterns_.GetAdditionalPatterns();
  // The second alternative may come this far without these estimates; both are filled in before
  // the sorter compares the pair.
  container.EnsureVectorEstimate(second, holder_);
  container.EnsureRasterEstimate(second, holder_);
  CStructDiffSorter sorter(variants_, patterns_.GetStructPatternSet(), Tools(), container);
  return sorter.IsFirstCertainlyBetter(first, second);
}

void CStructCharRecognizer::Finish() {
  // No 16-bit quality lies below this limit, so weak entries are not cut by quality before the
  // substitutes are added. The second merge uses the real floor and also folds in substitutes
  // whose grapheme was already listed.
  variants_.MergeDuplicates(-2147483647 - 1);
  if (options_.UseSubstitutionsInStruct) AddSubstitutes();
  variants_.MergeDuplicates(kDroppedBelow);
  if (variants_.GetSize() > MainHypothesesMaxCount) variants_.SetSize(MainHypothesesMaxCount);
  if (!firstCertain_ && options_.UseStructDiffLevel && variants_.GetSize() >= 2) SortByDiffPatterns();
  // Qualities can change in the diff sort, so the floor is applied again. The list ends at the
  // first entry below it, whatever follows.
  for (int i = 0; i < variants_.GetSize(); ++i)
    if (variants_[i].Quality < kDroppedBelow) {
      variants_.SetSize(i);
      break;
    }
  // Marks are written again because the entry now in first place may be a different one. The
  // erasure check comes last: it reads the first entry's mark and puts dirt on top of the settled
  // order.
  WriteFirstVariantMarks();
  WriteStructuralExtent();
  if (errors_ && options_.ErasureMode) CheckErasure();
}

void CStructCharRecognizer::AddSubstitutes() {
  const CSubstitutionTable& table = GetPairSubstitutionTable();
  const int present = variants_.GetSize();
  // The count is taken beforehand so that added substitutes do not bring in substitutes of their
  // own, and v is a copy because the list grows inside the loop. Quality 60 with a record weight
  // of -15 adds a substitute at 45.
  for (int i = 0; i < present; ++i) {
    const CRecVariant v = variants_[i];
    if (!v.Has(CRecVariant::RVF_Struct) || v.Quality < kDroppedBelow) continue;
    int count = 0;
    const CSubstitutionRecord* records = table.GetRecords(v.Code, count);
    for (int k = 0; k < count; ++k) {
      const TGraphemeCode substitute = static_cast<TGraphemeCode>(records[k].Substitute);
      if (!allowed_.Has(substitute)) continue;
      CRecVariant added(substitute, static_cast<Corv::i16>(v.Quality + records[k].Weight), CRecVariant::RVF_ByRule);
      added.StyleIndex = VariantForLanguage(substitute);
      variants_.Add(added);
    }
  }
}

void CStructCharRecognizer::SortByDiffPatterns() {
  const CAdditionalPatternsContainer& container = patterns_.GetAdditionalPatterns();
  // The estimates are completed for the whole list before the sorter is built on it, but only for
  // families that are enabled and have patterns.
  for (CRecVariant& v : variants_) {
    if (options_.UseVectorInStruct && container.GetVectorPatterns()) container.EnsureVectorEstimate(v, holder_);
    if (options_.UseRasterInStruct && container.GetRasterPatterns()) container.EnsureRasterEstimate(v, holder_);
  }
  CStructDiffSorter sorter(variants_, patterns_.GetStructPatternSet(), Tools(), container);
  sorter.Sort();
  sorter.ApplyMargins();
}

void CStructCharRecognizer::WriteFirstVariantMarks() {
  for (CRecVariant& v : variants_) v.SetStructMark(0);
  if (firstCertain_ && !variants_.IsEmpty()) variants_[0].SetStructMark(1);
}

void CStructCharRecognizer::WriteStructuralExtent() {
  for (CRecVariant& v : variants_) {
    if (!HasStructuralResult(v)) continue;
    const auto* result = static_cast<const CFirstLevelStructResultEntry*>(v.StructResult);
    if (!result) CORV_INTERNAL_ERROR(kSource, 223);
    // The order is fixed by the StructExtent slots: minimum, upper baseline, maximum, lower
    // baseline.
    const Corv::i32 values[4] = {result->RangeMinimum, result->UpperBaseline, result->RangeMaximum,
                                 result->LowerBaseline};
    for (int k = 0; k < 4; ++k) v.StructExtent[k] = ExtentValue(values[k], verticalOffset_);
  }
}

// Puts a dirt alternative first when the error patterns prefer it to the current first. An empty
// list gets dirt with quality 0 as its sole entry; a first entry marked certain or never checked
// structurally is left alone. This runs after the limit of eight, so the list can end with nine
// entries.
void CStructCharRecognizer::CheckErasure() {
  if (!errors_) CORV_INTERNAL_ERROR(kSource, 308);
  if (!variants_.IsEmpty() && variants_[0].Code == GraphemeDirt) return;
  CRecVariant dirt(GraphemeDirt, 0, CRecVariant::RVF_HighlightLevels);
  dirt.Mark &= ~0x3FF00000u;
  if (variants_.IsEmpty()) {
    variants_.Add(dirt);
    return;
  }
  CRecVariant& first = variants_[0];
  if (first.IsStructMarked() || !first.Has(CRecVariant::RVF_Struct)) return;
  if (!DecideErasure(first)) return;
  // One above the first alternative but at most 55: a first quality of 40 gives 41, one of 70
  // gives 55.
  dirt.Quality = static_cast<Corv::i16>(std::min<Corv::i32>(first.Quality + 1, kMaxErasureQuality));
  variants_.Add(dirt);
  // The entry just appended only makes room; the shift overwrites it and frees index 0 for dirt.
  for (int i = variants_.GetSize() - 1; i > 0; --i) variants_[i] = variants_[i - 1];
  variants_[0] = dirt;
  for (int i = 0; i + 1 < variants_.GetSize() && variants_[i].Quality <= variants_[i + 1].Quality; ++i)
    variants_[i + 1].Quality = static_cast<Corv::i16>(variants_[i + 1].Quality - 1);
}

// Without a structural erasure pattern for this grapheme, the plain erasure pattern decides by the
// sign of its level. Otherwise a separating plane for the pair decides, and a missing plane means
// no erasure.
bool CStructCharRecognizer::DecideErasure(CRecVariant& first) {
  const CStructDiffPattern* pattern = errors_->GetStructuralErasurePattern(first.Code);
  if (!pattern) {
    CErasureDiffPatternFeatures features(first, Tools());
    return errors_->GetErasurePattern(first.Code).GetDiffLevel(features) > 0;
  }
  CRecVariant dirt(GraphemeDirt, 0, CRecVariant::RVF_HighlightLevels);
  // The pair is put in ascending code order for the plane lookup and the features. The meaning of
  // the sign follows that order: a positive decision speaks for dirt when dirt has the lower code,
  // a negative one when it has the higher.
  const bool dirtFirst = GraphemeDirt < first.Code;
  CRecVariant& a = dirtFirst ? dirt : first;
  CRecVariant& b = dirtFirst ? first : dirt;
  const CPatternId aKey(a.Code, a.StyleIndex);
  const CPatternId bKey(b.Code, b.StyleIndex);
  const CSeparatingPlane* plane = pattern->HasPlane(aKey, bKey) ? pattern->GetPlane(aKey, bKey, 0) : nullptr;
  if (!plane) return false;
  CDiffFeatures features(a, b, holder_, patterns_.GetAdditionalPatterns(), nullptr, false);
  CFixedNumber confidence;
  const Corv::i32 decision = plane->Decide(features, confidence, Tools(), nullptr);
  // Tested before the sign, so that an undecided plane is not read as a verdict for either side.
  if (decision == CStructDiffSorter::NoDecision) return false;
  return dirtFirst ? decision > 0 : decision < 0;
}
