// Texture detection.
//
//   constructor             scaled constants, cell-index table
//   CDistributor            specks into cells, aligned-speck discount
//   CountShortRuns          short runs and gaps per cell
//   ClassifyCell            classes 0..4
//   MergeCells              strong, main and weak lists into regions
//   EvaluateTextureRegion   kind and typical speck of a region
//   PruneNestedRegions, RefineRegionRect
#include "Scriptor/Scriptor/TextureExtractor.h"

#include "Image/Libraries/Rle/RLERowOperations.h"
#include "Scriptor/Scriptor/RLEMorphology.h"
#include "Scriptor/Scriptor/TextureRectCalculator.h"

#include <algorithm>

using Corv::i32;
using Corv::i64;

namespace {

constexpr const char* kSource = "Scriptor/TextureExtractor";

// Scales k, a length at resolution 300, to the given resolution and rounds down: k = 5 at 200
// gives 1000 / 300 = 3. The product is taken in 64 bits so that it can't overflow.
i32 Scaled(i32 resolution, i32 k) { return static_cast<i32>(static_cast<i64>(resolution) * k / 300); }

bool Inside(const Corv::CRect& inner, const Corv::CRect& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

i64 Area(const Corv::CRect& r) { return static_cast<i64>(r.right - r.left) * (r.bottom - r.top); }

} // namespace

// ---------------------------------------------------------------- specks into cells

class CTextureExtractor::CDistributor final : public CConnectedObjectsDestructor, public CSmallObjectDeterminant {
public:
  explicit CDistributor(CTextureExtractor& extractor)
      : CSmallObjectDeterminant{extractor.maxPixels_, extractor.maxSize_}, x_(extractor),
        finished_(static_cast<std::size_t>(extractor.cellsY_), false) {}

  // A speck is counted in each cell its rectangle touches. Right and bottom are exclusive, hence
  // the - 1 in the lookups. The index j * cellsX_ + i needs the full grid, so this must run before
  // FindTextures erases cells.
  void ProcessObjects(CConnAreaList& areas) override {
    const auto& t = x_.table_;
    for (const CSimpleConnArea* a = areas.First(); a; a = CConnAreaList::Next(a)) {
      if (!IsSmall(*a)) continue;
      for (i32 j = t[static_cast<std::size_t>(a->top)]; j <= t[static_cast<std::size_t>(a->bottom - 1)]; ++j)
        for (i32 i = t[static_cast<std::size_t>(a->left)]; i <= t[static_cast<std::size_t>(a->right - 1)]; ++i) {
          CTextureCell& cell = *x_.cells_[static_cast<std::size_t>(j * x_.cellsX_ + i)];
          // The count goes on after storing stops. The 40th speck is counted but not stored, and
          // Finish skips cells with 40 or more, so an incomplete list is not evaluated.
          if (++cell.Small < 40) cell.Stored.push_back(*a);
        }
    }
    areas.DeleteAll();
  }

  // A cell row is finished when row equals its exclusive bottom, which the image height cuts short
  // for the last one: with cells of 72 and a height of 100 the ends are 72 and 100. The finished_
  // flag keeps the discount from being applied twice if the same row is reported again.
  void OnRowsComplete(i32 row) override {
    for (i32 j = 0; j < x_.cellsY_; ++j) {
      const i32 end = std::min((j + 1) * x_.cell_, x_.image_.GetHeight());
      if (end != row || finished_[static_cast<std::size_t>(j)]) continue;
      finished_[static_cast<std::size_t>(j)] = true;
      for (i32 i = 0; i < x_.cellsX_; ++i) Finish(*x_.cells_[static_cast<std::size_t>(j * x_.cellsX_ + i)]);
    }
  }

private:
  static void Finish(CTextureCell& cell) {
    if (cell.Small >= 10 && cell.Small < 40) {
      const Corv::CRect& r = cell.Rect;
      CHistogram y(r.top, r.bottom), x(r.left, r.right);
      for (const Corv::CRect& s : cell.Stored) {
        // Each speck adds its extent plus four entries, unless the cell edge clips it: top 10 and
        // bottom 13 fill positions 8 to 14, seven entries for a height of 3.
        // DiscountAlignedObjects relies on this margin of four.
        for (i32 v = std::max(s.top - 2, r.top); v <= std::min(s.bottom + 1, r.bottom); ++v) y.Add(v);
        for (i32 v = std::max(s.left - 2, r.left); v <= std::min(s.right + 1, r.right); ++v) x.Add(v);
      }
      // The first call may lower Small, and the second works from the lowered value: its mean per
      // speck becomes larger, and below 10 it does nothing.
      DiscountAlignedObjects(y, cell.Small);
      DiscountAlignedObjects(x, cell.Small);
    }
    cell.Stored.clear();
    cell.Stored.shrink_to_fit();
  }

