// The fragment recogniser.
//
//   RecognizeFragment - underline (may replace the normal kind), normal,
//                       empty when nothing was kept
//   Offer             - comparators decide; ties keep the earlier
//   CompareFragmentHypotheses - decisive chain (clean, weight), then the
//                       sum of the scoring chain (score, length bonus)
#include "Scriptor/FragmRec/FragmentRecognizer.h"

#include "Scriptor/FragmRec/UnderlineHypothesis.h"
#include "Scriptor/Scriptor/VectorLine.h"

#include <algorithm>

const Corv::CCacheSetup<bool> UseDashHypothesis("Scribal\\RecParams", "UseDashHypothesis", false);

namespace {

constexpr const char* kSource = "FragmRec\\FRAGMREC";

// Shared by all recognisers; while it is null, TryNormal offers nothing.
TNormalHypothesisMaker g_normalMaker = nullptr;

using TComparator = Corv::i32 (*)(const CFragmentHypothesis& a, const CFragmentHypothesis& b, Corv::i32 context);

// Gives 1, 0 or -1. With a at 0x40 and b at 0 the result is 0 - 1 = -1, so b wins whatever the
// scores are.
Corv::i32 CompareClean(const CFragmentHypothesis& a, const CFragmentHypothesis& b, Corv::i32) {
  return ((a.Flags & 0xC0) == 0 ? 1 : 0) - ((b.Flags & 0xC0) == 0 ? 1 : 0);
}

Corv::i32 CompareWeight(const CFragmentHypothesis& a, const CFragmentHypothesis& b, Corv::i32) {
  const Corv::rational wa = a.GetWeight(), wb = b.GetWeight();
  // Compares the fractions by cross-multiplying in 64 bits, so the products of 32-bit parts cannot
  // overflow. Unequal weights decide nothing here and leave the choice to the scoring chain.
  if (static_cast<Corv::i64>(wa.num()) * wb.den() != static_cast<Corv::i64>(wb.num()) * wa.den()) return 0;
  return ((a.Flags & 0x300) == 0 ? 1 : 0) - ((b.Flags & 0x300) == 0 ? 1 : 0);
}

Corv::i32 CompareScore(const CFragmentHypothesis& a, const CFragmentHypothesis& b, Corv::i32) {
  return a.Score - b.Score;
}

Corv::i32 CompareLength(const CFragmentHypothesis& a, const CFragmentHypothesis& b, Corv::i32) {
  // Both bonuses use the same mean, rounded down: lengths 3 and 6 give 9 / 2 = 4. Being longer
  // therefore earns nothing by itself; only confidence, dictionary level and flags can make the
  // two bonuses differ.
  const Corv::i32 L = (a.Length + b.Length) / 2;
  return CFragmentRecognizer::LengthBonus(a, L) - CFragmentRecognizer::LengthBonus(b, L);
}

// Both chains are closed by an empty entry.
constexpr TComparator kDecisive[] = {CompareClean, CompareWeight, nullptr};
constexpr TComparator kScoring[] = {CompareScore, CompareLength, nullptr};

// The word record a description names; null for a line without words.
const CLineWord* WordOf(const CFragmentDescription& d) {
  const auto* line = dynamic_cast<const CVectorLine*>(d.Line.get());
  // An index outside the word list also gives null, so a caller must test the result before using
  // it.
  if (line == nullptr || d.WordIndex < 0 || d.WordIndex >= line->GetWords().GetSize()) return nullptr;
  return &line->GetWords()[d.WordIndex];
}

} // namespace

void SetNormalHypothesisMaker(TNormalHypothesisMaker maker) { g_normalMaker = maker; }

TNormalHypothesisMaker GetNormalHypothesisMaker() { return g_normalMaker; }

// The state is held by reference and the descriptions by pointer, so both must stay alive and
// unchanged until the choice is made.
CFragmentRecognizer::CFragmentRecognizer(const CTextRecognitionParams& state,
                                         const CFragmentDescription* descriptions, Corv::i32 count,
                                         Corv::u32 options, Corv::i32 comparisonContext)
    : state_(state), contextAverage_(state.AverageConfidence()), comparisonContext_(comparisonContext),
      descriptions_(descriptions), count_(count), options_(options) {
  if (count_ < 1) CORV_INTERNAL_ERROR(kSource, 60);
}

// Looks at word 0 of the first description's line, whatever that description's WordIndex is.
bool CFragmentRecognizer::FirstFlagged() const {
  const CLineWord* first = nullptr;
  if (count_ > 0) {
    const auto* line = dynamic_cast<const CVectorLine*>(descriptions_[0].Line.get());
    if (line != nullptr && !line->GetWords().IsEmpty()) first = &line->GetWords()[0];
  }
  return first != nullptr && (first->SecondFlags & 0x3) != 0;
}

void CFragmentRecognizer::RecognizeFragment() {
  kept_ = false;
  // The order of the tests matters: a flagged first word skips both kinds, which leads to the
  // empty reading if nothing is held yet, and an underline reading that returns true spares the
  // normal one.
  if (!FirstFlagged() && !TryUnderline()) TryNormal();
  // This build has no dash kind, so UseDashHypothesis has nothing to try.
  if (!best_) RecognizeOwned(CFragmentHypothesisPtr(new CEmptyHypothesis(state_, descriptions_, count_)));
}

