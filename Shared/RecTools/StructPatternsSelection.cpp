/*
 * Builds selections of structural patterns and converts between qualities, weights and
 * confidences. Create loads the additional families and reads a new pattern set from the file,
 * while CreateFiltered makes a narrower selection over the same set without reading anything
 * again. The conversions and the grapheme query reach the set through GetStructPatternSet, which
 * raises an internal error while none is attached.
 */
#include "Shared/RecTools/StructPatternsSelection.h"

#include "Shared/RecTools/ConfidenceTables.h"

#include "corvel/Exception.h"

#include <algorithm>
#include <cmath>

namespace {

constinit CPatternsKindInfo structuralKind(PATTERNS_KIND_STRUCTURAL, u"str", CStructPatternsSelection::Create);

CGridSet GraphemesOf(const CPatternList& list) {
  CGridSet graphemes;
  list.GetGraphemes(graphemes);
  return graphemes;
}

} // namespace

CStructPatternsSelection::CStructPatternsSelection(const CPatternList& list) : list_(list) {}

CStructPatternsSelection::~CStructPatternsSelection() = default;

CPatterns* CStructPatternsSelection::Create(const Corv::CString& setName, const Corv::CUnicodeString& path,
                                            const CPatternList* list) {
  // The smart pointer frees the selection if a later step throws; release at the end hands it to
  // the caller.
  std::unique_ptr<CStructPatternsSelection> selection(
      new CStructPatternsSelection(list != nullptr ? *list : GetAllGraphemesPatternList()));
  // Every set this one needs is fetched before the file is opened.
  selection->additional_.Create(setName, GraphemesOf(selection->list_));
  auto set = std::make_shared<CStructPatternSet>(setName, list);
  ReadPatternsFile(path, [&](Corv::CArchive& archive) { set->Read(archive); });
  // Attached only after the whole file has been read, and held as const from then on, since
  // filtered copies share it.
  selection->set_ = std::move(set);
  selection->ownsSet_ = true;
  return selection.release();
}

CPatterns* CStructPatternsSelection::CreateFiltered(const CPatternList& list) const {
  std::unique_ptr<CStructPatternsSelection> copy(new CStructPatternsSelection(IntersectPatternLists(list_, list)));
  // ownsSet_ stays false in the copy, although its shared pointer keeps the set alive.
  copy->set_ = set_;
  copy->additional_.CreateFiltered(additional_, GraphemesOf(list));
  return copy.release();
}

void CStructPatternsSelection::GetGraphemes(CGridSet& graphemes) const {
  GetStructPatternSet().GetStructCode().GetGraphemes(graphemes);
}

const CStructPatternSet& CStructPatternsSelection::GetStructPatternSet() const {
  if (!set_) CORV_INTERNAL_ERROR("RecTools\\StructPatternsSelection", 73);
  return *set_;
}

Corv::i32 CStructPatternsSelection::QualityToWeight(CQuality q) const {
  // Called only for its error when no set is attached.
  GetStructPatternSet();
  if (!(q.value >= WORST_QUALITY && q.value <= BEST_QUALITY)) CORV_INTERNAL_ERROR("RecTools\\StructPatternSet", 141);
  // A quality of 0.875 gives 87.5 and rounds to 88.
  return static_cast<Corv::i32>(std::round(q.value * 100.0));
}

Corv::i32 CStructPatternsSelection::WeightToConfidence(Corv::i32 weight, TGraphemeCode code) const {
  // The clamp keeps the estimate within the 256 indexes 0 to 255 used for the confidence table.
  return QualityToConfidence[std::clamp(GetStructPatternSet().WeightToEstimate(weight, code), 0, 255)];
}

void CStructPatternsSelection::Register() { RegisterPatternsKind(structuralKind); }

void CStructPatternsSelection::Unregister() { UnregisterPatternsKind(structuralKind); }
