/*
 * Drives the main text recogniser line by line and checks which words are read together, when they
 * are read and in what order they are written. Words enter a window, chosen readings wait until
 * their line is finished, and finished lines go to the writer. The last word of a line is held
 * back until the next line or a flush, so a test must call Flush to see all output. The session
 * switches dictionary and context modes, and the scripted normal kind records each window it reads
 * and the end of each hypothesis.
 */
#include "Scriptor/FragmRec/MainTextRecognizer.h"

#include "Scriptor/Scriptor/PageLayout.h"

#include "Shared/RecTools/Vectorizer.h"

#include "support/FieldContextFixtures.h"
#include "support/InternalErrorCheck.h"
#include "support/TextRecognitionFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Corv::i32;
using Strings = std::vector<std::string>;
using Support::CScriptedHypothesis;
using Support::WordsLine;

// A stop raised while a hypothesis recognises.
class CTestStop : public Corv::CException {
public:
  Corv::CUnicodeString GetErrorText() const override { return u"stop"; }
};

// A complex reading whose normal readings a test puts in.
class CFilledComplex : public CComplexHypothesis {
public:
  using CComplexHypothesis::CComplexHypothesis;
  // Null means that no alternative line is offered, so the readings are just those the test adds.
  Corv::CPtr<CLine> MakeAlternativeLine(const CFragmentDescription&) override { return nullptr; }
};

class MainTextRecognizerTest : public ::testing::Test {
protected:
  // The writer is declared further down but is already built when this body runs.
  MainTextRecognizerTest() { recognizer.SetWriter(&writer); }

  Strings& Windows() { return normal.Script.Windows; }

  Support::CGraphemeTablesScope tables;
  Support::CScriptedTextSession session;
  Support::CScriptedNormalKind normal;
  CPageLayout layout{Corv::CArray<IRecognizerBlock*>(), Corv::CurrentManager(), nullptr};
  Support::CRecordingTextWriter writer;
  // Declared last, so it is built after the layout and the writer and destroyed before them.
  CMainTextRecognizer recognizer{layout, nullptr, Corv::CurrentManager()};
};

TEST_F(MainTextRecognizerTest, WithoutDictionaryEveryWordIsReadAlone) {
  // Each description holds its word's image, placed in the line image, and
  // the flags of its place in the line.
  std::vector<std::pair<i32, Corv::u32>> seen;
  normal.Script.OnRecognize = [&](CScriptedHypothesis& h) {
    const CFragmentDescription& d = h.Descriptions()[0];
    // The assertion leaves the callback, not the test; the later check on the size of seen catches
    // a reading cut short this way.
    ASSERT_FALSE(d.WordImage.IsNull());
    EXPECT_LT(d.WordImage.GetWidth(), d.Line->Image().GetWidth());
    ASSERT_TRUE(d.RightBound.has_value());
    seen.push_back({d.OriginX, d.Flags});
  };
  EXPECT_EQ(recognizer.Options(), 1u);
  EXPECT_TRUE(recognizer.RecognizeLine(WordsLine(2, 1), false, true, true));
  EXPECT_TRUE(recognizer.RecognizeLine(WordsLine(2, 2, 1), false, true, true));
  // Word 2.1 is the last of its line and is still held back here; the flush below reads it.
  EXPECT_EQ(Windows(), (Strings{"1.0", "1.1", "2.0"}));
  recognizer.Flush();
  EXPECT_EQ(Windows(), (Strings{"1.0", "1.1", "2.0", "2.1"}));
  EXPECT_EQ(writer.Written, (Strings{"L1.0", "L1.1", "L2.0", "L2.1"}));
  // This is the index of the next line to finish, starting at 1, so two finished lines give 3.
  EXPECT_EQ(recognizer.FinishedLines(), 3);
  // The counter goes down by one for each of the four fragments.
  EXPECT_EQ(recognizer.State().FragmentCounter, -4);
  ASSERT_EQ(seen.size(), 4u);
  // The origins lie in the line image, so the second word starts clearly to the right of the
  // first.
  EXPECT_LT(seen[0].first, 20);
  EXPECT_GT(seen[1].first, 30);
  const Corv::u32 first = FRAGMENT_MAY_JOIN_PREVIOUS | FRAGMENT_FIRST_WORD;
  EXPECT_EQ(seen[0].second, first);
  EXPECT_EQ(seen[1].second, FRAGMENT_MAY_CONTINUE);
  EXPECT_EQ(seen[2].second, first);
}

