// Cut points of a line's strokes.
//
//   Find               the passes: components, sort, normalise, re-attach, purge, freeze
//   ProcessComponent   loop blocks by a depth-first search over vertices (Visit)
//   ProcessBridge      splits a long bridge (IsSplittable, FindSplit) into pieces
//   CornerSplit        at the sharpest turn of the stroke
//   RunSplit           at the thinnest column of the stroke's ink
//                      (ThinnestColumn, MiddleSingleRunColumn, SplitAtPoint)
#include "Scriptor/Scriptor/VectorCutPointsFinder.h"

#include "Shared/RecTools/VectorImage.h"

#include <algorithm>
#include <vector>

using Corv::i32;

namespace {

constexpr const char* kSource = "Scriptor/VectorCutPointsFinder";

// Converts 1/1024 pixel to the nearest pixel, halves rounding up: 1536 gives 2 and 1535 gives 1.
i32 PixelsOf(i32 fixed) { return (fixed + 512) >> 10; }

i32 Distance(CImagePoint a, CImagePoint b) { return VectorLength(b.x - a.x, b.y - a.y); }

i32 Direction(CImagePoint from, CImagePoint to) { return VectorDirection(to.x - from.x, to.y - from.y); }

i32 RunLength(const CRLERun* run) { return run->End - run->Start; }

} // namespace

CVectorCutPointsFinder::CVectorCutPointsFinder(CVectorImage& image, const CRLEImage& transposed, i32 h, i32 pen,
                                               CVectorImageDivision& components, CVectorImageDivision& pieces)
    : image_(&image), transposed_(&transposed), h_(h), pen_(pen), reach_(PixelsOf(3 * pen / 2)),
      components_(&components), pieces_(&pieces) {
  if (pieces.GetPartCount() != 0) CORV_INTERNAL_ERROR(kSource, 37);
}

// Holds -1 until Visit reaches the vertex, then its low link, then its block's label. The array
// grows for vertices beyond those counted in Find, so a returned reference must not be kept across
// another call.
i32& CVectorCutPointsFinder::Label(const CChainVertex* v) {
  if (v->Index >= labels_.GetSize()) {
    const i32 old = labels_.GetSize();
    labels_.SetSize(v->Index + 1);
    for (i32 k = old; k < labels_.GetSize(); ++k) labels_[k] = -1;
  }
  return labels_[v->Index];
}

bool CVectorCutPointsFinder::IsCycleChain(const CChain* c) const {
  const auto it = chainIndex_.find(c);
  if (it == chainIndex_.end()) return false;
  return (cycleChains_[it->second >> 5] >> (it->second & 31)) & 1u;
}

void CVectorCutPointsFinder::MarkCycleChain(const CChain* c) {
  const i32 k = chainIndex_.at(c);
  cycleChains_[k >> 5] |= 1u << (k & 31);
}

void CVectorCutPointsFinder::Find() {
  if (!image_->IsEditable()) image_->BeginEdit();
  const i32 chainCount = image_->GetChainCount();
  chainIndex_.clear();
  chainIndex_.reserve(static_cast<std::size_t>(chainCount));
  // Numbers are given before any split, so cycleChains_ covers just the chains that existed at the
  // start; a tail split off later has no number and counts as a bridge part.
  for (i32 c = 0; c < chainCount; ++c) chainIndex_[image_->GetChain(c)] = c;
  cycleChains_.SetSize((chainCount + 31) / 32);
  std::fill(cycleChains_.begin(), cycleChains_.end(), 0u);
  labels_.SetSize(image_->GetVertexCount());
  std::fill(labels_.begin(), labels_.end(), -1);
  counter_ = 0;
  columns_.SetSize(0);
  if (!transposed_->IsNull()) {
    const CRLERun* row = transposed_->GetRows();
    for (i32 x = 0; x < transposed_->GetHeight(); ++x) {
      // Keeps pointers into the transposed image's runs, which lets RunSplit reach a column by its
      // x without walking the rows before it.
      columns_.Add(row);
      row = SkipRLERows(row, 1);
    }
  }

  // counter_ runs on across components, so labels of different components do not collide.
  for (i32 i = 0; i < components_->GetPartCount(); ++i) ProcessComponent(i);
  pieces_->Sort(&CVectorImageDivision::CompareByComponentAndCenter);
  image_->Normalize();

  // Chains the normalisation made go to the first piece that covers them and
  // whose own chains no longer fill its box.
  const i32 known = pieces_->GetChainCount();
  // Each chain of a component, tails included, went into exactly one piece, so the pieces' chain
  // count taken before this loop marks where the chains added by Normalize begin.
  for (i32 c = known; c < image_->GetChainCount(); ++c) {
    CChain* chain = image_->GetChain(c);
    if (chain->Deleted) continue;
    for (i32 p = 0; p < pieces_->GetPartCount(); ++p) {
      const CVectorImagePart& piece = pieces_->GetPart(p);
      const CImageRect& box = chain->Box;
      if (box.left < piece.Rect.left || box.right > piece.Rect.right || box.top < piece.Rect.top ||
          box.bottom > piece.Rect.bottom)
        continue;
      // Only live chains count here, so the union falls short of the piece's box when
      // normalisation deleted a chain that reached its edge. Such a piece has a part to get back.
      CImageRect own = EMPTY_RECT;
      for (i32 k = piece.FirstChain; k < piece.FirstChain + piece.ChainCount; ++k) {
        const CChain* member = pieces_->GetChain(k);
        if (!member->Deleted) own.Union(member->Box);
      }
      if (own == piece.Rect) continue;
      pieces_->InsertChainIntoPart(p, chain);
      break;
    }
  }

  // Both divisions drop their pointers to deleted chains before the image discards those chains.
  pieces_->PurgeDeletedChains();
  components_->PurgeDeletedChains();
  image_->PurgeDeleted();
  image_->CalculateBoundingBox();
  image_->Sort();
  image_->EndEdit();
}

