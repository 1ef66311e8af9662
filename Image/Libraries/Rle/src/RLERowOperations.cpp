/*
 * Edits and measures black-and-white rows held as sorted {start, end} runs, each row closed by an
 * end word whose start, 32767, lies right of every real column. Loops rely on that word to stop,
 * so they carry no run counts and no bounds checks. Functions that build rows write through dst
 * and return the position after the last word, leaving the caller to provide enough room. Cropping
 * and column counting share ClipRow, while the two column functions share ForEachColourChange,
 * which compares neighbouring rows. To transpose, CountRLEColumnRuns tells how many runs each
 * column needs, and WriteRLEColumns then fills the columns through prepared write pointers.
 */
#include "Image/Libraries/Rle/RLERowOperations.h"

#include <algorithm>
#include <cstring>

using Corv::i16;
using Corv::i32;
using Corv::u32;

// A row without runs, used as the neighbour above the first row and below the last. Black that
// touches the top or bottom edge thereby still gets a start and an end.
const CRLERun RLE_EMPTY_ROW[1] = {{RLE_END_X, -1}};

namespace {

// Narrows to 16 bits without a check, so callers must keep both coordinates in i16 range.
inline CRLERun Run(int start, int end) {
  return CRLERun{static_cast<i16>(start), static_cast<i16>(end)};
}

// Moves a whole run word by dx in both halves (coordinates stay below 32767,
// so the halves never carry into each other).
inline CRLERun Moved(const CRLERun& run, u32 step) { return RLERunFromWord(RLEWord(run) + step); }
// Multiplying by 65537 (0x10001) puts dx in both halves of a word: 3 gives 0x00030003. Negative
// steps work through unsigned wraparound: for -1 the step is 0xFFFEFFFF, and adding it to {5, 8} =
// 0x00080005 gives 0x00070004 = {4, 7}.
inline u32 StepOf(int dx) { return static_cast<u32>(dx) * 65537u; }

inline const CRLERun* PastRow(const CRLERun* r) {
  while (!IsEndOfRow(*r)) ++r;
  return r + 1;
}

// Clips one row to the columns [left, right) (left < right): runs wholly
// inside go to whole(run), cut pieces to piece(start, end). Answers the next row.
template <class Whole, class Piece>
inline const CRLERun* ClipRow(const CRLERun* r, int left, int right, Whole&& whole, Piece&& piece) {
  // The end word holds -1 as its end, which is huge when read unsigned, so both scanning loops
  // stop there without testing for it. This also means left must not be negative, as it would turn
  // into a huge limit and the scan would leave the row.
  const u32 uleft = static_cast<u32>(left);
  const u32 uright = static_cast<u32>(right);
  while (UnsignedEnd(*r) <= uleft) ++r;
  // This run crosses the left border. With columns [4, 8), run {2, 10} covers the whole window and
  // yields the single piece (4, 8), while {2, 6} yields (4, 6) and the scan goes on.
  if (r->Start < left) {
    if (r->End >= right) {
      piece(left, right);
      return PastRow(r);
    }
    piece(left, r->End);
    ++r;
  }
  for (; UnsignedEnd(*r) <= uright; ++r) whole(*r);
  // The loop above stopped either at a run that passes the right border or at the end word. The
  // end word's start is never below right, so only a real run is cut here.
  if (r->Start < right) piece(r->Start, right);
  return PastRow(r);
}

// Walks the colour changes between two rows: each stretch [p, q) of columns
// whose colour differs between `upper` and `lower` is handed to change(p, q,
// lowerBlack). The boundaries of both rows are merged; consecutive pairs of
// the merged sequence bound the stretches.
template <class Change>
inline void ForEachColourChange(const CRLERun* upper, const CRLERun* lower, Change&& change) {
  const i16* a = &upper->Start; // read as s0, e0, s1, e1, ..., 32767
  const i16* b = &lower->Start;
  // Flips at each boundary taken from the lower row, and so tells the lower row's colour at the
  // current column.
  bool lowerBlack = false;
  for (;;) {
    // Identical runs in both rows change nothing. Both rows are at a run
    // start exactly when the lower row is white here.
    if (!lowerBlack)
      while (a[0] == b[0] && a[0] != RLE_END_X && a[1] == b[1]) {
        a += 2;
        b += 2;
      }
    // The smaller boundary comes next, and on a tie the upper row goes first. Equal boundaries
    // then meet as p == q and are dropped as an empty stretch. Upper {2, 6} over lower {4, 6}
    // reports only [2, 4) with lowerBlack false; the two ends at 6 cancel.
    i32 p;
    if (*a <= *b) {
      if (*a == RLE_END_X) return; // both rows at their end
      p = *a++;
    } else {
      p = *b++;
      lowerBlack = !lowerBlack;
    }
    // Both rows together have an even number of boundaries, so a p that is a real column always
    // finds a real q before the end words.
    i32 q;
    if (*a <= *b) {
      q = *a++;
      if (p < q) change(p, q, lowerBlack);
    } else {
      // The flag flips only after the call, because it must describe the columns left of q.
      q = *b++;
      if (p < q) change(p, q, lowerBlack);
      lowerBlack = !lowerBlack;
    }
  }
}

} // namespace

