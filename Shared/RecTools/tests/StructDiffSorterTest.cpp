// The struct diff sorter over a set with one diff pattern whose program
// answers what the test tells it, and the margins it applies.
#include "Shared/RecTools/StructDiffSorter.h"

#include "Shared/Interpreter/ProgramState.h"
#include "Shared/RecTools/AdditionalPatternsContainer.h"
#include "Shared/RecTools/DiffFeaturesVector.h"
#include "Shared/RecTools/ImageTools.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Shared/RecTools/StructFirstLevelResult.h"
#include "Shared/RecTools/StructPatternSet.h"

#include "support/AnalyzerDoubles.h"
#include "support/CodeAssembler.h"
#include "support/InterpreterAnalyzerDoubles.h"
#include "support/InternalErrorCheck.h"
#include "support/RasterFixtures.h"
#include "support/StructDiffFixtures.h"

#include "corvel/Setup.h"

#include <gtest/gtest.h>

namespace {

// Googletest takes ownership of the environment and runs its set-up before the tests. The
// registration happens in the initialiser, so nothing needs to read the variable afterwards.
[[maybe_unused]] ::testing::Environment* const Environment =
    ::testing::AddGlobalTestEnvironment(new Support::CInterpreterEnvironment);

const std::vector<TGraphemeCode> kCodes = Support::ValidGraphemeCodes(3);
const TGraphemeCode a = kCodes[0], b = kCodes[1], c = kCodes[2];
constexpr Corv::u32 kTestKey = 0x25D1FF;
constexpr Corv::i32 NONE = CStructDiffSorter::NoDecision;

// What the pair's diff program answers.
enum class Answer { First, Second, Fail };
// The handler is a plain function with no room for user data, so the tests talk to it through
// these two globals. The fixture's constructor resets both.
Answer answer = Answer::First;
int programRuns = 0;

// Puts its preference into the CDiffFeatures object that variable 2 refers to; result just
// receives true. Counting comes first, so a failing run is counted too.
void AnsweringFunction(CProgramState& state, CTypifiedObjectBase* result) {
  ++programRuns;
  CDiffFeatures& features = *static_cast<CTypifiedObject<PTD_P_CDiffFeatures>&>(state.Variables.GetVariable(2)).Value;
  switch (answer) {
  case Answer::First: features.PreferFirst(); break;
  case Answer::Second: features.PreferSecond(); break;
  case Answer::Fail: ThrowInterpreterError(Corv::CUnicodeString(u"failing diff program")); break;
  }
  // Not reached for Fail: the throw leaves the function before a result is assigned.
  result->Assign(CTypifiedObject<PTD_FakeLogic>(true));
}

const TInstructionHandler kTable[] = {&AnsweringFunction};

class StructDiffSorterTest : public ::testing::Test, protected Support::CStructDiffSetup {
protected:
  StructDiffSorterTest() : CStructDiffSetup(a, b, kTable, kTestKey, 25) {
    // a's pattern 0 and b's pattern 0 (the third of the code).
    for (int k = 0; k < 2; ++k) {
      results[k].Pattern = &structCode->GetPattern(2 * k);
      results[k].Hypothesis = &hypotheses[k];
    }
    answer = Answer::First;
    programRuns = 0;
  }

  // A checked alternative of a (k 0) or b (k 1) matched by its pattern 0.
  CRecVariant Checked(int k, Corv::i16 quality, Corv::u16 extraFlags = 0) {
    CRecVariant v(kCodes[k], quality, static_cast<Corv::u16>(CRecVariant::RVF_Struct | extraFlags));
    v.StructPattern = 0;
    // Points into the fixture's array, so two variants made with the same k share one result.
    v.StructResult = &results[k];
    return v;
  }
  // Makes a new sorter over the same list on each call, so a temporary will do when only the
  // resulting order matters. Where margins follow a sort, the test keeps one sorter for both
  // calls.
  CStructDiffSorter Sorter() { return CStructDiffSorter(variants, *set, *tools, container); }
  std::vector<TGraphemeCode> Codes() const {
    std::vector<TGraphemeCode> out;
    for (const CRecVariant& v : variants) out.push_back(v.Code);
    return out;
  }