  CTextureExtractor& x_;
  std::vector<bool> finished_;
};

// Takes specks that line up in a narrow band out of the count. Take 20 specks of height 3: total
// is 140, avg 7 and t 9. If ten share the same rows, seven positions hold 10 or more, so s is
// about 70, at least a third of the total, and (140 + 7) / 14 = 10 specks are subtracted. Both
// total and avg stay as they were at the start, even when several bands are discounted.
void CTextureExtractor::DiscountAlignedObjects(CHistogram& h, i32& small) {
  if (small < 10) return;
  const i32 lo = h.GetMin(), hi = h.GetMax();
  const i32 total = h.GetSum(lo, hi);
  const i32 t = total / 15;
  const i32 avg = total / small;
  // Four entries of the mean are margin, so a mean of 4 or less leaves no extent to measure bands
  // by.
  if (avg <= 4) return;
  auto firstAbove = [&](i32 from) {
    i32 v = from;
    while (v <= hi && h.GetCount(v) <= t) ++v;
    return v;
  };
  i32 i = firstAbove(lo);
  while (i < hi) {
    i32 j = i;
    while (j <= hi && h.GetCount(j) > t) ++j;
    // Without its margin the band may be at most three mean specks wide. Wider bands are not
    // treated as a line and keep their specks.
    if (j - i - 4 <= 3 * (avg - 4)) {
      const i32 s = h.GetSum(i, j);
      if (3 * s >= total) small -= (2 * s + avg) / (2 * avg);
    }
    i = firstAbove(j);
  }
}

// ---------------------------------------------------------------- extractor

CTextureExtractor::CTextureExtractor(const CRLEImage& image, i32 resolution)
    : cell_(Scaled(resolution, 72)), dilation_(Scaled(resolution, 4)), maxPixels_(Scaled(resolution, 16)),
      maxSize_(Scaled(resolution, 5)), look_(3 * Scaled(resolution, 5)), shortRun_(Scaled(resolution, 3)),
      image_(image), minTextSize_(Scaled(resolution, 20)) {
  // Leaves table_ empty. FindTextures makes the same test before it looks anything up.
  if (image_.IsNull() || cell_ < 1) return;
  const i32 size = std::max(image_.GetWidth(), image_.GetHeight());
  // One entry more than the longer side, because CountShortRuns also looks up the exclusive end of
  // a run, which can equal the width.
  table_.reserve(static_cast<std::size_t>(size) + 1);
  for (i32 c = 0; c <= size; ++c) table_.push_back(static_cast<Corv::u16>(c / cell_));
}

CTextureCell* CTextureExtractor::CellAt(i32 x, i32 y) const {
  const i32 i = table_[static_cast<std::size_t>(x)], j = table_[static_cast<std::size_t>(y)];
  return cells_[static_cast<std::size_t>(j * cellsX_ + i)].get();
}

// Rounds up so that the last column and row cover the remainder, clipped to the image: a width of
// 100 with cells of 72 gives two columns, 0 to 72 and 72 to 100. Cells are stored row by row, the
// layout CellAt and CDistributor index into.
void CTextureExtractor::MakeGrid() {
  const i32 width = image_.GetWidth(), height = image_.GetHeight();
  cellsX_ = (width + cell_ - 1) / cell_;
  cellsY_ = (height + cell_ - 1) / cell_;
  cells_.clear();
  for (i32 j = 0; j < cellsY_; ++j)
    for (i32 i = 0; i < cellsX_; ++i) {
      auto cell = std::make_unique<CTextureCell>();
      cell->Rect = {i * cell_, j * cell_, std::min((i + 1) * cell_, width), std::min((j + 1) * cell_, height)};
      cells_.push_back(std::move(cell));
    }
}

// Counts black runs and white gaps alike, including the gaps before the first run and after the
// last one. The image must have the size of image_ and the grid must still be complete, as cells
// are found by position.
void CTextureExtractor::CountShortRuns(const CRLEImage& image, bool dilated) {
  const i32 width = image.GetWidth();
  auto count = [&](i32 a, i32 b, i32 y) {
    if (b - a <= 0 || b - a > shortRun_) return;
    // The exclusive end is compared, so a run that ends exactly on a cell border is not counted:
    // with cells of 72 the run 70 to 72 looks up cells 0 and 1.
    if (table_[static_cast<std::size_t>(a)] != table_[static_cast<std::size_t>(b)]) return;
    CTextureCell* cell = CellAt(a, y);
    ++(dilated ? cell->ShortRunsDilated : cell->ShortRuns);
  };
  const CRLERun* run = image.GetRows();
  for (i32 y = 0; y < image.GetHeight(); ++y) {
    i32 x = 0;
    for (; !IsEndOfRow(*run); ++run) {
      count(x, run->Start, y);
      count(run->Start, run->End, y);
      x = run->End;
    }
    count(x, width, y);
    ++run;
  }
}

// The tests go from the strictest class down, so their order matters. With 420 short runs, 5 left
// after dilation, and gains of 70 and 80, the cell is class 0 (400 <= 420, 490 > 480); with 6
// left, 480 exceeds 420 and it falls to class 1. While the gains are still zero, classes 0 and 1
// can't occur, but whether a cell is class 4 doesn't depend on the gains.
i32 CTextureExtractor::ClassifyCell(const CTextureCell& c) {
  const i64 sr = c.ShortRuns, srd = c.ShortRunsDilated, g2 = c.Gain2, g4 = c.Gain4;
  if (sr >= 400 && 80 * srd <= sr && 7 * g2 > 6 * g4) return 0;
  if (sr >= 200 && 30 * srd <= sr && 3 * g2 > 2 * g4) return 1;
  if (c.Small >= 40 || (sr >= 400 && 80 * srd <= sr)) return 2;
  if (c.Small >= 10 || (sr >= 200 && 30 * srd <= sr)) return 3;
  return 4;
}

// Counts the pixels that dilation by 2 and by 4 adds within the rectangle. A gain2 close to gain4
// means the smaller dilation already fills most of what the larger one does, as with closely
// spaced specks. Both dilated images must be ready.
void CTextureExtractor::Gains(const Corv::CRect& rect, i32& gain2, i32& gain4) const {
  const i32 b = image_.CalculateBlackInRect(rect);
  gain2 = dilated2_.CalculateBlackInRect(rect) - b;
  gain4 = dilated4_.CalculateBlackInRect(rect) - b;
}

// Empties cells_ and works in two rounds. Class 0 cells merge first, helped by copies of the class
// 1 cells; the originals of those go on to the second round, so one class 1 cell can end up in a
// region of each round. Weak cells that were not absorbed are dropped on return.
CTextureCellList CTextureExtractor::MergeCells() {
  const CTextureCellMerger merger;
  CTextureCellList strong, weak, main, weak2;
  for (auto& cell : cells_) {
    const i32 c = ClassifyCell(*cell);
    if (c == 0) {
      strong.push_back(std::move(cell));
      continue;
    }
    if (c == 1) {
      auto copy = std::make_unique<CTextureCell>(*cell);
      copy->Stored.clear();
      weak.push_back(std::move(copy));
    }
    main.push_back(std::move(cell));
  }
  cells_.clear();
  merger.Run(strong, weak);
  // Runs backwards so that erasing doesn't shift the indices still to be visited; both lists are
  // sorted again afterwards.
  for (std::size_t k = main.size(); k-- > 0;) {
    const CTextureCell& cell = *main[k];
    const i32 c = ClassifyCell(cell);
    const bool denseRuns = cell.ShortRuns >= 400 && 80 * static_cast<i64>(cell.ShortRunsDilated) <= cell.ShortRuns;
    // A class 1 cell stays in main only if it would also pass the test for class 2. The others,
    // like class 3, can only extend a group.
    if (c == 3 || (c == 1 && cell.Small < 40 && !denseRuns)) {
      weak2.push_back(std::move(main[k]));
      main.erase(main.begin() + static_cast<std::ptrdiff_t>(k));
    }
  }
  CTextureCellMerger::Sort(main);
  CTextureCellMerger::Sort(weak2);
  while (merger.TryMergeAny(main)) CTextureCellMerger::RemoveContained(main);
  CTextureCellMerger::RemoveContainedIn(weak2, main);
  merger.GrowWithWeak(main, weak2);
  // Appended without sorting or merging across the two rounds. PruneNestedRegions sorts the
  // regions later and deals with those lying inside others.
  for (auto& cell : strong) main.push_back(std::move(cell));
  return main;
}

// Returns the valley that ends the main peak, not the peak itself, so the result serves as an
// upper limit for common specks. If no valley qualifies, the search runs on to cut.
i32 CTextureExtractor::FindTypicalValue(const CHistogram& h) {
  const i32 hi = h.GetMax();
  const i32 mode = h.FindMaximum(h.GetMin(), hi);
  const i32 m = h.GetCount(mode);
  // The tail is cut where counts fall below a hundredth of the mode's count. Under 100 the integer
  // quotient is 0, so cut runs past the last value.
  i32 cut = mode;
  while (cut <= hi && h.GetCount(cut) >= m / 100) ++cut;
  // A valley counts when it holds at most a fifth of the mode's count and the next maximum is at
  // least 3 away or at least five times as high. This keeps small ripples on the slope from ending
  // the peak too early.
  auto significant = [&](i32 v) {
    const i32 c = h.GetCount(v);
    if (5 * c > m) return false;
    const i32 n = h.FindNextMaximum(v, cut);
    return n - v >= 3 || 5 * c <= h.GetCount(n);
  };
  i32 v = h.FindNextMinimum(mode, cut);
  while (v < cut && !significant(v)) v = h.FindNextMinimum(h.FindNextMaximum(v, cut), cut);
  return v;
}

// The rectangle has already been widened by half a cell, so the gains are measured anew, while
// Small and the short-run counts still come from the merged cells. False means that the region is
// to be dropped.
bool CTextureExtractor::EvaluateTextureRegion(const CTextureCell& region, CTextureRegion& out) {
  const Corv::CRect& r = region.Rect;
  i32 gain2 = 0, gain4 = 0;
  Gains(r, gain2, gain4);
  out.Rect = r;
  // Dense when gain2 is over four fifths of gain4: 850 against 1000 passes, as 4250 > 4000.
  if (5 * static_cast<i64>(gain2) > 4 * static_cast<i64>(gain4)) {
    CImageObjectPropertiesCalculator calculator(maxPixels_, maxSize_);
    FindConnected4Objects(image_, r, calculator, cell_);
    // The area in whole cells, rounded down, turns the limits below into averages per cell. For 6
    // cells, fewer than 60 specks is heavy and more than 720 is not; in between, the short runs
    // and then the gains decide.
    const i64 a = Area(r) / (static_cast<i64>(cell_) * cell_);
    bool heavy;
    if (region.Small < 10 * a) heavy = true;
    else if (region.Small > 120 * a) heavy = false;
    else if (80 * static_cast<i64>(region.ShortRunsDilated) >= region.ShortRuns) heavy = false;
    else heavy = 8 * static_cast<i64>(gain2) > 7 * static_cast<i64>(gain4);
    out.Kind = heavy ? TEXTURE_DENSE_HEAVY : TEXTURE_DENSE;
    out.TypicalPixels = FindTypicalValue(calculator.PixelHistogram);
    out.TypicalSize = FindTypicalValue(calculator.SizeHistogram);
  } else {
    CImageObjectPropertiesCalculator eight(maxPixels_, maxSize_);
    const i32 count8 = FindConnected8Objects(image_, r, eight, cell_);
    const i32 rows = r.bottom - r.top;
    i32 runs = 0, black = 0, runsD = 0, blackD = 0;
    CountRLERunsInColumns(SkipRLERows(image_.GetRows(), r.top), r.left, r.right, runs, black, rows);
    CountRLERunsInColumns(SkipRLERows(dilated_.GetRows(), r.top), r.left, r.right, runsD, blackD, rows);
    // Holds when dilation adds fewer than nine pixels per small-object pixel and keeps more than
    // 10/13 of the column runs.
    const bool joined = static_cast<i64>(blackD) - black < 9 * static_cast<i64>(eight.SmallPixels) &&
                        13 * static_cast<i64>(runsD) > 10 * static_cast<i64>(runs);
    CImageObjectPropertiesCalculator four(maxPixels_, maxSize_);
    const i32 count4 = FindConnected4Objects(image_, r, four, cell_);
    // Holds when joining diagonal neighbours costs at most a tenth of the objects, such as 92
    // against 100, and gain2 is at most two thirds of gain4. Either condition selects
    // 8-connection; 4-connection needs both to fail.
    const bool separate8 = 10 * static_cast<i64>(count8) >= 9 * static_cast<i64>(count4) &&
                           3 * static_cast<i64>(gain2) <= 2 * static_cast<i64>(gain4);
    const CImageObjectPropertiesCalculator& chosen = !joined && !separate8 ? four : eight;
    out.Kind = !joined && !separate8 ? TEXTURE_SPARSE_4 : TEXTURE_SPARSE_8;
    out.TypicalPixels = FindTypicalValue(chosen.PixelHistogram);
    out.TypicalSize = FindTypicalValue(chosen.SizeHistogram);
  }
  // Both limits are three times those for small objects: 48 pixels and size 15 at resolution 300.
  return out.TypicalPixels <= 3 * maxPixels_ && out.TypicalSize <= look_;
}

void CTextureExtractor::PruneNestedRegions(std::vector<CTextureRegion>& regions) const {
  std::stable_sort(regions.begin(), regions.end(), [](const CTextureRegion& a, const CTextureRegion& b) {
    return a.Rect.top != b.Rect.top ? a.Rect.top < b.Rect.top : a.Rect.left < b.Rect.left;
  });
  for (std::size_t i = 0; i < regions.size(); ++i)
    for (std::size_t j = i + 1; j < regions.size();) {
      const CTextureRegion &a = regions[i], &b = regions[j];
      // A nested region survives only with a higher kind and at least a sixteenth of the outer
      // area: inside 1600 pixels, 100 is enough and 99 is not. Sorting first lets the loop look
      // for nested regions among the later ones.
      if (b.Rect.top <= a.Rect.bottom && Inside(b.Rect, a.Rect) && !(b.Kind > a.Kind && Area(a.Rect) <= 16 * Area(b.Rect)))
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(j));
      else
        ++j;
    }
}

