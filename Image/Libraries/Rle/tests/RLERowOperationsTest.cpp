/*
 * Checks the run-length row functions against plain pixel loops over a dense bitmap. A table pairs
 * each operation with its dense reference; one test draws random bitmaps, runs the whole table on
 * each and compares the decoded results. Write supplies the output body, either fresh or a private
 * copy of the source, and checks how far the row function wrote. A second random test does the
 * same for functions that count or measure instead of writing rows. The remaining tests use small
 * hand-made rows for touching runs, empty rows and exact pointer positions. Runs are half-open:
 * {0, 3} covers columns 0, 1 and 2.
 */
#include "Image/Libraries/Rle/RLERowOperations.h"

#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using Support::DenseBitmap;
using Support::MakeImage;
using Support::RunList;
using Support::ReducePairReference;
using Support::RunsOf;
using Support::Stretches;

namespace {

// Runs a row writer into a fresh body of `capacity` words (or in place over
// a private copy of the source) and returns the written image.
using RowWriter = std::function<CRLERun*(const CRLERun* src, CRLERun* dst)>;

// The callback must return the position behind its last written word, because both branches
// measure the used length from it. `capacity` counts only for a fresh body; in place, the limit is
// the Capacity of the duplicated body.
CRLEImage Write(const CRLEImage& source, int width, int height, int capacity, bool inPlace,
                const RowWriter& write) {
  if (inPlace) {
    CRLEImage copy = source;
    CRLEImageData* body = copy.CopyOnWrite(); // shared with `source`: duplicated
    EXPECT_NE(body, source.GetBody());
    CRLERun* end = write(body->Rows(), body->Rows());
    EXPECT_LE(end - body->Rows(), body->Capacity);
    // The size is set only after the write. The callbacks get their widths and heights as captured
    // values, so they do not depend on these fields.
    body->Width = width;
    body->Height = height;
    return copy;
  }
  CRLEImageData* body = CRLEImageData::Allocate(capacity);
  body->Width = width;
  body->Height = height;
  CRLEImage result(body);
  CRLERun* end = write(source.GetRows(), body->Rows());
  // The length is compared after the writing is done, so the caller must pass a capacity that
  // already covers the worst case of its operation.
  EXPECT_LE(end - body->Rows(), capacity);
  return result;
}

// Counts the black pixels whose left neighbour is white, which is one per run: "##.#" counts x = 0
// and x = 3. For x = 0 it asks for column -1, which must read as white or a run at the left edge
// would be missed.
int RunsInRow(const DenseBitmap& b, int y) {
  int n = 0;
  for (int x = 0; x < b.Width(); ++x) n += b.Get(x, y) && !b.Get(x - 1, y);
  return n;
}

// Both functions receive the same raw parameter and reduce it to their own range. The two
// reductions must stay identical, or the reference describes another operation than the one that
// ran.
struct RowOperationCase {
  const char* name;
  bool inPlace;
  // Expected result and the operation, given the source, its size and a parameter.
  std::function<DenseBitmap(const DenseBitmap&, int)> expected;
  // The dense bitmap is passed along only for its width and height; the runs come from the image.
  std::function<CRLEImage(const CRLEImage&, const DenseBitmap&, int, bool)> actual;
};

std::vector<RowOperationCase> RowOperationCases() {
  std::vector<RowOperationCase> cases;
  // An operation that may overwrite its source is entered twice, first in place and then into a
  // fresh body. The others get only the fresh body.
  auto add = [&](const char* name, bool inPlace, auto expected, auto actual) {
    cases.push_back({name, inPlace, expected, actual});
    if (inPlace) cases.push_back({name, false, expected, actual});
  };
  // The data length counts one word per run and one row end per row, so it is enough for an
  // operation that never adds runs to a row.
  const auto len = [](const CRLEImage& i) { return i.GetDataLength(); };

  add("Copy", true, [](const DenseBitmap& b, int) { return b; },
      [len](const CRLEImage& i, const DenseBitmap& b, int, bool ip) {
        return Write(i, b.Width(), b.Height(), len(i), ip,
                     [&](auto s, auto d) { return CopyRLERows(s, d, b.Height()); });
      });
  add("Shift", true,
      [](const DenseBitmap& b, int p) {
        // The bitmap grows by the shift, so no run is pushed past the right edge.
        DenseBitmap r(b.Width() + p, b.Height());
        for (int y = 0; y < b.Height(); ++y)
          for (int x = 0; x < b.Width(); ++x) r.Set(x + p, y, b.Get(x, y));
        return r;
      },
      [len](const CRLEImage& i, const DenseBitmap& b, int p, bool ip) {
        return Write(i, b.Width() + p, b.Height(), len(i), ip,
                     [&](auto s, auto d) { return ShiftRLERows(s, d, p, b.Height()); });
      });
  add("Crop", true,
      [](const DenseBitmap& b, int p) {
        // left falls in 0..Width and right in left..Width, so empty bands and full widths both
        // occur. With width 10 and p = 25, left is 25 % 11 = 3 and right is 3 + 175 % 8 = 10; with
        // p = 10 both are 10.
        const int left = p % (b.Width() + 1), right = left + (p * 7) % (b.Width() - left + 1);
        // An empty band still yields one white column, because an image of width 0 would not pass
        // IsValid.
        DenseBitmap r(std::max(right - left, 1), b.Height());
        for (int y = 0; y < b.Height(); ++y)
          for (int x = left; x < right; ++x) r.Set(x - left, y, b.Get(x, y));
        return r;
      },
      [len](const CRLEImage& i, const DenseBitmap& b, int p, bool ip) {
        const int left = p % (b.Width() + 1), right = left + (p * 7) % (b.Width() - left + 1);
        // The offset -left moves the first kept column to column 0, as x - left does in the
        // reference.
        return Write(i, std::max(right - left, 1), b.Height(), len(i), ip, [&](auto s, auto d) {
          return CropRLERows(s, left, right, d, -left, b.Height());
        });
      });
  add("Invert", false, [](const DenseBitmap& b, int) { return Support::Inverted(b); },
      [len](const CRLEImage& i, const DenseBitmap& b, int, bool ip) {
        // A row of n runs can have n + 1 white gaps, so each row may need one more word: ".#." has
        // one run and inverts to two. The output can therefore outgrow the source, and the case is
        // not run in place.
        return Write(i, b.Width(), b.Height(), len(i) + b.Height(), ip,
                     [&](auto s, auto d) { return InvertRLERows(s, d, b.Width(), b.Height()); });
      });
  add("Mirror", true, [](const DenseBitmap& b, int) { return Support::Mirrored(b); },
      [len](const CRLEImage& i, const DenseBitmap& b, int, bool ip) {
        return Write(i, b.Width(), b.Height(), len(i), ip,
                     [&](auto s, auto d) { return MirrorRLERows(s, d, b.Width(), b.Height()); });
      });
  add("RemoveShortRuns", true, [](const DenseBitmap& b, int p) { return Support::WithoutShortRuns(b, p % 4); },
      [len](const CRLEImage& i, const DenseBitmap& b, int p, bool ip) {
        // p % 4 also gives 0, so a limit of zero is tested along with 1 to 3.
        return Write(i, b.Width(), b.Height(), len(i), ip,
                     [&](auto s, auto d) { return RemoveShortRLERuns(s, d, p % 4, b.Height()); });
      });
  add("FillShortGaps", true, [](const DenseBitmap& b, int p) { return Support::WithShortGapsFilled(b, p % 4); },
      [len](const CRLEImage& i, const DenseBitmap& b, int p, bool ip) {
        return Write(i, b.Width(), b.Height(), len(i), ip,
                     [&](auto s, auto d) { return FillShortRLEGaps(s, d, p % 4, b.Height()); });
      });
  add("WidenRight", true, [](const DenseBitmap& b, int p) { return Support::WidenedRight(b, p % 4); },
      [len](const CRLEImage& i, const DenseBitmap& b, int p, bool ip) {
        // The width grows by the same amount as the runs, which leaves room for a run that ended
        // at the old right edge.
        return Write(i, b.Width() + p % 4, b.Height(), len(i), ip,
                     [&](auto s, auto d) { return WidenRLERunsRight(s, d, p % 4, b.Height()); });
      });
  add("ShrinkRight", true,
      [](const DenseBitmap& b, int p) {
        // Each stretch loses p % 5 columns on the right but keeps at least its first one. For {2,
        // 4} and a shrink of 3 the end is max(1, 3) = 3, so only column 2 stays.
        DenseBitmap r(b.Width(), b.Height());
        for (int y = 0; y < b.Height(); ++y)
          for (auto [s, e] : Stretches(b, y))
            for (int x = s; x < std::max(e - p % 5, s + 1); ++x) r.Set(x, y);
        return r;
      },
      [len](const CRLEImage& i, const DenseBitmap& b, int p, bool ip) {
        return Write(i, b.Width(), b.Height(), len(i), ip,
                     [&](auto s, auto d) { return ShrinkRLERunsRight(s, d, p % 5, b.Height()); });
      });
  add("Double", true,
      [](const DenseBitmap& b, int) {
        // Columns 2x and 2x + 1 both read source column x, so a run {s, e} becomes {2s, 2e}.
        DenseBitmap r(2 * b.Width(), b.Height());
        for (int y = 0; y < b.Height(); ++y)
          for (int x = 0; x < 2 * b.Width(); ++x) r.Set(x, y, b.Get(x / 2, y));
        return r;
      },
      [len](const CRLEImage& i, const DenseBitmap& b, int, bool ip) {
        return Write(i, 2 * b.Width(), b.Height(), len(i), ip,
                     [&](auto s, auto d) { return DoubleRLECoordinates(s, d, b.Height()); });
      });
  add("MapScale", true,
      [](const DenseBitmap& b, int p) { return Support::ScaledToWidth(b, 1 + p % (2 * b.Width() + 3)); },
      [len](const CRLEImage& i, const DenseBitmap& b, int p, bool ip) {
        // The new width runs from 1 to 2 * Width + 3, so the map both shrinks and enlarges. Width
        // 10 with p = 50 gives 1 + 50 % 23 = 5.
        const int newWidth = 1 + p % (2 * b.Width() + 3);
        // One entry more than there are columns, because a run's end may equal the width and is
        // looked up too.
        std::vector<Corv::i32> map(static_cast<std::size_t>(b.Width()) + 1);
        // Half the old width as offset rounds to the nearest column: from 10 to 5, coordinate 3
        // maps to (15 + 5) / 10 = 2.
        BuildRLEScaleMap(newWidth, b.Width(), map.data(), b.Width() / 2);
        return Write(i, newWidth, b.Height(), len(i), ip, [&](auto s, auto d) {
          return MapRLERows(s, d, map.data(), map.data(), b.Height());
        });
      });
  add("UnitePairs", false,
      [](const DenseBitmap& b, int) {
        // Each row is joined with the one below it, so the result has one row less and the source
        // needs at least two rows.
        DenseBitmap r(b.Width(), b.Height() - 1);
        for (int y = 0; y + 1 < b.Height(); ++y)
          for (int x = 0; x < b.Width(); ++x) r.Set(x, y, b.Get(x, y) || b.Get(x, y + 1));
        return r;
      },
      [len](const CRLEImage& i, const DenseBitmap& b, int, bool ip) {
        // Every row except the first and the last takes part in two pairs, and a union has no more
        // runs than its two rows together. Twice the source length is therefore enough.
        return Write(i, b.Width(), b.Height() - 1, 2 * len(i), ip, [&](auto s, auto d) {
          // s moves down one row per step while d continues from the returned position, so the
          // result rows lie back to back without a gap.
          for (int y = 0; y + 1 < b.Height(); ++y, s = SkipRLERows(s, 1))
            d = UniteRLERows(s, SkipRLERows(s, 1), d);
          return d;
        });
      });
  add("IntersectPairs", false,
      [](const DenseBitmap& b, int) {
        DenseBitmap r(b.Width(), b.Height() - 1);
        for (int y = 0; y + 1 < b.Height(); ++y)
          for (int x = 0; x < b.Width(); ++x) r.Set(x, y, b.Get(x, y) && b.Get(x, y + 1));
        return r;
      },
      [len](const CRLEImage& i, const DenseBitmap& b, int, bool ip) {
        // Two rows with m and n runs intersect in fewer than m + n pieces, so the bound used for
        // the union holds here as well.
        return Write(i, b.Width(), b.Height() - 1, 2 * len(i), ip, [&](auto s, auto d) {
          for (int y = 0; y + 1 < b.Height(); ++y, s = SkipRLERows(s, 1))
            d = IntersectRLERows(s, SkipRLERows(s, 1), d);
          return d;
        });
      });
  add("IntersectWithFirstRow", false,
      [](const DenseBitmap& b, int) {
        DenseBitmap r(b.Width(), b.Height());
        for (int y = 0; y < b.Height(); ++y)
          for (int x = 0; x < b.Width(); ++x) r.Set(x, y, b.Get(x, y) && b.Get(x, 0));
        return r;
      },
      [len](const CRLEImage& i, const DenseBitmap& b, int, bool ip) {
        // Each result row needs at most its own runs plus those of the first row. Over all rows
        // that is one source length plus Height times the first row, which the capacity covers.
        return Write(i, b.Width(), b.Height(), (b.Height() + 1) * len(i), ip,
                     [&](auto s, auto d) { return IntersectRLERowsWithRow(s, s, d, b.Height()); });
      });
  add("ReducePairs", false,
      [](const DenseBitmap& b, int) {
        // The width is halved and rounded up, so an odd last column still gets a result column: 5
        // becomes 3. Row pairs overlap, y with y + 1, instead of stepping by two.
        DenseBitmap r((b.Width() + 1) / 2, b.Height() - 1);
        for (int y = 0; y + 1 < b.Height(); ++y) ReducePairReference(b, y, y + 1, r, y);
        return r;
      },
      [len](const CRLEImage& i, const DenseBitmap& b, int, bool ip) {
        return Write(i, (b.Width() + 1) / 2, b.Height() - 1, 2 * len(i), ip, [&](auto s, auto d) {
          for (int y = 0; y + 1 < b.Height(); ++y, s = SkipRLERows(s, 1))
            d = ReduceRLERowPair(s, SkipRLERows(s, 1), d);
          return d;
        });
      });
  return cases;
}

TEST(RLERowOperations, MatchDenseReferenceOnRandomImages) {
  std::mt19937 rng(12345);
  // Heights start at 2 because the pair operations would otherwise produce an image without rows.
  std::uniform_int_distribution<int> width(1, 40), height(2, 9), param(0, 1000);
  const std::vector<RowOperationCase> cases = RowOperationCases();
  for (int trial = 0; trial < 150; ++trial) {
    const DenseBitmap source = Support::RandomBitmap(rng, width(rng), height(rng), 1 + trial % 5);
    const CRLEImage image = source.ToImage();
    const int p = param(rng);
    for (const RowOperationCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (c.inPlace ? " in place" : "") + "\n" + source.ToText());
      const CRLEImage result = c.actual(image, source, p, c.inPlace);
      // Stops the test at malformed rows, before FromImage has to decode them.
      ASSERT_TRUE(result.IsValid());
      EXPECT_EQ(DenseBitmap::FromImage(result).ToText(), c.expected(source, p).ToText());
      // All cases of a trial share this image, so a change to it would also spoil the cases that
      // follow.
      EXPECT_EQ(DenseBitmap::FromImage(image), source) << "source changed";
    }
  }
}

