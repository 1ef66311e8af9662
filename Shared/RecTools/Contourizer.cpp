/*
 * Traces the borders between black and white in a run-length image, row by row, and builds the
 * tree of closed contours. Each pair of neighbouring rows gives horizontal stretches where their
 * colours differ; these start, lengthen, join or close chains of steps, after which every open end
 * gets one vertical step. columns_ maps a corner column to the chain end waiting there, and stack_
 * holds the chains that enclose the current place in the left-to-right sweep. Rows may come in
 * several batches through ProcessRows, but Finish must follow the last, since it closes the
 * remaining chains and completes the target.
 */
#include "Shared/RecTools/Contourizer.h"

using Corv::i16;
using Corv::i32;
using Corv::u32;

namespace {

constexpr const char* kUnit = "Shared/RecTools/Contourizer";
constexpr int kPlusX = 0, kPlusY = 1, kMinusX = 2, kMinusY = 3;

// Reads a row as its sequence of boundaries s0, e0, s1, e1, ..., 32767.
struct BoundaryReader {
  const CRLERun* run;
  bool second = false;
  i32 Peek() const { return second ? run->End : run->Start; }
  void Next() {
    if (second) ++run;
    second = !second;
  }
};

const CRLERun kEmptyRow[1] = {RLE_END_OF_ROW};

} // namespace

CContourizer::CContourizer(CContourImage* target, i32 width) : target_(target), width_(width) {
  saved_.Add(RLE_END_OF_ROW);
  // One entry more than there are pixels, because a run may end at x = width.
  columns_.SetSize(width + 1);
  links_.Add(0); // the null link
}

CContourizer::~CContourizer() {
  // Contours collected by pieces that never closed (after a failure).
  for (Chain& c : chains_)
    if (c.alive) c.children.DeleteAll();
}

void CContourizer::Run(const CRLEImage& image) {
  if (image.IsNull()) CORV_INTERNAL_ERROR("CorvelKit/inc/Object", 624);
  ProcessRows(image.GetRows(), image.GetHeight());
  Finish();
}

void CContourizer::ProcessRows(const CRLERun* rows, i32 count) {
  if (count < 1) return;
  const CRLERun* above = saved_.Data();
  const CRLERun* row = rows;
  const CRLERun* last = rows;
  for (i32 r = 0; r < count; ++r) {
    ProcessRow(above, row);
    above = last = row;
    row = SkipRLERows(row, 1);
  }
  // Keep the last row, end word included, as the row above the next batch.
  i32 words = static_cast<i32>(row - last);
  // The caller's rows are needed only during the call; the copy stands in for the row above when
  // the next batch starts.
  Corv::CFastArray<CRLERun, 200> copy;
  copy.SetSize(words);
  for (i32 i = 0; i < words; ++i) copy[i] = last[i];
  saved_ = copy;
}

void CContourizer::Finish() {
  // An empty row below the image gives every run of the last row its bottom edge, which closes the
  // chains still open.
  ProcessRow(saved_.Data(), kEmptyRow);
  saved_.RemoveAll();
  saved_.Add(RLE_END_OF_ROW);
  CContourList& outer = target_->OuterContours();
  outer.FixLinks(nullptr);
  target_->CalculateAreas();
  if (!outer.IsEmpty()) target_->CalculateBox();
}

