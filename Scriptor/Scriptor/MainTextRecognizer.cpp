/*
 * Holds lines in a queue in arrival order and, at a group end or on Flush, gives each one a result
 * line in its block. FinishLine turns a page line number into a place within the block through the
 * layout's tables, so the layout must be built first.
 */
#include "Scriptor/Scriptor/MainTextRecognizer.h"

#include "Scriptor/Scriptor/PageLayout.h"

CMainTextRecognizer::CMainTextRecognizer(CPageLayout& layout, CRecognizerTipsGenerator* tips,
                                         Corv::IMemoryManager* callerManager)
    : layout_(layout), tips_(tips), callerManager_(callerManager) {}

CMainTextRecognizer::~CMainTextRecognizer() = default;

bool CMainTextRecognizer::RecognizeLine(const Corv::CPtr<CLine>& line, bool endsGroup, bool, bool) {
  if (!line) CORV_INTERNAL_ERROR("CorvelKit/inc/Object", 617);
  pending_.Add(line);
  if (endsGroup) Flush();
  return true;
}

void CMainTextRecognizer::Flush() {
  // A line leaves the queue before it is written, so a failure while writing
  // never writes it twice.
  while (!pending_.IsEmpty()) {
    Corv::CPtr<CLine> line = pending_[0];
    pending_.RemoveAt(0);
    FinishLine(*line);
  }
}

void CMainTextRecognizer::DropLine(const Corv::CPtr<CLine>& line) {
  for (Corv::i32 i = 0; i < pending_.GetSize(); ++i)
    if (pending_[i] == line) {
      pending_.RemoveAt(i);
      return;
    }
}

// A line whose block index or number is out of range writes nothing but is still counted.
void CMainTextRecognizer::FinishLine(const CLine& line) {
  const CLineDescription& d = line.Description();
  if (d.BlockIndex >= 0 && d.BlockIndex < layout_.Blocks.GetSize() && d.LineNumber >= 1) {
    Corv::CMemoryManagerSwitcher switcher(callerManager_);
    IRecognizerBlock* block = layout_.Blocks[d.BlockIndex];
    // LineNumber counts from 1, BlockFirstLines from 0: number 6 in a block starting at 4 gives 1.
    const Corv::i32 lineInBlock = d.LineNumber - 1 - layout_.BlockFirstLines[d.BlockIndex];
    if (lineInBlock >= 0) layout_.EnsureResultLine(block->GetResult(), lineInBlock);
  }
  ++finishedLines_;
}
