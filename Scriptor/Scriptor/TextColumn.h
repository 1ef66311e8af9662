// A column: consecutive blocks that the page loop reads as one image, with a
// line record for every line of every block and the column's region.
#pragma once

#include "Scriptor/Scriptor/TextLineDescriptionExt.h"

#include "inc/RecognizerBlock.h"
#include "inc/RecognizerParams.h"

#include "corvel/Containers.h"
#include "corvel/Memory.h"

class CRecognizerParamsPool;

class CTextColumn {
public:
  CTextColumn(Corv::i32 columnCounter, Corv::i32 firstBlockIndex, Corv::i32 pageLineIndex,
              CRecognizerParamsPool* paramsPool, Corv::IMemoryManager* memoryManager);
  CTextColumn(const CTextColumn&) = delete;
  CTextColumn& operator=(const CTextColumn&) = delete;

  // True when the block was taken or had no lines; false when it belongs to
  // another column.
  bool AddBlock(IRecognizerBlock* block);
  // Moves the records into the region's coordinates and extracts the lines.
  void Process();

  bool HasRegion() const { return bool(Region); }

  Corv::CPtr<IRecognizerBlockImage> Region;
  Corv::CArray<CTextLineDescriptionExt> Lines;
  IRecognizerImageSource* ImageSource = nullptr; // not counted
  Corv::i32 BlockValue = 0;
  Corv::i32 ColumnCounter;
  Corv::i32 FirstBlockIndex;
  Corv::i32 PageLineIndex;
  Corv::i32 BlockCount = 0;
  Corv::IMemoryManager* MemoryManager;
  Corv::i32 TextType = 0;
  Corv::i32 TextStyle = 0;
  CRecognizerParamsPool* ParamsPool;

  // Internal steps, open for tests.
  void ReadBlockLines(IRecognizerBlock* block, IRecognizerBlockImage* region, const IRecognizerParams* params);
  void ExtendRegion(IRecognizerBlock* block, IRecognizerBlockImage* region, const IRecognizerParams* params);
  void ReadObjectZones(Corv::i32 first, Corv::i32 end, IRecognizerBlock* block, IRecognizerBlockImage* region);
  bool CrossesLine(Corv::i32 record, const Corv::CRect& rect, Corv::i32 value, IRecognizerBlockImage* region) const;
  void ReadZoneCells(Corv::i32 first, Corv::i32 end, IRecognizerBlock* block, IRecognizerBlockImage* region);
  void SetLineExtents(Corv::i32 first, Corv::i32 end, IRecognizerBlockImage* region);
  // The bounding rectangle of the part of region in the band [top, bottom)
  // across the image source's width.
  Corv::CRect BandBox(Corv::i32 top, Corv::i32 bottom, const IRecognizerBlockImage* region) const;
};

// Line flags of a text style: 0, 1, 4 -> 0; 2 -> 0x100; 3 -> 0x200; another
// style is an internal error.
Corv::u32 TextStyleToLineFlags(Corv::i32 textStyle);