// Tightens the widened rectangle around what was found in it, using the typical limits set by
// EvaluateTextureRegion for sparse kinds and short runs for dense ones. The result must not leave
// the old rectangle.
void CTextureExtractor::RefineRegionRect(CTextureRegion& region) const {
  Corv::CRect r{};
  if (region.Kind == TEXTURE_SPARSE_8 || region.Kind == TEXTURE_SPARSE_4) {
    CTextureObjectRectCalculator calculator(region.Rect, cell_, region.TypicalPixels, region.TypicalSize);
    if (region.Kind == TEXTURE_SPARSE_8)
      FindConnected8Objects(image_, region.Rect, calculator, cell_);
    else
      FindConnected4Objects(image_, region.Rect, calculator, cell_);
    r = calculator.CalculateRect();
  } else if (region.Kind == TEXTURE_DENSE || region.Kind == TEXTURE_DENSE_HEAVY) {
    CTextureRectCalculator calculator(region.Rect, cell_);
    calculator.AddShortRuns(image_);
    r = calculator.CalculateRect();
  } else {
    CORV_INTERNAL_ERROR(kSource, 520);
  }
  if (!Inside(r, region.Rect)) CORV_INTERNAL_ERROR(kSource, 524);
  region.Rect = r;
}

void CTextureExtractor::FindTextures(std::vector<CTextureRegion>& regions) {
  regions.clear();
  if (image_.IsNull() || cell_ < 1 || image_.GetWidth() < 1 || image_.GetHeight() < 1) return;
  CConnAreaPoolScope pool;
  MakeGrid();
  const i32 width = image_.GetWidth(), height = image_.GetHeight();
  {
    CDistributor distributor(*this);
    FindConnected8Objects(image_, {0, 0, width, height}, distributor, cell_);
  }
  CountShortRuns(image_, false);
  // Ends before the costly dilations if no cell can qualify. ShortRunsDilated is still zero here,
  // which makes the tests as lenient as they get, so no later candidate is lost.
  if (std::none_of(cells_.begin(), cells_.end(), [](const auto& c) { return ClassifyCell(*c) < 4; })) return;
  dilated_ = DilateRLE(image_, dilation_);
  if (dilated_.GetWidth() != width || dilated_.GetHeight() != height) CORV_INTERNAL_ERROR(kSource, 400);
  // Must come before the loop below, which erases cells and so breaks lookup by position.
  CountShortRuns(dilated_, true);
  for (std::size_t k = cells_.size(); k-- > 0;) {
    const i32 c = ClassifyCell(*cells_[k]);
    if (c > 4) CORV_INTERNAL_ERROR(kSource, 410);
    if (c == 4) cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(k));
  }
  dilated2_ = DilateRLE(image_, 2);
  // At resolutions from 300 to 374 dilation_ is 4 and the image already made can be used again.
  dilated4_ = dilation_ == 4 ? dilated_ : DilateRLE(image_, 4);
  for (auto& cell : cells_) Gains(cell->Rect, cell->Gain2, cell->Gain4);
  CTextureCellList merged = MergeCells();
  for (auto& cell : merged) {
    Corv::CRect& r = cell->Rect;
    // Half a cell is added on each side, 36 pixels for cells of 72, to reach texture that runs
    // past the chosen cells. RefineRegionRect takes back what isn't needed, after nesting has been
    // settled on the wide rectangles.
    r = {std::max(r.left - cell_ / 2, 0), std::max(r.top - cell_ / 2, 0), std::min(r.right + cell_ / 2, width),
         std::min(r.bottom + cell_ / 2, height)};
    CTextureRegion region{};
    if (EvaluateTextureRegion(*cell, region)) regions.push_back(region);
  }
  PruneNestedRegions(regions);
  for (CTextureRegion& region : regions) RefineRegionRect(region);
}