void CVectorCutPointsFinder::ProcessComponent(i32 i) {
  const CVectorImagePart& part = components_->GetPart(i);
  if (part.ChainCount == 0) CORV_INTERNAL_ERROR(kSource, 102);
  // The chain range is taken before splits add chains to the component.
  Corv::CFastArray<CChain*, 32> chains;
  for (i32 k = part.FirstChain; k < part.FirstChain + part.ChainCount; ++k) chains.Add(components_->GetChain(k));

  // One start vertex is enough because the component is connected; an end left at -1 is caught as
  // an internal error below.
  Visit(chains[0]->StartVertex);

  // Block labels: every loop chain carries the smaller label to its other end.
  for (bool changed = true; changed;) {
    changed = false;
    for (CChain* c : chains) {
      const i32 s = Label(c->StartVertex);
      const i32 e = Label(c->EndVertex);
      // A bridge separates two blocks, so equal labels at its ends would mean that the labelling
      // had leaked across it.
      if (!IsCycleChain(c)) {
        if (s == e) CORV_INTERNAL_ERROR(kSource, 163);
        continue;
      }
      // Low links can differ within a block. With chains 0-1, 1-2, 2-3, 3-1, 1-4 and 4-0 visited
      // in that order, vertices 2 and 3 finish with 1 before vertex 1 drops to 0 through 4; this
      // step then brings them to 0 too. Labels only decrease, so the passes end.
      if (s != e) {
        Label(s < e ? c->EndVertex : c->StartVertex) = std::min(s, e);
        changed = true;
      }
    }
  }

  // Maps a block label to its piece index, which stays valid because pieces are only appended
  // until Find sorts them.
  struct CBlockPiece {
    i32 label;
    i32 piece;
  };
  Corv::CFastArray<CBlockPiece, 10> blocks;
  for (CChain* c : chains) {
    const i32 s = Label(c->StartVertex);
    const i32 e = Label(c->EndVertex);
    if (s == -1 || e == -1) CORV_INTERNAL_ERROR(kSource, 177);
    if (s != e) {
      if (IsCycleChain(c)) CORV_INTERNAL_ERROR(kSource, 181);
      // Starts afresh for each bridge and is shared by all parts cut from it.
      bool tried = false;
      ProcessBridge(c, i, tried);
      continue;
    }
    if (!IsCycleChain(c)) CORV_INTERNAL_ERROR(kSource, 186);
    const CBlockPiece* found = std::find_if(blocks.begin(), blocks.end(), [s](const CBlockPiece& b) { return b.label == s; });
    if (found == blocks.end()) {
      AppendPiece(i, c);
      blocks.Add({s, pieces_->GetPartCount() - 1});
    } else {
      pieces_->InsertChainIntoPart(found->piece, c);
    }
  }
}

