/*
 * Thins a run-length image in two stages: Prepare cleans it, then Thin repeats four one-sided
 * passes until a full round peels nothing or the pass limit is reached. Each step reads its input
 * through CRowsView, which holds pointers into that image, and writes a fresh one, so decisions
 * within a step never see its own changes. Run ends are exclusive, and rows beyond the image read
 * as empty. The passes report progress through one module-wide counter shared by all instances.
 */
#include "Shared/RecTools/ImageThiner.h"

#include "Image/Libraries/Rle/RLERowOperations.h"

#include <algorithm>

using Corv::i16;
using Corv::i32;

namespace {

constexpr const char* kSource = "Shared/RecTools/ImageThiner";

// Consecutive sub-passes that removed nothing, for the whole module.
i32 g_unchangedSubPasses = 0;

// The rows of an image by index; rows outside the image read as empty.
class CRowsView {
public:
  // noRowsLine: the internal error line of the pass for an image without rows.
  CRowsView(const CRLEImage& image, int noRowsLine) : height_(image.GetHeight()) {
    if (height_ < 1) CORV_INTERNAL_ERROR(kSource, noRowsLine);
    rows_.SetSize(height_);
    counts_.SetSize(height_);
    const CRLERun* p = image.GetRows();
    for (i32 y = 0; y < height_; ++y) {
      // The view stores addresses of the image's own runs, so the image must stay alive and
      // unchanged while the view is used.
      rows_[y] = p;
      i32 n = 0;
      while (!IsEndOfRow(p[n])) ++n;
      counts_[y] = n;
      p += n + 1;
    }
  }
  i32 Height() const { return height_; }
  const CRLERun* Row(i32 y) const { return y < 0 || y >= height_ ? RLE_EMPTY_ROW : rows_[y]; }
  i32 Count(i32 y) const { return y < 0 || y >= height_ ? 0 : counts_[y]; }

private:
  i32 height_;
  Corv::CFastArray<const CRLERun*, 256> rows_;
  Corv::CFastArray<i32, 256> counts_;
};

CRLEImageData* NewBodyLike(const CRLEImage& image, i32 capacity) {
  CRLEImageData* body = CRLEImageData::Allocate(capacity);
  body->Width = image.GetWidth();
  body->Height = image.GetHeight();
  return body;
}

// A writer of rows into a body of fixed capacity.
class CRowWriter {
public:
  // Fits the steps that never add runs, since their output cannot outgrow the input's capacity.
  // VerticalPass can split runs and therefore collects its words in work_ first.
  CRowWriter(CRLEImageData* body, int overflowLine)
      : at_(body->Rows()), end_(body->Rows() + body->Capacity), line_(overflowLine) {}
  void Put(i32 start, i32 end) { Put(CRLERun{static_cast<i16>(start), static_cast<i16>(end)}); }
  void Put(const CRLERun& run) {
    if (at_ >= end_) CORV_INTERNAL_ERROR(kSource, line_);
    *at_++ = run;
  }
  void EndRow() { Put(RLE_END_OF_ROW); }

private:
  CRLERun* at_;
  CRLERun* end_;
  int line_;
};

// Because ends are exclusive, <= also accepts diagonal contact: [2, 4) and [4, 6) touch in
// adjacent rows, which is 8-connectivity.
bool Touch(const CRLERun& a, const CRLERun& b) { return std::max(a.Start, b.Start) <= std::min(a.End, b.End); }

// Index of the first run of a row whose end is >= v (count when none).
i32 FirstEndAtLeast(const CRLERun* row, i32 count, i32 v) {
  i32 i = 0;
  while (i < count && row[i].End < v) ++i;
  return i;
}

} // namespace

i32 CImageThiner::UnchangedSubPasses() { return g_unchangedSubPasses; }

// The spur depth is two fifths of the pen width, rounded to whole pixels and at least 1: a
// penWidth of 5120 gives (2048 + 512) >> 10 = 2.
CImageThiner::CImageThiner(i32 lineHeight, i32 penWidth)
    : lineHeight_(lineHeight), spurDepth_(std::max(1, (static_cast<i32>((static_cast<Corv::i64>(penWidth) * 2 / 5 + 512) >> 10)))) {}

// ---------------------------------------------------------------- preparation

