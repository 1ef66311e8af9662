// Builds the division of a whole text line from its stroke image: the
// connected components are cut into pieces, a fixed sequence of merge passes
// repairs the over-segmentation, and the pieces become the line's parts
// with cut classes telling how neighbours are joined.
#pragma once

#include "Scriptor/Scriptor/VectorImageDivision.h"

#include "Image/Libraries/Rle/RLEImage.h"

class CVectorImage;

class CVectorLineDivisionBuilder {
public:
  // output must have no parts (internal error). h: line height in pixels;
  // pen: pen width in 1/1024 pixel; noPunctuation: the line allows none of
  // the punctuation graphemes.
  CVectorLineDivisionBuilder(CVectorImage& image, const CRLEImage& transposed, CVectorImageDivision& output,
                             Corv::i32 h, Corv::i32 pen, bool noPunctuation);

  // Does nothing for an image without chains; edits (splits, freezes) the
  // image otherwise.
  void Build();

private:
  CVectorImage* image_;
  const CRLEImage* transposed_;
  CVectorImageDivision* output_;
  Corv::i32 h_;
  Corv::i32 pen_;
  bool noPunctuation_;
  CVectorImageDivision components_;
  CVectorImageDivision pieces_;
  Corv::i32 third_;
  Corv::i32 twoPen_;
  Corv::CFastArray<Corv::i32, 1> mergeList_;
  Corv::CFastArray<Corv::i32, 1> pieceOfChain_;
  Corv::CHashMap<const CChain*, Corv::i32> chainIndex_;

  // Pieces first .. last (inclusive) of each component, in order; a piece
  // out of step or one never reached is an internal error.
  template <class F> void ForEachComponent(Corv::i32 outOfStepLine, Corv::i32 unreachedLine, F&& visit);
  void RenumberPieceComponents();
  void MergeListed();

  void MergeTinyComponents();
  void MergeOverlappingComponents();
  void MergeEnclosedComponents();
  void MergeOverlappingPieces();
  bool MergeLoopPieces();
  bool MergeSmallPieces();
  void MergeStackedPieces();
  bool ShouldMergeStacked(Corv::i32 k, Corv::i32 first, Corv::i32 last) const;
  bool SharesVertexWithOther(Corv::i32 piece, Corv::i32 other, Corv::i32 first, Corv::i32 last) const;
  bool PassesTurnTest(Corv::i32 a, Corv::i32 b, const CChainVertex* v) const;
  bool SplitAtBridge(Corv::i32 p);
  void WriteOutput();
};