// Merges the boundaries of both rows in ascending order and takes them in pairs; between x1 and x2
// exactly one of the rows is black. Each row has an even number of boundaries, so the pairs come
// out even before the end words. Above 2..8 and row 4..6 give the stretches 2..4 and 6..8.
void CContourizer::ProcessRow(const CRLERun* above, const CRLERun* row) {
  BoundaryReader p{above}, n{row};
  i32 consumed = 0;
  bool leftTie = false;
  while (p.Peek() != RLE_END_X || n.Peek() != RLE_END_X) {
    // An odd number of boundaries taken from the row above means that row is black here; taking x1
    // from it flips the colour.
    bool black = (consumed & 1) != 0;
    i32 x1, x2;
    bool rightTie;
    if (p.Peek() < n.Peek()) {
      x1 = p.Peek();
      p.Next();
      ++consumed;
      black = !black;
    } else {
      x1 = n.Peek();
      n.Next();
    }
    if (p.Peek() < n.Peek()) {
      x2 = p.Peek();
      p.Next();
      ++consumed;
      rightTie = false;
    } else {
      x2 = n.Peek();
      n.Next();
      // Both rows have a boundary at x2, so black pixels touch only at a corner. Above 2..5 and
      // row 5..8 give 2..5 with a right tie, then 5..8 with a left tie.
      rightTie = x2 == p.Peek();
    }
    if (x1 < 0 || x2 > width_) CORV_INTERNAL_ERROR(kUnit, 182);
    if (x1 == x2) {
      // A run edge of the row above continues straight down.
      i32 k = pending_.chain >= 0 ? pending_.chain : columns_[x1].chain;
      // Passing a vertical edge enters its chain, or leaves it when it is already on top.
      if (stack_.GetSize() > 0 && Top() == k) Pop();
      else if (k >= 0) Push(k);
    } else {
      Segment(x1, x2, black, leftTie, rightTie);
    }
    leftTie = rightTie;
  }
  VerticalSteps(row);
  ++row_;
}

void CContourizer::Segment(i32 x1, i32 x2, bool black, bool leftTie, bool rightTie) {
  if (x1 >= x2) CORV_INTERNAL_ERROR(kUnit, 182);
  const int code = black ? kMinusX : kPlusX;
  bool fromPending = pending_.chain >= 0;
  Entry& e1 = fromPending ? pending_ : columns_[x1];
  // A copy, because Extend may overwrite columns_[x2] before the old entry is moved to pending_.
  Entry e2 = columns_[x2];
  if (e1.chain < 0) {
    if (e2.chain < 0) {
      if (rightTie) CORV_INTERNAL_ERROR(kUnit, 186);
      pending_ = Entry{};
      i32 m = NewChain(x1, x2, code);
      columns_[x1] = {!black, m};
      columns_[x2] = {black, m};
    } else if (black && rightTie) {
      // A column holds one entry, and the new chain needs x2, so the end that waited there is
      // carried in pending_ to the next stretch, which starts at x2.
      pending_ = e2;
      i32 m = NewChain(x1, x2, code);
      columns_[x1] = {false, m};
      columns_[x2] = {true, m};
    } else {
      Extend(columns_[x2], x2, x1, x2, code);
    }
    return;
  }
  // Must be tested before the equal-chain case. With above 2..5 and row 5..8 both ends belong to
  // one chain: its head moves from 2 to 5 and its tail waits in pending_, then goes on to 8.
  // Closing here would cut the two runs apart at the corner they share.
  if (e2.chain >= 0 && black && rightTie) {
    Extend(e1, x1, x1, x2, code);
    pending_ = e2;
  } else if (e2.chain == e1.chain) {
    if (black == RightHeaded(e1.chain)) CORV_INTERNAL_ERROR(kUnit, 226);
    Close(e1.chain);
    pending_ = Entry{};
  } else if (e2.chain >= 0) {
    Join(e1, x1, x2);
    pending_ = Entry{};
  } else if (!black || !leftTie) {
    if (rightTie) CORV_INTERNAL_ERROR(kUnit, 205);
    Extend(e1, x1, x1, x2, code);
  } else {
    if (rightTie) CORV_INTERNAL_ERROR(kUnit, 205);
    if (fromPending) CORV_INTERNAL_ERROR(kUnit, 211);
    i32 m = NewChain(x1, x2, code);
    columns_[x1] = {false, m};
    columns_[x2] = {true, m};
  }
}

void CContourizer::Extend(Entry& e, i32 x, i32 x1, i32 x2, int code) {
  i32 n = x2 - x1;
  if (n < 1) CORV_INTERNAL_ERROR(kUnit, 236);
  if (e.chain < 0) CORV_INTERNAL_ERROR(kUnit, 237);
  Entry moved = e;
  Chain& c = chains_[moved.chain];
  bool rightHeaded = c.headX > c.tailX;
  // Prepending moves the head against the step direction, appending moves the tail along it: three
  // -x steps put before a head at 2 bring it to 5.
  i32 delta = code == kMinusX ? n : -n;
  i32 newX;
  if (moved.isHead) {
    Prepend(c, n, code);
    newX = c.headX = static_cast<i16>(c.headX + delta);
  } else {
    Append(c, n, code);
    newX = c.tailX = static_cast<i16>(c.tailX - delta);
  }
  // The end must cross the stretch to its other side.
  if (newX != (x == x1 ? x2 : x1)) CORV_INTERNAL_ERROR(kUnit, 236);
  e = Entry{};
  columns_[newX] = moved;
  // Moving a chain's right end means the sweep leaves the chain; moving its left end means the
  // sweep enters it.
  if (rightHeaded == moved.isHead) Pop();
  else Push(moved.chain);
}