  // Members are destroyed in reverse order: variants first, then results, and the hypotheses that
  // results point to last.
  Support::CTestCompoundHypothesis hypotheses[2] = {Support::CTestCompoundHypothesis{nullptr},
                                                    Support::CTestCompoundHypothesis{nullptr}};
  CStructFirstLevelResult results[2];
  CRecVariants variants;
};

// The list starts as a 44, b 40, and the program favours b, so the two swap. The votes end up on
// the lower entry, now a. With 80 votes the gap is 4: b keeps 40 and a drops from 44 to 36.
TEST_F(StructDiffSorterTest, TheProgramsPreferenceMovesTheSecondUp) {
  variants.Add(Checked(0, 44));
  variants.Add(Checked(1, 40));
  answer = Answer::Second;
  CStructDiffSorter sorter = Sorter();
  sorter.Sort();
  EXPECT_EQ(Codes(), (std::vector<TGraphemeCode>{b, a}));
  EXPECT_EQ(variants[1].Votes, 80);
  sorter.ApplyMargins();
  EXPECT_EQ(variants[0].Quality, 40);
  EXPECT_EQ(variants[1].Quality, 36);
  // Either order asks the one program; a tie or better is certain.
  EXPECT_FALSE(sorter.IsFirstCertainlyBetter(variants[1], variants[0]));
  EXPECT_TRUE(sorter.IsFirstCertainlyBetter(variants[0], variants[1]));
}

// The program is set to favour b throughout, so an unchanged order shows that its answer was not
// used.
TEST_F(StructDiffSorterTest, AccentedAndUncheckedAlternativesAreNotCompared) {
  variants.Add(Checked(0, 44, CRecVariant::RVF_Accented));
  variants.Add(Checked(1, 40));
  answer = Answer::Second;
  Sorter().Sort();
  EXPECT_EQ(Codes(), (std::vector<TGraphemeCode>{a, b}));
  EXPECT_EQ(variants[1].Votes, NONE);
  EXPECT_EQ(programRuns, 0);

  // This one has no RVF_Struct flag, pattern or result. The program would still favour b, so the
  // false comes from the lack of a check on the other side.
  CRecVariant unchecked(a, 30);
  CRecVariant first = Checked(1, 40);
  EXPECT_FALSE(Sorter().IsFirstCertainlyBetter(first, unchecked));

  // The unchecked one in the middle stops the walk of the one above it.
  variants.RemoveAll();
  variants.Add(Checked(0, 44));
  variants.Add(CRecVariant(c, 42));
  variants.Add(Checked(1, 40));
  Sorter().Sort();
  EXPECT_EQ(Codes(), (std::vector<TGraphemeCode>{a, c, b}));
  EXPECT_EQ(variants[1].Votes, NONE);
}

TEST_F(StructDiffSorterTest, AnInterpreterErrorKeepsTheList) {
  variants.Add(Checked(0, 44));
  variants.Add(Checked(1, 40));
  answer = Answer::Fail;
  Sorter().Sort();
  EXPECT_EQ(Codes(), (std::vector<TGraphemeCode>{a, b}));
  Corv::SetSetting("Debug", "TerminateOnInterpretatorCheck", "1");
  bool passed = false;
  try {
    Sorter().Sort();
  } catch (CInterpreterError* e) {
    passed = true;
    // The error is thrown by pointer, so whoever catches it has to release it.
    e->Delete();
  }
  Corv::SetSetting("Debug", "TerminateOnInterpretatorCheck", "0");
  EXPECT_TRUE(passed);
}

TEST_F(StructDiffSorterTest, MarginsSpaceTheQualities) {
  struct Case {
    Corv::i16 upper, lower;
    Corv::i32 votes;
    Corv::i16 expected;
  };
  // The upper quality stays put and only the lower one may fall. In the third row 45 is above 40,
  // so it becomes 40 - 4 = 36; in the fourth, 30 is far enough down and stays.
  const Case cases[] = {
      {50, 49, 30, 49},    // d = 1
      {50, 50, 19, 49},    // d = 0, equal qualities still part
      {40, 45, NONE, 36},  // no decision and the wrong order
      {40, 30, NONE, 30},
      {40, 39, 80, 36},    // d = 4 at most
      {40, 39, 200, 36},
  };
  for (const Case& m : cases) {
    SCOPED_TRACE(m.votes);
    variants.RemoveAll();
    variants.Add(CRecVariant(a, m.upper));
    variants.Add(CRecVariant(b, m.lower));
    CStructDiffSorter sorter = Sorter();
    sorter.Sort();
    // Set after Sort(), which writes votes itself when it compares a pair. These variants are
    // unchecked, so no program runs.
    variants[1].Votes = m.votes;
    sorter.ApplyMargins();
    EXPECT_EQ(variants[0].Quality, m.upper);
    EXPECT_EQ(variants[1].Quality, m.expected);
  }
  variants.RemoveAll();
  // An empty list on a sorter that has not sorted is an internal error, not a silent no-op.
  Support::ExpectInternalError([&] { Sorter().ApplyMargins(); }, "RecTools\\StructDiffSorter", 123);
  variants.Add(CRecVariant(a, 40));
  variants.Add(CRecVariant(b, 40));
  CStructDiffSorter sorter = Sorter();
  sorter.Sort();
  // Negative votes on the lower entry are refused, unlike NoDecision, which the table above shows
  // to be accepted.
  variants[1].Votes = -40;
  Support::ExpectInternalError([&] { sorter.ApplyMargins(); }, "RecTools\\StructDiffSorter", 127);
}

// Traced: b goes from 40 to 39. c, still 40, is now above b without a decision, so it gets the
// full gap of 4: 39 - 4 = 35.
TEST_F(StructDiffSorterTest, ALoweringCarriesDownTheList) {
  variants.Add(CRecVariant(a, 40));
  variants.Add(CRecVariant(b, 40));
  variants.Add(CRecVariant(c, 40));
  CStructDiffSorter sorter = Sorter();
  sorter.Sort();
  sorter.ApplyMargins();
  // Equal qualities part by one; the lowered one then meets the next.
  EXPECT_EQ(variants[1].Quality, 39);
  EXPECT_EQ(variants[2].Quality, 35);
}

} // namespace