CRLERun* CopyRLERows(const CRLERun* src, CRLERun* dst, int rows) {
  const CRLERun* end = SkipRLERows(src, rows);
  std::size_t n = static_cast<std::size_t>(end - src);
  // The ranges may overlap, hence memmove rather than memcpy.
  if (dst != src) std::memmove(dst, src, n * sizeof(CRLERun));
  return dst + n;
}

CRLERun* ShiftRLERows(const CRLERun* src, CRLERun* dst, int dx, int rows) {
  const u32 step = StepOf(dx);
  for (int y = 0; y < rows; ++y) {
    // The end word is copied unshifted after the loop, since moving it would destroy the mark that
    // ends the row.
    for (; !IsEndOfRow(*src); ++src) *dst++ = Moved(*src, step);
    *dst++ = *src++;
  }
  return dst;
}

// Kept runs are shifted by offset after clipping, so passing -left makes the cut start at column
// 0.
CRLERun* CropRLERows(const CRLERun* src, int left, int right, CRLERun* dst, int offset, int rows) {
  // ClipRow needs left < right, so an empty column range is handled apart. It still writes one end
  // word per row to keep the row count.
  if (left >= right) {
    for (int y = 0; y < rows; ++y) {
      src = PastRow(src);
      *dst++ = RLE_END_OF_ROW;
    }
    return dst;
  }
  const u32 step = StepOf(offset);
  for (int y = 0; y < rows; ++y) {
    src = ClipRow(
        src, left, right, [&](const CRLERun& run) { *dst++ = Moved(run, step); },
        [&](int start, int end) { *dst++ = Run(start + offset, end + offset); });
    *dst++ = RLE_END_OF_ROW;
  }
  return dst;
}

// Cut pieces count as runs too: for columns [4, 8) a run {2, 10} adds one run and four black
// pixels. An empty column range gives zero for both.
void CountRLERunsInColumns(const CRLERun* src, int left, int right, i32& runCount, i32& blackCount,
                           int rows) {
  runCount = 0;
  blackCount = 0;
  if (left >= right) return;
  auto count = [&](int start, int end) {
    ++runCount;
    blackCount += end - start;
  };
  for (int y = 0; y < rows; ++y)
    src = ClipRow(src, left, right, [&](const CRLERun& run) { count(run.Start, run.End); }, count);
}

// The argument rows comes before left here but last in the function called.
i32 CountRLEBlackInColumns(const CRLERun* src, int rows, int left, int right) {
  i32 runs, black;
  CountRLERunsInColumns(src, left, right, runs, black, rows);
  return black;
}