TEST_F(MainTextRecognizerTest, LastWordJoinsTheNextLineOnlyWhenTheTextContinues) {
  // With a dictionary a window may hold several words, so that a word split across two lines can
  // be read as one.
  session.Dictionary = true;
  struct Case {
    const char* name;
    bool endsText;
    bool mayContinue;
    // The line number that the second line claims to continue. Joining needs it to name the
    // waiting line, here 1, besides the two flags above. In the joined case one word is consumed,
    // so 2.0 is read again on its own.
    i32 continues;
    Strings windows;
  } cases[] = {
      {"the text goes on", false, true, 1, {"1.0 2.0", "2.0"}},
      {"bit 0: waits for the next line, alone", true, true, 1, {"1.0", "2.0"}},
      {"may not continue", false, false, 1, {"1.0", "2.0"}},
      {"the next line continues another", false, true, 7, {"1.0", "2.0"}},
  };
  for (const Case& c : cases) {
    Windows().clear();
    // A new recogniser for each case, since line numbering and the window would otherwise carry
    // over.
    CMainTextRecognizer r(layout, nullptr, Corv::CurrentManager());
    r.SetWriter(&writer);
    r.RecognizeLine(WordsLine(1, 1), c.endsText, true, c.mayContinue);
    // A one-word line waits: nothing is read before the next line comes.
    EXPECT_TRUE(Windows().empty()) << c.name;
    r.RecognizeLine(WordsLine(1, 2, c.continues), false, true, true);
    r.Flush();
    EXPECT_EQ(Windows(), c.windows) << c.name;
  }
  // With no next line, the flush reads the waiting word.
  Windows().clear();
  recognizer.RecognizeLine(WordsLine(1, 1), true, true, true);
  EXPECT_TRUE(Windows().empty());
  recognizer.Flush();
  EXPECT_EQ(Windows(), (Strings{"1.0"}));
}

TEST_F(MainTextRecognizerTest, FourthWordForcesRecognitionBeforeItIsQueued) {
  session.Dictionary = true;
  // Each line continues the one before it, so all three words may share a window and none has to
  // be read yet.
  for (i32 line = 1; line <= 3; ++line) recognizer.RecognizeLine(WordsLine(1, line, line - 1), false, true, true);
  EXPECT_TRUE(Windows().empty());
  EXPECT_EQ(recognizer.Window().GetSize(), 3);
  recognizer.RecognizeLine(WordsLine(1, 4, 3), false, true, true);
  EXPECT_EQ(Windows(), (Strings{"1.0 2.0 3.0"}));
  // The reading consumed one word and made room for the fourth, so the window is back at three.
  // The flush then slides on one word at a time, shrinking at the end.
  EXPECT_EQ(recognizer.Window().GetSize(), 3);
  recognizer.Flush();
  EXPECT_EQ(Windows(), (Strings{"1.0 2.0 3.0", "2.0 3.0 4.0", "3.0 4.0", "4.0"}));
  EXPECT_EQ(writer.Written, (Strings{"L1.0", "L2.0", "L3.0", "L4.0"}));
}

TEST_F(MainTextRecognizerTest, FlushFinishesEveryLineInLineOrder) {
  recognizer.Flush();
  EXPECT_TRUE(writer.Written.empty());
  EXPECT_EQ(recognizer.FinishedLines(), 1);
  // Line 2 has no words: it is finished, with nothing written, on the way to line 3.
  recognizer.RecognizeLine(WordsLine(1, 1), false, true, true);
  recognizer.RecognizeLine(WordsLine(0, 2), false, true, true);
  recognizer.RecognizeLine(WordsLine(2, 3), false, true, true);
  EXPECT_EQ(writer.Written, (Strings{"L1.0"}));
  EXPECT_EQ(recognizer.FinishedLines(), 3);
  recognizer.Flush();
  EXPECT_EQ(writer.Written, (Strings{"L1.0", "L3.0", "L3.1"}));
  EXPECT_EQ(recognizer.FinishedLines(), 4);
  EXPECT_TRUE(recognizer.Waiting().empty());
  // Filed readings are finalised, and destroyed once written.
  for (const char* tag : {"L1.0", "L3.0", "L3.1"}) {
    const auto at = std::find(normal.Script.Log.begin(), normal.Script.Log.end(), std::string(tag) + " finalized");
    ASSERT_NE(at, normal.Script.Log.end()) << tag;
    // The search starts at the finalised entry, so it also proves that destruction came later.
    EXPECT_NE(std::find(at, normal.Script.Log.end(), std::string(tag) + " destroyed"), normal.Script.Log.end());
  }
}

TEST_F(MainTextRecognizerTest, ContextSwitchesKeepReadingsUnfinalised) {
  session.Switches = true;
  recognizer.RecognizeLine(WordsLine(1, 1), false, true, true);
  recognizer.Flush();
  EXPECT_EQ(writer.Written, (Strings{"L1.0"}));
  // The log holds no finalised entry: with context switches on, the reading is written and
  // destroyed as it is.
  EXPECT_EQ(normal.Script.Log, (Strings{"L1.0 destroyed"}));
}

