#include "Scriptor/FragmRec/ComplexHypothesis.h"

#include "Scriptor/FragmRec/UnderlineHypothesis.h"

#include "Shared/RecTools/Vectorizer.h"

#include "support/FieldContextFixtures.h"
#include "support/InternalErrorCheck.h"
#include "support/TextRecognitionFixtures.h"

#include <gtest/gtest.h>

namespace {

using Corv::i32;
using Corv::u32;
using Support::CScriptedHypothesis;

// A complex hypothesis whose alternative lines a test gives, one per
// description (null stops); a line given as "raise" raises the vectoriser's
// memory exception. The flag seen while a line is made is recorded.
class CScriptedComplex : public CComplexHypothesis {
public:
  using CComplexHypothesis::CComplexHypothesis;
  Corv::CPtr<CLine> MakeAlternativeLine(const CFragmentDescription&) override {
    FlagsSeen.push_back(ConvertVectorizingMemoryFailures);
    const size_t i = made_++;
    if (i < RaiseAt.size() && RaiseAt[i]) CNotEnoughMemoryWhileVectorizingException::Raise();
    return i < Lines.size() ? Lines[i] : nullptr;
  }
  std::vector<Corv::CPtr<CLine>> Lines;
  std::vector<bool> RaiseAt;
  std::vector<bool> FlagsSeen;

private:
  size_t made_ = 0;
};

class ComplexHypothesisTest : public ::testing::Test {
protected:
  // A window of one word from each of the page lines given.
  void Window(std::initializer_list<std::pair<i32, u32>> lines) {
    for (const auto& [number, flags] : lines) {
      CFragmentDescription d;
      d.Line = Support::WordsLine(1, number);
      d.Flags = flags;
      window.push_back(d);
    }
  }
  std::vector<std::string> Tags(const CComplexHypothesis& h) const {
    std::vector<std::string> tags;
    for (const CNormalHypothesisPtr& n : h.Normal()) tags.push_back(static_cast<CScriptedHypothesis&>(*n).Tag);
    return tags;
  }