// Unites one pair of rows. The leftmost remaining run is taken and then swallows each run of
// either row that starts at or before its end, so touching runs join as well: {1, 3} and {3, 5}
// become {1, 5}.
CRLERun* UniteRLERows(const CRLERun* a, const CRLERun* b, CRLERun* dst) {
  for (;;) {
    CRLERun cur;
    if (a->Start <= b->Start) {
      // The smaller start is already the end word, so both rows are used up.
      if (IsEndOfRow(*a)) break;
      cur = *a++;
    } else {
      cur = *b++;
    }
    // The end-of-row start (32767) lies right of every end, so this stops.
    for (;;) {
      if (a->Start <= cur.End) {
        cur.End = std::max(cur.End, a->End);
        ++a;
      } else if (b->Start <= cur.End) {
        cur.End = std::max(cur.End, b->End);
        ++b;
      } else {
        break;
      }
    }
    *dst++ = cur;
  }
  *dst++ = RLE_END_OF_ROW;
  return dst;
}

CRLERun* IntersectRLERows(const CRLERun* a, const CRLERun* b, CRLERun* dst) {
  while (!IsEndOfRow(*a) && !IsEndOfRow(*b)) {
    const i16 s = std::max(a->Start, b->Start);
    const i16 e = std::min(a->End, b->End);
    if (s < e) *dst++ = CRLERun{s, e};
    // The run that ends first can't meet anything further. On equal ends b moves on, and the run
    // left in a yields nothing more, because later runs of b start at or after its end.
    if (a->End < b->End)
      ++a;
    else
      ++b;
  }
  *dst++ = RLE_END_OF_ROW;
  return dst;
}

// Applies the same mask row to each source row. A mask can split one run into several, as {0, 10}
// with {1, 2}, {4, 5} does, so a result row may outgrow its source and dst must not be src.
CRLERun* IntersectRLERowsWithRow(const CRLERun* src, const CRLERun* mask, CRLERun* dst, int rows) {
  for (int y = 0; y < rows; ++y) {
    dst = IntersectRLERows(src, mask, dst);
    src = PastRow(src);
  }
  return dst;
}

// Writes the gaps between runs: at width 10, {0, 2}, {5, 7} becomes {2, 5}, {7, 10}. A row can
// gain one run, and a white row turns into {0, width}, so dst needs up to one extra word per row.
CRLERun* InvertRLERows(const CRLERun* src, CRLERun* dst, int width, int rows) {
  for (int y = 0; y < rows; ++y) {
    int white = 0;
    for (; !IsEndOfRow(*src); ++src) {
      if (src->Start > white) *dst++ = Run(white, src->Start);
      white = src->End;
    }
    ++src;
    if (white < width) *dst++ = Run(white, width);
    *dst++ = RLE_END_OF_ROW;
  }
  return dst;
}

CRLERun* MirrorRLERows(const CRLERun* src, CRLERun* dst, int width, int rows) {
  for (int y = 0; y < rows; ++y) {
    int n = 0;
    while (!IsEndOfRow(src[n])) ++n;
    // Swap from both ends inward; reads come before writes, so dst may be src.
    for (int i = 0, j = n - 1; i <= j; ++i, --j) {
      const CRLERun first = src[i];
      const CRLERun last = src[j];
      // Mirroring swaps the roles of start and end: at width 10, {1, 3} becomes {7, 9}. For an odd
      // count the middle run meets itself, and both writes store the same value.
      dst[i] = Run(width - last.End, width - last.Start);
      dst[j] = Run(width - first.End, width - first.Start);
    }
    dst[n] = RLE_END_OF_ROW;
    src += n + 1;
    dst += n + 1;
  }
  return dst;
}

// Only runs longer than maxLength survive: with 2, {3, 5} goes and {3, 6} stays.
CRLERun* RemoveShortRLERuns(const CRLERun* src, CRLERun* dst, int maxLength, int rows) {
  for (int y = 0; y < rows; ++y) {
    for (; !IsEndOfRow(*src); ++src)
      if (src->End - src->Start > maxLength) *dst++ = *src;
    *dst++ = *src++;
  }
  return dst;
}

