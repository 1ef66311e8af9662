/*
 * Scores a boundary between two graphemes by looking their classes up in a rule table that is
 * built once, on first use. The table's constructor reads the rules from ContextTables.inc, checks
 * that they are written in class codes and groups them by left code, so a lookup scans a single
 * range. The pair penalty maps both graphemes to their classes and adds three lookups: both sides
 * named, left side open, right side open. Code 0 stands for the open side throughout.
 */
#include "Scriptor/Context/CutHeuristics.h"

#include "Shared/RecTools/GridAccentTable.h"

#include "corvel/Exception.h"
#include "corvel/Memory.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kSource = "Scriptor/Context/CUTHEUR";
// A rule kind that matches every kind below it.
constexpr int kAnyKind = 8;

struct CCutRuleSource {
  const char* Left;
  int LeftKind;
  const char* Right;
  int RightKind;
  int Penalty;
};
constexpr CCutRuleSource kRules[] = {
#define CUT_RULE(left, leftKind, right, rightKind, penalty) {left, leftKind, right, rightKind, penalty},
#include "Scriptor/Context/ContextTables.inc"
#undef CUT_RULE
};

// A null name in the source rule becomes code 0 here, the open side.
struct CCutRule {
  int LeftKind;
  int RightKind;
  int Penalty;
  TGraphemeCode Left;
  TGraphemeCode Right;
};

struct CCutTables {
  CGraphemeClasses Classes;
  std::vector<CCutRule> Rules; // sorted by left code
  CGridSet LeftGraphemes;
  CGridSet RightGraphemes;
  // A half-open range of Rules for each left code; a code without rules keeps 0, 0, so its scan
  // ends at once.
  struct CRange {
    int First = 0;
    int End = 0;
  } Index[GraphemeCodesCount];

  CCutTables();
};

const char* const kStrokeClass[] = {"| 1 l I l1 [ ] ! !1 1a", nullptr};

CCutTables::CCutTables() : Classes(kStrokeClass) {
  const CGridAccentTable& accents = GetGridAccentTable();
  const TGraphemeCode i = GraphemeCodeByName("i");
  CGridSet ring;
  // Gathers the graphemes that share the base of "i" and have an accent kind from 1 to 15, leaving
  // out "i" itself, which represents the class.
  for (int g = 0; g < GraphemeCodesCount; ++g) {
    const int kind = accents.GetKind(static_cast<Corv::u16>(g));
    if (g != i && accents.GetBase(static_cast<Corv::u16>(g)) == accents.GetBase(static_cast<Corv::u16>(i)) &&
        kind >= 1 && kind <= 15)
      ring.Include(static_cast<TGraphemeCode>(g));
  }
  Classes.AddClass(i, ring);

  for (const CCutRuleSource& source : kRules) {
    if (source.Left == nullptr && source.Right == nullptr) CORV_INTERNAL_ERROR(kSource, 177);
    CCutRule rule{source.LeftKind, source.RightKind, source.Penalty, 0, 0};
    if (source.Left != nullptr) {
      rule.Left = GraphemeCodeByName(source.Left);
      // Pair lookups arrive with class codes, so a rule named after another member of a class
      // could not match them; it is refused here instead of staying silently dead.
      if (Classes.GetClass(rule.Left) != rule.Left) CORV_INTERNAL_ERROR(kSource, 178);
      LeftGraphemes.Include(rule.Left);
    }
    if (source.Right != nullptr) {
      rule.Right = GraphemeCodeByName(source.Right);
      if (Classes.GetClass(rule.Right) != rule.Right) CORV_INTERNAL_ERROR(kSource, 179);
      RightGraphemes.Include(rule.Right);
    }
    Rules.push_back(rule);
  }
  // The sort must be stable: FindCutRule takes the first match, so rules with the same left code
  // have to keep their order from the table.
  std::stable_sort(Rules.begin(), Rules.end(), [](const CCutRule& a, const CCutRule& b) { return a.Left < b.Left; });
  std::vector<bool> indexed(GraphemeCodesCount, false);
  // Each pass takes one run of equal left codes and records it in Index; rules with an open left
  // side form the run of code 0.
  for (int first = 0; first < static_cast<int>(Rules.size());) {
    const TGraphemeCode code = Rules[static_cast<std::size_t>(first)].Left;
    int end = first;
    while (end < static_cast<int>(Rules.size()) && Rules[static_cast<std::size_t>(end)].Left == code) ++end;
    if (code != 0 && !IsValidGrapheme(code)) CORV_INTERNAL_ERROR(kSource, 191);
    if (indexed[static_cast<std::size_t>(code)]) CORV_INTERNAL_ERROR(kSource, 192);
    indexed[static_cast<std::size_t>(code)] = true;
    Index[code] = {first, end};
    first = end;
  }
}