// ---------------------------------------------------------------- removal

namespace {

// Rows of width runs, built one at a time.
class CRowWriter {
public:
  explicit CRowWriter(i32 width) : width_(width) {}
  void Add(CRLERun run) { words_.push_back(run); }
  // The end mark of the row is not copied, so EndRow must follow, as it does after Add.
  void AddRow(const CRLERun* row) {
    for (; !IsEndOfRow(*row); ++row) words_.push_back(*row);
  }
  void EndRow() {
    words_.push_back(RLE_END_OF_ROW);
    ++height_;
  }
  CRLEImage Image() const {
    // At least one word is allocated, even for an image without rows.
    CRLEImage image(CRLEImageData::Allocate(static_cast<i32>(std::max<std::size_t>(words_.size(), 1))));
    CRLEImageData* body = image.GetBody();
    body->Height = height_;
    body->Width = width_;
    std::copy(words_.begin(), words_.end(), body->Rows());
    return image;
  }

private:
  i32 width_;
  i32 height_ = 0;
  std::vector<CRLERun> words_;
};

CRLEImage Blank(i32 width, i32 height) {
  CRowWriter writer(width);
  for (i32 y = 0; y < height; ++y) writer.EndRow();
  return writer.Image();
}

// Needs at least one region, since it starts from the first.
Corv::CRect Union(const std::vector<CTextureRegion>& regions) {
  Corv::CRect u = regions.front().Rect;
  for (const CTextureRegion& r : regions)
    u = {std::min(u.left, r.Rect.left), std::min(u.top, r.Rect.top), std::max(u.right, r.Rect.right),
         std::max(u.bottom, r.Rect.bottom)};
  return u;
}

} // namespace