CRLERun* FillShortRLEGaps(const CRLERun* src, CRLERun* dst, int maxGap, int rows) {
  for (int y = 0; y < rows; ++y) {
    if (!IsEndOfRow(*src)) {
      CRLERun cur = *src++;
      for (; !IsEndOfRow(*src); ++src) {
        // A gap of exactly maxGap is filled too: with 2, {1, 3}, {5, 8} becomes {1, 8}. Since runs
        // are sorted, the later end is the larger one and no maximum is needed.
        if (src->Start - cur.End <= maxGap) {
          cur.End = src->End;
        } else {
          *dst++ = cur;
          cur = *src;
        }
      }
      *dst++ = cur;
    }
    *dst++ = *src++;
  }
  return dst;
}

// Moves each end right by delta and joins runs that now touch or overlap: with 2, {1, 3}, {5, 6}
// becomes {1, 8}. Nothing is clipped, so the caller must allow for a width larger by delta.
CRLERun* WidenRLERunsRight(const CRLERun* src, CRLERun* dst, int delta, int rows) {
  for (int y = 0; y < rows; ++y) {
    if (!IsEndOfRow(*src)) {
      CRLERun cur = Run(src->Start, src->End + delta);
      for (++src; !IsEndOfRow(*src); ++src) {
        if (src->Start <= cur.End) {
          cur.End = static_cast<i16>(src->End + delta);
        } else {
          *dst++ = cur;
          cur = Run(src->Start, src->End + delta);
        }
      }
      *dst++ = cur;
    }
    *dst++ = *src++;
  }
  return dst;
}

CRLERun* ShrinkRLERunsRight(const CRLERun* src, CRLERun* dst, int delta, int rows) {
  for (int y = 0; y < rows; ++y) {
    // The start stays put and at least one column is kept, so no run vanishes: {2, 10} shrunk by 9
    // becomes {2, 3}.
    for (; !IsEndOfRow(*src); ++src)
      *dst++ = Run(src->Start, std::max(src->End - delta, src->Start + 1));
    *dst++ = *src++;
  }
  return dst;
}

// Fills oldSize + 1 entries with floor((i * newSize + offset) / oldSize) by carrying the remainder
// in acc, without dividing per entry. It needs 0 <= offset < oldSize. Scaling 2 to 3 gives {0, 1,
// 3} with offset 0 and {0, 2, 3} with offset 1.
void BuildRLEScaleMap(int newSize, int oldSize, i32* map, int offset) {
  int q = 0, r = newSize;
  if (newSize > oldSize) {
    q = newSize / oldSize;
    r = newSize % oldSize;
  }
  int acc = offset;
  i32 value = 0;
  map[0] = 0;
  for (int i = 1; i <= oldSize; ++i) {
    acc += r;
    value += q;
    // Both acc and r are at most oldSize, so one subtraction brings acc back into range.
    if (acc >= oldSize) {
      acc -= oldSize;
      ++value;
    }
    map[i] = value;
  }
}

// Starts and ends go through separate maps, so the caller can round them differently. The end map
// is indexed by a run's end, which may equal the old width, so it needs that entry as well.
CRLERun* MapRLERows(const CRLERun* src, CRLERun* dst, const i32* startMap, const i32* endMap,
                    int rows) {
  for (int y = 0; y < rows; ++y) {
    bool pending = false;
    CRLERun cur{};
    for (; !IsEndOfRow(*src); ++src) {
      const i32 s = startMap[src->Start];
      const i32 e = endMap[src->End];
      // When shrinking, a narrow run can map to no column at all and is dropped.
      if (e <= s) continue;
      if (pending && s <= cur.End) {
        cur.End = static_cast<i16>(std::max<i32>(cur.End, e));
      } else {
        if (pending) *dst++ = cur;
        cur = Run(s, e);
        pending = true;
      }
    }
    if (pending) *dst++ = cur;
    *dst++ = *src++;
  }
  return dst;
}

