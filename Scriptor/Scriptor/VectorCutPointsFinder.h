// Cuts every connected component of a line's strokes into pieces: a block of
// strokes that lie on a common loop, or one segment of a stroke that no loop
// holds (a bridge). Long bridges are split where they turn sharply or where
// the ink of the stroke is thinnest. The finder edits the vector image: it
// splits chains and adds vertices, so that every later cut runs between
// whole chains or through a shared one.
#pragma once

#include "Scriptor/Scriptor/VectorImageDivision.h"

#include "Image/Libraries/Rle/RLEImage.h"

class CVectorImage;

class CVectorCutPointsFinder {
public:
  // transposed: the line image with rows and columns swapped (row x holds
  // the vertical runs of column x); h: line height in pixels; pen: pen width
  // in 1/1024 pixel. components holds one part per component and receives
  // the chains split off; pieces must have no parts (internal error).
  CVectorCutPointsFinder(CVectorImage& image, const CRLEImage& transposed, Corv::i32 h, Corv::i32 pen,
                         CVectorImageDivision& components, CVectorImageDivision& pieces);

  // Fills the pieces, normalises, purges and freezes the image.
  void Find();

private:
  // A rasterised point of a stroke with the run of its column chosen for it.
  struct CSample {
    Corv::i16 x;
    Corv::i16 y;
    const CRLERun* run;
    Corv::i32 segment;
  };
  using CSamples = Corv::CFastArray<CSample, 100>;

  CVectorImage* image_;
  const CRLEImage* transposed_;
  Corv::i32 h_;
  Corv::i32 pen_;
  Corv::i32 reach_;
  CVectorImageDivision* components_;
  CVectorImageDivision* pieces_;
  Corv::CFastArray<Corv::i32, 1> labels_;
  Corv::CFastArray<Corv::u32, 32> cycleChains_;
  Corv::i32 counter_ = 0;
  Corv::CHashMap<const CChain*, Corv::i32> chainIndex_;
  // Start of each row of the transposed image.
  Corv::CFastArray<const CRLERun*, 1> columns_;

  Corv::i32& Label(const CChainVertex* v);
  bool IsCycleChain(const CChain* c) const;
  void MarkCycleChain(const CChain* c);

  void ProcessComponent(Corv::i32 i);
  void Visit(CChainVertex* root);
  void ProcessBridge(CChain* c, Corv::i32 i, bool& tried);
  void AppendPiece(Corv::i32 i, CChain* c);
  bool IsSplittable(const CChain& c) const;
  CChain* FindSplit(CChain* c, bool& tried);
  CChain* CornerSplit(CChain* c);
  CChain* SplitChainAt(CChain* c, Corv::i32 i);
  CChain* RunSplit(CChain* c);
  Corv::i32 ThinnestColumn(const CSamples& samples) const;
  Corv::i32 MiddleSingleRunColumn(const CSamples& samples) const;
  CChain* SplitAtPoint(CChain* c, Corv::i32 seg, Corv::i32 dx1, Corv::i32 dx2);
  bool IsOnlyRun(const CSample& s) const;
};
