/*
 * Checks how one fragment of text is read: candidate hypotheses are offered to a recogniser,
 * compared by flags first and by score plus length bonus after that, and the winner is taken.
 * Scripted hypotheses stand in for real reading, so a test sets the score, flags, confidence and
 * consumed words directly. The recogniser, the hypotheses and the fixture share one state and one
 * window of word descriptions, so the window must be filled before a recogniser is built over it.
 * A reading that consumes no words is dropped, and the empty hypothesis takes its place.
 */
#include "Scriptor/FragmRec/FragmentRecognizer.h"

#include "Scriptor/FragmRec/UnderlineHypothesis.h"

#include "support/FieldContextFixtures.h"
#include "support/InternalErrorCheck.h"
#include "support/TextRecognitionFixtures.h"

#include <gtest/gtest.h>

namespace {

using Corv::i32;
using Corv::u32;
using Support::CScriptedHypothesis;
using Support::ExpectInternalError;

const std::string kSource = "FragmRec\\FRAGMREC";

// A stop raised by a hypothesis while it recognises.
class CTestStop : public Corv::CException {
public:
  Corv::CUnicodeString GetErrorText() const override { return u"stop"; }
};

// The word image stays unset here; a test that needs one fills it in afterwards.
CFragmentDescription DescriptionOf(const Corv::CPtr<CLine>& line, i32 word) {
  CFragmentDescription d;
  d.Line = line;
  d.WordIndex = word;
  return d;
}

class FragmentRecognizerTest : public ::testing::Test {
protected:
  // The default window is word 0 of a two-word line with index 1, which scripted tags and windows
  // show as "1.0".
  FragmentRecognizerTest() { window.push_back(DescriptionOf(Support::WordsLine(2, 1), 0)); }

  // A scripted hypothesis over the window.
  std::unique_ptr<CScriptedHypothesis> Scripted(const std::string& tag, i32 score, i32 length, u32 flags = 0,
                                                i32 consumed = 1) {
    auto h = std::make_unique<CScriptedHypothesis>(state, window.data(), 1, tag);
    h->Score = score;
    h->Length = length;
    h->Flags = flags;
    h->Consumed = consumed;
    return h;
  }
  // Ownership of each hypothesis passes to the recogniser in the order offered, which is what
  // makes ties meaningful. The tag is copied out before the recogniser goes out of scope.
  std::string BestOf(std::vector<std::unique_ptr<CScriptedHypothesis>> offered) {
    CFragmentRecognizer r(state, window.data(), 1, 1, 0);
    for (auto& h : offered) r.Offer(std::move(h));
    // The static cast holds because nothing but scripted hypotheses has been offered to this
    // recogniser.
    return r.Best() ? static_cast<const CScriptedHypothesis*>(r.Best())->Tag : "none";
  }