CRLERun* DoubleRLECoordinates(const CRLERun* src, CRLERun* dst, int rows) {
  for (int y = 0; y < rows; ++y) {
    // Doubling the word doubles both halves at once: {3, 5} becomes {6, 10}. Coordinates must stay
    // below 16384, or the doubled end no longer fits i16.
    for (; !IsEndOfRow(*src); ++src) *dst++ = RLERunFromWord(RLEWord(*src) * 2u);
    *dst++ = *src++;
  }
  return dst;
}

// Halves two rows into one. An edge at an odd column is rounded outward only if both rows share
// it: {3, 7} in both rows gives {1, 4}, but in one row alone it gives {2, 3}.
CRLERun* ReduceRLERowPair(const CRLERun* a, const CRLERun* b, CRLERun* dst) {
  bool written = false;
  CRLERun* last = dst;
  for (;;) {
    // Next run of the union (touching runs joined), remembering whether both
    // rows start exactly at its start and end exactly at its end.
    i32 s, e, endA = -1, endB = -1;
    // Must be read before either pointer moves on.
    const bool bothStart = a->Start == b->Start;
    if (a->Start <= b->Start) {
      if (IsEndOfRow(*a)) break;
      s = a->Start;
      e = endA = a->End;
      ++a;
    } else {
      s = b->Start;
      e = endB = b->End;
      ++b;
    }
    for (;;) {
      if (a->Start <= e) {
        endA = a->End;
        e = std::max<i32>(e, endA);
        ++a;
      } else if (b->Start <= e) {
        endB = b->End;
        e = std::max<i32>(e, endB);
        ++b;
      } else {
        break;
      }
    }
    const bool bothEnd = endA == e && endB == e;
    const i32 s2 = bothStart ? s / 2 : (s + 1) / 2;
    const i32 e2 = bothEnd ? (e + 1) / 2 : e / 2;
    if (e2 <= s2) continue;
    // Rounding outward can make separate runs meet: {0, 3}, {4, 6} in both rows give {0, 2} and
    // {2, 3}, which are joined here into {0, 3}.
    if (written && s2 <= last->End) {
      last->End = static_cast<i16>(std::max<i32>(last->End, e2));
    } else {
      last = dst;
      *dst++ = Run(s2, e2);
      written = true;
    }
  }
  *dst++ = RLE_END_OF_ROW;
  return dst;
}

// Counts vertical runs with a difference array: each stretch of colour change adds 1 at p and
// takes it back at q. The array needs width + 1 entries, because q can equal width.
void CountRLEColumnRuns(const CRLERun* rows, i32* counts, int width, int height) {
  std::fill(counts, counts + width + 1, 0);
  const CRLERun* upper = RLE_EMPTY_ROW;
  const CRLERun* lower = rows;
  for (int y = 0; y <= height; ++y) {
    if (y == height) lower = RLE_EMPTY_ROW;
    ForEachColourChange(upper, lower, [counts](i32 p, i32 q, bool) {
      ++counts[p];
      --counts[q];
    });
    if (y < height) {
      upper = lower;
      lower = PastRow(lower);
    }
  }
  i32 sum = 0;
  for (int x = 0; x <= width; ++x) {
    sum += counts[x];
    // Each vertical run has one change at its top and one below its bottom, so half the number of
    // changes is the number of runs.
    counts[x] = sum / 2;
  }
}

