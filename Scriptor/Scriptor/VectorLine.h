// The text line as the recogniser divides it: the line's strokes, their
// division into parts separated by classed cut points, and the words formed
// from the division and the white gaps of the line image. The free and the
// comb line classes derive from it and add the gap analysis.
#pragma once

#include "Scriptor/Scriptor/Line.h"
#include "Scriptor/Scriptor/VectorImageDivision.h"

#include "Shared/RecTools/VectorImage.h"

class CContext;
class CGraphBound;
class CGridSet;

// One word of a line: a run of division parts between word gaps.
struct CLineWord {
  // Right limit of the cut before the first part, left limit of the cut
  // after the last part.
  Corv::i32 Left;
  Corv::i32 Right;
  Corv::u8 Tags[2];
  // Widest stretch between two consecutive clean cuts (class 2 or more).
  Corv::i32 WidestChunk;
  Corv::u8 Flags;
  // Bit 0: the single word of a degenerate line.
  Corv::u8 SecondFlags;
  Corv::i32 FirstPart;
  Corv::i32 EndPart;
};

// Makes a field context the one whose allowed graphemes the vector lines
// built meanwhile use (the page driver's current parameters entry); the
// previous one comes back at the end of the scope.
class CLineFieldContextScope {
public:
  explicit CLineFieldContextScope(const CContext* context);
  ~CLineFieldContextScope();
  CLineFieldContextScope(const CLineFieldContextScope&) = delete;
  CLineFieldContextScope& operator=(const CLineFieldContextScope&) = delete;
  // The context of the innermost scope; null outside every scope.
  static const CContext* Current();

private:
  const CContext* previous_;
};

// Cut classes the line adds to those of the division.
inline constexpr Corv::i32 CUT_CHARACTER_GAP = 3;
inline constexpr Corv::i32 CUT_WORD_GAP = 4;

class CVectorLine : public CLine {
public:
  // Vectorises the line image (the line height as the vectoriser's size),
  // removes speckles and freezes the strokes. The line takes the field
  // context of the current CLineFieldContextScope.
  CVectorLine(const CRLEImage& image, const CLineDescription& description, Corv::u32 flags, Corv::i32 mirrored,
              const Corv::rational& slant);
  ~CVectorLine() override;

  // The field context whose allowed graphemes for the line's alphabet decide
  // the punctuation rules and row weights; without one no punctuation is allowed.
  void UseFieldContext(const CContext* context) { context_ = context; }

  // Divides the line and builds its words. False makes the line factory drop
  // the line: from AnalyzeGaps, or for a comb attempt with fewer than 2 gaps.
  bool Prepare() override;
  virtual Corv::i32 GetMaxCharacterWidth() const { return 2 * Description().XHeight; }
  // The image of word index: the whole line image for a word that spans the
  // line (origin (0, 0)), else the strip between the bounds at the word's two
  // cuts, its origin written to origin. right receives the bound at the
  // word's right edge. A bound that cannot be placed is an internal error.
  CRLEImage CalculateBounds(Corv::i32 index, CImagePoint& origin, CGraphBound& right) const;

  const CVectorImage& GetVectorImage() const { return *image_; }
  const CVectorImageDivision& GetDivision() const { return division_; }
  CVectorImageDivision& GetDivision() { return division_; }
  const Corv::CArray<CLineWord>& GetWords() const { return words_; }
  Corv::i32 GetPen() const { return pen_; }
  const Corv::CFastArray<Corv::i32, 100>& GetRowWeights() const { return rowWeights_; }
  Corv::i32 GetLargestAreaUnit() const { return largestAreaUnit_; }

  // Weighted ink of a character image: rowCounts[i] black pixels in its row
  // i, the image's top at line row top + B - referenceRow. Rows beyond the
  // line take the weight of its nearest row.
  Corv::i32 GetInkWeight(const Corv::i32* rowCounts, Corv::i32 top, Corv::i32 rowCount,
                         Corv::i32 referenceRow) const;
  // Union of the rectangles of parts first .. end - 1; empty when first >= end.
  CImageRect GetPartsRect(Corv::i32 first, Corv::i32 end) const;
  // The small-mark tests over the parts between cuts a < b.
  bool IsDot(Corv::i32 a, Corv::i32 b) const;
  bool IsConnector(Corv::i32 a, Corv::i32 b) const;
  bool IsDotOrConnector(Corv::i32 a, Corv::i32 b) const { return IsDot(a, b) || IsConnector(a, b); }
  // Kinds of the inner gaps from their widths and the measured widths of
  // their cuts; every gap is marked evaluated.
  void ClassifyGaps(Corv::i32 spaceLimit, Corv::i32 minimum, Corv::i32 threshold);
  // The typical stretch of ink between real gaps; h without enough of them.
  Corv::i32 CalculateAverageGap() const;
  // The first clean cut (class 2 or more) spanning the gap, or -1.
  Corv::i32 FindCutForGap(Corv::i32 gapIndex) const;

private:
  Corv::CPtr<CVectorImage> image_;
  CVectorImageDivision division_;
  Corv::i32 pen_ = 0;
  Corv::CFastArray<Corv::i32, 100> rowWeights_;
  Corv::i32 largestAreaUnit_ = 0;
  Corv::CArray<CLineWord> words_;
  const CContext* context_ = nullptr;

  Corv::i32 H() const { return Description().XHeight; }
  bool Allows(bool (*test)(const CGridSet& allowed)) const;
  void RemoveSpeckles();
  void BuildDivision();
  void CalculateRowWeights();
  bool IsDegenerateLine() const;
  void UpdateCutClasses();
  void BuildWords();
  void MergeEdgeWords();
  void MergeAllWords();
  void MakeSingleWord();
  bool IsNoiseWords(Corv::i32 a, Corv::i32 b, bool isolated) const;
  bool IsIsolatedSmallGroup(Corv::i32 f, Corv::i32 e) const;
  Corv::i32 WordWidth(const CLineWord& w) const;
};