CRLEImage CImageThiner::RemoveSpurs(const CRLEImage& image, i32 t) const {
  const CRowsView view(image, 418);
  const i32 h = view.Height();
  Corv::CFastArray<const CRLERun*, 64> records;
  Corv::CFastArray<const CRLERun*, 16> chain;

  // Walks from run ri of row y in direction dir; records the chain when it
  // ends on a long run reaching past it on both sides.
  auto walk = [&](i32 y, i32 ri, i32 dir, i32 limit) {
    // A negative limit means there is no row to walk into from here.
    if (limit < 0) return;
    chain.RemoveAll();
    chain.Add(view.Row(y) + ri);
    i32 cy = y, ci = ri, added = 0;
    for (;;) {
      const CRLERun* crow = view.Row(cy);
      const CRLERun& c = crow[ci];
      const i32 ny = cy + dir;
      const CRLERun* nrow = view.Row(ny);
      const i32 ncount = view.Count(ny);
      const i32 qi = FirstEndAtLeast(nrow, ncount, c.Start);
      if (qi >= ncount) return;
      const CRLERun& q = nrow[qi];
      // A run longer than 2 * t is the body of a stroke. With t = 2, a whisker [10, 12) on [4, 20)
      // is recorded, but [4, 6) is kept because it is flush with the body's edge.
      if (q.End - q.Start > 2 * t) {
        if (q.Start < c.Start && c.End < q.End)
          for (const CRLERun* r : chain) records.Add(r);
        return;
      }
      if (!Touch(q, c)) return;
      // The link between the two rows must be one run to one run. A second contact on either side
      // means a branch or a junction, and removing the chain could then cut a stroke.
      if (ci + 1 < view.Count(cy) && Touch(crow[ci + 1], q)) return;
      if (qi + 1 < ncount && Touch(nrow[qi + 1], c)) return;
      if (ci > 0 && Touch(crow[ci - 1], q)) return;
      if (qi > 0 && Touch(nrow[qi - 1], c)) return;
      chain.Add(&q);
      // The chain may hold limit + 1 runs, counting the first. A longer one is taken for a real
      // stroke, and nothing of it is recorded.
      if (++added > limit) return;
      cy = ny;
      ci = qi;
    }
  };
  // No run of the row within columns r.start - 1 .. r.end.
  auto freeSide = [&](i32 y, const CRLERun& r) {
    const i32 i = FirstEndAtLeast(view.Row(y), view.Count(y), r.Start);
    return i >= view.Count(y) || view.Row(y)[i].Start > r.End;
  };
  // Two runs of the row touching r's columns (a fork).
  auto fork = [&](i32 y, const CRLERun& r) {
    const CRLERun* row = view.Row(y);
    const i32 n = view.Count(y);
    const i32 i = FirstEndAtLeast(row, n, r.Start);
    return i + 1 < n && row[i].Start <= r.End && row[i + 1].Start <= r.End;
  };

  for (i32 y = 0; y < h; ++y) {
    const CRLERun* row = view.Row(y);
    const i32 n = view.Count(y);
    for (i32 ri = 0; ri < n; ++ri) {
      const CRLERun& r = row[ri];
      if (r.End - r.Start > t) continue;
      // A whisker tip is a short run with nothing on one side; the walk goes away from that side,
      // down for a tip on top and up for one at the bottom.
      if (freeSide(y - 1, r) && !fork(y + 1, r)) walk(y, ri, 1, std::min(spurDepth_, h - 2 - y));
      if (freeSide(y + 1, r) && !fork(y - 1, r)) walk(y, ri, -1, std::min(spurDepth_, y - 1));
    }
  }

  // The recorded addresses all lie in the one row array of the input, so sorting them allows the
  // binary search below to recognise a run by its address.
  Corv::QuickSort(records.Data(), records.GetSize(), [](const CRLERun* a, const CRLERun* b) { return a < b; });
  CRLEImageData* body = NewBodyLike(image, image.GetBody()->Capacity);
  CRLEImage result(body);
  CRowWriter out(body, 427);
  for (i32 y = 0; y < h; ++y) {
    const CRLERun* rowRuns = view.Row(y);
    const i32 n = view.Count(y);
    for (i32 ri = 0; ri < n; ++ri) {
      const CRLERun* r = rowRuns + ri;
      if (!std::binary_search(records.begin(), records.end(), r)) out.Put(*r);
    }
    out.EndRow();
  }
  return result;
}

