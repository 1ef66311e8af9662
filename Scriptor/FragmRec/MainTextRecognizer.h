// The page's text recogniser: the page driver hands it every line in page
// order. Chosen hypotheses wait, line by line, until every fragment of their
// line is known; then the line is finished and written, and the finished-line
// counter, which the progress report reads, grows by one.
#pragma once

#include "Scriptor/FragmRec/TextRecognizer.h"
#include "Scriptor/Scriptor/TextResultWriter.h"

#include "corvel/Setup.h"

class CPageLayout;
class CRecognizerTipsGenerator;

// "Scribal\Control" "UseSpellerCache": finished hypotheses fill the
// speller cache (this build has no speller to fill it).
extern const Corv::CCacheSetup<bool> UseSpellerCache;

class CMainTextRecognizer : public CTextRecognizer {
public:
  // Default state, options 1, next line 1. The writer works under the
  // caller's manager over the layout.
  CMainTextRecognizer(CPageLayout& layout, CRecognizerTipsGenerator* tips, Corv::IMemoryManager* callerManager);
  ~CMainTextRecognizer() override;

  // A null line is an internal error. When the vectoriser runs out of memory
  // on the line, its words leave the window and its waiting hypotheses are
  // destroyed before the exception goes on: the line is sent again, empty.
  bool RecognizeLine(const Corv::CPtr<CLine>& line, bool endsText, bool mayJoinPrevious, bool mayContinue) override;
  // Recognises the window, then finishes every waiting line.
  void Flush() override;
  // Files the normal hypotheses of the chosen one; always true.
  bool OnHypothesisChosen(CFragmentHypothesisPtr hypothesis) override;

  // The next line to finish: 1 at construction, one more per finished line.
  Corv::i32 FinishedLines() const { return nextLineIndex_; }
  const Corv::CList<CFragmentHypothesisPtr>& Waiting() const { return waiting_; }
  // Writes through another writer (null: the recogniser's own).
  void SetWriter(CTextResultWriter* writer) { writer_ = writer != nullptr ? writer : &ownWriter_; }

private:
  void FileNormalHypothesis(CFragmentHypothesisPtr hypothesis);
  void FinishLine();

  Corv::i32 nextLineIndex_ = 1;
  // The hypotheses of the line not yet finished, in filing order.
  Corv::CList<CFragmentHypothesisPtr> waiting_;
  CTextResultWriter ownWriter_;
  CTextResultWriter* writer_ = &ownWriter_;
  CRecognizerTipsGenerator* tips_;
};