// Takes the runs of the rectangle's rows over the full row width; the rectangle's own width only
// caps the lengths counted. Ten runs of 2 and ten of 3 give mean 3 and m = 4. The sums s are 10,
// 40 and 30, and since 150 is not above 160, p stays 2, which is short for a limit of 4.
bool CTextureExtractor::HasShortTypicalRuns(const CRLEImage& image, const Corv::CRect& rect, i32 limit) {
  // Lengths up to 63 are counted. Entry 64 stays zero so that h[i + 1] can be read at i = 63.
  i32 h[65] = {};
  const i32 below = std::min(64, rect.right - rect.left);
  const CRLERun* row = SkipRLERows(image.GetRows(), std::max(rect.top, 0));
  for (i32 y = std::max(rect.top, 0); y < std::min(rect.bottom, image.GetHeight()); ++y) {
    for (; !IsEndOfRow(*row); ++row)
      if (row->End - row->Start < below) ++h[row->End - row->Start];
    ++row;
  }
  i64 count = 0, sum = 0;
  for (i32 l = 0; l < 64; ++l) {
    count += h[l];
    sum += static_cast<i64>(l) * h[l];
  }
  // With no runs left there is nothing short to report, so the callers accept the region as
  // cleaned.
  if (count == 0) return false;
  const i32 mean = static_cast<i32>((2 * sum + count) / (2 * count));
  const i32 m = std::min(mean * 3 / 2, 64);
  i32 p = 0, largest = 0;
  for (i32 i = 1; i <= m - 1; ++i) {
    const i32 s = 3 * h[i] + h[i + 1];
    largest = std::max(largest, s);
    if (5 * s > 4 * largest) p = i;
  }
  if (m < 2) p = 0;
  return std::min(p, 51) < limit;
}