// The tables are never freed and outlive the manager that happens to be current at the first call,
// so they are built under the default one.
const CCutTables& Tables() {
  static const CCutTables* tables = [] {
    Corv::CMemoryManagerSwitcher runtime(Corv::DefaultManager());
    return new CCutTables;
  }();
  return *tables;
}

// A rule kind of 8 matches 8 itself and all lower kinds, negative ones included; a kind of 9 is
// matched only by a rule that says 9.
bool KindMatches(int ruleKind, int kind) { return ruleKind == kind || (ruleKind == kAnyKind && kind < kAnyKind); }

} // namespace

const CGraphemeClasses& GetCutGraphemeClasses() { return Tables().Classes; }

int FindCutRule(TGraphemeCode leftClass, int leftKind, TGraphemeCode rightClass, int rightKind) {
  // The code indexes an array below, so it is checked first; 0 is allowed and selects the rules
  // with an open left side.
  if (leftClass != 0 && !IsValidGrapheme(leftClass)) CORV_INTERNAL_ERROR(kSource, 258);
  const CCutTables& tables = Tables();
  if (rightClass != 0 && !tables.RightGraphemes.Has(rightClass)) return 0;
  const CCutTables::CRange& range = tables.Index[leftClass];
  for (int r = range.First; r < range.End; ++r) {
    const CCutRule& rule = tables.Rules[static_cast<std::size_t>(r)];
    // The right class must be equal, so an open right side is found only when the caller passes 0.
    // Each penalty is halved before any summing, rounding toward zero: two rules of 3 add 1 + 1 =
    // 2, not 3.
    if (rule.Right == rightClass && KindMatches(rule.LeftKind, leftKind) && KindMatches(rule.RightKind, rightKind))
      return rule.Penalty / 2;
  }
  return 0;
}

int GetCutPairPenalty(TGraphemeCode left, int leftKind, TGraphemeCode right, int rightKind) {
  const CCutTables& tables = Tables();
  const TGraphemeCode c1 = left == 0 ? 0 : tables.Classes.GetClass(left);
  const TGraphemeCode c2 = right == 0 ? 0 : tables.Classes.GetClass(right);
  // The constructor refuses rules with both sides open, so when no rule names either class on its
  // side, nothing can match and the three lookups are skipped.
  if (!tables.RightGraphemes.Has(c2) && !tables.LeftGraphemes.Has(c1)) return 0;
  return FindCutRule(c1, leftKind, c2, rightKind) + FindCutRule(0, leftKind, c2, rightKind) +
         FindCutRule(c1, leftKind, 0, rightKind);
}

int GetCutBoundaryPenalty(TGraphemeCode left, int leftKind, TGraphemeCode right, int rightKind) {
  // Both sides must reach 10: kinds 10 and 12 cost nothing, while 10 and 3 still go through the
  // rules.
  if (leftKind >= 10 && rightKind >= 10) return 0;
  return GetCutPairPenalty(left, leftKind, right, rightKind);
}
