/*
 * Reorders a list of alternatives in place by pairwise votes, then lowers qualities to match the
 * order reached. Sort must run first, because ApplyMargins takes its element count from count_ and
 * its strengths from the Votes that sorting leaves behind. A comparison looks for a struct diff
 * pattern and falls back to a default one. Both the sort and Compare put the lower code first and
 * negate the answer for a swapped pair.
 */
#include "Shared/RecTools/StructDiffSorter.h"

#include "Shared/Interpreter/InterpreterError.h"
#include "Shared/RecTools/DefaultDiffPatternFeatures.h"
#include "Shared/RecTools/DiffFeaturesVector.h"
#include "Shared/RecTools/ImageTools.h"
#include "Shared/RecTools/StructPatternSet.h"
#include "Shared/RecTools/StructRecognizer.h"

#include <algorithm>

namespace {

constexpr const char* kSource = "RecTools\\StructDiffSorter";

bool Checked(const CRecVariant& v) { return v.Has(CRecVariant::RVF_Struct); }

// Each alternative has two keys: this one selects the diff pattern, StyleKeyOf the plane inside
// it.
CPatternId PatternOf(const CRecVariant& v) { return CPatternId(v.Code, v.StructPattern); }
CPatternId StyleKeyOf(const CRecVariant& v) { return CPatternId(v.Code, v.StyleIndex); }

} // namespace

CStructDiffSorter::CStructDiffSorter(CRecVariants& variants, const CStructPatternSet& patternSet, CImageTools& tools,
                                     const CAdditionalPatternsContainer& container)
    : variants_(variants), patternSet_(patternSet), tools_(tools), container_(container) {}

const CStructDiffPattern* CStructDiffSorter::FindStructDiffPattern(const CRecVariant& a, const CRecVariant& b) const {
  if (!Checked(a) || !Checked(b)) return nullptr;
  // The lookup may return a pattern made for all variants, so the plane for these two styles is
  // tested separately. A null result sends CompareOrdered to the default pattern.
  const CStructDiffPattern* pattern = patternSet_.FindDiffPattern(PatternOf(a), PatternOf(b));
  if (!pattern || !pattern->HasPlane(StyleKeyOf(a), StyleKeyOf(b))) return nullptr;
  const CSeparatingPlane* plane = pattern->GetPlane(StyleKeyOf(a), StyleKeyOf(b), 0);
  if (!plane || plane->GetWeightCount() == 0) return nullptr;
  return pattern;
}

Corv::i32 CStructDiffSorter::CompareOrdered(CRecVariant& a, CRecVariant& b) {
  if (a.Has(CRecVariant::RVF_Accented) || b.Has(CRecVariant::RVF_Accented)) return NoDecision;
  CImagesAndFeaturesHolder& holder = tools_.GetImagesHolder();
  if (const CStructDiffPattern* pattern = FindStructDiffPattern(a, b)) {
    const Corv::CString& set = patternSet_.GetSetName();
    IDiffFeaturesDelegate* delegate = nullptr;
    // The check-mark tools must be there for the set that reads them.
    if (set == "Checkmark") tools_.GetCheckmarkTools();
    CDiffFeatures features(a, b, holder, container_, delegate, set == "Handprinted");
    CFixedNumber confidence;
    return pattern->GetPlane(StyleKeyOf(a), StyleKeyOf(b), 0)->Decide(features, confidence, tools_, nullptr);
  }
  const CDefaultDiffPattern* fallback = patternSet_.FindDefaultDiffPattern(a.Code, b.Code);
  if (!fallback) return NoDecision;
  const Corv::i32 r = fallback->GetDiffLevel(CDefaultDiffPatternFeatures(a, b, holder, container_));
  // A default pattern speaks only where it differs from the qualities, or
  // where they are equal.
  if (r > 0) return a.Quality > b.Quality ? NoDecision : r;
  // Level 30 with qualities 70 and 60 gave NoDecision above, since the order already agrees; with
  // 60 and 70 it gave 30. A tie passes whatever the qualities.
  if (r == 0) return r;
  return a.Quality >= b.Quality ? r : NoDecision;
}

