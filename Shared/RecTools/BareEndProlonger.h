// Works on the bare ends (vertices of degree 1) of a freshly traced vector
// image: prolongs a stroke that the thinning shortened up to where the black
// really ends, removes short spurs hanging from junctions and merges the two
// short spurs of a fork at a blunt stroke end into one.
#pragma once

#include "Shared/RecTools/RasterImage.h"
#include "Shared/RecTools/VectorImage.h"

class CBareEndProlonger {
public:
  enum : Corv::u8 { FLAG_REMOVED = 1, FLAG_EXAMINED = 2, FLAG_JOINED = 4 };

  // penWidth in 1/1024 pixel, lineHeight in pixels.
  CBareEndProlonger(CVectorImage& image, const CRasterImage& raster, Corv::i32 lineHeight, Corv::i32 penWidth);

  bool JoinCloseFreeEnds();
  bool ProcessBareEnds();

  Corv::i32 GetShortChainLength() const { return shortChainLength_; }
  Corv::i32 GetProlongationLimit() const { return prolongationLimit_; }
  Corv::i32 GetDirectionDistance() const { return directionDistance_; }
  Corv::i32 GetForkDistance() const { return forkDistance_; }

private:
  bool IsBlack(Corv::i32 x, Corv::i32 y) const;
  bool IsBlack(CImagePoint p) const { return IsBlack(p.x, p.y); }
  Corv::u8& Flags(const CChainVertex* v);
  bool HasFlag(const CChainVertex* v, Corv::u8 f) { return (Flags(v) & f) != 0; }
  void SetCurrent(CChainVertex* v);
  // Removes the chain of a free end: the end and its far vertex flagged removed.
  void RemoveChainOf(CChainVertex* v);
  bool JoinEnds(CChainVertex* vi, CChainVertex* vj, CChainVertex* fork);
  bool HandleSpur(CChainVertex* v, bool allowProlongation);
  bool FindDirectionPoint();
  bool TryProlong();
  void ApplyProlongation();
  bool IsRealStrokeEnd();
  bool SegmentIsBlack(CImagePoint p, CImagePoint q) const;
  // One boundary walk; returns its last pixel, steps and smallest distance.
  void Walk(bool mirrored, CImagePoint back, Corv::i32 n, Corv::i32 m, CImagePoint& last, Corv::i32& steps,
            Corv::i32& smallest) const;

  Corv::i32 penWidth_;
  Corv::i32 lineHeight_;
  CVectorImage& image_;
  const CRasterImage& raster_;
  Corv::i32 shortChainLength_;
  Corv::i32 prolongationLimit_;
  Corv::i32 directionDistance_;
  Corv::i32 forkDistance_;
  CChain* chain_ = nullptr;
  Corv::i32 end_ = 0;
  Corv::i32 referenceIndex_ = 0; // position of the reference point counted from the end
  CImagePoint endPoint_{0, 0};
  CImagePoint referencePoint_{0, 0};
  CImagePoint newEndPoint_{0, 0};
  CImagePoint perpendicularStep_{0, 0};
  Corv::CFastArray<Corv::u8, 200> flags_;
};