// Measures with limits a hundred times those for specks, and compares the typical size with
// minTextSize_, which is 20 at resolution 300.
bool CTextureExtractor::HasSmallTypicalObjects(const CRLEImage& image, const Corv::CRect& rect) const {
  CImageObjectPropertiesCalculator calculator(100 * maxPixels_, 100 * maxSize_);
  FindConnected4Objects(image, rect, calculator, cell_);
  return FindTypicalValue(calculator.SizeHistogram) < minTextSize_;
}

// Each run goes to exactly one of the two outputs, so together they hold all the ink of the image.
// An object is removed only if it lies wholly inside one region and is within both typical limits
// there; one that crosses the region's edge is kept.
void CTextureExtractor::SplitTextureObjects(const CRLEImage& image, const std::vector<CTextureRegion>& regions,
                                            const CConnectedChecker& checker, CRLEImage& kept,
                                            CRLEImage& removed) const {
  if (regions.empty()) CORV_INTERNAL_ERROR(kSource, 620);
  const i32 width = image.GetWidth(), height = image.GetHeight();
  // Every area is complete before any run is decided: the links of all rows
  // are kept and lead to the final roots.
  CConnAreaList output;
  CSimpleConnAreaFinder finder(&output, width, &checker, true);
  std::vector<std::vector<CRunLink>> links(static_cast<std::size_t>(height));
  const CRLERun* row = image.GetRows();
  for (i32 y = 0; y < height; ++y) {
    row = finder.AddRow(row);
    links[static_cast<std::size_t>(y)] = finder.LastRowLinks();
  }
  CRowWriter keptRows(width), removedRows(width);
  for (i32 y = 0; y < height; ++y) {
    for (const CRunLink& link : links[static_cast<std::size_t>(y)]) {
      if (link.Start == RLE_END_X) break;
      // The area first linked to a run may have been joined to another further down, as with the
      // two arms of a U. Only the root has the full pixel count and rectangle.
      const CSimpleConnArea* area = CSimpleConnAreaFinder::Root(link.Area);
      bool speck = false;
      for (const CTextureRegion& r : regions)
        if (r.Rect.top <= y && y < r.Rect.bottom && Inside(*area, r.Rect) && area->Pixels <= r.TypicalPixels &&
            area->Size() <= r.TypicalSize) {
          speck = true;
          break;
        }
      (speck ? removedRows : keptRows).Add({link.Start, link.End});
    }
    keptRows.EndRow();
    removedRows.EndRow();
  }
  kept = keptRows.Image();
  removed = removedRows.Image();
}