  Support::CGraphemeTablesScope tables;
  Support::CScriptedTextSession session;
  Support::CScriptedNormalKind normal;
  CTextRecognitionParams state;
  std::vector<CFragmentDescription> window;
};

TEST_F(ComplexHypothesisTest, NullFirstAlternativeLineConsumesNothing) {
  Window({{1, 0}, {2, 0}});
  CScriptedComplex h(state, window.data(), 2, 1);
  h.Recognize();
  EXPECT_TRUE(h.Normal().empty());
  EXPECT_EQ(h.Consumed, 0);
  EXPECT_EQ(h.FinalState.LineIndex, 0); // the inner state, unchanged
  EXPECT_TRUE(normal.Script.Windows.empty());
}

TEST_F(ComplexHypothesisTest, ReadingsEndingInTheSecondLineConsumeTwo) {
  Window({{1, 0}, {2, 0}, {3, 0}});
  CScriptedComplex h(state, window.data(), 3, 1);
  h.Lines = {Support::WordsLine(2, 1), Support::WordsLine(1, 2)};
  h.Recognize();
  EXPECT_EQ(Tags(h), (std::vector<std::string>{"L1.0", "L1.1", "L2.0"}));
  EXPECT_EQ(h.Consumed, 2);
  // Every collected reading is finalised as it is chosen.
  EXPECT_EQ(std::count(normal.Script.Log.begin(), normal.Script.Log.end(), "L2.0 finalized"), 1);
  EXPECT_EQ(h.FinalState.LineIndex, 2);
}

TEST_F(ComplexHypothesisTest, InnerRefusalStopsTheLoopKeepingWhatWasRead) {
  // Lines 1 and 2 share the inner window (dictionaries in use, line 2
  // continues line 1); reading both, the normal kind consumes only the
  // first: the inner recogniser refuses when line 3 comes, and line 3 is
  // never read.
  session.Dictionary = true;
  Window({{1, FRAGMENT_MAY_CONTINUE}, {2, FRAGMENT_MAY_JOIN_PREVIOUS | FRAGMENT_MAY_CONTINUE}, {3, 0}});
  CScriptedComplex h(state, window.data(), 3, 1);
  h.Lines = {Support::WordsLine(1, 1), Support::WordsLine(1, 2, 1), Support::WordsLine(1, 3)};
  h.Recognize();
  EXPECT_EQ(normal.Script.Windows, (std::vector<std::string>{"1.0 2.0"}));
  EXPECT_EQ(h.FlagsSeen.size(), 3u); // the third line was made, its reading refused
  EXPECT_EQ(Tags(h), (std::vector<std::string>{"L1.0"}));
  EXPECT_EQ(h.Consumed, 1);
}

TEST_F(ComplexHypothesisTest, VectoriserMemoryFailureEndsTheLoopAndRestoresTheFlag) {
  for (bool before : {false, true}) {
    CVectorizingMemoryFailuresScope outer(before);
    window.clear();
    normal.Script.Windows.clear();
    Window({{1, 0}, {2, 0}});
    CScriptedComplex h(state, window.data(), 2, 1);
    h.Lines = {Support::WordsLine(1, 1), Support::WordsLine(1, 2)};
    h.RaiseAt = {false, true};
    h.Recognize();
    EXPECT_EQ(h.FlagsSeen, (std::vector<bool>{true, true})) << before;
    EXPECT_EQ(ConvertVectorizingMemoryFailures, before);
    EXPECT_EQ(Tags(h), (std::vector<std::string>{"L1.0"})) << before;
    EXPECT_EQ(h.Consumed, 1);
  }
}

TEST_F(ComplexHypothesisTest, OtherExceptionsPassOnWithTheFlagRestored) {
  Window({{1, 0}});
  CScriptedComplex h(state, window.data(), 1, 1);
  h.Lines = {Support::WordsLine(1, 1)};
  struct CStop : Corv::CException {
    Corv::CUnicodeString GetErrorText() const override { return u"stop"; }
  };
  normal.Script.OnRecognize = [](CScriptedHypothesis&) { throw new CStop(); };
  EXPECT_FALSE(ConvertVectorizingMemoryFailures);
  try {
    h.Recognize();
    ADD_FAILURE() << "no exception";
  } catch (Corv::CException* e) {
    EXPECT_NE(dynamic_cast<CStop*>(e), nullptr);
    e->Delete();
  }
  EXPECT_FALSE(ConvertVectorizingMemoryFailures);
}

TEST_F(ComplexHypothesisTest, AggregatesTheCollectedReadings) {
  // Two readings: the first dictionary-and-format, level 2, length 3,
  // confidence 50 of weight 2, score 10; the second unmodelled and with an
  // unsure cut, level 0, length 1, confidence 30 of weight 1, score 5.
  struct Reading {
    u32 flags;
    i32 level, length, confidence, weight, minimum, score;
  };
  const Reading readings[] = {{0x14, 2, 3, 50, 2, 45, 10}, {0x404 | 0x1000, 0, 1, 30, 1, 20, 5}};
  Window({{1, 0}, {2, 0}});
  i32 next = 0;
  normal.Script.OnRecognize = [&](CScriptedHypothesis& n) {
    const Reading& r = readings[next++];
    n.Flags = r.flags;
    n.DictionaryLevel = r.level;
    n.Length = r.length;
    n.AverageConfidence = r.confidence;
    n.ConfidenceWeight = r.weight;
    n.MinimumConfidence = r.minimum;
    n.Score = r.score;
  };
  CScriptedComplex h(state, window.data(), 2, 1);
  h.Flags = 0x8 | 0x200;
  h.Lines = {Support::WordsLine(1, 1), Support::WordsLine(1, 2)};
  h.Recognize();
  EXPECT_EQ(h.Consumed, 2);
  // Bit 2 stays (both dictionary), format cleared by the second, unmodelled
  // and unsure cut set; the old bits 3 and 9 are gone.
  EXPECT_EQ(h.Flags, 0x04u | 0x400u | 0x1000u);
  EXPECT_EQ(h.DictionaryLevel, 2);     // round(6 / 4)
  EXPECT_EQ(h.AverageConfidence, 43);  // round(130 / 3)
  EXPECT_EQ(h.ConfidenceWeight, 3);
  EXPECT_EQ(h.MinimumConfidence, 20);
  EXPECT_EQ(h.Score, 15);
  EXPECT_EQ(h.Length, 4);
}

TEST_F(ComplexHypothesisTest, LastReadingOutsideTheWindowIsAnInternalError) {
  Window({{1, 0}, {3, 0}});
  CScriptedComplex h(state, window.data(), 2, 1);
  h.Lines = {Support::WordsLine(1, 2)}; // read as line 2: not in the window
  Support::ExpectInternalError([&] { h.Recognize(); }, "FragmRec\\COMPLHYP", 95);
}

TEST_F(ComplexHypothesisTest, SpecialRecognizerDropsEmptyReadingsAndNeverTriesAlternativeKinds) {
  SetNormalHypothesisMaker(nullptr);
  CSpecialTextRecognizer special(state, 0x3);
  EXPECT_EQ(special.Options(), 0x2u);
  EXPECT_TRUE(special.RecognizeLine(Support::WordsLine(2, 1), false, true, true));
  special.Flush();
  EXPECT_TRUE(special.Collected().empty());
  EXPECT_TRUE(special.Window().IsEmpty());
  EXPECT_EQ(special.State().FragmentCounter, -2);
}

TEST(UnderlineHypothesis, AlternativeLineDescriptionMovesToTheWordImage) {
  CLineDescription line;
  line.LineNumber = 4;
  line.BaselineRow = 30;
  line.XHeight = 20;
  line.ZoneTop = 5;
  line.ZoneBottom = 38;
  line.OriginX = 100;
  line.OriginY = 200;
  line.Flags = LINE_DESCRIPTION_MADE | LINE_DESCRIPTION_GRID;
  line.CellRects.Add({0, 0, 10, 10});
  for (const Corv::u8 wordFlags : {Corv::u8(0), Corv::u8(0x41)}) {
    const CLineDescription d = AlternativeLineDescription(line, 12, 3, wordFlags);
    EXPECT_EQ(d.BaselineRow, 27);
    EXPECT_EQ(d.ZoneTop, 2);
    EXPECT_EQ(d.ZoneBottom, 35);
    EXPECT_EQ(d.XHeight, 20);
    EXPECT_EQ(d.OriginX, 112);
    EXPECT_EQ(d.OriginY, 203);
    EXPECT_EQ(d.LineNumber, 4);
    EXPECT_EQ(d.CellRects.GetSize(), 1);
    EXPECT_EQ(d.Flags, LINE_DESCRIPTION_GRID | (wordFlags & 1 ? 0x04 : 0));
  }
}

} // namespace

