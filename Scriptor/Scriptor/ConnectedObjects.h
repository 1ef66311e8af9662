// Connected black areas of a run-length image for texture work: the area
// record (a rectangle and a pixel count, never pixels), the connectivity
// rules, a row-by-row finder that links runs by union-find, the band driver
// that hands completed areas to a processor, and the processors that
// delete, count and measure them.
//
// Area records come from the current area pool: a pass that searches areas
// opens a CConnAreaPoolScope for its duration.
#pragma once

#include "Image/Libraries/Rle/RLEImage.h"
#include "Shared/RecTools/Histo.h"

#include "corvel/Rect.h"

#include <memory>
#include <vector>

class CConnAreaList;

// A connected area: its half-open rectangle and black pixel count. A new
// area is empty (left = top = 0x7FFFFFFF, right = bottom = 0x80000000).
class CSimpleConnArea : public Corv::CRect {
public:
  CSimpleConnArea();
  // A fresh, unlinked record with the other's rectangle and pixels.
  CSimpleConnArea(const CSimpleConnArea& other);
  CSimpleConnArea& operator=(const CSimpleConnArea&) = delete;
  // Leaves its list.
  virtual ~CSimpleConnArea();

  // From the current pool; without one, an internal error.
  static void* operator new(std::size_t size);
  static void operator delete(void* record) noexcept;

  Corv::i32 Size() const { return std::max(bottom - top, right - left); }

  CSimpleConnArea* MergedInto = nullptr; // union-find parent, null for a root
  Corv::i32 Pixels = 0;

private:
  friend class CConnAreaList;
  CSimpleConnArea* prev_ = nullptr;
  CSimpleConnArea* next_ = nullptr;
  CConnAreaList* owner_ = nullptr;
};

// A list of areas that owns them: the destructor deletes every area.
class CConnAreaList {
public:
  CConnAreaList() = default;
  CConnAreaList(const CConnAreaList&) = delete;
  CConnAreaList& operator=(const CConnAreaList&) = delete;
  ~CConnAreaList() { DeleteAll(); }

  CSimpleConnArea* First() const { return first_; }
  static CSimpleConnArea* Next(const CSimpleConnArea* area) { return area->next_; }
  bool IsEmpty() const { return first_ == nullptr; }
  Corv::i32 Count() const { return count_; }
  // Appends an area, taking it out of the list it was in.
  void Append(CSimpleConnArea* area);
  void Remove(CSimpleConnArea* area);
  // Moves every area of other to the end of this list.
  void AppendAll(CConnAreaList& other);
  void DeleteAll();

private:
  CSimpleConnArea* first_ = nullptr;
  CSimpleConnArea* last_ = nullptr;
  Corv::i32 count_ = 0;
};

// Makes a pool of area records current for its lifetime and frees it as a
// whole at the end, exception or not. Scopes do not nest.
class CConnAreaPoolScope {
public:
  CConnAreaPoolScope();
  ~CConnAreaPoolScope();
  CConnAreaPoolScope(const CConnAreaPoolScope&) = delete;
  CConnAreaPoolScope& operator=(const CConnAreaPoolScope&) = delete;
};

// A run as the finder links it.
struct CRunLink {
  Corv::i16 Start;
  Corv::i16 End;
  CSimpleConnArea* Area;
};

// Whether a run of the previous row and one of the current row connect;
// asked only for runs that overlap or touch diagonally.
class CConnectedChecker {
public:
  virtual bool IsConnected(const CRunLink& previous, const CRunLink& current) const = 0;

protected:
  ~CConnectedChecker() = default;
};

class CConnected8Checker final : public CConnectedChecker {
public:
  bool IsConnected(const CRunLink&, const CRunLink&) const override { return true; }
};

class CConnected4Checker final : public CConnectedChecker {
public:
  bool IsConnected(const CRunLink& p, const CRunLink& c) const override { return p.Start < c.End && c.Start < p.End; }
};

