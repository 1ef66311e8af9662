// The frame of one Recognize request: walks the page layout column by
// column, turns every extracted line into a line object, hands it to the
// main text recogniser, reports progress after every line and stops when the
// host asks. Block statuses: 0 not begun, 1 started, 2 done.
#pragma once

#include "Scriptor/FragmRec/MainTextRecognizer.h"
#include "Scriptor/Scriptor/Line.h"
#include "Scriptor/Scriptor/PageLayout.h"
#include "Scriptor/Scriptor/TextLineDescriptionExt.h"

#include "Image/Libraries/Rle/RLEImage.h"
#include "Shared/RecTools/VectorGeometry.h"
#include "inc/RecognizerSession.h"

#include "corvel/Memory.h"

class CRecognizerParamsPool;

class CPageRecognizer {
public:
  // Builds the page layout and the main text recogniser and becomes the
  // current page recogniser until it is destroyed.
  CPageRecognizer(Corv::IMemoryManager* callerManager, const Corv::CArray<IRecognizerBlock*>& blocks,
                  IRecognizerCallback* callback, CRecognizerParamsPool* paramsPool);
  ~CPageRecognizer();
  CPageRecognizer(const CPageRecognizer&) = delete;
  CPageRecognizer& operator=(const CPageRecognizer&) = delete;

  // The running frame (internal error when there is none).
  static CPageRecognizer& Current();

  // True when every block was reached, false after a stop.
  bool RecognizeBlocks();
  void RecognizeColumn();
  void StartBlock();
  void NextBlock();
  void ProcessLine(const CRLEImage& image, const CTextLineDescriptionExt& record, const CImagePoint& origin,
                   Corv::i32 zoneTop, Corv::i32 zoneBottom, Corv::u32 unused, bool denseBlot);
  void ReportProgress(Image::IRegion* region);
  Corv::CPtr<CLine> CreateLineObject(const CRLEImage& image, const CTextLineDescriptionExt& record,
                                     const CImagePoint& origin, Corv::i32 zoneTop, Corv::i32 zoneBottom,
                                     Corv::u32 unused, bool denseBlot);

  const CPageLayout& Layout() const { return layout_; }
  CMainTextRecognizer& TextRecognizer() { return textRecognizer_; }

private:
  bool EndsGroupBeforeCurrentLine() const;
  IRecognizerBlock* CurrentBlock() const { return layout_.Blocks[blockIndex_]; }

  Corv::IMemoryManager* callerManager_;
  IRecognizerCallback* callback_;
  CRecognizerParamsPool* paramsPool_;
  CPageLayout layout_;
  CMainTextRecognizer textRecognizer_;
  Corv::i32 columnCounter_ = 0;
  Corv::i32 blockIndex_ = 0;
  Corv::i32 pageLineIndex_ = 0;
  Corv::i32 carriedLineNumber_ = 0;
  Corv::i32 blockLineCounter_ = 0;
  Corv::u32 lineFlags_ = 0;
};

// The page loop the session runs inside a request (true: every block reached).
bool RecognizePageBlocks(const Corv::CArray<IRecognizerBlock*>& blocks, IRecognizerCallback* callback,
                         Corv::IMemoryManager* callerManager);
// Installs the page loop in the session, and takes it out again.
void RegisterPageRecognizer();
void UnregisterPageRecognizer();