Corv::i32 CStructDiffSorter::Compare(CRecVariant& a, CRecVariant& b) {
  if (!Checked(a) || !Checked(b)) return NoDecision;
  if (a.Code < b.Code) return CompareOrdered(a, b);
  const Corv::i32 r = CompareOrdered(b, a);
  // NoDecision is a sentinel and must not be negated, or it would read as a very strong
  // preference.
  return r == NoDecision ? r : -r;
}

bool CStructDiffSorter::IsFirstCertainlyBetter(CRecVariant& first, CRecVariant& second) {
  const Corv::i32 r = Compare(first, second);
  // A tie counts as better here.
  return r != NoDecision && r >= 0;
}

void CStructDiffSorter::Sort() {
  try {
    // Alternatives move only after the comparisons for their position are done, so an error thrown
    // by one leaves the list complete, though partly sorted.
    InsertionSort();
  } catch (CInterpreterError* e) {
    if (TerminateOnInterpretatorCheck()) throw;
    e->Delete();
  }
}

void CStructDiffSorter::InsertionSort() {
  for (CRecVariant& v : variants_) v.Votes = 0;
  count_ = variants_.GetSize();
  if (count_ < 2) return;
  // Entries after p are already placed, and x walks down while the next one is preferred. With two
  // entries and a vote of -40, j reaches 2, the second entry moves up and x lands behind it with
  // Votes 40.
  for (Corv::i32 p = count_ - 2; p >= 0; --p) {
    CRecVariant x = variants_[p];
    Corv::i32 m = NoDecision;
    Corv::i32 j = p + 1;
    while (j < count_) {
      CRecVariant& next = variants_[j];
      // An unchecked alternative is a barrier: nothing is compared with it or carried past it.
      if (!Checked(x) || !Checked(next)) {
        next.Votes = NoDecision;
        break;
      }
      Corv::i32 r;
      if (x.Code < next.Code) {
        r = CompareOrdered(x, next);
      } else {
        const Corv::i32 reverse = CompareOrdered(next, x);
        if (reverse == NoDecision) {
          next.Votes = NoDecision;
          break;
        }
        r = -reverse;
      }
      // A tie also stops the walk, so tied neighbours keep their order.
      if (r == NoDecision || r >= 0) {
        next.Votes = r;
        break;
      }
      m = r;
      ++j;
    }
    if (j > p + 1) {
      for (Corv::i32 k = p; k < j - 1; ++k) variants_[k] = variants_[k + 1];
      // m is the vote against the alternative now directly before x; negated, it is the positive
      // strength ApplyMargins expects.
      x.Votes = -m;
      variants_[j - 1] = x;
    } else {
      // Estimates the comparison completed stay with the alternative.
      const Corv::i32 votes = variants_[p].Votes;
      variants_[p] = x;
      variants_[p].Votes = votes;
    }
  }
}

void CStructDiffSorter::ApplyMargins() {
  if (count_ < 1) CORV_INTERNAL_ERROR(kSource, 123);
  // Runs from the top, so a lowered quality becomes the bound for the next pair.
  for (Corv::i32 i = 0; i + 1 < count_; ++i) {
    CRecVariant& upper = variants_[i];
    CRecVariant& lower = variants_[i + 1];
    const Corv::i32 r = lower.Votes;
    if (r != NoDecision) {
      // Votes 50 ask for a gap of 2, votes of 80 or more for the largest gap, 4. With upper 60,
      // lower 65 and votes 50, lower becomes 58.
      const Corv::i32 d = std::min(r / 20, 4);
      if (d < 0) CORV_INTERNAL_ERROR(kSource, 127);
      if (upper.Quality - lower.Quality < d) lower.Quality = static_cast<Corv::i16>(upper.Quality - d);
    } else if (upper.Quality < lower.Quality) {
      lower.Quality = static_cast<Corv::i16>(upper.Quality - 4);
    }
    if (lower.Quality == upper.Quality) lower.Quality = static_cast<Corv::i16>(upper.Quality - 1);
  }
}
