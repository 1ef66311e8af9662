// The stroke (vector) image of a character, a fragment or a text line:
// chains and the vertices where their ends meet.
//
// An editable image takes its point slots from one module-wide block of
// 8 MB; at most one image is editable at a time. EndEdit freezes the image:
// its points move into one private block, chain after chain in the order in
// which the chains' point arrays were allocated. Point indexes of a frozen
// image are positions in that block; locks and descriptions rely on them.
#pragma once

#include "Shared/RecTools/Chain.h"

#include "corvel/Corvel.h"

class CVectorImage : public virtual Corv::IObject {
public:
  // Size of the shared point block in bytes.
  static constexpr Corv::i32 SHARED_BLOCK_SIZE = 8388608;

  CVectorImage();
  // Copies a frozen image into a new editable one.
  CVectorImage(const CVectorImage& source);
  ~CVectorImage() override;
  CVectorImage& operator=(const CVectorImage&) = delete;

  bool IsEditable() const { return editable_; }
  Corv::i32 GetStoredPointCount() const { return storedPointCount_; }
  CImagePoint* GetPointStorage() { return points_; }
  const CImagePoint* GetPointStorage() const { return points_; }
  Corv::i32 GetChainCount() const { return chains_.GetSize(); }
  CChain* GetChain(Corv::i32 i) const { return chains_[i]; }
  Corv::i32 GetVertexCount() const { return vertices_.GetSize(); }
  CChainVertex* GetVertex(Corv::i32 i) const { return vertices_[i]; }
  const CImageRect& Rect() const { return box_; }
  // Index of a point of a frozen image (its position in the storage).
  Corv::i32 PointIndex(const CImagePoint* p) const { return static_cast<Corv::i32>(p - points_); }

  CChain* AddChain(Corv::i32 n);
  CChainVertex* AddVertex();
  CImagePoint* AllocatePoints(Corv::i32 n);
  void CalculateBoundingBox();
  void PurgeDeleted();
  void Sort();
  void BeginEdit();
  void EndEdit();

  Corv::i32 TotalLength() const;
  Corv::i32 LengthInRect(const CImageRect& r) const;
  void Offset(Corv::i16 dx, Corv::i16 dy);
  CChainVertex* FindVertex(CImagePoint point) const;
  Corv::i32 Compare(const CVectorImage& other) const;

  // Normalisation of an editable image into a planar stroke graph.
  void Normalize();
  void MergeChainsAtPassVertices();
  void InsertIntersectionPoints();
  void SplitLoops();
  void SplitAtCommonPoints();

  // Used bytes of the shared point block (0 when no image holds it).
  static Corv::i32 SharedBlockUsedSize();

private:
  bool editable_ = true;
  Corv::i32 storedPointCount_ = 0;
  CImagePoint* points_ = nullptr;
  Corv::CFastArray<CChain*, 10> chains_;
  Corv::CFastArray<CChainVertex*, 10> vertices_;
  CImageRect box_ = EMPTY_RECT;

  bool HoldsSharedBlock() const;
  void ReleaseSharedBlock();
};

// Swaps x and y of every chain point, chain box and vertex point.
void TransposeVectorImage(CVectorImage& image);