CRLEImage CImageThiner::FillNotches(const CRLEImage& image) const {
  const CRowsView view(image, 442);
  const i32 h = view.Height();
  CRLEImageData* body = NewBodyLike(image, image.GetBody()->Capacity);
  CRLEImage result(body);
  CRowWriter out(body, 451);

  auto blackAt = [&](i32 y, i32 g) {
    const CRLERun* row = view.Row(y);
    for (i32 i = 0; i < view.Count(y); ++i)
      if (row[i].Start <= g && g < row[i].End) return true;
    return false;
  };
  // White at g inside a white stretch of at least 4 columns, g neither its
  // first nor its last column.
  auto whiteStretch = [&](i32 y, i32 g) {
    const CRLERun* row = view.Row(y);
    const i32 n = view.Count(y);
    // Without a run on a side the stretch reaches past the image edge, so an empty row qualifies
    // as white.
    i32 p = -1, q = 32767;
    for (i32 i = 0; i < n; ++i) {
      if (row[i].Start <= g) {
        p = row[i].End;
      } else {
        q = row[i].Start;
        break;
      }
    }
    if (p > g) return false; // black at g
    return q - p >= 4 && p != g && q != g + 1;
  };

  for (i32 y = 0; y < h; ++y) {
    const CRLERun* row = view.Row(y);
    const i32 n = view.Count(y);
    i32 i = 0;
    while (i < n) {
      CRLERun run = row[i++];
      // Only gaps of exactly one column are candidates. With runs [2, 5) and [6, 9), black above
      // column 5 and an empty row below, the result is [2, 9), and the merged run is then tested
      // against the next one.
      while (i < n && row[i].Start == run.End + 1) {
        const i32 g = run.End;
        const bool fill = (blackAt(y - 1, g) && whiteStretch(y + 1, g)) || (blackAt(y + 1, g) && whiteStretch(y - 1, g));
        if (!fill) break;
        run.End = row[i++].End;
      }
      out.Put(run);
    }
    out.EndRow();
  }
  return result;
}

void CImageThiner::Prepare(CRLEImage& image, i32 t) {
  if (!image || image.GetWidth() < 2 || image.GetHeight() < 2) return;
  rowWordBound_ = (image.GetWidth() + 3) / 2;
  auto pass = [&](CRLEImage& img) {
    CRLEImage cleaned = RemoveSpurs(img, t);
    // Lines lower than 26 skip the notch filling and only lose their spurs.
    img = lineHeight_ < 26 ? cleaned : FillNotches(cleaned);
  };
  pass(image);
  // The same pass on the transposed image handles whiskers and notches that lie along the other
  // axis; the second transposition restores the orientation.
  CRLEImage transposed = image.Transpose();
  pass(transposed);
  image = transposed.Transpose();
}

// ---------------------------------------------------------------- thinning

CRLEImage CImageThiner::WestPass(const CRLEImage& image) const {
  const CRowsView view(image, 566);
  CRLEImageData* body = NewBodyLike(image, image.GetBody()->Capacity);
  CRLEImage result(body);
  CRowWriter out(body, 591);
  for (i32 y = 0; y < view.Height(); ++y) {
    const CRLERun* pa = view.Row(y - 1);
    const CRLERun* pb = view.Row(y + 1);
    const CRLERun* row = view.Row(y);
    const i32 n = view.Count(y);
    for (i32 i = 0; i < n; ++i) {
      i32 s = row[i].Start;
      const i32 e = row[i].End;
      // A one-pixel run is never shortened, so this pass cannot make a run vanish.
      if (e - s >= 2) {
        while (UnsignedEnd(*pa) < static_cast<Corv::u32>(s)) ++pa;
        while (UnsignedEnd(*pb) < static_cast<Corv::u32>(s)) ++pb;
        // When neither adjacent row has a run touching the first two columns, the run sticks out
        // as a stroke end and keeps its pixel.
        const bool freeEnd = pa->Start >= s + 2 && pb->Start >= s + 2;
        // A neighbour ending exactly at s touches only the corner of the first pixel. For [5, 9)
        // under [2, 5), peeling column 5 would break the connection.
        const bool diagonal = pa->End == s || pb->End == s;
        if (!freeEnd && !diagonal) {
          ++s;
          g_unchangedSubPasses = 0;
        }
      }
      out.Put(s, e);
    }
    out.EndRow();
  }
  return result;
}

CRLEImage CImageThiner::EastPass(const CRLEImage& image) const {
  const CRowsView view(image, 674);
  CRLEImageData* body = NewBodyLike(image, image.GetBody()->Capacity);
  CRLEImage result(body);
  CRowWriter out(body, 685);
  for (i32 y = 0; y < view.Height(); ++y) {
    const CRLERun* pa = view.Row(y - 1);
    const CRLERun* pb = view.Row(y + 1);
    // The last neighbour run starting at or before e is kept from run to run, because the pointers
    // only move forward along the row.
    const CRLERun* lastA = nullptr;
    const CRLERun* lastB = nullptr;
    const CRLERun* row = view.Row(y);
    const i32 n = view.Count(y);
    for (i32 i = 0; i < n; ++i) {
      const i32 s = row[i].Start;
      i32 e = row[i].End;
      if (e - s >= 2) {
        while (!IsEndOfRow(*pa) && pa->Start <= e) lastA = pa++;
        while (!IsEndOfRow(*pb) && pb->Start <= e) lastB = pb++;
        const i32 aEnd = lastA ? lastA->End : -1;
        const i32 bEnd = lastB ? lastB->End : -1;
        // Mirror of the west test: a missing neighbour has end -1 and so counts as not reaching
        // the last two columns.
        const bool freeEnd = aEnd <= e - 2 && bEnd <= e - 2;
        const bool diagonal = (lastA && lastA->Start == e) || (lastB && lastB->Start == e);
        if (!freeEnd && !diagonal) {
          --e;
          g_unchangedSubPasses = 0;
        }
      }
      out.Put(s, e);
    }
    out.EndRow();
  }
  return result;
}

