// The splitter of a line divided on its vector image: every vertex stands at
// one division point, and every piece between two points is cut out of the
// line's images and read by a vector image recogniser. Subclasses decide
// which later points deserve arcs.
#pragma once

#include "Scriptor/LineFrag/ImageSplitter.h"

#include "Shared/RecTools/GeometryTypes.h"
#include "Shared/RecTools/VectorGeometry.h"

class CVectorImageRecognizer;
class CVectorLine;

class CVectorImageSplitter : public CImageSplitter {
public:
  // A vertex at division point `point` of the line, its cut the graph bound
  // placed there.
  CVectorImageSplitter(const CVectorLine& line, Corv::i32 point, const CGraphBound& cut, Corv::i32 baselineEstimate,
                       CSplitterFragment& fragment);

  bool ContainsArc(const CGLDArc& arc) const override;
  CImageRecognizer* FindEqualArc(const CImageRecognizer& arc) const override;
  Corv::i32 GetCutLeft() const override;
  Corv::i32 GetCutRight() const override;
  bool IsJoinedCut() const override { return GetCutKind() < 2; }
  Corv::i32 GetCutKind() const override;
  Corv::i32 Compare(const CImageSplitter& other) const override;
  void UpdateBestArcConfidence(CImageRecognizer& arc) override;
  bool EvaluateArc(CGLDArc& arc) override;
  void AbsorbVertex(CImageSplitter& vertex, bool whole) override;
  CImageRecognizer* CreateArc(CImageSplitter& end, bool whole, bool& needsMerge) override;
  CImageRecognizer* CreateSingleArc() override;
  Corv::i32 GetLastCutLeft() const override;

  // Tries an arc to the vertex at the point (made when missing), while this
  // vertex has fewer than 11 arcs and memory lasts. The point must lie after
  // this one and not beyond the line's last (internal error
  // "LineFrag\VectorImageSplitter" line 157).
  void AddArcToPoint(Corv::i32 point);
  // An arc to the point, linked but neither read nor tried; null when none
  // can be cut (line 182 for a point out of range).
  CImageRecognizer* AddSingleArcToPoint(Corv::i32 point);
  // The vertex at the point, made and put into the graph when missing; null
  // when no bound can be placed there.
  CVectorImageSplitter* MakeEndVertex(Corv::i32 point);

  Corv::i32 GetPointIndex() const { return point_; }
  const CVectorLine& VectorLine() const { return *line_; }
  Corv::i32 GetLastPoint() const;
  // Where the cut's bound first and last touches ink (x -32768: never).
  const CImagePoint& GetTopEndPoint() const { return endPoints_[0]; }
  const CImagePoint& GetBottomEndPoint() const { return endPoints_[1]; }

protected:
  // The subclass's vertex at the point, its cut the bound.
  virtual CVectorImageSplitter* CreateVertexAt(Corv::i32 point, const CGraphBound& bound) = 0;

private:
  const CVectorLine* line_;
  Corv::i32 point_;
  CImagePoint endPoints_[2];

  // Whether the piece to end is to be skipped; flag marks a dot piece whose
  // arc must read as a small mark.
  bool SkipsPoint(const CVectorImageSplitter& end, bool& flag) const;
};