// The depth-first numbering with low links, by chains. An explicit stack
// keeps the visiting order of the plain recursion on strokes of any length.
void CVectorCutPointsFinder::Visit(CChainVertex* root) {
  struct CFrame {
    CChainVertex* v;
    const CChain* parent;
    // The number given on entry. Label(v) may fall below it as ways back are found, so the bridge
    // test needs this separate copy.
    i32 t;
    i32 link;
  };
  Corv::CFastArray<CFrame, 32> stack;
  auto enter = [&](CChainVertex* v, const CChain* parent) {
    if (Label(v) != -1) CORV_INTERNAL_ERROR(kSource, 115);
    const i32 t = counter_++;
    Label(v) = t;
    stack.Add({v, parent, t, 0});
  };
  // After chain c of frame f led to w (visited now or before).
  auto finish = [&](const CFrame& f, const CChain* c, const CChainVertex* w) {
    const i32 lw = Label(w);
    const i32 lv = Label(f.v);
    Label(f.v) = std::min(lv, lw);
    // A label at or below the entry number shows a way back from w that does not use c, so c lies
    // on a loop. For a lone chain from 0 to 1 the far label stays 1, above 0, and the chain
    // remains a bridge.
    if (lw <= f.t) MarkCycleChain(c);
  };
  enter(root, nullptr);
  while (!stack.IsEmpty()) {
    CFrame& f = stack[stack.GetSize() - 1];
    if (f.link >= f.v->Degree()) {
      // Copied because the frame is popped before its values are passed to the parent. The root
      // has no parent and ends the search.
      const CFrame done = f;
      stack.SetSize(stack.GetSize() - 1);
      if (!stack.IsEmpty()) {
        const CFrame& up = stack[stack.GetSize() - 1];
        finish(up, done.parent, done.v);
      }
      continue;
    }
    const CChainEndLink& link = f.v->Link(f.link++);
    // Skips the arriving chain, not the arriving vertex: a second chain between the same two
    // vertices must still be seen, since the pair forms a loop.
    if (link.chain == f.parent) continue;
    CChainVertex* w = link.GetFarVertex();
    if (Label(w) == -1) {
      enter(w, link.chain); // f is not used after: the stack may move
    } else {
      finish(f, link.chain, w);
    }
  }
}

void CVectorCutPointsFinder::AppendPiece(i32 i, CChain* c) {
  pieces_->AppendPart();
  CVectorImagePart& piece = pieces_->GetPart(pieces_->GetPartCount() - 1);
  piece.Component = i;
  // Takes the size of the whole component, not of the piece, so all pieces of a component share
  // one value.
  piece.Size = components_->GetPart(i).Size;
  pieces_->AddChainToLast(c);
}

// A split leaves the head in c and the tail in n; the head's pieces come
// first, then the tail's. An explicit stack keeps that order without a call
// per split, since a long scribble can split many times.
void CVectorCutPointsFinder::ProcessBridge(CChain* c, i32 i, bool& tried) {
  std::vector<CChain*> pending{c};
  while (!pending.empty()) {
    CChain* x = pending.back();
    pending.pop_back();
    // Both halves come back here and may be cut again. This ends because each half has fewer
    // points than the chain it came from, and RunSplit, which may insert a point, runs at most
    // once per bridge.
    CChain* n = IsSplittable(*x) ? FindSplit(x, tried) : nullptr;
    if (!n) {
      AppendPiece(i, x);
      continue;
    }
    components_->InsertChainIntoPart(i, n);
    pending.push_back(n);
    pending.push_back(x);
  }
}

bool CVectorCutPointsFinder::IsSplittable(const CChain& c) const {
  const i32 length = c.CalculateTotalLength();
  const bool freeEnd = (c.StartVertex && c.StartVertex->Degree() == 1) || (c.EndVertex && c.EndVertex->Degree() == 1);
  // A stroke with a loose end must be longer to be cut: at h = 40 the minimum is 30, against 20
  // for one joined at both ends.
  if (length < (freeEnd ? 3 * h_ / 4 : h_ / 2)) return false;
  // Steep strokes stay whole: a box 10 wide and 30 high fails, as 10 is not above 15.
  return c.Box.Width() > c.Box.Height() / 2;
}

CChain* CVectorCutPointsFinder::FindSplit(CChain* c, bool& tried) {
  CChain* n = CornerSplit(c);
  if (n || tried) return n;
  // Set even if RunSplit finds nothing, so after one attempt the remaining parts of the bridge can
  // be split only at corners.
  tried = true;
  return RunSplit(c);
}

