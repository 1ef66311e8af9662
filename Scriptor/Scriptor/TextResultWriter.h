// The writer of recognised text into the host's result objects of the page's
// blocks. This build gives every written line its result line; words, their
// variants and characters are not written yet.
#pragma once

#include "inc/RecognizerResults.h"

#include "corvel/Memory.h"

class CPageLayout;
class CFragmentHypothesis;

class CTextResultWriter {
public:
  // Host objects are created under the caller's manager.
  CTextResultWriter(Corv::IMemoryManager* memoryManager, CPageLayout* pageLayout)
      : MemoryManager(memoryManager), PageLayout(pageLayout) {}
  virtual ~CTextResultWriter() = default;

  // Writes a finished hypothesis: its page line gets its result line. A line
  // number outside the page is left alone.
  virtual void WriteHypothesis(const CFragmentHypothesis& hypothesis);

  Corv::IMemoryManager* MemoryManager;
  CPageLayout* PageLayout;
  IRecognizerTextWord* LastWord = nullptr; // not counted
  Corv::i32 LineNumber = 1;
  bool HighlightNextFirst = false;
};
