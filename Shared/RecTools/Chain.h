// Strokes of the vector image: a chain is a polyline of 16-bit points whose
// two ends (end 0 = first point, end 1 = last point) may meet other chain
// ends at a vertex.
#pragma once

#include "Shared/RecTools/VectorGeometry.h"

#include "corvel/Corvel.h"

class CVectorImage;
class CChain;
class CChainVertex;

// One chain end meeting at a vertex.
struct CChainEndLink {
  CChain* chain;
  Corv::i32 end;

  // The vertex at the other end of the link's chain.
  CChainVertex* GetFarVertex() const;
};

// A point where chain ends meet.
class CChainVertex {
public:
  static void* operator new(std::size_t size) { return Corv::doAlloc(size); }
  static void operator delete(void* p) noexcept { Corv::doFree(p); }

  Corv::i32 Degree() const { return Links.GetSize(); }
  const CChainEndLink& Link(Corv::i32 i) const { return Links[i]; }
  // Removes link i, keeping the order of the others.
  void RemoveLink(Corv::i32 i);

  Corv::CFastArray<CChainEndLink, 4> Links;
  CImagePoint Point{0, 0};
  Corv::i32 Index = 0;
};

// One stroke. A plain record of its image: the image creates and frees it.
class CChain {
public:
  static void* operator new(std::size_t size) { return Corv::doAlloc(size); }
  static void operator delete(void* p) noexcept { Corv::doFree(p); }

  CImagePoint* Points = nullptr;
  Corv::i32 Count = 0;
  Corv::i32 Capacity = 0;
  CChainVertex* StartVertex = nullptr;
  CChainVertex* EndVertex = nullptr;
  CImageRect Box = EMPTY_RECT;
  CVectorImage* Owner = nullptr;
  bool Deleted = false;

  CChainVertex* GetVertex(Corv::i32 end) const { return end == 0 ? StartVertex : EndVertex; }
  CImagePoint& Point(Corv::i32 i) { return Points[i]; }
  const CImagePoint& Point(Corv::i32 i) const { return Points[i]; }
  CImagePoint& LastPoint() { return Points[Count - 1]; }
  const CImagePoint& LastPoint() const { return Points[Count - 1]; }
  bool IsClosed() const { return Count > 0 && Points[0] == Points[Count - 1]; }

  // Sets the vertex of the end and appends the link to the vertex; the end
  // is not checked to be free.
  void AttachEnd(CChainVertex* vertex, Corv::i32 end);
  // Clears the end's vertex and removes the link from it.
  void DetachEnd(Corv::i32 end);
  // Detaches both ends, then sets the deleted flag.
  void MarkDeleted();
  void CalculateBoundingBox();
  // Room for n points; more room comes from the owner's point storage.
  void Reserve(Corv::i32 n);
  void AppendPoint(Corv::i32 x, Corv::i32 y);
  // Adds a point at a free end (before point 0 for end 0).
  void AddPoint(CImagePoint point, Corv::i32 end);
  // Removes point i (no checks on ends or vertices).
  void RemovePoint(Corv::i32 i);
  // Inserts a point before position i (room must exist).
  void InsertPoint(Corv::i32 i, CImagePoint point);
  // Cuts at inner point i: this keeps 0 .. i, the new chain gets i .. count - 1
  // and this chain's end vertex.
  CChain* Split(Corv::i32 i);
  // Cuts the horizontal segment i at column x.
  CChain* SplitAtX(Corv::i32 i, Corv::i32 x);
  // Appends the other chain, which meets end e with its end oe at one vertex.
  void Merge(Corv::i32 e, CChain* other, Corv::i32 oe);

  Corv::i32 CalculateLength(Corv::i32 first, Corv::i32 last) const;
  Corv::i32 CalculateTotalLength() const { return CalculateLength(0, Count - 1); }
  Corv::i32 CalculateMaxDeviation() const;
  Corv::i32 CalculateMinDistance(const CChain& other) const;
  bool IntersectsSegment(CImagePoint p, CImagePoint q) const;

  CImagePoint* GetEndPoint(Corv::i32 end) { return end == 0 ? Points : Points + Count - 1; }
  const CImagePoint* GetEndPoint(Corv::i32 end) const { return end == 0 ? Points : Points + Count - 1; }
  CImagePoint* GetPointFromEnd(Corv::i32 end, Corv::i32 k) {
    return end == 0 ? Points + k : Points + Count - 1 - k;
  }
  const CImagePoint* GetPointFromEnd(Corv::i32 end, Corv::i32 k) const {
    return end == 0 ? Points + k : Points + Count - 1 - k;
  }

private:
  void SetVertex(Corv::i32 end, CChainVertex* vertex) { (end == 0 ? StartVertex : EndVertex) = vertex; }
};

inline CChainVertex* CChainEndLink::GetFarVertex() const { return chain->GetVertex(1 - end); }

// The box of a run of points (empty for none).
CImageRect PointsBox(const CImagePoint* points, Corv::i32 count);
