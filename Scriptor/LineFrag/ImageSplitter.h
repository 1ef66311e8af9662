// A vertex of the character-level graph: a cut point of a line fragment. It
// decides which pieces to its right are read as one character, makes an
// image recogniser (an arc) for each, judges their readings, joins pairs of
// neighbouring pieces into one character where the composition table allows
// it, and keeps the confidences from which the fragment chooses its path.
// How cuts are placed and pieces cut out belongs to the subclasses.
#pragma once

#include "Scriptor/LineFrag/GLD.h"
#include "Scriptor/LineFrag/GRAPHBND.h"
#include "Scriptor/LineFrag/SplitterFragment.h"

#include "corvel/Containers.h"

#include <memory>

class CImageRecognizer;

class CImageSplitter : public CGLDVertex {
public:
  struct CAlternativeOfInterest {
    CImageRecognizer* Arc;
    Corv::i32 Index;
  };

  // Cut flags: 2-bit fields, each set to 1 when it holds.
  static constexpr Corv::u8 CUT_SPACE = 0x01;       // a word gap is likely here
  static constexpr Corv::u8 CUT_CERTAIN_GAP = 0x04; // a word gap the word level honours
  static constexpr Corv::u8 CUT_GAP = 0x10;         // handed to the words starting here
  static constexpr Corv::u8 CUT_MERGED = 0x40;      // a vertex with a farther cut was merged in

  CImageSplitter(const CGraphBound& cut, Corv::i32 baselineEstimate, CSplitterFragment& fragment);
  ~CImageSplitter() override;

  // CGLDVertex
  void GenerateArcs() override;
  bool EvaluateArc(CGLDArc& arc) override;
  void UpdatePathConfidence(CGLDArc& arc) override;

  // A new recogniser for the piece from this cut to the end vertex's, or null.
  virtual CImageRecognizer* CreateArc(CImageSplitter& end, bool whole, bool& needsMerge) = 0;
  // A recogniser with an empty image, not cut from the line.
  virtual CImageRecognizer* CreateSingleArc() = 0;
  virtual Corv::i32 GetCutLeft() const = 0;
  virtual Corv::i32 GetCutRight() const = 0;
  // The cut runs through ink: both sides belong to one component.
  virtual bool IsJoinedCut() const = 0;
  virtual Corv::i32 GetCutKind() const = 0;
  // 0 the same cut, -1 this one lies further left, 1 further right.
  virtual Corv::i32 Compare(const CImageSplitter& other) const;
  virtual bool IsCellBoundary() const { return false; }
  // 0 joined cut, 1 otherwise (a comb's cell boundary answers 2).
  virtual Corv::i32 GetCutClass() const { return IsJoinedCut() ? 0 : 1; }
  virtual void UpdateBestArcConfidence(CImageRecognizer& arc);
  // On the end vertex of an evaluated arc: follows the best incoming reading.
  virtual void AcceptIncomingArc(CImageRecognizer& arc);
  virtual void AddWholeArcs() {}
  virtual void AddArcsByCuts() {}
  virtual void InitializePosition();
  // The arc from this vertex over the pieces of first and second together.
  virtual CImageRecognizer* AddArcTo(CImageRecognizer& first, CImageRecognizer& second);
  virtual void PrepareArcs() {}
  virtual void TryArc(CImageSplitter& end);
  virtual void AbsorbVertex(CImageSplitter& vertex, bool whole);
  // An outgoing arc equal to the given one (same end, image and kind), or null.
  virtual CImageRecognizer* FindEqualArc(const CImageRecognizer&) const { return nullptr; }
  // The left limit of the last cut of the line (where a one-symbol line ends).
  virtual Corv::i32 GetLastCutLeft() const;

  // The free width: the cut's white width plus what merges added.
  Corv::i32 GetCutPosition() const;
  // Puts a new end vertex into the graph after this one, or deletes it and
  // answers the vertex already standing at its cut.
  CImageSplitter* InsertVertex(CImageSplitter* vertex);
  // Takes over the other vertex's arcs and limits.
  void Merge(CImageSplitter& other, bool whole);
  bool IsArcRejected(const CImageRecognizer& arc) const;