TEST_F(MainTextRecognizerTest, ComplexReadingFilesInOrderOrReversedByItsParameterSet) {
  // The field's bit 3 against the reading's parameter set (0 for these lines).
  for (const auto& [flags, want] : {std::pair<Corv::u32, Strings>{0x0, {"a", "b", "c"}},
                                    std::pair<Corv::u32, Strings>{0x8, {"c", "b", "a"}}}) {
    session.Flags = flags;
    writer.Written.clear();
    CMainTextRecognizer r(layout, nullptr, Corv::CurrentManager());
    r.SetWriter(&writer);
    std::vector<CFragmentDescription> window(1);
    window[0].Line = WordsLine(1, 1);
    auto complex = std::make_unique<CFilledComplex>(r.State(), window.data(), 1, 0);
    for (const char* tag : {"a", "b", "c"}) {
      auto h = std::make_unique<CScriptedHypothesis>(r.State(), window.data(), 1, tag);
      // The final state decides under which line a reading is filed, so it must be set before the
      // reading is handed over.
      h->FinalState.LineIndex = 1;
      complex->Normal().emplace_back(h.release());
    }
    // Handing the reading over directly skips the window, which leaves the filing order as the one
    // thing under test.
    EXPECT_TRUE(r.OnHypothesisChosen(std::move(complex)));
    r.Flush();
    EXPECT_EQ(writer.Written, want) << flags;
  }
}

TEST_F(MainTextRecognizerTest, ReadingOfAnotherLineWhenItsLineIsFinishedIsAnInternalError) {
  std::vector<CFragmentDescription> window(1);
  window[0].Line = WordsLine(1, 1);
  for (i32 line : {2, 1}) {
    auto h = std::make_unique<CScriptedHypothesis>(recognizer.State(), window.data(), 1, "x");
    h->FinalState.LineIndex = line;
    recognizer.OnHypothesisChosen(std::move(h));
  }
  Support::ExpectInternalError([&] { recognizer.Flush(); }, "FragmRec\\TEXTREC", 290);
}

TEST_F(MainTextRecognizerTest, LineWhoseVectorisingRanOutOfMemoryIsReadOnce) {
  // The second word of line 2 raises the vectoriser's memory exception; the
  // line extractor then sends line 2 again, empty.
  bool raised = false;
  normal.Script.OnRecognize = [&](CScriptedHypothesis& h) {
    if (h.Tag == "L2.1" && !raised) {
      raised = true;
      CNotEnoughMemoryWhileVectorizingException::Raise();
    }
  };
  recognizer.RecognizeLine(WordsLine(2, 1), false, true, true);
  const Corv::CPtr<CLine> two = WordsLine(3, 2);
  try {
    recognizer.RecognizeLine(two, false, true, true);
    ADD_FAILURE() << "no exception";
  } catch (CNotEnoughMemoryWhileVectorizingException* e) {
    e->Delete();
  }
  // This exception empties the window and drops the waiting readings of the line, because the same
  // line comes again. Keeping them would put L2.0 into the output of a line that is now empty.
  EXPECT_TRUE(recognizer.Window().IsEmpty());
  EXPECT_TRUE(recognizer.Waiting().empty()); // line 2's first word went with it
  recognizer.RecognizeLine(WordsLine(0, 2), false, true, true);
  recognizer.Flush();
  EXPECT_EQ(writer.Written, (Strings{"L1.0", "L1.1"}));
  // Exactly one entry shows that the dropped reading was freed, and freed once.
  EXPECT_EQ(std::count(normal.Script.Log.begin(), normal.Script.Log.end(), "L2.0 destroyed"), 1);
}

TEST_F(MainTextRecognizerTest, StopLeavesTheWindowForTheFlushAfterIt) {
  // L1.1 is read a second time by the flush, so the stop must be raised on the first attempt
  // alone.
  bool raised = false;
  normal.Script.OnRecognize = [&](CScriptedHypothesis& h) {
    if (h.Tag == "L1.1" && !raised) {
      raised = true;
      throw new CTestStop();
    }
  };
  try {
    recognizer.RecognizeLine(WordsLine(3, 1), false, true, true);
    ADD_FAILURE() << "no exception";
  } catch (CTestStop* e) {
    e->Delete();
  }
  // The word being read stays queued after a stop. The third word was not yet queued when the stop
  // came, so it is absent from the output below.
  EXPECT_EQ(recognizer.Window().GetSize(), 1);
  recognizer.Flush();
  EXPECT_EQ(writer.Written, (Strings{"L1.0", "L1.1"}));
}

TEST_F(MainTextRecognizerTest, WithoutTheNormalKindEmptyReadingsStillFinishTheirLines) {
  // Removes the maker that the fixture set up, leaving the empty hypothesis as the one reading for
  // each word. Lines must still finish, or later text would wait behind them.
  SetNormalHypothesisMaker(nullptr);
  recognizer.RecognizeLine(WordsLine(2, 1), false, true, true);
  recognizer.RecognizeLine(WordsLine(1, 2), false, true, true);
  recognizer.Flush();
  EXPECT_EQ(writer.Written, (Strings{"empty L1", "empty L1", "empty L2"}));
  EXPECT_EQ(recognizer.FinishedLines(), 3);
  Support::ExpectInternalError([&] { recognizer.RecognizeLine(nullptr, false, true, true); }, "CorvelKit/inc/Object",
                               617);
}

} // namespace
