/*
 * Compares the connected-object search with an independent flood fill on random bitmaps, then pins
 * down its results on small drawn shapes. A search passes its areas to a processor; the recorder
 * reduces them to tuples of box and pixel count, which can be sorted and compared as a whole. Each
 * test opens a pool scope before its first search and keeps it open to the end. The last argument
 * of a search is the number of rows taken at a time, kept small in the random test so that objects
 * cross from one band to the next.
 */
#include "Scriptor/Scriptor/ConnectedObjects.h"

#include "support/AreaReference.h"
#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

using Corv::i32;
using Support::DenseBitmap;

using CAreaKey = std::tuple<i32, i32, i32, i32, i32>; // left, top, right, bottom, pixels

// Keeps what it receives, then deletes the areas.
class CRecorder final : public CConnectedObjectsProcessor {
public:
  // The processor has to dispose of the areas it is given, so their values are copied out before
  // the list is emptied. Results are appended, so several calls within one search add up.
  void ProcessObjects(CConnAreaList& areas) override {
    for (const CSimpleConnArea* a = areas.First(); a; a = CConnAreaList::Next(a))
      Areas.emplace_back(a->left, a->top, a->right, a->bottom, a->Pixels);
    areas.DeleteAll();
  }
  void OnRowsComplete(i32 row) override { Completed.push_back(row); }
  // Returns a sorted copy, because the search and the flood fill need not come upon the areas in
  // the same order.
  std::vector<CAreaKey> Sorted() const {
    auto sorted = Areas;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }
  std::vector<CAreaKey> Areas;
  std::vector<i32> Completed;
};

// 4- or 8-connected components of a bitmap by flood fill.
std::vector<CAreaKey> Reference(const DenseBitmap& b, bool eight) {
  // A negative label means not yet visited. Only the sign is tested, so every visited pixel can
  // carry the same 1.
  std::vector<int> label(static_cast<std::size_t>(b.Width() * b.Height()), -1);
  std::vector<CAreaKey> areas;
  for (i32 y0 = 0; y0 < b.Height(); ++y0)
    for (i32 x0 = 0; x0 < b.Width(); ++x0) {
      if (!b.Get(x0, y0) || label[static_cast<std::size_t>(y0 * b.Width() + x0)] >= 0) continue;
      // Right and bottom are exclusive, so a single pixel at (3, 5) starts with the box 3, 5, 4,
      // 6. The pixel count starts at 0 because the first pixel is counted when it is popped.
      i32 l = x0, t = y0, r = x0 + 1, bo = y0 + 1, n = 0;
      std::vector<std::pair<i32, i32>> stack{{x0, y0}};
      label[static_cast<std::size_t>(y0 * b.Width() + x0)] = 1;
      while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        ++n;
        l = std::min(l, x), t = std::min(t, y), r = std::max(r, x + 1), bo = std::max(bo, y + 1);
        for (i32 dy = -1; dy <= 1; ++dy)
          for (i32 dx = -1; dx <= 1; ++dx) {
            // The centre is skipped, and under 4-connectivity the four diagonal steps are skipped
            // too.
            if ((dx == 0 && dy == 0) || (!eight && dx != 0 && dy != 0)) continue;
            const i32 nx = x + dx, ny = y + dy;
            // Neighbours of an edge pixel may lie outside, such as x = -1. The bitmap is asked
            // first, and the label is indexed only where it reports black. Marking a pixel when it
            // is pushed keeps it from being pushed and counted twice.
            if (b.Get(nx, ny) && label[static_cast<std::size_t>(ny * b.Width() + nx)] < 0) {
              label[static_cast<std::size_t>(ny * b.Width() + nx)] = 1;
              stack.push_back({nx, ny});
            }
          }
      }
      areas.emplace_back(l, t, r, bo, n);
    }
  std::sort(areas.begin(), areas.end());
  return areas;
}

