// The page's text recogniser as the page driver sees it: lines are queued
// and finished at the end of their group or on Flush. This build finishes a
// line by writing its (still empty) result line into the host's block result;
// line division and recognition take over the same two slots.
#pragma once

#include "Scriptor/Scriptor/Line.h"

#include "corvel/Containers.h"
#include "corvel/Memory.h"

class CPageLayout;
class CRecognizerTipsGenerator;

class CMainTextRecognizer {
public:
  CMainTextRecognizer(CPageLayout& layout, CRecognizerTipsGenerator* tips, Corv::IMemoryManager* callerManager);
  virtual ~CMainTextRecognizer();
  CMainTextRecognizer(const CMainTextRecognizer&) = delete;
  CMainTextRecognizer& operator=(const CMainTextRecognizer&) = delete;

  // Queues the line; when it ends its group the queued lines are finished.
  virtual bool RecognizeLine(const Corv::CPtr<CLine>& line, bool endsGroup, bool, bool);
  // Finishes and writes every line still pending.
  virtual void Flush();
  // Takes a line out of the queue unwritten (nothing when it has left it).
  void DropLine(const Corv::CPtr<CLine>& line);

  // 1 at construction; grows by one for every finished line.
  Corv::i32 FinishedLines() const { return finishedLines_; }

private:
  void FinishLine(const CLine& line);

  CPageLayout& layout_;
  CRecognizerTipsGenerator* tips_;
  Corv::IMemoryManager* callerManager_;
  Corv::CArray<Corv::CPtr<CLine>> pending_;
  Corv::i32 finishedLines_ = 1;
};