CChain* CVectorCutPointsFinder::CornerSplit(CChain* c) {
  const i32 n = c->Count;
  if (n < 3) return nullptr;
  const CImagePoint* p = c->Points;
  i32 best = -1, bestTurn = -1;
  for (i32 i = 1; i <= n - 2; ++i) {
    // A first or last inner point closer than a tenth of the line height to the chain's end is
    // passed over, which avoids cutting off a tiny stub.
    if (i == 1 && Distance(p[0], p[1]) < h_ / 10) continue;
    if (i == n - 2 && Distance(p[n - 2], p[n - 1]) < h_ / 10) continue;
    // Directions are measured to points at least reach_ away, or to the chain's end, so that a jog
    // of a pixel or two does not pass for a sharp turn.
    i32 j = i + 1;
    while (j < n - 1 && Distance(p[i], p[j]) < reach_) ++j;
    i32 k = i - 1;
    while (k > 0 && Distance(p[k], p[i]) < reach_) --k;
    i32 turn = Direction(p[i], p[j]) - Direction(p[k], p[i]);
    // Brings the difference into (-180, 180]: from 350 to 10 degrees gives -340, which becomes a
    // turn of 20.
    if (turn > 180) turn -= 360;
    if (turn <= -180) turn += 360;
    turn = std::abs(turn);
    if (turn > bestTurn) {
      bestTurn = turn;
      best = i;
    }
  }
  // Turns under 35 degrees are too gentle to cut at; best is -1 when every inner point was passed
  // over.
  if (best < 0 || bestTurn < 35) return nullptr;
  return SplitChainAt(c, best);
}

CChain* CVectorCutPointsFinder::SplitChainAt(CChain* c, i32 i) {
  if (i < 0 || i >= c->Count) CORV_INTERNAL_ERROR(kSource, 465);
  // At either end there is nothing to split off.
  if (i == 0 || i == c->Count - 1) return nullptr;
  CChain* tail = c->Split(i);
  // Both halves hang on one new vertex, so they stay connected and the cut does not count as a
  // free end in IsSplittable.
  CChainVertex* v = image_->AddVertex();
  v->Point = c->LastPoint();
  c->AttachEnd(v, 1);
  tail->AttachEnd(v, 0);
  return tail;
}

bool CVectorCutPointsFinder::IsOnlyRun(const CSample& s) const {
  const CRLERun* column = columns_[s.x];
  // True when the sample's run is the first in its column and the end marker follows, so a
  // vertical cut there meets no other ink.
  return column == s.run && IsEndOfRow(column[1]);
}

CChain* CVectorCutPointsFinder::RunSplit(CChain* c) {
  const i32 n = c->Count;
  if (n < 2) return nullptr;
  // Samples run left to right whatever the chain's point order; the result is mapped back before
  // the split.
  const bool forward = c->Points[0].x < c->Points[n - 1].x;
  auto point = [&](i32 k) { return forward ? c->Points[k] : c->Points[n - 1 - k]; };
  CSamples samples;
  const i32 firstX = point(0).x;
  for (i32 seg = 0; seg + 1 < n; ++seg) {
    const CImagePoint a = point(seg), b = point(seg + 1);
    if (b.x <= a.x) return nullptr; // not monotone in x
    if (a.x < 0 || b.x >= columns_.GetSize()) CORV_INTERNAL_ERROR(kSource, 355);
    // A joint between segments belongs to the segment on its left, so there is one sample per
    // column and sample k lies at firstX + k.
    for (i32 x = seg == 0 ? a.x : a.x + 1; x <= b.x; ++x) {
      const i32 y = a.y + ((x - a.x) * (b.y - a.y)) / (b.x - a.x);
      if (x != firstX + samples.GetSize()) CORV_INTERNAL_ERROR(kSource, 358);
      samples.Add({static_cast<Corv::i16>(x), static_cast<Corv::i16>(y), nullptr, seg});
    }
  }

  const i32 r = PixelsOf(pen_);
  for (CSample& s : samples) {
    const CRLERun* column = columns_[s.x];
    const CRLERun* run = column;
    while (!IsEndOfRow(*run) && run->End <= s.y) ++run;
    if (!IsEndOfRow(*run) && run->Start <= s.y) {
      s.run = run;
      continue;
    }
    // The stroke's point is off the ink here, so the nearer run within one pen width is taken, the
    // lower one on a tie. End is exclusive: at y = 20 a run ending at 18 is 3 away and one
    // starting at 24 is 4 away, so the upper one wins. If neither is close enough the split is
    // given up, hence every sample has a run afterwards.
    const CRLERun* prev = run != column ? run - 1 : nullptr;
    const CRLERun* next = !IsEndOfRow(*run) ? run : nullptr;
    const bool prevOk = prev && prev->End >= s.y - r;
    const bool nextOk = next && next->Start <= s.y + r;
    if (prevOk && nextOk)
      s.run = s.y - prev->End + 1 < next->Start - s.y ? prev : next;
    else if (prevOk)
      s.run = prev;
    else if (nextOk)
      s.run = next;
    else
      return nullptr;
  }

  i32 k = ThinnestColumn(samples);
  if (k < 0) {
    // Without a neck in the ink, only a stroke at least one line height long is cut near its
    // middle.
    if (c->CalculateTotalLength() < h_) return nullptr;
    k = MiddleSingleRunColumn(samples);
    if (k < 0) return nullptr;
  }
  const CSample& s = samples[k];
  const CImagePoint a = point(s.segment), b = point(s.segment + 1);
  i32 seg = s.segment, dx1 = s.x - a.x, dx2 = b.x - s.x;
  if (!forward) {
    // Reversing the order turns segment 0 of a chain of 5 points into segment 3 and swaps the
    // distances to its ends.
    seg = n - seg - 2;
    std::swap(dx1, dx2);
  }
  return SplitAtPoint(c, seg, dx1, dx2);
}