CFragmentHypothesisPtr CFragmentRecognizer::TakeBest() {
  RecognizeFragment();
  if (!best_) CORV_INTERNAL_ERROR(kSource, 85);
  // Callers remove Consumed words from their window and loop until it is empty, so a reading that
  // covers none would keep them looping.
  if (best_->Consumed < 1) CORV_INTERNAL_ERROR(kSource, 86);
  return std::move(best_);
}

void CFragmentRecognizer::RecognizeOwned(CFragmentHypothesisPtr hypothesis) {
  hypothesis->Recognize();
  Offer(std::move(hypothesis));
}

void CFragmentRecognizer::Offer(CFragmentHypothesisPtr hypothesis) {
  if (hypothesis->Consumed == 0) return;
  if (best_ && CompareFragmentHypotheses(*hypothesis, *best_, comparisonContext_) < 1) return;
  best_ = std::move(hypothesis);
  kept_ = true;
}

void CFragmentRecognizer::TryNormal() {
  if (g_normalMaker == nullptr) return;
  RecognizeOwned(g_normalMaker(state_, descriptions_, count_));
}

// True means the normal kind need not be tried. False can still leave an underline reading in
// best_, which the normal one must then beat.
bool CFragmentRecognizer::TryUnderline() {
  if ((options_ & TEXT_OPTIONS_ALTERNATIVE_KINDS) == 0 || !HasUnderlineCandidate()) return false;
  // Bit 0, which this method itself requires, is cleared in the options handed on, so that the
  // nested reading does not try the alternative kinds again.
  auto* underline =
      new CUnderlineHypothesis(state_, descriptions_, count_, options_ & ~TEXT_OPTIONS_ALTERNATIVE_KINDS);
  // The raw pointer stays for access to the derived type, while this owner destroys the hypothesis
  // on the early return below.
  std::unique_ptr<CUnderlineHypothesis> owned(underline);
  underline->Recognize();
  if (!underline->Changed() || underline->Consumed == 0) return false;
  if (underline->Clean()) {
    Offer(std::move(owned));
    return true;
  }
  // Must be worked out before Offer, which may destroy the hypothesis. The mask 0x3C covers the
  // all-dictionary and all-format groups: length 3, confidence 50 and flag 0x04 are enough, but
  // with length 2 the normal kind is tried as well.
  const bool strong = underline->Length >= 3 && underline->AverageConfidence >= 50 && (underline->Flags & 0x3C) != 0;
  Offer(std::move(owned));
  return strong;
}

bool CFragmentRecognizer::HasUnderlineCandidate() const {
  for (Corv::i32 i = 0; i < count_; ++i) {
    const CLineWord* w = WordOf(descriptions_[i]);
    if (w == nullptr) continue;
    // One such word ends the search for the whole window, unless an earlier word has already
    // qualified.
    if (w->Flags >= 64) return false;
    const Corv::i32 width = w->Right - w->Left;
    const Corv::i32 half = (width + 1) / 2; // half rounded up
    // With width 101 and x-height 20 the limit is min(51, 60) = 51, so a widest chunk of 52
    // qualifies and one of 51 does not.
    if (w->WidestChunk > std::min(half, 3 * descriptions_[i].Line->Description().XHeight)) return true;
  }
  return false;
}

bool CFragmentRecognizer::ShouldTryDash() const {
  const auto* line = dynamic_cast<const CVectorLine*>(descriptions_[0].Line.get());
  if (line == nullptr || line->GetWords().GetSize() != 1 || (options_ & TEXT_OPTIONS_ALTERNATIVE_KINDS) == 0)
    return false;
  if (FirstFlagged()) return true;
  if (!best_) CORV_INTERNAL_ERROR(kSource, 205);
  return best_->AverageConfidence < 35;
}

Corv::i32 CFragmentRecognizer::CompareFragmentHypotheses(const CFragmentHypothesis& a, const CFragmentHypothesis& b,
                                                         Corv::i32 context) {
  for (const TComparator* c = kDecisive; *c != nullptr; ++c)
    if (const Corv::i32 r = (*c)(a, b, context); r != 0) return r;
  // Here the differences add up, so a bonus can overturn a lower score: scores 100 against 110
  // with bonuses 15 against 0 give -10 + 15 = 5, and a wins.
  Corv::i32 sum = 0;
  for (const TComparator* c = kScoring; *c != nullptr; ++c) sum += (*c)(a, b, context);
  return sum;
}

Corv::i32 CFragmentRecognizer::LengthBonus(const CFragmentHypothesis& h, Corv::i32 L) {
  static constexpr Corv::i32 kDictionary[] = {0, 0, 5, 10, 15, 30};
  static constexpr Corv::i32 kPartly[] = {0, 0, 0, 5, 7, 10};
  if (h.AverageConfidence < 40) return 0;
  // A reading that falls 10 or more below the confidence of the text so far gets no bonus. From a
  // starting average of 55, a confidence of 45 is refused and 46 passes.
  if (h.StartState().AverageConfidence() - h.AverageConfidence >= 10) return 0;
  // Keeps the index inside the six-entry tables, so a mean length of 9 counts as 5. At length 4,
  // dictionary level 2 earns 15, while level 1 with a dictionary or format flag earns 7.
  const Corv::i32 index = std::clamp(L, 0, 5);
  if (h.DictionaryLevel >= 2) return kDictionary[index];
  if ((h.Flags & 0x0C) != 0 && h.DictionaryLevel >= 1) return kPartly[index];
  return 0;
}