TEST(RLERowOperations, CountersMatchDenseReference) {
  std::mt19937 rng(777);
  std::uniform_int_distribution<int> width(1, 40), height(1, 9);
  for (int trial = 0; trial < 150; ++trial) {
    const DenseBitmap b = Support::RandomBitmap(rng, width(rng), height(rng));
    const CRLEImage image = b.ToImage();
    SCOPED_TRACE(b.ToText());
    const int w = b.Width(), h = b.Height();
    const CRLERun* rows = image.GetRows();
    const CRLERun* end = rows + image.GetDataLength();

    // Run pieces and black inside a column band.
    const int left = trial % (w + 1), right = left + (trial * 3) % (w - left + 1);
    // A run that enters the band from the left counts as a piece at the band's first column. Run
    // {2, 8} in band 4..6 gives one piece and two black pixels.
    int pieces = 0, black = 0;
    for (int y = 0; y < h; ++y)
      for (int x = left; x < right; ++x) {
        black += b.Get(x, y);
        pieces += b.Get(x, y) && (x == left || !b.Get(x - 1, y));
      }
    // The impossible start value -1 shows whether both results are written even when the band is
    // empty or white.
    Corv::i32 runCount = -1, blackCount = -1;
    CountRLERunsInColumns(rows, left, right, runCount, blackCount, h);
    EXPECT_EQ(runCount, pieces);
    EXPECT_EQ(blackCount, black);
    EXPECT_EQ(CountRLEBlackInColumns(rows, h, left, right), black);

    // Vertical runs per column.
    std::vector<Corv::i32> counts(static_cast<std::size_t>(w) + 1, 99);
    // The counters start at 99, so the function must set them itself rather than add to what it
    // finds.
    CountRLEColumnRuns(rows, counts.data(), w, h);
    for (int x = 0; x < w; ++x) {
      int n = 0;
      for (int y = 0; y < h; ++y) n += b.Get(x, y) && (y == 0 || !b.Get(x, y - 1));
      EXPECT_EQ(counts[x], n) << "column " << x;
    }

    // Row profiles, smoothing from the unsmoothed neighbours.
    std::vector<CRLERowProfile> profiles(static_cast<std::size_t>(h));
    EXPECT_EQ(CalculateRLERowProfiles(rows, profiles.data(), w, h), end);
    std::vector<int> raw(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) raw[y] = RunsInRow(b, y);
    for (int y = 0; y < h; ++y) {
      RunList runs = Stretches(b, y);
      // For a white row both margins equal the full width, so they do not add up with the black
      // part to w.
      EXPECT_EQ(profiles[y].LeftMargin, runs.empty() ? w : runs.front().first);
      EXPECT_EQ(profiles[y].RightMargin, runs.empty() ? w : w - runs.back().second);
      int rowBlack = 0;
      for (int x = 0; x < w; ++x) rowBlack += b.Get(x, y);
      EXPECT_EQ(profiles[y].BlackCount, rowBlack);
      int expected = raw[y];
      // Only a count outside the range of both neighbours is moved, to the nearer of the two: 5,
      // 2, 4 turns the 2 into 4, and 1, 6, 3 turns the 6 into 3. A neighbour outside the image
      // counts as 0, so the first and last rows can be lowered but never raised.
      if (h >= 3) {
        const int up = y > 0 ? raw[y - 1] : 0, down = y + 1 < h ? raw[y + 1] : 0;
        if (expected < up && expected < down) expected = std::min(up, down);
        else if (expected > up && expected > down) expected = std::max(up, down);
      }
      EXPECT_EQ(profiles[y].RunCount, expected) << "row " << y;
    }

    // Margins.
    Corv::i32 top, bottom, minStart, maxEnd;
    EXPECT_EQ(FindRLEMargins(rows, top, bottom, minStart, maxEnd, h), end);
    // The start values of lo and hi are also the results expected for an all-white image, where no
    // pixel changes them.
    int firstRow = -1, lastRow = -1, lo = 0x7FFFFFFF, hi = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (b.Get(x, y)) {
          if (firstRow < 0) firstRow = y;
          lastRow = y;
          lo = std::min(lo, x);
          hi = std::max(hi, x + 1);
        }
    // A white image reports its whole height as the top margin and 0 as the bottom one, so the
    // height is not counted twice.
    EXPECT_EQ(top, firstRow < 0 ? h : firstRow);
    EXPECT_EQ(bottom, firstRow < 0 ? 0 : h - 1 - lastRow);
    EXPECT_EQ(minStart, lo);
    EXPECT_EQ(maxEnd, hi);

    // Difference array: after a running sum, runs with start <= x <= end.
    std::vector<Corv::i16> diff(static_cast<std::size_t>(w) + 2, 0);
    // The end column itself is counted, so run {2, 4} adds 1 at index 2 and takes it away at index
    // 5. An end equal to w reaches index w + 1, hence the w + 2 entries.
    EXPECT_EQ(AddRLERunsToDifferenceArray(rows, diff.data(), h), end);
    int sum = 0;
    for (int x = 0; x <= w; ++x) {
      sum += diff[x];
      int n = 0;
      for (int y = 0; y < h; ++y)
        for (auto [s, e] : Stretches(b, y)) n += s <= x && x <= e;
      EXPECT_EQ(sum, n) << "column " << x;
    }
  }
}

