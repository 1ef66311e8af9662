/*
 * Turns a one-based page line into a block and a zero-based line within that block, then has the
 * page layout ensure the line in the block's result.
 */
#include "Scriptor/Scriptor/TextResultWriter.h"

#include "Scriptor/FragmRec/FragmentHypothesis.h"
#include "Scriptor/Scriptor/PageLayout.h"

void CTextResultWriter::WriteHypothesis(const CFragmentHypothesis& hypothesis) {
  const Corv::i32 pageLine = hypothesis.FinalState.LineIndex;
  if (PageLayout == nullptr || pageLine < 1 || pageLine > PageLayout->LineBlocks.GetSize()) return;
  Corv::CMemoryManagerSwitcher switcher(MemoryManager);
  const Corv::i32 block = PageLayout->LineBlocks[pageLine - 1];
  const Corv::i32 lineInBlock = pageLine - 1 - PageLayout->BlockFirstLines[block];
  if (lineInBlock >= 0) PageLayout->EnsureResultLine(PageLayout->Blocks[block]->GetResult(), lineInBlock);
}