// Runs of one pixel never connect to the rows above or below.
class CConnectedSinglePixelChecker final : public CConnectedChecker {
public:
  bool IsConnected(const CRunLink& p, const CRunLink& c) const override {
    return p.End - p.Start >= 2 && c.End - c.Start >= 2 && p.Start < c.End && c.Start < p.End;
  }
};

// Builds the areas of an image row by row.
class CSimpleConnAreaFinder {
public:
  // keepMerged: absorbed areas are kept until the finder goes, so that the
  // links of earlier rows still lead to their roots.
  CSimpleConnAreaFinder(CConnAreaList* output, Corv::i32 width, const CConnectedChecker* checker,
                        bool keepMerged = false);

  // Links the runs of the next row; returns the position after the row.
  const CRLERun* AddRow(const CRLERun* row);
  // Moves the areas of the last row's runs from the output list to target,
  // which must be empty.
  void SetAsideOpenAreas(CConnAreaList& target);
  // Areas made minus areas absorbed: the distinct areas so far.
  Corv::i32 AreaCount() const { return areaCount_; }
  // The links of the last row added, closed by an entry with start 32767.
  const std::vector<CRunLink>& LastRowLinks() const { return previous_; }
  static CSimpleConnArea* Root(CSimpleConnArea* area);

private:

  Corv::i32 areaCount_ = 0;
  CConnAreaList* output_;
  const CConnectedChecker* checker_;
  std::vector<CRunLink> previous_, current_;
  CConnAreaList merged_;
  bool keepMerged_;
  Corv::i32 row_ = 0;
};

// Receives completed areas.
class CConnectedObjectsProcessor {
public:
  virtual ~CConnectedObjectsProcessor() = default;
  // The completed areas; the processor may delete them.
  virtual void ProcessObjects(CConnAreaList&) {}
  // Every area lying above row has been delivered.
  virtual void OnRowsComplete(Corv::i32) {}
};

class CConnectedObjectsDestructor : public CConnectedObjectsProcessor {
public:
  void ProcessObjects(CConnAreaList& areas) override { areas.DeleteAll(); }
};

struct CSmallObjectDeterminant {
  Corv::i32 MaxPixels;
  Corv::i32 MaxSize;
  bool IsSmall(const CSimpleConnArea& a) const { return a.Pixels <= MaxPixels && a.Size() <= MaxSize; }
};

// Sums the pixels of the small areas.
class CSmallImageObjectCounter : public CConnectedObjectsDestructor, public CSmallObjectDeterminant {
public:
  CSmallImageObjectCounter(Corv::i32 maxPixels, Corv::i32 maxSize) : CSmallObjectDeterminant{maxPixels, maxSize} {}
  void ProcessObjects(CConnAreaList& areas) override;
  Corv::i32 SmallPixels = 0;
};

// Histograms of the pixels and sizes of every area (values past the top in
// the top bin), and the small pixels.
class CImageObjectPropertiesCalculator : public CSmallImageObjectCounter {
public:
  CImageObjectPropertiesCalculator(Corv::i32 maxPixels, Corv::i32 maxSize);
  void ProcessObjects(CConnAreaList& areas) override;
  CHistogram PixelHistogram;
  CHistogram SizeHistogram;
};

// Runs a finder over rect of the image in bands of cell rows and hands
// completed areas to the processor; answers the number of areas. Areas keep
// image coordinates. A null image is an internal error.
Corv::i32 FindConnectedObjects(const CRLEImage& image, const Corv::CRect& rect, CConnectedObjectsProcessor& processor,
                               const CConnectedChecker& checker, Corv::i32 cell);
Corv::i32 FindConnected4Objects(const CRLEImage& image, const Corv::CRect& rect,
                                CConnectedObjectsProcessor& processor, Corv::i32 cell);
Corv::i32 FindConnected8Objects(const CRLEImage& image, const Corv::CRect& rect,
                                CConnectedObjectsProcessor& processor, Corv::i32 cell);
