// How the strokes of a line are grouped into parts from left to right and
// where the parts may be cut apart. The division holds no strokes of its own:
// it points into the chains of a vector image. The chains of one part are
// contiguous and parts follow each other; a chain that belongs to two
// neighbouring parts (a stroke the cut runs through) is stored once, as the
// last chain of the left part and the first of the right part.
#pragma once

#include "Shared/RecTools/Chain.h"

#include "corvel/Corvel.h"

struct CVectorImagePart {
  // Union of the part's chain boxes; empty for a new part.
  CImageRect Rect;
  Corv::i32 FirstChain;
  Corv::i32 ChainCount;
  // Connected component the part belongs to.
  Corv::i32 Component;
  // max(width, height) of the component; -1 while undefined.
  Corv::i32 Size;
};

// Classes of a cut: how the parts on its two sides are joined.
inline constexpr Corv::i32 CUT_SHARED_CHAIN = 0;
inline constexpr Corv::i32 CUT_SAME_COMPONENT = 1;
inline constexpr Corv::i32 CUT_OTHER_COMPONENT = 2;

// Cut k lies before part k. Left limit < right limit means a clean vertical
// white gap; left limit - right limit is the overlap otherwise.
struct CVectorCutPoint {
  // Largest right edge of the chains of parts before the cut.
  Corv::i32 LeftLimit;
  // Smallest left edge of the chains of parts after the cut.
  Corv::i32 RightLimit;
  Corv::i32 Class;
};

class CVectorImageDivision {
public:
  // Compares two parts: negative when the first goes first.
  using TCompare = Corv::i32 (*)(const CVectorImagePart&, const CVectorImagePart&);

  CVectorImageDivision();

  Corv::i32 GetPartCount() const { return parts_.GetSize(); }
  Corv::i32 GetChainCount() const { return chains_.GetSize(); }
  CChain* GetChain(Corv::i32 index) const { return chains_[index]; }
  const CVectorImagePart& GetPart(Corv::i32 i) const { return parts_[i]; }
  CVectorImagePart& GetPart(Corv::i32 i) { return parts_[i]; }
  const CVectorCutPoint& GetCut(Corv::i32 k) const { return cuts_[k]; }
  CVectorCutPoint& GetCut(Corv::i32 k) { return cuts_[k]; }

  // Part i's first chain index; for i = part count, the chain count. Any
  // other i is an internal error.
  Corv::i32 GetFirstChain(Corv::i32 i) const;

  void AppendPart();
  void InsertPart(Corv::i32 i);
  // Removes part i with the chains only it owns and the cut after it.
  void RemovePart(Corv::i32 i);
  void AddChainToLast(CChain* chain);
  void InsertChainIntoPart(Corv::i32 i, CChain* chain);
  // Puts the chain at the end of part i and the start of part i + 1.
  void AddSharedChain(Corv::i32 i, CChain* chain);
  // Part i also takes the last chain of part i - 1 (ShareWithLeft) or the
  // first chain of part i + 1 (ShareWithRight); the cut between gets class 0.
  void ShareWithLeft(Corv::i32 i);
  void ShareWithRight(Corv::i32 i);
  // Parts i .. i + n become one.
  void MergeParts(Corv::i32 i, Corv::i32 n);
  // Orders the parts, rebuilds the chain list and every cut (class 2).
  void Sort(TCompare compare);
  static Corv::i32 CompareByCenter(const CVectorImagePart& a, const CVectorImagePart& b);
  static Corv::i32 CompareByComponentAndCenter(const CVectorImagePart& a, const CVectorImagePart& b);

  // The chain's list index within part i's range, or -1.
  Corv::i32 IndexOfChainInPart(Corv::i32 i, const CChain* chain) const;
  bool ContainsChain(Corv::i32 i, const CChain* chain) const { return IndexOfChainInPart(i, chain) >= 0; }
  // Rows where the cut's limits touch the strokes on its left and right;
  // -1 for a side that has none.
  void GetCutEndPoints(Corv::i32 k, Corv::i32& yLeft, Corv::i32& yRight) const;
  // The first end vertex of part j's chains that one of part i's chains has.
  CChainVertex* FindCommonVertex(Corv::i32 i, Corv::i32 j) const;
  bool HaveCommonVertex(Corv::i32 i, Corv::i32 j) const;
  // Other parts of part i's component that share a vertex with it.
  Corv::i32 CountConnectedParts(Corv::i32 i) const;
  // The width of the white between the two sides of cut k, measured
  // between the strokes themselves; 0 when the sides share a chain.
  Corv::i32 MeasureGapWidth(Corv::i32 k) const;
  // Drops deleted chains and parts left empty, and recomputes boxes and
  // limits (classes kept).
  void PurgeDeletedChains();

private:
  Corv::CFastArray<CChain*, 1> chains_;
  Corv::CFastArray<CVectorImagePart, 1> parts_;
  Corv::CFastArray<CVectorCutPoint, 1> cuts_;

  void CheckPartIndex(Corv::i32 i) const;
  Corv::i32 PartEnd(Corv::i32 i) const { return parts_[i].FirstChain + parts_[i].ChainCount; }
  void RaiseLeftLimits(Corv::i32 fromCut, Corv::i32 right);
  void LowerRightLimits(Corv::i32 fromCut, Corv::i32 left);
  void RecalculateLimits();
  CChainVertex* FindCommonVertexChecked(Corv::i32 i, Corv::i32 j, Corv::i32 rangeLine,
                                        Corv::i32 emptyLine) const;
};