// Peels pixels that are white on the side being eaten (A) and black on the opposite side (B). This
// can cut a run into pieces or remove it whole.
CRLEImage CImageThiner::VerticalPass(const CRLEImage& image, bool north) {
  const CRowsView view(image, 566);
  work_.RemoveAll();
  auto put = [&](i32 s, i32 e) { work_.Add(RLEWord(CRLERun{static_cast<i16>(s), static_cast<i16>(e)})); };
  for (i32 y = 0; y < view.Height(); ++y) {
    const CRLERun* A = view.Row(north ? y - 1 : y + 1);
    const CRLERun* B = view.Row(north ? y + 1 : y - 1);
    const CRLERun* pa = A;      // first A run whose end is > c
    const CRLERun* pb = B;      // first B run whose end is > c
    const CRLERun* pLeft = A;   // next A run after the last one starting at or before s
    const CRLERun* lastLeft = nullptr;
    const CRLERun* row = view.Row(y);
    const i32 n = view.Count(y);
    for (i32 i = 0; i < n; ++i) {
      const i32 s = row[i].Start, e = row[i].End;
      while (!IsEndOfRow(*pLeft) && pLeft->Start <= s) lastLeft = pLeft++;
      const i32 a = lastLeft ? lastLeft->End : -1;
      // If A's run ends exactly at s, it meets this run only diagonally, so column s is kept and
      // the search starts one further on.
      i32 c = a == s ? s + 1 : std::max(a, s);
      i32 pieceStart = s;
      for (;;) {
        // The next column where A is white and B is black.
        bool found = false;
        while (c < e) {
          while (UnsignedEnd(*pa) <= static_cast<Corv::u32>(c)) ++pa;
          while (UnsignedEnd(*pb) <= static_cast<Corv::u32>(c)) ++pb;
          if (pa->Start <= c) {
            c = pa->End;
          } else if (pb->Start > c) {
            c = pb->Start;
          } else {
            found = true;
            break;
          }
        }
        if (!found) break;
        const i32 nextA = pa->Start; // A is white at c
        // Likewise, an A run starting exactly at e hangs on the last pixel, so column e - 1 is
        // left out of the peeling.
        const i32 x = nextA == e ? e - 1 : std::min(e, nextA);
        const i32 f = std::min<i32>(pb->End, x);
        if (c >= f) break;
        // A single pixel backed by a single pixel is the end of a thin stroke; peeling it would
        // shorten the stroke in every round.
        if (e - s == 1 && pb->End - pb->Start == 1) break;
        // With A empty, row [2, 8) over B [4, 6) loses columns 4 and 5 and leaves [2, 4) and [6,
        // 8), each still touching B diagonally.
        if (c > pieceStart) put(pieceStart, c);
        g_unchangedSubPasses = 0;
        pieceStart = f;
        if (f >= e) break;
        // Column f always stays, as it begins the next piece.
        c = f + 1;
      }
      if (pieceStart < e) put(pieceStart, e);
    }
    work_.Add(RLE_END_OF_ROW_WORD);
  }
  CRLEImageData* body = NewBodyLike(image, work_.GetSize());
  std::memcpy(body->Rows(), work_.Data(), sizeof(Corv::u32) * static_cast<std::size_t>(work_.GetSize()));
  return CRLEImage(body);
}

void CImageThiner::Thin(CRLEImage& image) {
  passCount_ = 0;
  if (!image || image.GetWidth() < 2 || image.GetHeight() < 2) return;
  g_unchangedSubPasses = 0;
  for (int k = 0;; k = (k + 1) % 4) {
    // Four fruitless sub-passes in a row cover all four directions, so another round could change
    // nothing.
    if (passCount_ >= passLimit_ || g_unchangedSubPasses >= 4) break;
    ++passCount_;
    // Counted before the pass runs, since a pass that peels a pixel sets the counter back to 0.
    ++g_unchangedSubPasses;
    switch (k) {
    case 0: image = WestPass(image); break;
    case 1: image = VerticalPass(image, true); break;
    case 2: image = EastPass(image); break;
    default: image = VerticalPass(image, false); break;
    }
  }
}
