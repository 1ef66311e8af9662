/*
 * Turns the runs of a thinned image into chains of points by matching the runs of a row with those
 * of the row above. Runs are half-open, [Start, End), and two runs touch when they share a column
 * or meet diagonally. previous_ and current_ carry the chain that goes with a run from one row to
 * the next. Once the rows are done, chain ends become shared vertices, chains are split where
 * another chain's end lies on them, and chains are merged at pass vertices.
 */
#include "Shared/RecTools/ThinnedImageTracer.h"

#include <algorithm>

using Corv::i16;
using Corv::i32;

namespace {

void AddLeftToRight(CChain* c, i32 s, i32 e, i32 y) {
  c->AppendPoint(s, y);
  if (e - s > 1) c->AppendPoint(e - 1, y);
}

void AddRightToLeft(CChain* c, i32 s, i32 e, i32 y) {
  c->AppendPoint(e - 1, y);
  if (e - s >= 2) c->AppendPoint(s, y);
}

} // namespace

CThinnedImageTracer::CThinnedImageTracer(CVectorImage& target, i32 height) : image_(target), height_(height) {}

CChain* CThinnedImageTracer::NewChain(i32 y) { return image_.AddChain(std::max(height_ - y, 1)); }

void CThinnedImageTracer::Trace(const CRLEImage& thinned) {
  // Closes a record list: its end, read as u16, is 65535 and stops the skip loop in TraceRow, and
  // its start lies right of the runs and stops the branch loop.
  const Record sentinel{32767, -1, nullptr};
  previous_.RemoveAll();
  previous_.Add(sentinel);
  if (thinned) {
    const CRLERun* row = thinned.GetRows();
    for (i32 y = 0; y < thinned.GetHeight(); ++y) {
      TraceRow(row, y);
      while (!IsEndOfRow(*row)) ++row;
      ++row;
    }
  }
  // MakeEndVertex rejects chains by their Box, so the boxes must be ready before the vertices are
  // made.
  for (i32 i = 0; i < image_.GetChainCount(); ++i)
    if (!image_.GetChain(i)->Deleted) image_.GetChain(i)->CalculateBoundingBox();
  MakeVertices();
  image_.MergeChainsAtPassVertices();
}

void CThinnedImageTracer::TraceRow(const CRLERun* row, i32 y) {
  current_.RemoveAll();
  i32 p = 0; // first record above that may touch the current run
  for (; !IsEndOfRow(*row); ++row) {
    const i32 s = row->Start, e = row->End;
    while (static_cast<Corv::u16>(previous_[p].end) < static_cast<Corv::u32>(s)) ++p;
    const Record& P = previous_[p];
    CChain* chain = nullptr;
    if (P.start > e) {
      chain = NewChain(y);
      AddLeftToRight(chain, s, e, y);
      current_.Add(Record{static_cast<i16>(s), static_cast<i16>(e), chain});
      continue;
    }
    CChain* K = P.chain;
    bool joined = false;
    if (K && K->Count > 0) {
      const CImagePoint last = K->LastPoint();
      if (e - s == 1 && last.x == s && K->Count >= 2 && K->Points[K->Count - 2].x == s) {
        // A vertical stroke grows without new points.
        K->LastPoint().y = static_cast<i16>(y);
        joined = true;
      } else if (P.start >= e - 1) {
        // The run lies left below P: it continues K from K's left end.
        if (last.x == P.start) {
          joined = true;
        } else if (K->Count == 2 && K->Points[0].y == y - 1) {
          // K is still just the run above, stored left to right; reversed, it ends at its left
          // pixel, where this run goes on. For P = [5, 8) and a run [3, 5), K becomes (7, y-1),
          // (5, y-1), (4, y), (3, y).
          std::swap(K->Points[0], K->Points[1]);
          joined = true;
        }
        if (joined) AddRightToLeft(K, s, e, y);
      } else if (s >= P.end - 1 && last.x == P.end - 1) {
        AddLeftToRight(K, s, e, y);
        joined = true;
      }
      if (joined) chain = K;
    }
    if (!joined && e - s > 1) {
      // A run that continues no chain above starts its own.
      chain = NewChain(y);
      AddLeftToRight(chain, s, e, y);
    }
    // The other touching runs above branch down to this run.
    for (i32 q = joined ? p + 1 : p; previous_[q].start <= e; ++q) {
      const Record& Q = previous_[q];
      // The column of Q nearest to s; the branch drops from there into this run. With Q = [2, 6)
      // and a run [4, 9) it goes from (4, y-1) to (4, y).
      const i32 x1 = std::max<i32>(std::min<i32>(s, Q.end - 1), Q.start);
      CChain* branch = Q.chain;
      if (!branch || branch->Count == 0 || branch->LastPoint().x != x1) {
        branch = NewChain(y);
        branch->AppendPoint(x1, y - 1);
      }
      branch->AppendPoint(std::max<i32>(s, std::min<i32>(Q.start, e - 1)), y);
      if (!chain) chain = branch;
    }
    if (!chain) {
      chain = NewChain(y);
      AddLeftToRight(chain, s, e, y);
    }
    current_.Add(Record{static_cast<i16>(s), static_cast<i16>(e), chain});
  }
  current_.Add(Record{32767, -1, nullptr});
  previous_ = current_;
}

void CThinnedImageTracer::MakeVertices() {
  for (i32 i = 0; i < image_.GetChainCount(); ++i) {
    CChain* c = image_.GetChain(i);
    if (c->Deleted || c->Count == 0) continue;
    if (!c->StartVertex) MakeEndVertex(c, 0);
    // A closed chain, or one of a single point, gets one vertex for both ends.
    if (c->Points[0] != c->LastPoint()) {
      if (!c->EndVertex) MakeEndVertex(c, 1);
    } else if (!c->EndVertex) {
      c->AttachEnd(c->StartVertex, 1);
    }
  }
}

void CThinnedImageTracer::MakeEndVertex(CChain* a, i32 end) {
  CChainVertex* v = image_.AddVertex();
  const CImagePoint point = *a->GetEndPoint(end);
  v->Point = point;
  a->AttachEnd(v, end);
  for (i32 i = 0; i < image_.GetChainCount(); ++i) {
    CChain* b = image_.GetChain(i);
    if (b == a || b->Deleted || b->Count == 0 || !b->Box.PtInRect(point)) continue;
    if (b->Points[0] == point) {
      if (b->StartVertex != v) b->AttachEnd(v, 0);
      continue;
    }
    if (b->LastPoint() == point) {
      if (b->EndVertex != v) b->AttachEnd(v, 1);
      continue;
    }
    for (i32 k = 0; k + 1 < b->Count; ++k) {
      if (k >= 1 && b->Points[k] == point) {
        CChain* tail = b->Split(k);
        b->AttachEnd(v, 1);
        tail->AttachEnd(v, 0);
        break;
      }
      const CImagePoint p0 = b->Points[k], p1 = b->Points[k + 1];
      // The point may lie inside a run stored as its two ends, such as (4, y) between (2, y) and
      // (5, y). The chain is cut there so that both halves and the arriving chain meet at v.
      if (p0.y == point.y && p1.y == point.y && std::min(p0.x, p1.x) < point.x && point.x < std::max(p0.x, p1.x)) {
        CChain* tail = b->SplitAtX(k, point.x);
        b->AttachEnd(v, 1);
        tail->AttachEnd(v, 0);
        break;
      }
    }
  }
}
