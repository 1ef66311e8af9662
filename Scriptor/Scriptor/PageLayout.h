// The page layout of one request: reading order of the host's blocks, the
// power-of-two scale of every text line, line groups, and the maps between
// page lines, blocks and the host array.
#pragma once

#include "inc/RecognizerBlock.h"
#include "inc/RecognizerResults.h"

#include "corvel/Containers.h"
#include "corvel/Memory.h"

class CRecognizerParamsPool;

struct CLineScaleItem {
  // Non-zero: the line belongs to the same group as the next page line.
  Corv::u32 JoinsNext = 0;
  Corv::i32 XHeight = 0;
  // The line image is enlarged 2^Shift times (reduced when negative).
  Corv::i32 Shift = 0;
  // The largest shift that keeps both sizes of the block image below 32767.
  Corv::i32 MaxShift = 0;
};

class CPageLayout {
public:
  CPageLayout(const Corv::CArray<IRecognizerBlock*>& blocks, Corv::IMemoryManager* memoryManager,
              CRecognizerParamsPool* paramsPool);
  CPageLayout(const CPageLayout&) = delete;
  CPageLayout& operator=(const CPageLayout&) = delete;

  // A new word in the 1-based page line, after previous (at the front when
  // null), created under the caller's manager. Not counted for the caller.
  IRecognizerTextWord* AddWord(Corv::i32 pageLine, IRecognizerTextWord* previous);
  IRecognizerTextWord* InsertWord(IRecognizerBlockResult* holder, Corv::i32 lineInBlock,
                                  IRecognizerTextWord* previous);
  // The host's line collection of a block result, grown with new
  // "RecognizerTextLine" objects until it holds line lineInBlock.
  IRecognizerCollection* EnsureResultLine(IRecognizerBlockResult* holder, Corv::i32 lineInBlock);

  Corv::i32 GetLineCount() const { return ScaleItems.GetSize(); }
  Corv::i32 GetBlockCount() const { return Blocks.GetSize(); }

  // The rules of the scale items, open for tests.
  static Corv::i32 BaseShift(Corv::i32 resolution);
  static Corv::i32 MaxShiftOf(Corv::i32 width, Corv::i32 height);
  static Corv::i32 LineShift(Corv::i32 textType, Corv::i32 xHeight, Corv::i32 shift);
  static void GroupScaleItems(Corv::CArray<CLineScaleItem>& items);

  Corv::IMemoryManager* MemoryManager;
  CRecognizerParamsPool* ParamsPool;
  Corv::CArray<IRecognizerBlock*> Blocks;  // not counted
  Corv::CArray<CLineScaleItem> ScaleItems;
  Corv::CArray<Corv::i32> BlockOrigins;
  Corv::CArray<Corv::i32> LineBlocks;
  Corv::CArray<Corv::i32> BlockFirstLines;

private:
  struct CBlockGroup {
    Corv::i32 FirstBlock, LastBlock, FirstLine, LastLine, Top, Bottom;
  };
  void BuildScaleItems();
  bool Compatible(IRecognizerBlock* block, IRecognizerBlock* next) const;
  void Reorder(const Corv::CArray<CBlockGroup>& groups, const Corv::CArray<Corv::i32>& hostIndices);
};

// The line count of a block (0 when it has no line collection).
Corv::i32 BlockLineCount(const IRecognizerBlock* block);
// The bounding rectangle of a block's region.
Corv::CRect BlockRegionRect(const IRecognizerBlock* block);