TEST(RLERowOperations, WriteColumnsGivesTheVerticalRuns) {
  const CRLEImage image = Support::MakeImageFromText({
      "#..#",
      "##.#",
      "....",
      "#..#",
  });
  std::vector<CRLERun> out(32);
  // Each column gets its own stretch of eight words. Four rows hold at most two vertical runs, so
  // three words with the row end are used at most.
  CRLERun* write[4] = {&out[0], &out[8], &out[16], &out[24]};
  EXPECT_EQ(WriteRLEColumns(image.GetRows(), write, 4, 4), image.GetRows() + image.GetDataLength());
  auto row = [&](int x) {
    RunList runs;
    for (const CRLERun* p = &out[static_cast<std::size_t>(x) * 8]; !IsEndOfRow(*p); ++p)
      runs.emplace_back(p->Start, p->End);
    return runs;
  };
  EXPECT_EQ(row(0), (RunList{{0, 2}, {3, 4}}));
  EXPECT_EQ(row(1), (RunList{{1, 2}}));
  EXPECT_EQ(row(2), RunList{});
  EXPECT_EQ(row(3), (RunList{{0, 2}, {3, 4}}));
  // The write pointers are advanced past the row end: two runs and the end take three words in
  // column 0, while the white column 2 takes one.
  EXPECT_EQ(write[0], &out[3]);
  EXPECT_EQ(write[2], &out[17]);
}