// For k > 0 the ink is thinned by k before the split, so that specks hanging on thin bridges come
// apart from larger objects, and what is kept is thickened again afterwards. The removed part is
// not thickened, so it holds the thinned specks.
void CTextureExtractor::BuildCleanedImage(const CRLEImage& image, const std::vector<CTextureRegion>& regions, i32 k,
                                          CRLEImage& cleaned, CRLEImage& removed) const {
  CRLEImage m = CopyRLERect(image, Union(regions));
  if (k > 0) {
    WidenRLERuns(m, -k);
    m = ErodeRLEVertically(m, k);
  }
  m = KeepVerticallySupported(m);
  SplitTextureObjects(m, regions, CConnectedSinglePixelChecker(), cleaned, removed);
  if (k > 0) {
    cleaned = DilateRLEVertically(cleaned, k);
    WidenRLERuns(cleaned, k);
  }
}

// All regions are first tried with one image built from the input. Those whose result still looks
// like texture are deferred and built again with k - 1, from an image that already has the
// accepted regions pasted in. The second result is taken without another test.
void CTextureExtractor::RemoveDenseTextures(const std::vector<CTextureRegion>& list, i32 kind, CRLEImage& cleaned,
                                            CRLEImage& removed) const {
  if (kind != TEXTURE_DENSE && kind != TEXTURE_DENSE_HEAVY) CORV_INTERNAL_ERROR(kSource, 700);
  const i32 k = kind == TEXTURE_DENSE ? 1 : 2, limit = kind == TEXTURE_DENSE ? 4 : 5;
  CRLEImage m, r;
  BuildCleanedImage(cleaned, list, k, m, r);
  std::vector<CTextureRegion> deferred;
  for (const CTextureRegion& region : list) {
    if (HasShortTypicalRuns(m, region.Rect, limit) || (kind == TEXTURE_DENSE_HEAVY && HasSmallTypicalObjects(m, region.Rect))) {
      deferred.push_back(region);
      continue;
    }
    cleaned = PasteRLERect(m, cleaned, region.Rect);
    removed = PasteRLERect(r, removed, region.Rect);
  }
  if (deferred.empty()) return;
  BuildCleanedImage(cleaned, deferred, k - 1, m, r);
  for (const CTextureRegion& region : deferred) {
    cleaned = PasteRLERect(m, cleaned, region.Rect);
    removed = PasteRLERect(r, removed, region.Rect);
  }
}

// Nothing is thinned here. Deferred regions get a second split with 4-connection on the current
// image itself, without the vertical-support step.
void CTextureExtractor::RemoveSparseTextures(const std::vector<CTextureRegion>& list, CRLEImage& cleaned,
                                             CRLEImage& removed) const {
  CRLEImage m, r;
  BuildCleanedImage(cleaned, list, 0, m, r);
  std::vector<CTextureRegion> deferred;
  for (const CTextureRegion& region : list) {
    if (HasShortTypicalRuns(m, region.Rect, 4)) {
      deferred.push_back(region);
      continue;
    }
    cleaned = PasteRLERect(m, cleaned, region.Rect);
    removed = PasteRLERect(r, removed, region.Rect);
  }
  if (deferred.empty()) return;
  SplitTextureObjects(cleaned, deferred, CConnected4Checker(), m, r);
  for (const CTextureRegion& region : deferred) {
    // An 8-connected region that still shows short runs after the second try is left as it was, in
    // both images.
    if (region.Kind == TEXTURE_SPARSE_8 && HasShortTypicalRuns(m, region.Rect, 4)) continue;
    cleaned = PasteRLERect(m, cleaned, region.Rect);
    removed = PasteRLERect(r, removed, region.Rect);
  }
}