TEST(ConnectedObjects, AgreeWithTheFloodFillUnderBothConnectivities) {
  CConnAreaPoolScope pool;
  std::mt19937 rng(23);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    // Widths run from 8 to 47, and heights vary between 5 and 94, so with bands of 16 rows some
    // images fit into one band and others need several.
    const i32 w = 8 + round % 50, h = 5 + round * 7 % 90;
    const DenseBitmap b = Support::RandomBitmap(rng, w, h, 1 + round % 4);
    for (bool eight : {true, false}) {
      CRecorder recorder;
      const i32 count = eight ? FindConnected8Objects(b.ToImage(), {0, 0, w, h}, recorder, 16)
                              : FindConnected4Objects(b.ToImage(), {0, 0, w, h}, recorder, 16);
      const auto expected = Reference(b, eight);
      EXPECT_EQ(recorder.Sorted(), expected) << eight;
      EXPECT_EQ(count, static_cast<i32>(expected.size())) << eight;
    }
    // A rectangle inside the image: areas of the cropped part, in image coordinates.
    const Corv::CRect rect{w / 4, h / 3, w - 2, h - 1};
    // The flood fill knows no rectangle. Copying just the inner pixels into a bitmap of full size
    // cuts objects at the rectangle's edges and still leaves them in image coordinates.
    DenseBitmap inside(w, h);
    for (i32 y = rect.top; y < rect.bottom; ++y)
      for (i32 x = rect.left; x < rect.right; ++x) inside.Set(x, y, b.Get(x, y));
    CRecorder recorder;
    FindConnected8Objects(b.ToImage(), rect, recorder, 16);
    EXPECT_EQ(recorder.Sorted(), Reference(inside, true));
  }
}

TEST(ConnectedObjects, EdgeCases) {
  CConnAreaPoolScope pool;
  // The runs [0, 2) and [2, 4) on neighbouring rows meet only at a corner: one object under
  // 8-connectivity, two under 4-connectivity.
  const CRLEImage diagonal = DenseBitmap::FromText({"##...", "..##."}).ToImage();
  CRecorder r8, r4;
  EXPECT_EQ(FindConnected8Objects(diagonal, {0, 0, 5, 2}, r8, 72), 1);
  EXPECT_EQ(FindConnected4Objects(diagonal, {0, 0, 5, 2}, r4, 72), 2);

  const CRLEImage line = DenseBitmap::FromText({".#.", ".#.", ".#.", ".#."}).ToImage();
  CRecorder single;
  // This checker joins nothing here: the four stacked pixels stay four objects, whereas the
  // 4-connected search below makes them one.
  EXPECT_EQ(FindConnectedObjects(line, {0, 0, 3, 4}, single, CConnectedSinglePixelChecker(), 72), 4);
  CRecorder line4;
  EXPECT_EQ(FindConnected4Objects(line, {0, 0, 3, 4}, line4, 72), 1);

  // The two arms begin as separate objects and are joined only by the last row, so boxes and
  // counts must be merged: 2 + 2 + 5 = 9 pixels.
  const CRLEImage u = DenseBitmap::FromText({"#...#", "#...#", "#####"}).ToImage();
  CRecorder shape;
  EXPECT_EQ(FindConnected8Objects(u, {0, 0, 5, 3}, shape, 72), 1);
  EXPECT_EQ(shape.Areas, (std::vector<CAreaKey>{{0, 0, 5, 3, 9}}));

  // White: no area, rows still completed. 100 rows in bands of 72.
  const CRLEImage white = DenseBitmap(10, 100).ToImage();
  CRecorder none;
  EXPECT_EQ(FindConnected8Objects(white, {0, 0, 10, 100}, none, 72), 0);
  EXPECT_TRUE(none.Areas.empty());
  EXPECT_EQ(none.Completed, (std::vector<i32>{72, 100}));

  EXPECT_EQ(Support::InternalErrorOf([&] { FindConnected8Objects(CRLEImage(), {0, 0, 1, 1}, none, 72); }).first,
            "Scriptor/TextureExtractor");
}

TEST(ConnectedObjects, ProcessorsCountAndMeasure) {
  CConnAreaPoolScope pool;
  // Specks of 1, 2 and 4 pixels and a stroke of 12.
  const CRLEImage image = DenseBitmap::FromText({
                                                    "#..##..##.............",
                                                    ".......##...##########",
                                                    "............##........",
                                                })
                              .ToImage();
  // Objects of up to 4 pixels count as small, which leaves out the stroke. Size is the longer side
  // of the box: the 2 by 1 and 2 by 2 specks both fall into bin 2, and the stroke, 10 by 2, is
  // held at bin 8.
  CImageObjectPropertiesCalculator calculator(4, 2);
  EXPECT_EQ(FindConnected8Objects(image, {0, 0, 22, 3}, calculator, 72), 4);
  EXPECT_EQ(calculator.SmallPixels, 1 + 2 + 4);
  EXPECT_EQ(calculator.PixelHistogram.GetCount(12), 1); // 12 pixels, within the range
  EXPECT_EQ(calculator.SizeHistogram.GetCount(8), 1);   // size 10 clamped to the top bin
  EXPECT_EQ(calculator.SizeHistogram.GetCount(2), 2);
}

} // namespace