  // Second-level search, run by the fragment from the last vertex to the first.
  void CollectAlternatives();
  void CollectSecondLevel();
  // Lowers arcs that a whole merge marked against the others ending with them.
  void AdjustCompeting();

  const CGraphBound& GetCut() const { return cut_; }
  CSplitterFragment& Fragment() const { return *fragment_; }
  const CLine& Line() const { return fragment_->GetLine(); }
  Corv::i32 LineHeight() const;
  CImageRecognizer* GetBestIncomingArc() const { return bestIncomingArc_; }
  Corv::i32 GetBestArcConfidence() const { return bestArcConfidence_; }
  Corv::i32 GetPathConfidence() const { return pathConfidence_; }
  Corv::i32 GetBestIncomingConfidence() const { return bestIncomingConfidence_; }
  Corv::i32 GetBaselineEstimate() const { return baselineEstimate_; }
  Corv::i32 GetLastConfidentEnd() const { return lastConfidentEnd_; }
  Corv::i32 GetOwnWidth() const { return ownWidth_; }
  Corv::i32 GetMeanConfidence() const { return meanConfidence_; }
  Corv::i32 GetOrdinal() const { return ordinal_; }
  void SetOrdinal(Corv::i32 ordinal) { ordinal_ = ordinal; }
  const Corv::i32* GetWindows() const { return windows_; }
  Corv::i16 GetDirection() const { return direction_; }
  Corv::u8 GetCutFlags() const { return cutFlags_; }
  void SetCutFlags(Corv::u8 flags) { cutFlags_ = flags; }
  Corv::u8 GetContinuity() const { return continuity_; }
  const CGraphBound& GetMergedCut() const { return *mergedCut_; }
  const Corv::CFastArray<CAlternativeOfInterest, 8>& GetAlternativesOfInterest() const { return interest_; }
  CImageRecognizer* GetRecognizer(Corv::i32 i) const;

protected:
  // The windows of the ends of the arcs that may start here.
  Corv::i32 windows_[4];

private:
  CGraphBound cut_;
  CSplitterFragment* fragment_;
  Corv::i32 ratioNumerator_;
  Corv::i32 ratioDenominator_;
  CImageRecognizer* bestIncomingArc_ = nullptr;
  Corv::CFastArray<CAlternativeOfInterest, 8> interest_;
  Corv::i32 bestArcConfidence_ = 0;
  Corv::i32 pathConfidence_ = 0;
  Corv::i32 bestIncomingConfidence_ = -32768;
  Corv::i32 baselineEstimate_;
  Corv::i32 lastConfidentEnd_;
  Corv::i32 mergedExtension_ = 0;
  Corv::i32 ownWidth_ = 0;
  Corv::i32 meanConfidence_;
  Corv::i32 ordinal_ = -1;
  Corv::i16 cutRightX_ = 0;
  Corv::i16 direction_ = 0;
  std::shared_ptr<const CGraphBound> mergedCut_;
  Corv::u8 cutFlags_ = 0;
  Corv::u8 continuity_ = 0;

  using TArcList = Corv::CFastArray<CImageRecognizer*, 8>;

  bool LinkChain(CImageRecognizer* arc, CImageSplitter& end);
  // On the vertex where arc ends: joins it with the alternatives of interest
  // of the arcs starting here.
  void SecondLevelSearch(CImageRecognizer& arc, TGraphemeCode g, Corv::i32 c, Corv::i32 depth, TArcList& out);
  // On the start vertex: the arc over a and b to end, read as t.
  CImageRecognizer* ComposeArc(CImageSplitter& end, TGraphemeCode t, Corv::i32 c, CImageRecognizer& a,
                               CImageRecognizer& b, const CImageSplitter& middle);
  // The alternatives of the arc worth a composition: quality at least the
  // arc's minus 15, "blt" on a tall piece left out.
  template <class F> void VisitCloseAlternatives(const CImageRecognizer& arc, F visit) const;
};