// The caller passes a null removed image. Each kind works on the result of the one before, with
// the heavy dense kind first, and removed gathers the ink taken out. Without regions the image
// comes back unchanged and removed is blank.
CRLEImage CTextureExtractor::RemoveTextures(const std::vector<CTextureRegion>& regions, CRLEImage& removed) {
  if (!removed.IsNull()) CORV_INTERNAL_ERROR(kSource, 600);
  CConnAreaPoolScope pool;
  removed = Blank(image_.GetWidth(), image_.GetHeight());
  CRLEImage cleaned = image_;
  for (i32 kind : {TEXTURE_DENSE_HEAVY, TEXTURE_DENSE, TEXTURE_SPARSE_4, TEXTURE_SPARSE_8}) {
    std::vector<CTextureRegion> list;
    for (const CTextureRegion& r : regions)
      if (r.Kind == kind) list.push_back(r);
    if (list.empty()) continue;
    // Relies on both dense constants being at least TEXTURE_DENSE and both sparse ones being below
    // it.
    if (kind >= TEXTURE_DENSE)
      RemoveDenseTextures(list, kind, cleaned, removed);
    else
      RemoveSparseTextures(list, cleaned, removed);
  }
  return cleaned;
}

// Puts removed specks back where a zone holds so few of them that they may belong to its content.
// Only sparse regions are considered.
CRLEImage CTextureExtractor::RestoreZoneObjects(const std::vector<CTextureRegion>& regions, const Corv::CRect& zone,
                                                const CRLEImage& cleaned, const CRLEImage& removed) {
  if (cleaned.IsNull() || removed.IsNull()) CORV_INTERNAL_ERROR(kSource, 800);
  const i32 width = removed.GetWidth(), height = removed.GetHeight();
  if (!Inside(zone, {0, 0, width, height})) CORV_INTERNAL_ERROR(kSource, 802);
  // A quick exit that looks at the zone's rows over the full width, so it may go on when the ink
  // lies beside the zone.
  if (removed.CalculateBlackInRect({0, zone.top, width, zone.bottom}) == 0) return cleaned;
  CConnAreaPoolScope pool;
  std::vector<Corv::CRect> candidates;
  for (const CTextureRegion& r : regions) {
    if (r.Kind != TEXTURE_SPARSE_8 && r.Kind != TEXTURE_SPARSE_4) continue;
    const Corv::CRect i{std::max(zone.left, r.Rect.left), std::max(zone.top, r.Rect.top),
                        std::min(zone.right, r.Rect.right), std::min(zone.bottom, r.Rect.bottom)};
    if (i.left >= i.right || i.top >= i.bottom) continue;
    CSmallImageObjectCounter counter(r.TypicalPixels, r.TypicalSize);
    const i32 count = r.Kind == TEXTURE_SPARSE_8 ? FindConnected8Objects(removed, i, counter, cell_)
                                                  : FindConnected4Objects(removed, i, counter, cell_);
    // The limit grows with the shape's width: an overlap of 300 by 40 allows 600 / 40 = 15
    // objects, while one of 40 by 100 gives 80 / 100 = 0 and restores nothing.
    if (count >= 1 && count <= 2 * (i.right - i.left) / (i.bottom - i.top)) candidates.push_back(i);
  }
  if (candidates.empty()) return cleaned;
  CRowWriter out(width);
  const CRLERun* c = cleaned.GetRows();
  const CRLERun* r = removed.GetRows();
  std::vector<CRLERun> span, part, joined;
  for (i32 y = 0; y < height; ++y, c = SkipRLERows(c, 1), r = SkipRLERows(r, 1)) {
    // The span starts as an empty row holding just the end mark and gathers the candidates that
    // cross this row. Overlapping ones unite into one run.
    span.assign(1, RLE_END_OF_ROW);
    for (const Corv::CRect& i : candidates) {
      if (y < i.top || y >= i.bottom) continue;
      const CRLERun one[2] = {{static_cast<Corv::i16>(i.left), static_cast<Corv::i16>(i.right)}, RLE_END_OF_ROW};
      joined.resize(span.size() + 2);
      joined.resize(static_cast<std::size_t>(UniteRLERows(span.data(), one, joined.data()) - joined.data()));
      span.swap(joined);
    }
    // A size of 1 means that only the end mark is there, so no candidate crosses this row and the
    // cleaned row is copied.
    if (span.size() == 1) {
      out.AddRow(c);
    } else {
      part.resize(static_cast<std::size_t>(width) + 2);
      // Cuts the removed row to the candidates, so ink outside them stays removed. The buffers get
      // room for a full row first and are then trimmed to what was written.
      part.resize(static_cast<std::size_t>(IntersectRLERows(r, span.data(), part.data()) - part.data()));
      joined.resize(static_cast<std::size_t>(width) + 2);
      joined.resize(static_cast<std::size_t>(UniteRLERows(c, part.data(), joined.data()) - joined.data()));
      out.AddRow(joined.data());
    }
    out.EndRow();
  }
  return out.Image();
}
