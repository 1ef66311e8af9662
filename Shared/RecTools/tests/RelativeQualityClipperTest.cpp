/*
 * Checks how a quality gathered for one grapheme turns into a clip value against another, in units
 * where 1024 stands for a quality of 1.0. Hand-made grapheme and pair tables are each joined to a
 * cut-off function and added to a clipper, which is then given a quality and asked for clip
 * values. The cut-off functions, the unit conversion, the built-in tables and the constructor's
 * argument checks are also tested on their own.
 */
#include "Shared/RecTools/RelativeQualityClipper.h"

#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

namespace {

TGraphemeCode Code(const char* name) { return GraphemeCodeByName(name); }

// The telling rows of the trained tables around "1", "5", "+" and "<".
struct CClipperTables {
  CClipperTables() {
    std::vector<TGraphemeCode> codes = {Code("1"), Code("5"), Code("+"), Code("<"), Code("!"), Code("|")};
    std::sort(codes.begin(), codes.end());
    for (TGraphemeCode c : codes) {
      const Corv::i32 t = c == Code("|") ? 307 : (c == Code("!") ? 334 : 511);
      graphemes.push_back({c, t});
    }
    // An all-zero row ends each table; the constructor gets only pointers, and the counts of 6 and
    // 2 expected below leave this row out.
    graphemes.push_back({0, 0});
    auto pairsOf = [&](Corv::i32 plus, Corv::i32 less) {
      std::vector<CClipperPairEntry> pairs = {{Code("1"), Code("+"), plus}, {Code("1"), Code("<"), less}};
      std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.Candidate < b.Candidate; });
      pairs.push_back({0, 0, 0});
      return pairs;
    };
    simplePairs = pairsOf(960, 944);
    linearPairs = pairsOf(960, 564);
  }
  std::vector<CClipperGraphemeEntry> graphemes;
  std::vector<CClipperPairEntry> simplePairs, linearPairs;
};

TEST(RelativeQualityClipper, TheWorkedExample) {
  CClipperTables t;
  CRelativeQualityClipperTable simple(t.graphemes.data(), t.simplePairs.data(), std::make_unique<CSimpleCutOffFunction>());
  CRelativeQualityClipperTable linear(t.graphemes.data(), t.linearPairs.data(), std::make_unique<CLinearCutOffFunction>());
  EXPECT_EQ(simple.GetGraphemeCount(), 6);
  EXPECT_EQ(simple.GetPairCount(), 2);
  CRelativeQualityClipper clipper;
  clipper.AddTable(simple);
  clipper.AddTable(linear);
  EXPECT_EQ(clipper.GetClipValue(Code("5")), 0);
  clipper.AddQuality(Code("1"), 0.8);
  EXPECT_EQ(clipper.GetClipValue(Code("5")), 1024);
  EXPECT_EQ(clipper.GetClipValue(Code("+")), 0);
  // The quality 0.8 is 819 units and (819 + 1024) / 2 = 921, so the linear table gives 921 - 564 =
  // 357; the simple one gives 0 because 819 is below its 944.
  EXPECT_EQ(clipper.GetClipValue(Code("<")), 357);
  EXPECT_DOUBLE_EQ(clipper.GetClipQuality(Code("<")).value, 357 / 1024.0);
  // A grapheme outside the tables contributes nothing.
  EXPECT_EQ(clipper.GetClipValue(Code("A")), 0);
}

TEST(RelativeQualityClipper, CutOffFunctionsAtTheThreshold) {
  const CSimpleCutOffFunction simple;
  const CLinearCutOffFunction linear;
  struct Case {
    Corv::i32 q, t, simple, linear;
  } cases[] = {
      {511, 511, 0, (511 + 1024) / 2 - 511}, {512, 511, 1024, 257}, {510, 511, 0, 0}, {1024, 1024, 0, 0}, {0, 307, 0, 0}};
  // The simple weight needs q strictly above t: 511 against 511 gives 0, 512 gives 1024. The
  // linear weight starts at equality, with 767 - 511 = 256, and is 0 below it: 0 against 307 gives
  // 0 although (0 + 1024) / 2 - 307 is 205.
  for (const Case& c : cases) {
    EXPECT_EQ(simple.GetWeight(c.q, c.t), c.simple) << c.q << " " << c.t;
    EXPECT_EQ(linear.GetWeight(c.q, c.t), c.linear) << c.q << " " << c.t;
  }
  EXPECT_EQ(simple.GetName(), "Simple");
  EXPECT_EQ(linear.GetName(), "Linear");
  EXPECT_EQ(linear.GetExcess(300, 400), 0);
  EXPECT_EQ(simple.GetExcess(300, 400), 300);
}

TEST(RelativeQualityClipper, QualityUnits) {
  EXPECT_EQ(QualityToClipUnits(0.0), 0);
  EXPECT_EQ(QualityToClipUnits(1.0), 1024);
  EXPECT_EQ(QualityToClipUnits(0.8), 819);
  EXPECT_DOUBLE_EQ(ClipUnitsToQuality(512).value, 0.5);
}

TEST(RelativeQualityClipper, TheShippedTablesClipNothing) {
  CStructRelativeQualityClipper clipper;
  // One quality of 0.8 clips "5" fully with the hand-made tables; here even twenty of 1.0 must
  // leave it at 0.
  for (int k = 0; k < 20; ++k) clipper.AddQuality(Code("1"), 1.0);
  EXPECT_EQ(clipper.GetClipValue(Code("5")), 0);
  EXPECT_EQ(StructSimpleClipperTable().GetFunction().GetName(), "Simple");
  EXPECT_EQ(StructLinearClipperTable().GetFunction().GetName(), "Linear");
}

TEST(RelativeQualityClipper, TablesMustBeGivenAndSorted) {
  const CClipperGraphemeEntry unsorted[] = {{50, 1}, {40, 1}, {0, 0}};
  const CClipperPairEntry pairs[] = {{0, 0, 0}};
  constexpr const char* source = "RecTools\\RelativeQualityClipper";
  Support::ExpectInternalError(
      [&] { CRelativeQualityClipperTable(nullptr, pairs, std::make_unique<CSimpleCutOffFunction>()); }, source, 22);
  // The graphemes are out of order here too, yet 23 is expected and not 24, so the check for null
  // pairs must run before the check of the order.
  Support::ExpectInternalError(
      [&] { CRelativeQualityClipperTable(unsorted, nullptr, std::make_unique<CSimpleCutOffFunction>()); }, source, 23);
  Support::ExpectInternalError(
      [&] { CRelativeQualityClipperTable(unsorted, pairs, std::make_unique<CSimpleCutOffFunction>()); }, source, 24);
}

} // namespace
