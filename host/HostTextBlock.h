// The host's page description: text lines with their cells,
// zones and objects of a block, the block result and the text block.
#pragma once

#include "host/HostCollection.h"
#include "host/HostRegion.h"

#include "inc/RecognizerBlock.h"

#include <vector>

namespace ScriptorHost {

// One cell of a line, fixed at construction. It knows only its horizontal span and two numbers;
// its full box is held by the grid.
class CHostLineCell : public ILineCell {
public:
  CHostLineCell(Corv::i32 left, Corv::i32 right, Corv::i32 value = 0, Corv::i32 kind = 0)
      : left_(left), right_(right), value_(value), kind_(kind) {}
  Corv::i32 GetLeft() const override { return left_; }
  Corv::i32 GetRight() const override { return right_; }
  Corv::i32 GetValue() const override { return value_; }
  Corv::i32 GetKind() const override { return kind_; }

private:
  Corv::i32 left_, right_, value_, kind_;
};

// The cells of a comb or box field.
class CHostLineCellGrid : public ILineCellGrid {
public:
  CHostLineCellGrid(Corv::i32 value1 = 0, Corv::i32 value2 = 0);
  void GetCellRects(Corv::CArray<Corv::CRect>& rects) const override;
  // The pointer is borrowed: the grid keeps its own reference, and a caller that needs the
  // collection for longer must take one too.
  IRecognizerCollection* GetCells() const override { return cells_.get(); }
  Corv::i32 GetValue1() const override { return value1_; }
  Corv::i32 GetValue2() const override { return value2_; }

  // A cell over [rect.left, rect.right) with its box rectangle.
  void AddCell(const Corv::CRect& rect, Corv::i32 value = 0, Corv::i32 kind = 0);

private:
  Corv::CPtr<CHostCollection> cells_;
  // Runs parallel to cells_, and AddCell extends both. Inserting or removing through GetCells
  // would change cells_ alone and break the pairing.
  std::vector<Corv::CRect> rects_;
  Corv::i32 value1_, value2_;
};

// Plain positions of one line, 0 unless set, so that AddLine can take them as one argument instead
// of six integers that are easily swapped.
struct CLineGeometry {
  Corv::i32 Baseline = 0;
  Corv::i32 MeanLine = 0;
  Corv::i32 TopLine = 0;
  Corv::i32 BottomLine = 0;
  Corv::i32 Left = 0;
  Corv::i32 Right = 0;
};

// Answers from a copy of the geometry taken at construction, so later changes to the caller's
// structure have no effect. The cell grid is shared by reference instead, and cells added to it
// later do show.
class CHostLineDescription : public ITextLineDescription {
public:
  explicit CHostLineDescription(const CLineGeometry& geometry, Corv::CPtr<CHostLineCellGrid> grid = nullptr)
      : geometry_(geometry), grid_(std::move(grid)) {}
  Corv::i32 GetBaseline() const override { return geometry_.Baseline; }
  Corv::i32 GetMeanLine() const override { return geometry_.MeanLine; }
  Corv::i32 GetTopLine() const override { return geometry_.TopLine; }
  Corv::i32 GetBottomLine() const override { return geometry_.BottomLine; }
  Corv::i32 GetLeft() const override { return geometry_.Left; }
  Corv::i32 GetRight() const override { return geometry_.Right; }
  // Null for a line made without a grid, which is the constructor's default.
  ILineCellGrid* GetCellGrid() const override { return grid_.get(); }

private:
  CLineGeometry geometry_;
  Corv::CPtr<CHostLineCellGrid> grid_;
};

// A marked rectangle of the block with a kind and a value. The rectangle is wrapped in a region,
// and as regions drop empty rectangles, an empty one leaves the zone with an empty region.
class CHostBlockZone : public IBlockZone {
public:
  CHostBlockZone(Corv::i32 kind, const Corv::CRect& rect, Corv::i32 value)
      : kind_(kind), region_(new CHostRegion(rect)), value_(value) {}
  Corv::i32 GetKind() const override { return kind_; }
  // Hands out the zone's own region, not a copy: intersecting or uniting it changes the zone.
  // Callers that want to modify it should take a Copy first.
  Corv::CPtr<IRecognizerBlockImage> GetRegion() const override { return region_; }
  Corv::i32 GetValue() const override { return value_; }

private:
  Corv::i32 kind_;
  Corv::CPtr<IRecognizerBlockImage> region_;
  Corv::i32 value_;
};

// Like a zone but without a kind; its region is shared with callers in the same way.
class CHostBlockObject : public IBlockObject {
public:
  CHostBlockObject(const Corv::CRect& rect, Corv::i32 value) : region_(new CHostRegion(rect)), value_(value) {}
  Corv::CPtr<IRecognizerBlockImage> GetRegion() const override { return region_; }
  Corv::i32 GetValue() const override { return value_; }

private:
  Corv::CPtr<IRecognizerBlockImage> region_;
  Corv::i32 value_;
};

// Carries the outcome of a block from the module to the host. The overridden methods are the side
// the module writes through, and the const accessors below them are the side the host reads.
class CHostBlockResult : public IRecognizerBlockResult {
public:
  CHostBlockResult() : lines_(new CHostCollection) {}
  void SetTextType(Corv::i32 textType) override { textType_ = textType; }
  // Lines have no setter: they are put straight into this collection, and Lines() then shows the
  // same objects.
  IRecognizerCollection* GetTextLines() override { return lines_.get(); }
  void SetStatus(Corv::i32 status) override { status_ = status; }
  void SetSessionId(const CRecognizerGuid& session) override { session_ = session; }

