// Text recognisers under test: lines of a given number of words, scripted
// hypotheses with given consumed counts, flags, scores and lengths, a
// scripted session view, a normal kind that reads every window as the test
// wants, and a writer that records what it was given.
// Header-only: only the tests that include it link the recognisers.
#pragma once

#include "Scriptor/FragmRec/ComplexHypothesis.h"
#include "Scriptor/FragmRec/FragmentRecognizer.h"
#include "Scriptor/FragmRec/TextSession.h"
#include "Scriptor/Scriptor/TextResultWriter.h"
#include "Scriptor/Scriptor/VectorLine.h"

#include "support/RleFixtures.h"

#include <functional>
#include <string>
#include <vector>

namespace Support {

// A free line whose gaps of more than 15 pixels are spaces.
class CWordsLine : public CVectorLine {
public:
  using CVectorLine::CVectorLine;
  bool AnalyzeGaps() override {
    ClassifyGaps(15, 2, 3);
    return true;
  }
};

// A prepared free line over the ink: x-height, baseline row, page line
// `number`, continuing page line `continues`.
inline Corv::CPtr<CLine> PreparedLine(const DenseBitmap& ink, Corv::i32 xHeight, Corv::i32 baseline, Corv::i32 number,
                                      Corv::i32 continues = -1) {
  CLineDescription d;
  d.LineNumber = number;
  d.CarriedLineNumber = continues;
  d.XHeight = xHeight;
  d.BaselineRow = baseline;
  d.Resolution = 300;
  d.Flags = LINE_DESCRIPTION_MADE;
  Corv::CPtr<CLine> line(new CWordsLine(ink.ToImage(), d, 0, 0, 0));
  line->Prepare();
  return line;
}

// A prepared line of `words` words of two strokes each (x-height 20).
inline Corv::CPtr<CLine> WordsLine(Corv::i32 words, Corv::i32 number, Corv::i32 continues = -1) {
  DenseBitmap ink(60 * words + 20, 40);
  for (Corv::i32 w = 0; w < words; ++w)
    for (Corv::i32 x : {20 + 60 * w, 30 + 60 * w}) DrawStroke(ink, x, 10, x, 30, 1.5);
  return PreparedLine(ink, 20, 30, number, continues);
}

// The session answers a test gives.
class CScriptedTextSession : public CTextRecognitionSession {
public:
  CScriptedTextSession() { SetTextSession(this); }
  ~CScriptedTextSession() override { SetTextSession(nullptr); }
  CScriptedTextSession(const CScriptedTextSession&) = delete;
  CScriptedTextSession& operator=(const CScriptedTextSession&) = delete;

  bool HasDictionaryProcessor(Corv::i32) const override { return Dictionary; }
  Corv::u32 ParamsFlags() const override { return Flags; }
  bool ContextSwitchesSet() const override { return Switches; }

  bool Dictionary = false;
  Corv::u32 Flags = 0;
  bool Switches = false;
};

// A normal hypothesis with the values a test gives; what happens to it is
// appended to the log as "<tag> finalized" and "<tag> destroyed".
class CScriptedHypothesis : public CNormalHypothesis {
public:
  CScriptedHypothesis(const CTextRecognitionParams& state, const CFragmentDescription* descriptions,
                      Corv::i32 count, std::string tag, std::vector<std::string>* log = nullptr)
      : CNormalHypothesis(state, descriptions, count), Tag(std::move(tag)), log_(log) {}
  ~CScriptedHypothesis() override {
    if (log_) log_->push_back(Tag + " destroyed");
  }
  void Recognize() override {
    if (OnRecognize) OnRecognize(*this);
  }

  std::string Tag;
  std::function<void(CScriptedHypothesis&)> OnRecognize;

protected:
  void OnFinalize() override {
    if (log_) log_->push_back(Tag + " finalized");
  }

private:
  std::vector<std::string>* log_;
};

// Windows the normal kind was asked to read, as "line.word" lists; the
// normal kind consumes the first description and reads it as "Lline.word",
// unless the test's hook says otherwise.
struct CNormalKindScript {
  std::vector<std::string> Windows;
  std::vector<std::string> Log;
  // May throw or change the hypothesis.
  std::function<void(CScriptedHypothesis&)> OnRecognize;
};

inline CNormalKindScript*& CurrentNormalKindScript() {
  static CNormalKindScript* script = nullptr;
  return script;
}

inline std::string WordName(const CFragmentDescription& d) {
  return std::to_string(d.LineIndex()) + "." + std::to_string(d.WordIndex);
}

inline CFragmentHypothesisPtr MakeScriptedNormal(const CTextRecognitionParams& state,
                                                 const CFragmentDescription* descriptions, Corv::i32 count) {
  CNormalKindScript& script = *CurrentNormalKindScript();
  std::string window;
  for (Corv::i32 i = 0; i < count; ++i) window += (i ? " " : "") + WordName(descriptions[i]);
  script.Windows.push_back(window);
  auto* h = new CScriptedHypothesis(state, descriptions, count, "L" + WordName(descriptions[0]), &script.Log);
  h->OnRecognize = [&script](CScriptedHypothesis& self) {
    self.Consumed = 1;
    self.FinalState.LineIndex = self.Descriptions()[0].LineIndex();
    self.FinalState.CarriedState[0] = self.FinalState.LineIndex;
    if (script.OnRecognize) script.OnRecognize(self);
  };
  return CFragmentHypothesisPtr(h);
}

// Installs the scripted normal kind for a test's life.
class CScriptedNormalKind {
public:
  CScriptedNormalKind() {
    CurrentNormalKindScript() = &Script;
    SetNormalHypothesisMaker(MakeScriptedNormal);
  }
  ~CScriptedNormalKind() {
    SetNormalHypothesisMaker(nullptr);
    CurrentNormalKindScript() = nullptr;
  }
  CScriptedNormalKind(const CScriptedNormalKind&) = delete;
  CScriptedNormalKind& operator=(const CScriptedNormalKind&) = delete;

  CNormalKindScript Script;
};

// Records the hypotheses it is asked to write: the tag of a scripted one,
// "empty L<line>" for any other.
class CRecordingTextWriter : public CTextResultWriter {
public:
  CRecordingTextWriter() : CTextResultWriter(nullptr, nullptr) {}
  void WriteHypothesis(const CFragmentHypothesis& h) override {
    const auto* scripted = dynamic_cast<const CScriptedHypothesis*>(&h);
    Written.push_back(scripted ? scripted->Tag : "empty L" + std::to_string(h.FinalState.LineIndex));
  }
  std::vector<std::string> Written;
};

} // namespace Support