void CContourizer::Join(Entry& e1, i32 x1, i32 x2) {
  if (x1 >= x2) CORV_INTERNAL_ERROR(kUnit, 361);
  i32 n = x2 - x1;
  i32 a = e1.chain, d = columns_[x2].chain;
  // Steps run from tail to head: either the head at x1 is led back to the tail at x2 by -x steps,
  // or the head at x2 is led back to the tail at x1 by +x steps.
  if (e1.isHead) {
    Chain& ca = chains_[a];
    Prepend(ca, n, kMinusX);
    ca.headX = static_cast<i16>(x2);
    SetNext(chains_[d].tail, ca.head);
  } else {
    Chain& cd = chains_[d];
    Prepend(cd, n, kPlusX);
    cd.headX = static_cast<i16>(x1);
    SetNext(chains_[a].tail, cd.head);
  }
  e1 = Entry{};
  columns_[x2] = Entry{};

  Chain& ca = chains_[a];
  Chain& cd = chains_[d];
  // Chains facing the same way pool their children. Otherwise the wider one survives, and the
  // children of the narrower one go to the chain that encloses both, or to the outer list.
  if (RightHeaded(a) == RightHeaded(d)) {
    if ((ca.headX == cd.tailX) == (ca.tailX == cd.headX)) CORV_INTERNAL_ERROR(kUnit, 428);
    ca.children.AppendList(cd.children);
    Absorb(a, d);
    if (Top() == d) stack_[stack_.GetSize() - 1] = a;
    FreeChain(d);
    return;
  }
  auto span = [this](i32 c) {
    i32 s = chains_[c].headX - chains_[c].tailX;
    return s < 0 ? -s : s;
  };
  i32 k = span(d) > span(a) ? d : a;
  i32 r = k == a ? d : a;
  Chain& ck = chains_[k];
  Chain& cr = chains_[r];
  if ((ck.headX == cr.tailX) == (ck.tailX == cr.headX)) CORV_INTERNAL_ERROR(kUnit, 397);
  Absorb(k, r);
  if (Top() == r) Pop();
  if (Top() == k) Pop();
  i32 parent = Top();
  if (parent == k || parent == r) CORV_INTERNAL_ERROR(kUnit, 409);
  ListOf(parent).AppendList(chains_[r].children);
  FreeChain(r);
}

void CContourizer::Absorb(i32 keeper, i32 dropped) {
  Chain& k = chains_[keeper];
  Chain& r = chains_[dropped];
  // Join has already linked the steps; only the keeper's outer end and the column entry that names
  // the dropped chain remain to be changed.
  if (k.headX != r.tailX) {
    // The dropped path follows the keeper's.
    k.tail = r.tail;
    k.tailX = r.tailX;
    Entry& e = columns_[k.tailX];
    if (e.chain != dropped) CORV_INTERNAL_ERROR(kUnit, 447);
    e.chain = keeper;
  } else {
    // The dropped path precedes the keeper's.
    k.head = r.head;
    k.headX = r.headX;
    Entry& e = columns_[k.headX];
    if (e.chain != dropped) CORV_INTERNAL_ERROR(kUnit, 442);
    e.chain = keeper;
  }
}

