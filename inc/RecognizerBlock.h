// The host's page description: text blocks, their lines, cells, zones and
// objects, and the block results the module fills.
#pragma once

#include "inc/RecognizerCollection.h"
#include "inc/RecognizerImage.h"

#include "corvel/Containers.h"
#include "corvel/Object.h"
#include "corvel/Rect.h"

// One cell of a line's cell grid. Slots: 0 GetLeft, 1 GetRight, 2 GetValue, 3 GetKind.
class ILineCell : virtual public Corv::IObject {
public:
  virtual Corv::i32 GetLeft() const = 0;
  virtual Corv::i32 GetRight() const = 0;
  virtual Corv::i32 GetValue() const = 0;
  virtual Corv::i32 GetKind() const = 0;
};

// The cells of a comb or box field line. Slots: 0 GetCellRects, 1 GetCells
// (a collection of ILineCell), 2 GetValue1, 3 GetValue2.
class ILineCellGrid : virtual public Corv::IObject {
public:
  virtual void GetCellRects(Corv::CArray<Corv::CRect>& rects) const = 0;
  virtual IRecognizerCollection* GetCells() const = 0;
  virtual Corv::i32 GetValue1() const = 0;
  virtual Corv::i32 GetValue2() const = 0;
};

// The geometry of one text line, in page pixels.
// Slots used: 2 GetBaseline, 3 GetMeanLine, 4 GetTopLine, 5 GetBottomLine,
// 6 GetLeft, 7 GetRight, 9 GetCellGrid.
class ITextLineDescription : virtual public Corv::IObject {
public:
  virtual Corv::i32 GetBaseline() const = 0;        // 2
  virtual Corv::i32 GetMeanLine() const = 0;        // 3
  virtual Corv::i32 GetTopLine() const = 0;         // 4
  virtual Corv::i32 GetBottomLine() const = 0;      // 5
  virtual Corv::i32 GetLeft() const = 0;            // 6
  virtual Corv::i32 GetRight() const = 0;           // 7
  // The line's cell grid, or null.
  virtual ILineCellGrid* GetCellGrid() const = 0;   // 9
};

// A zone of a block. Slots used: 2 GetKind, 3 GetRegion, 4 GetValue.
class IBlockZone : virtual public Corv::IObject {
public:
  virtual Corv::i32 GetKind() const = 0;
  virtual Corv::CPtr<IRecognizerBlockImage> GetRegion() const = 0;
  virtual Corv::i32 GetValue() const = 0;
};

// An object of a block. Slots used: 3 GetRegion, 4 GetValue.
class IBlockObject : virtual public Corv::IObject {
public:
  virtual Corv::CPtr<IRecognizerBlockImage> GetRegion() const = 0;
  virtual Corv::i32 GetValue() const = 0;
};

// The identifier of a recognition session, in the usual GUID layout.
struct CRecognizerGuid {
  Corv::u32 Data1 = 0;
  Corv::u16 Data2 = 0;
  Corv::u16 Data3 = 0;
  Corv::u8 Data4[8] = {};
};

// Block statuses (result slot 8).
inline constexpr Corv::i32 BLOCK_STATUS_NOT_BEGUN = 0;
inline constexpr Corv::i32 BLOCK_STATUS_STARTED = 1;
inline constexpr Corv::i32 BLOCK_STATUS_DONE = 2;

// What the module writes about a block.
// Slots used: 2 SetTextType, 4 GetTextLines (a collection of
// IRecognizerTextLine), 8 SetStatus, 10 SetSessionId.
class IRecognizerBlockResult : virtual public Corv::IObject {
public:
  virtual void SetTextType(Corv::i32 textType) = 0;                 // 2
  virtual IRecognizerCollection* GetTextLines() = 0;                // 4
  virtual void SetStatus(Corv::i32 status) = 0;                     // 8
  virtual void SetSessionId(const CRecognizerGuid& session) = 0;    // 10
};

// A text block of the page.
// Slots used: 2 GetImageSource, 3 GetRegion, 4 GetBlockValue, 5 GetParamsId,
// 6 GetTextLines (ITextLineDescription items), 8 GetObjects (IBlockObject
// items, or null), 9 GetZones (IBlockZone items, or null), 12 GetResult,
// 13 GetTextStyle.
class IRecognizerBlock : virtual public Corv::IObject {
public:
  virtual IRecognizerImageSource* GetImageSource() const = 0;              // 2
  virtual Corv::CPtr<IRecognizerBlockImage> GetRegion() const = 0;         // 3
  virtual Corv::i32 GetBlockValue() const = 0;                             // 4
  virtual Corv::i32 GetParamsId() const = 0;                               // 5
  virtual IRecognizerCollection* GetTextLines() const = 0;                 // 6
  virtual IRecognizerCollection* GetObjects() const = 0;                   // 8
  virtual IRecognizerCollection* GetZones() const = 0;                     // 9
  virtual IRecognizerBlockResult* GetResult() const = 0;                   // 12
  virtual Corv::i32 GetTextStyle() const = 0;                              // 13
};