  Corv::i32 Status() const { return status_; }
  Corv::i32 TextType() const { return textType_; }
  const CRecognizerGuid& SessionId() const { return session_; }
  const CHostCollection& Lines() const { return *lines_; }

private:
  Corv::CPtr<CHostCollection> lines_;
  // Stays -1 until SetTextType is called.
  Corv::i32 textType_ = -1;
  Corv::i32 status_ = -1; // not yet written by the module
  CRecognizerGuid session_;
};

// A text block: a region of one image source, read with one parameters id.
class CHostTextBlock : public IRecognizerBlock {
public:
  // The block starts with empty line, object and zone collections and a fresh result, so their
  // getters return valid objects before anything is added.
  CHostTextBlock(IRecognizerImageSource* source, const Corv::CRect& region, Corv::i32 paramsId);

  IRecognizerImageSource* GetImageSource() const override { return source_.get(); }
  Corv::CPtr<IRecognizerBlockImage> GetRegion() const override { return region_; }
  Corv::i32 GetBlockValue() const override { return blockValue_; }
  Corv::i32 GetParamsId() const override { return paramsId_; }
  IRecognizerCollection* GetTextLines() const override { return lines_.get(); }
  IRecognizerCollection* GetObjects() const override { return objects_.get(); }
  IRecognizerCollection* GetZones() const override { return zones_.get(); }
  // A const block still gives a writable result, because the constness of the block does not
  // extend to the objects it points to. The module can thus report through a block it may
  // otherwise only read.
  IRecognizerBlockResult* GetResult() const override { return result_.get(); }
  Corv::i32 GetTextStyle() const override { return textStyle_; }

  // The grid may be left out for a line without cells.
  void AddLine(const CLineGeometry& geometry, Corv::CPtr<CHostLineCellGrid> grid = nullptr);
  void AddZone(Corv::i32 kind, const Corv::CRect& rect, Corv::i32 value);
  void AddObject(const Corv::CRect& rect, Corv::i32 value);
  // Replaces the pointer only, so a caller that already holds the former region keeps it
  // unchanged.
  void SetRegion(Corv::CPtr<IRecognizerBlockImage> region) { region_ = std::move(region); }
  void SetBlockValue(Corv::i32 value) { blockValue_ = value; }
  void SetTextStyle(Corv::i32 style) { textStyle_ = style; }
  // The same object as GetResult gives, but under its host type, which adds the reading accessors
  // for status, text type, session id and lines.
  CHostBlockResult& Result() const { return *result_; }

private:
  // The reference keeps the image source alive for as long as the block exists.
  Corv::CPtr<IRecognizerImageSource> source_;
  // Held by its interface, so SetRegion can take a region other than the single rectangle that the
  // constructor makes.
  Corv::CPtr<IRecognizerBlockImage> region_;
  Corv::i32 blockValue_ = 0;
  // Has no default and no setter: the id is fixed when the block is constructed.
  Corv::i32 paramsId_;
  Corv::i32 textStyle_ = 0;
  Corv::CPtr<CHostCollection> lines_;
  Corv::CPtr<CHostCollection> objects_;
  Corv::CPtr<CHostCollection> zones_;
  Corv::CPtr<CHostBlockResult> result_;
};

} // namespace ScriptorHost
