// Builds the contour tree of a run-length image in one top-to-bottom pass.
// It merges the run boundaries of each row with those of the row above and,
// along the crack line between them, grows open contour pieces (chains),
// joins them and closes them into contours, nesting each closed contour
// under the piece that encloses it. Black is 8-connected, white 4-connected.
#pragma once

#include "Shared/RecTools/ContourImage.h"

class CContourizer {
public:
  CContourizer(CContourImage* target, Corv::i32 width);
  virtual ~CContourizer();
  CContourizer(const CContourizer&) = delete;
  CContourizer& operator=(const CContourizer&) = delete;

  // All rows of the image, then Finish. A null handle is an internal error.
  void Run(const CRLEImage& image);
  // One batch of consecutive rows; the last row is kept as the row above the
  // next batch.
  void ProcessRows(const CRLERun* rows, Corv::i32 count);
  // Closes every open piece with one more empty row, computes the areas and
  // the image box.
  void Finish();

private:
  // A step of an open path: a link word holds (next link << 2) | step code;
  // link 0 is the null link.
  struct Chain {
    Corv::u32 head = 0;
    Corv::u32 tail = 0;
    Corv::i16 headX = 0;
    Corv::i16 tailX = 0;
    bool alive = false;
    CContourList children; // contours already closed inside this piece
  };
  struct Entry {
    bool isHead = false;
    Corv::i32 chain = -1; // -1: no chain end here
  };

  void ProcessRow(const CRLERun* above, const CRLERun* row);
  void Segment(Corv::i32 x1, Corv::i32 x2, bool black, bool leftTie, bool rightTie);
  // Extends the chain end of entry e (at x) over the stretch [x1, x2).
  void Extend(Entry& e, Corv::i32 x, Corv::i32 x1, Corv::i32 x2, int code);
  void Join(Entry& e1, Corv::i32 x1, Corv::i32 x2);
  void Absorb(Corv::i32 keeper, Corv::i32 dropped);
  void Close(Corv::i32 chain);
  void VerticalSteps(const CRLERun* row);

  Corv::i32 NewChain(Corv::i32 x1, Corv::i32 x2, int code);
  void FreeChain(Corv::i32 chain);
  Corv::u32 NewLink(int code, Corv::u32 next);
  void Prepend(Chain& chain, Corv::i32 n, int code);
  void Append(Chain& chain, Corv::i32 n, int code);
  void SetNext(Corv::u32 link, Corv::u32 next) { links_[link] = (next << 2) | (links_[link] & 3u); }
  bool RightHeaded(Corv::i32 chain) const { return chains_[chain].headX > chains_[chain].tailX; }

  void Push(Corv::i32 chain) { stack_.Add(chain); }
  void Pop() {
    if (stack_.GetSize() > 0) stack_.SetSize(stack_.GetSize() - 1);
  }
  Corv::i32 Top() const { return stack_.GetSize() > 0 ? stack_[stack_.GetSize() - 1] : -1; }
  CContourList& ListOf(Corv::i32 chain);

  CContourImage* target_;
  Corv::i32 width_;
  Corv::i32 row_ = 0;
  Corv::CFastArray<CRLERun, 200> saved_;
  Corv::CArray<Entry> columns_;
  Entry pending_;
  Corv::CFastArray<Corv::i32, 100> stack_;

  Corv::CArray<Corv::u32> links_;
  Corv::u32 freeLink_ = 0;
  Corv::CArray<Chain> chains_;
  Corv::CArray<Corv::i32> freeChains_;
  Corv::CFastArray<Corv::u8, 256> stepBuffer_;
};