// One-row operations on explicit runs.
RunList OneRow(const std::function<CRLERun*(const CRLERun*, const CRLERun*, CRLERun*)>& op,
               const RunList& a, const RunList& b) {
  CRLEImage ia = MakeImage(100, {a}), ib = MakeImage(100, {b});
  std::vector<CRLERun> out(a.size() + b.size() + 2);
  CRLERun* end = op(ia.GetRows(), ib.GetRows(), out.data());
  // The result may hold at most the runs of both rows and one row end; the buffer has one word
  // more than that.
  EXPECT_LE(end - out.data(), static_cast<long>(a.size() + b.size() + 1));
  RunList runs;
  for (const CRLERun* p = out.data(); !IsEndOfRow(*p); ++p) runs.emplace_back(p->Start, p->End);
  return runs;
}

TEST(RLERowOperations, PairEdgeCases) {
  // In the reduce cases a 2x2 block with two black pixels becomes black, even diagonally, and one
  // with a single black pixel becomes white. {0, 5} over {1, 5} gives {0, 3}: its last block has
  // only column 4, black in both rows.
  struct Case {
    const char* op;
    RunList a, b, expected;
  } cases[] = {
      {"unite", {{0, 3}}, {{3, 5}}, {{0, 5}}},
      {"intersect", {{0, 3}}, {{3, 5}}, {}},
      {"unite", {{0, 2}, {6, 8}}, {{1, 7}}, {{0, 8}}},
      {"intersect", {{0, 2}, {6, 8}}, {{1, 7}}, {{1, 2}, {6, 7}}},
      {"unite", {}, {}, {}},
      {"reduce", {{0, 5}}, {{1, 5}}, {{0, 3}}},
      {"reduce", {{0, 1}}, {{1, 2}}, {{0, 1}}},
      {"reduce", {{0, 1}}, {}, {}},
      {"reduce", {{0, 1}}, {{0, 1}}, {{0, 1}}},
      {"reduce", {{1, 2}}, {{1, 2}}, {{0, 1}}},
      {"reduce", {{1, 2}}, {}, {}},
      {"reduce", {{0, 2}, {3, 5}}, {{0, 2}, {3, 5}}, {{0, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    const std::string op = c.op;
    // The three functions share one signature, which lets the conditional pick a pointer. A name
    // other than the first two selects the reduction.
    auto f = op == "unite" ? UniteRLERows : op == "intersect" ? IntersectRLERows : ReduceRLERowPair;
    EXPECT_EQ(OneRow(f, c.a, c.b), c.expected);
  }
}

TEST(RLERowOperations, SingleRowEdgeCases) {
  const int width = 10;
  auto apply = [&](const RunList& row, auto op) {
    CRLEImage image = MakeImage(width, {row});
    // Room for one run more than the row has, which inversion can need, and for the row end.
    std::vector<CRLERun> out(row.size() + 2);
    op(image.GetRows(), out.data());
    RunList runs;
    for (const CRLERun* p = out.data(); !IsEndOfRow(*p); ++p) runs.emplace_back(p->Start, p->End);
    return runs;
  };
  // A run reaching past both crop edges gives exactly one piece.
  EXPECT_EQ(apply({{1, 9}}, [](auto s, auto d) { return CropRLERows(s, 3, 6, d, -3, 1); }),
            (RunList{{0, 3}}));
  // left == right writes an empty row.
  EXPECT_EQ(apply({{1, 9}}, [](auto s, auto d) { return CropRLERows(s, 4, 4, d, -4, 1); }),
            RunList{});
  // The full width copies the row moved by the offset.
  EXPECT_EQ(apply({{0, 2}, {5, 10}}, [](auto s, auto d) { return CropRLERows(s, 0, width, d, 3, 1); }),
            (RunList{{3, 5}, {8, 13}}));
  // The two extremes of inversion: a full row has no gap and leaves only the row end, an empty row
  // becomes one run over the whole width.
  EXPECT_EQ(apply({{0, width}}, [](auto s, auto d) { return InvertRLERows(s, d, width, 1); }), RunList{});
  EXPECT_EQ(apply({}, [](auto s, auto d) { return InvertRLERows(s, d, width, 1); }),
            (RunList{{0, width}}));
  // Shrinking by more than a run's length leaves its first pixel.
  EXPECT_EQ(apply({{2, 4}, {6, 10}}, [](auto s, auto d) { return ShrinkRLERunsRight(s, d, 3, 1); }),
            (RunList{{2, 3}, {6, 7}}));
}

TEST(RLERowOperations, MarginsOfEmptyRows) {
  const CRLEImage image = MakeImage(7, {{}, {}, {}});
  Corv::i32 top = -1, bottom = -1, minStart = -1, maxEnd = -1;
  FindRLEMargins(image.GetRows(), top, bottom, minStart, maxEnd, 3);
  EXPECT_EQ(top, 3);
  EXPECT_EQ(bottom, 0);
  EXPECT_EQ(minStart, 0x7FFFFFFF);
  EXPECT_EQ(maxEnd, 0);
}

TEST(RLERowOperations, ProfilesOfFewerThanThreeRowsAreNotSmoothed) {
  // Smoothing would show here: 3 runs lie above both neighbours, 0 outside and 0 below, and would
  // be cut to 0.
  const CRLEImage image = MakeImage(10, {{{0, 1}, {2, 3}, {4, 5}}, {}});
  CRLERowProfile p[2];
  CalculateRLERowProfiles(image.GetRows(), p, 10, 2);
  EXPECT_EQ(p[0].RunCount, 3);
  EXPECT_EQ(p[1].RunCount, 0);
  EXPECT_EQ(p[1].LeftMargin, 10);
  EXPECT_EQ(p[0].RightMargin, 5);
}

TEST(RLERowOperations, ScaleMapMatchesFormula) {
  for (int oldSize : {1, 2, 7, 64, 333})
    for (int newSize : {1, 3, 7, 64, 500})
      for (int offset : {0, oldSize / 2, oldSize - 1}) {
        // The last entry belongs to the end coordinate oldSize. It maps exactly to newSize,
        // because each offset is smaller than oldSize.
        std::vector<Corv::i32> map(static_cast<std::size_t>(oldSize) + 1, -1);
        BuildRLEScaleMap(newSize, oldSize, map.data(), offset);
        for (int i = 0; i <= oldSize; ++i)
          ASSERT_EQ(map[i], (static_cast<long long>(i) * newSize + offset) / oldSize)
              << oldSize << "->" << newSize << " offset " << offset << " i " << i;
      }
}

} // namespace