// On entry columnWrite[x] must point to room for the runs of column x plus one end word; on return
// it points past that word. Row numbers become the coordinates, so height must fit i16.
const CRLERun* WriteRLEColumns(const CRLERun* rows, CRLERun** columnWrite, int width, int height) {
  const CRLERun* upper = RLE_EMPTY_ROW;
  const CRLERun* lower = rows;
  const CRLERun* end = rows;
  for (int y = 0; y <= height; ++y) {
    if (y == height) lower = RLE_EMPTY_ROW;
    const i16 row = static_cast<i16>(y);
    ForEachColourChange(upper, lower, [columnWrite, row](i32 p, i32 q, bool lowerBlack) {
      // Changes of a column alternate: a start is written in place, the end
      // that follows completes the word and moves on.
      if (lowerBlack) {
        for (i32 x = p; x < q; ++x) columnWrite[x]->Start = row;
      } else {
        for (i32 x = p; x < q; ++x) (columnWrite[x]++)->End = row;
      }
    });
    if (y < height) {
      upper = lower;
      lower = PastRow(lower);
      // Kept apart because lower is replaced by the empty row in the last pass, and the function
      // must return the position after the source rows.
      end = lower;
    }
  }
  for (int x = 0; x < width; ++x) *columnWrite[x]++ = RLE_END_OF_ROW;
  return end;
}

const CRLERun* CalculateRLERowProfiles(const CRLERun* rows, CRLERowProfile* records, int width,
                                       int height) {
  for (int y = 0; y < height; ++y) {
    CRLERowProfile& p = records[y];
    if (IsEndOfRow(*rows)) {
      p = CRLERowProfile{width, width, 0, 0};
      ++rows;
      continue;
    }
    p.LeftMargin = rows->Start;
    i32 count = 0, black = 0, lastEnd = 0;
    for (; !IsEndOfRow(*rows); ++rows) {
      ++count;
      black += rows->End - rows->Start;
      lastEnd = rows->End;
    }
    ++rows;
    p.RightMargin = width - lastEnd;
    p.RunCount = count;
    p.BlackCount = black;
  }
  if (height >= 3) {
    // Smoothing compares with the count from before smoothing, so a corrected row doesn't affect
    // the next one. Outside the picture the count is 0. Counts 2, 5, 3 in the middle of a picture
    // turn the 5 into 3.
    i32 above = 0; // unsmoothed count of the row above
    for (int y = 0; y < height; ++y) {
      const i32 c = records[y].RunCount;
      const i32 below = y + 1 < height ? records[y + 1].RunCount : 0;
      if (c < above && c < below)
        records[y].RunCount = std::min(above, below);
      else if (c > above && c > below)
        records[y].RunCount = std::max(above, below);
      above = c;
    }
  }
  return rows;
}

// Only the first start and last end of a row matter, as runs are sorted. Without any black,
// topEmpty is height, bottomEmpty is 0, minStart is 0x7FFFFFFF and maxEnd is 0.
const CRLERun* FindRLEMargins(const CRLERun* rows, i32& topEmpty, i32& bottomEmpty, i32& minStart,
                              i32& maxEnd, int height) {
  int first = -1, last = -1;
  i32 lo = 0x7FFFFFFF, hi = 0;
  for (int y = 0; y < height; ++y) {
    if (IsEndOfRow(*rows)) {
      ++rows;
      continue;
    }
    if (first < 0) first = y;
    last = y;
    lo = std::min<i32>(lo, rows->Start);
    while (!IsEndOfRow(rows[1])) ++rows;
    hi = std::max<i32>(hi, rows->End);
    // rows stands on the last run here, so two words are skipped: that run and the end word.
    rows += 2;
  }
  minStart = lo;
  maxEnd = hi;
  if (first < 0) {
    topEmpty = height;
    bottomEmpty = 0;
  } else {
    topEmpty = first;
    bottomEmpty = height - 1 - last;
  }
  return rows;
}

const CRLERun* AddRLERunsToDifferenceArray(const CRLERun* rows, i16* diff, int count) {
  for (int y = 0; y < count; ++y) {
    for (; !IsEndOfRow(*rows); ++rows) {
      ++diff[rows->Start];
      --diff[rows->End + 1];
    }
    ++rows;
  }
  return rows;
}