  Support::CGraphemeTablesScope tables;
  CTextRecognitionParams state;
  std::vector<CFragmentDescription> window;
};

TEST_F(FragmentRecognizerTest, DecisiveFlagsOutrankScoreAndTiesKeepTheFirst) {
  // Bits 0x40 and 0x80 mark doubt, 0x100 an emergency. Doubt is compared first, then emergency,
  // then score: with 0x40 against 0x100 at equal scores the second wins, since it carries no
  // doubt.
  struct Case {
    const char* name;
    u32 firstFlags;
    i32 firstScore;
    u32 secondFlags;
    i32 secondScore;
    const char* best;
  } cases[] = {
      {"equal: the first stays", 0, 10, 0, 10, "a"},
      {"higher score wins", 0, 10, 0, 11, "b"},
      {"doubtful never beats clean", 0x40, 500, 0, 1, "b"},
      {"clean beats doubtful", 0, 1, 0x80, 500, "a"},
      {"emergency never beats none", 0x100, 500, 0, 1, "b"},
      {"both doubtful: emergency still loses", 0x140, 500, 0x40, 1, "b"},
      {"doubt before emergency", 0x40, 1, 0x100, 1, "b"},
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<CScriptedHypothesis>> offered;
    offered.push_back(Scripted("a", c.firstScore, 2, c.firstFlags));
    offered.push_back(Scripted("b", c.secondScore, 2, c.secondFlags));
    EXPECT_EQ(BestOf(std::move(offered)), c.best) << c.name;
  }
}

TEST_F(FragmentRecognizerTest, HypothesisThatConsumedNothingIsNeverKept) {
  std::vector<std::unique_ptr<CScriptedHypothesis>> offered;
  // A score of 100 with no rival still loses, because the last argument sets the consumed count to
  // 0.
  offered.push_back(Scripted("a", 100, 2, 0, 0));
  EXPECT_EQ(BestOf(std::move(offered)), "none");
}

TEST_F(FragmentRecognizerTest, LengthBonus) {
  struct Case {
    const char* name;
    // The bonus depends on the length L, the dictionary level and the confidence. Level 2 earns 30
    // at L = 7; level 1 needs flag 0x04 or 0x08 and earns 10 at L = 7 but 5 at L = 3.
    i32 L;
    i32 average;
    i32 level;
    u32 flags;
    i32 startTotal, startPieces;
    i32 bonus;
  } cases[] = {
      {"dictionary, L = 7", 7, 50, 2, 0, 0, 0, 30},
      {"partly dictionary, L = 7", 7, 50, 1, 0x04, 0, 0, 10},
      {"partly dictionary, L = 3", 3, 50, 1, 0x08, 0, 0, 5},
      {"dictionary, L = 1", 1, 50, 2, 0, 0, 0, 0},
      {"level 1 without the mark", 7, 50, 1, 0, 0, 0, 0},
      {"confidence below 40", 7, 39, 2, 0, 0, 0, 0},
      // Context average 55 without pieces: 45 is 10 below it.
      {"10 below the context", 7, 45, 2, 0, 0, 0, 0},
      {"9 below the context", 7, 46, 2, 0, 0, 0, 30},
      {"context from the pieces", 7, 41, 2, 0, 100, 2, 30},
  };
  for (const Case& c : cases) {
    // The state is filled before the hypothesis is built over it, as the context average comes
    // from these totals. In the last case 100 / 2 gives 50, and 41 is 9 below it, so the bonus
    // stays.
    state.ConfidenceTotal = c.startTotal;
    state.PieceCount = c.startPieces;
    auto h = Scripted("h", 0, 0, c.flags);
    h->AverageConfidence = c.average;
    h->DictionaryLevel = c.level;
    EXPECT_EQ(CFragmentRecognizer::LengthBonus(*h, c.L), c.bonus) << c.name;
  }
}

// The second hypothesis has the higher raw score, yet dictionary support at length 7 turns the
// comparison in favour of the first.
TEST_F(FragmentRecognizerTest, ScoringSumsScoreAndLengthBonus) {
  auto a = Scripted("a", 10, 7);
  a->AverageConfidence = 50;
  a->DictionaryLevel = 2;
  auto b = Scripted("b", 35, 7);
  b->AverageConfidence = 50;
  b->DictionaryLevel = 0;
  // 10 - 35 + 30 - 0.
  EXPECT_EQ(CFragmentRecognizer::CompareFragmentHypotheses(*a, *b, 0), 5);
}

TEST_F(FragmentRecognizerTest, WithoutAnyKindTheEmptyHypothesisReadsOneWord) {
  // No normal kind is set up in this test, so nothing can be offered and the fallback must still
  // consume a word; otherwise a caller looping over words would not advance.
  CFragmentRecognizer r(state, window.data(), 1, 1, 0);
  CFragmentHypothesisPtr best = r.TakeBest();
  ASSERT_NE(dynamic_cast<CEmptyHypothesis*>(best.get()), nullptr);
  EXPECT_EQ(best->Consumed, 1);
  EXPECT_EQ(best->FinalState.LineIndex, 1);
  EXPECT_EQ(static_cast<CEmptyHypothesis&>(*best).GetName(), Corv::CUnicodeString(u"Empty"));
}

TEST_F(FragmentRecognizerTest, DegenerateSingleWordLineSkipsTheNormalKind) {
  // The normal kind is not passed to the recogniser; creating this object is enough to make it
  // available.
  Support::CScriptedNormalKind normal;
  // Eight rows: the whole line is one flagged word.
  Support::DenseBitmap ink(80, 8);
  Support::DrawStroke(ink, 10, 1, 60, 6, 1.0);
  Corv::CPtr<CLine> line = Support::PreparedLine(ink, 5, 6, 3);
  const auto& words = static_cast<const CVectorLine&>(*line).GetWords();
  ASSERT_EQ(words.GetSize(), 1);
  // Bit 0 of the word's second flags is a precondition of the case, so it is asserted before the
  // recogniser runs. Without it a pass would prove nothing.
  ASSERT_EQ(words[0].SecondFlags & 1, 1);
  window = {DescriptionOf(line, 0)};
  CFragmentRecognizer r(state, window.data(), 1, 1, 0);
  CFragmentHypothesisPtr best = r.TakeBest();
  EXPECT_NE(dynamic_cast<CEmptyHypothesis*>(best.get()), nullptr);
  EXPECT_TRUE(normal.Script.Windows.empty());

  // An ordinary line is read by the normal kind.
  window = {DescriptionOf(Support::WordsLine(2, 1), 0)};
  CFragmentRecognizer ordinary(state, window.data(), 1, 1, 0);
  best = ordinary.TakeBest();
  EXPECT_NE(dynamic_cast<CScriptedHypothesis*>(best.get()), nullptr);
  EXPECT_EQ(normal.Script.Windows, (std::vector<std::string>{"1.0"}));
}

TEST_F(FragmentRecognizerTest, UnderlineThatRemovedNothingLetsTheNormalKindRun) {
  Support::CScriptedNormalKind normal;
  // One connected zigzag wider than half its width between clean cuts: an
  // underline candidate, but without a long horizontal run to remove.
  Support::DenseBitmap ink(140, 40);
  // Each stroke starts where the last one ended: the first runs from (10, 30) to (30, 12), the
  // second from there to (50, 30). The ink is thus one piece from x = 10 to 130.
  for (i32 k = 0; k < 6; ++k) Support::DrawStroke(ink, 10 + 20 * k, k % 2 ? 12 : 30, 30 + 20 * k, k % 2 ? 30 : 12, 1.5);
  Corv::CPtr<CLine> line = Support::PreparedLine(ink, 20, 30, 1);
  ASSERT_EQ(static_cast<const CVectorLine&>(*line).GetWords().GetSize(), 1);
  window = {DescriptionOf(line, 0)};
  // The line has a single word, so the whole line image can serve as its word image.
  window[0].WordImage = line->Image();
  CFragmentRecognizer r(state, window.data(), 1, 1, 0);
  ASSERT_TRUE(r.HasUnderlineCandidate());
  CUnderlineHypothesis underline(state, window.data(), 1, 0);
  // Run by hand first to show that the underline kind consumes 0 words; the recogniser must then
  // go on to the normal kind instead of stopping at the candidate.
  underline.Recognize();
  EXPECT_FALSE(underline.Changed());
  EXPECT_EQ(underline.Consumed, 0);
  CFragmentHypothesisPtr best = r.TakeBest();
  EXPECT_NE(dynamic_cast<CScriptedHypothesis*>(best.get()), nullptr);
  EXPECT_EQ(normal.Script.Windows.size(), 1u);
}

TEST_F(FragmentRecognizerTest, DashIsConsideredForOneWordLinesOnly) {
  CFragmentRecognizer twoWords(state, window.data(), 1, 1, 0);
  EXPECT_FALSE(twoWords.ShouldTryDash());
  window = {DescriptionOf(Support::WordsLine(1, 1), 0)};
  // The fourth constructor argument is 0 here, which switches the dash attempt off even for a
  // one-word line.
  CFragmentRecognizer noOption(state, window.data(), 1, 0, 0);
  EXPECT_FALSE(noOption.ShouldTryDash());
  CFragmentRecognizer oneWord(state, window.data(), 1, 1, 0);
  // With the option on and a single word, the answer depends on the best reading so far, so asking
  // before one has been offered is an internal error. The two recognisers above answer false
  // without needing one.
  ExpectInternalError([&] { (void)oneWord.ShouldTryDash(); }, kSource, 205);
  auto weak = Scripted("weak", 0, 1);
  // A confidence of 34 is weak enough for the dash to be tried against it.
  weak->AverageConfidence = 34;
  oneWord.Offer(std::move(weak));
  EXPECT_TRUE(oneWord.ShouldTryDash());
}

TEST_F(FragmentRecognizerTest, InternalErrors) {
  ExpectInternalError([&] { CFragmentRecognizer(state, window.data(), 0, 1, 0); }, kSource, 60);
  ExpectInternalError([&] { CScriptedHypothesis(state, window.data(), 0, "x"); }, "FragmRec\\FRAGMHYP", 39);
  // A normal kind that reads nothing leaves the empty hypothesis.
  Support::CScriptedNormalKind normal;
  normal.Script.OnRecognize = [](CScriptedHypothesis& h) { h.Consumed = 0; };
  CFragmentRecognizer r(state, window.data(), 1, 1, 0);
  EXPECT_NE(dynamic_cast<CEmptyHypothesis*>(r.TakeBest().get()), nullptr);
}

TEST_F(FragmentRecognizerTest, ExceptionWhileRecognisingDestroysTheHypothesis) {
  Support::CScriptedNormalKind normal;
  // Exceptions are thrown as pointers, so whoever catches one must call Delete on it.
  normal.Script.OnRecognize = [](CScriptedHypothesis&) { throw new CTestStop(); };
  CFragmentRecognizer r(state, window.data(), 1, 1, 0);
  try {
    r.RecognizeFragment();
    ADD_FAILURE() << "no exception";
  } catch (Corv::CException* e) {
    e->Delete();
  }
  // The recogniser is still alive at this point, so the log shows that the hypothesis was
  // destroyed while the exception unwound. It was not finalised and did not become the best.
  EXPECT_EQ(normal.Script.Log, (std::vector<std::string>{"L1.0 destroyed"}));
  EXPECT_EQ(r.Best(), nullptr);
}

TEST(TextRecognitionParams, AverageConfidenceRoundsHalfAwayAndCopiesShareTheTable) {
  Support::CGraphemeTablesScope tables;
  CTextRecognitionParams s;
  // With no pieces there is nothing to divide by, and the average falls back to 55.
  EXPECT_EQ(s.AverageConfidence(), 55);
  EXPECT_EQ(s.Options, 0x15u);
  EXPECT_EQ(s.Threshold, Corv::rational(-1));
  s.ConfidenceTotal = 5;
  s.PieceCount = 2;
  // 5 / 2 is 2.5 and rounds up to 3, while 7 / 3 is about 2.33 and rounds down to 2.
  EXPECT_EQ(s.AverageConfidence(), 3);
  s.ConfidenceTotal = 7;
  s.PieceCount = 3;
  EXPECT_EQ(s.AverageConfidence(), 2);
  s.Languages.Add(0x409);
  const CTextRecognitionParams copy = s;
  // A copy points to the same translation table as its source, so a change made through one is
  // seen by the other. A newly built state has a table of its own.
  EXPECT_EQ(copy.Translations.get(), s.Translations.get());
  EXPECT_EQ(copy.Languages.GetSize(), 1);
  EXPECT_NE(CTextRecognitionParams().Translations.get(), s.Translations.get());
}

} // namespace