namespace {

// Five strokes joined by an underline just below the baseline: one word
// whose widest chunk is the whole word.
Corv::CPtr<CLine> UnderlinedLine() {
  Support::DenseBitmap ink(130, 44);
  for (i32 x = 20; x <= 100; x += 20) Support::DrawStroke(ink, x, 10, x, 32, 1.5);
  for (i32 y = 32; y <= 33; ++y)
    for (i32 x = 10; x <= 110; ++x) ink.Set(x, y);
  return Support::PreparedLine(ink, 20, 30, 1);
}

TEST_F(ComplexHypothesisTest, CleanUnderlineReadingReplacesTheNormalKind) {
  CFragmentDescription d;
  d.Line = UnderlinedLine();
  ASSERT_EQ(static_cast<const CVectorLine&>(*d.Line).GetWords().GetSize(), 1);
  d.RightBound.emplace(*d.Line);
  CImagePoint origin(0, 0);
  d.WordImage = static_cast<const CVectorLine&>(*d.Line).CalculateBounds(0, origin, *d.RightBound);
  window = {d};
  CFragmentRecognizer recognizer(state, window.data(), 1, TEXT_OPTIONS_ALTERNATIVE_KINDS, 0);
  ASSERT_TRUE(recognizer.HasUnderlineCandidate());
  CFragmentHypothesisPtr best = recognizer.TakeBest();
  auto* underline = dynamic_cast<CUnderlineHypothesis*>(best.get());
  ASSERT_NE(underline, nullptr);
  EXPECT_TRUE(underline->Changed());
  EXPECT_TRUE(underline->Clean());
  EXPECT_EQ(underline->Consumed, 1);
  EXPECT_FALSE(underline->Normal().empty());
  // Only the words of the alternative line were read, never the underlined
  // word itself.
  EXPECT_EQ(normal.Script.Windows.size(), underline->Normal().size());
  // Without options bit 0 the underline kind is not tried.
  normal.Script.Windows.clear();
  CFragmentRecognizer plain(state, window.data(), 1, 0, 0);
  EXPECT_NE(dynamic_cast<CScriptedHypothesis*>(plain.TakeBest().get()), nullptr);
  EXPECT_EQ(normal.Script.Windows, (std::vector<std::string>{"1.0"}));
}

} // namespace