i32 CVectorCutPointsFinder::ThinnestColumn(const CSamples& samples) const {
  const i32 m = samples.GetSize();
  const i32 r = PixelsOf(pen_), t = PixelsOf(2 * pen_), d = PixelsOf(3 * pen_ / 2);
  if (r >= m - r) return -1;
  auto len = [&](i32 k) { return RunLength(samples[k].run); };
  i32 best = r;
  for (i32 k = r + 1; k <= m - r - 1; ++k)
    if (len(k) < len(best)) best = k;
  // A minimum at the border of the searched range means that the ink is still thinning towards the
  // stroke's end, which is no neck.
  if (best == r || best == m - r - 1) return -1;
  i32 lo = best;
  for (i32 k = 0; k < best; ++k)
    if (len(k) <= t) {
      lo = k;
      break;
    }
  // The window runs from the first to the last column at most two pen widths thick, but no further
  // than one and a half pen widths from the thinnest one.
  lo = std::max(best - d, lo);
  i32 hi = best;
  for (i32 k = m - 1; k > best; --k)
    if (len(k) <= t) {
      hi = k;
      break;
    }
  hi = std::min(best + d, hi);
  if (lo >= hi) return -1;
  i32 sum = 0;
  for (i32 k = lo; k <= hi; ++k) sum += std::min(t, len(k));
  // The mean capped thickness must exceed the minimum by more than one pixel. Over 9 columns with
  // a minimum of 3 the sum must pass 36; eight columns of 4 and one of 3 give 35, so an even
  // stroke is not cut.
  return sum > (hi - lo + 1) * (len(best) + 1) ? best : -1;
}

i32 CVectorCutPointsFinder::MiddleSingleRunColumn(const CSamples& samples) const {
  const i32 m = samples.GetSize();
  const i32 w = m / 5;
  if (w < 1) return -1;
  const i32 c = m / 2;
  // Searches outwards from the middle, right before left, within a fifth of the samples: 20
  // samples try 10, 11, 9, 12, 8, 13 and 7.
  for (i32 q = 0; q < w; ++q) {
    if (IsOnlyRun(samples[c + q])) return c + q;
    if (IsOnlyRun(samples[c - q])) return c - q;
  }
  return -1;
}

CChain* CVectorCutPointsFinder::SplitAtPoint(CChain* c, i32 seg, i32 dx1, i32 dx2) {
  const i32 n = c->Count;
  if (seg < 0 || seg >= n - 1) CORV_INTERNAL_ERROR(kSource, 482);
  if (dx1 < 0 || dx2 < 0 || dx1 + dx2 < 1) CORV_INTERNAL_ERROR(kSource, 483);
  const CImagePoint a = c->Points[seg], b = c->Points[seg + 1];
  // Each end is weighted by the distance to the other: x ends 10 and 14 with dx1 = 1 and dx2 = 3
  // give (14 + 30) / 4 = 11.
  const CImagePoint p((b.x * dx1 + a.x * dx2) / (dx1 + dx2), (b.y * dx1 + a.y * dx2) / (dx1 + dx2));
  // A cut that falls on an existing point reuses it, which avoids a zero-length segment. If that
  // point is an end of the chain, SplitChainAt returns null and the stroke stays whole.
  if (p == a) return SplitChainAt(c, seg);
  if (p == b) return SplitChainAt(c, seg + 1);
  c->Reserve(n + 1);
  c->InsertPoint(seg + 1, p);
  return SplitChainAt(c, seg + 1);
}