void CContourizer::Close(i32 z) {
  if (Top() == z) Pop();
  Chain& c = chains_[z];
  int code = c.headX > c.tailX ? kPlusX : kMinusX;
  if (columns_[c.headX].chain == z) columns_[c.headX] = Entry{};
  if (columns_[c.tailX].chain == z) columns_[c.tailX] = Entry{};
  i32 n = c.headX > c.tailX ? c.headX - c.tailX : c.tailX - c.headX;
  if (n > 0) {
    // Fills the last gap from the head side. With the tail at 3 and the head at 7, four +x steps
    // bring the head back to 3.
    Prepend(c, n, code);
    c.headX = static_cast<i16>(code == kPlusX ? c.headX - n : c.headX + n);
  }
  if (c.headX != c.tailX) CORV_INTERNAL_ERROR(kUnit, 314);
  // Read the ring from the head, returning each link as its code is copied.
  stepBuffer_.RemoveAll();
  u32 link = c.head;
  for (;;) {
    u32 word = links_[link];
    stepBuffer_.Add(static_cast<Corv::u8>(word & 3u));
    // The word is reused for the free list, so the code and the next link must have been read from
    // it before.
    links_[link] = freeLink_ << 2;
    freeLink_ = link;
    if (link == c.tail) break;
    link = word >> 2;
    if (link == 0) CORV_INTERNAL_ERROR(kUnit, 314);
  }
  CContour* contour = CContour::Create(CImagePoint(c.headX, row_), target_, stepBuffer_.Data(),
                                       stepBuffer_.GetSize());
  contour->Children().AppendList(chains_[z].children);
  // The children must have moved to the contour by now, as the destructor deletes only those of
  // live chains.
  FreeChain(z);
  ListOf(Top()).Append(contour);
}

void CContourizer::VerticalSteps(const CRLERun* row) {
  for (const CRLERun* run = row; !IsEndOfRow(*run); ++run) {
    Entry& s = columns_[run->Start];
    if (s.chain < 0) CORV_INTERNAL_ERROR(kUnit, 270);
    // The horizontal stretches have left one open end at every boundary of the row. A head grows
    // upwards in path order and a tail downwards, so both reach the next row.
    if (s.isHead) Prepend(chains_[s.chain], 1, kMinusY);
    else Append(chains_[s.chain], 1, kPlusY);
    Entry& e = columns_[run->End];
    if (e.chain < 0) CORV_INTERNAL_ERROR(kUnit, 277);
    if (e.isHead) Prepend(chains_[e.chain], 1, kMinusY);
    else Append(chains_[e.chain], 1, kPlusY);
  }
}

CContourList& CContourizer::ListOf(i32 chain) {
  return chain >= 0 ? chains_[chain].children : target_->OuterContours();
}

i32 CContourizer::NewChain(i32 x1, i32 x2, int code) {
  if (x1 >= x2) CORV_INTERNAL_ERROR(kUnit, 15);
  i32 index;
  if (freeChains_.GetSize() > 0) {
    index = freeChains_.Last();
    freeChains_.SetSize(freeChains_.GetSize() - 1);
  } else {
    index = chains_.Add(Chain{});
  }
  Chain& c = chains_[index];
  c = Chain{};
  c.alive = true;
  c.head = c.tail = NewLink(code, 0);
  // NewLink made the first step, since Append needs an existing tail; a stretch 2..5 is one link
  // plus two.
  Append(c, x2 - x1 - 1, code);
  c.headX = static_cast<i16>(code == kPlusX ? x1 : x2);
  c.tailX = static_cast<i16>(code == kPlusX ? x2 : x1);
  return index;
}

void CContourizer::FreeChain(i32 chain) {
  chains_[chain].alive = false;
  freeChains_.Add(chain);
}

u32 CContourizer::NewLink(int code, u32 next) {
  u32 link;
  if (freeLink_ != 0) {
    link = freeLink_;
    freeLink_ = links_[link] >> 2;
  } else {
    link = static_cast<u32>(links_.Add(0));
  }
  // The next link sits above the two code bits: next 5 with code 2 is stored as 22. Link 0 ends a
  // path, which is why the constructor reserves it.
  links_[link] = (next << 2) | static_cast<u32>(code);
  return link;
}

void CContourizer::Prepend(Chain& chain, i32 n, int code) {
  if (code > 3 || n < 0) CORV_INTERNAL_ERROR(kUnit, 48);
  for (i32 i = 0; i < n; ++i) chain.head = NewLink(code, chain.head);
}

void CContourizer::Append(Chain& chain, i32 n, int code) {
  if (code > 3 || n < 0) CORV_INTERNAL_ERROR(kUnit, 66);
  for (i32 i = 0; i < n; ++i) {
    u32 link = NewLink(code, 0);
    SetNext(chain.tail, link);
    chain.tail = link;
  }
}
