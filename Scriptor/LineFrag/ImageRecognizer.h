// An arc of the character-level graph: the piece of a line between two cuts,
// read as one character. It owns the piece's image, the reading (at most 13
// alternatives, best first) and the output record through which the context
// stage identifies the piece and its neighbours. Cutting the piece out and
// running the classifiers belong to the subclasses.
#pragma once

#include "Scriptor/LineFrag/GLD.h"

#include "Shared/RecTools/Graphemes.h"
#include "Shared/RecTools/METRIMAG.h"
#include "Shared/RecTools/RECRESLT.h"

#include "corvel/Rect.h"

class CImageSplitter;
class CLine;

// What the context stage reads of one piece.
struct CImageRecognizerOutput {
  Corv::u16 BestGrapheme = 0;
  Corv::i16 BestConfidence = 0;
  // The cut positions: ordinals of the start and end vertices.
  Corv::i16 StartOrdinal = -32768;
  Corv::i16 EndOrdinal = -32768;
  Corv::i16 BaselineRow = 0;
  Corv::i16 HeightBelowBaseline = 0;
  Corv::i16 MetricWords[2] = {};
  Corv::u8 Continuity = 0;
  Corv::i16 LineRect[4] = {}; // left, top, right, bottom in line coordinates
  // The cut byte: bits 0-1 has an image; 2-3 structural bits (the certain-cut
  // mark); 4-5 start vertex joined, 6-7 end vertex joined (the uncertain-cut
  // marks).
  Corv::u8 Flags0 = 0;
  // The following mark byte: bits 0-1 an inner cut; 2-3 an inner gap; 4-5 a
  // cell boundary inside that is not joined; 6-7 a cell boundary inside.
  Corv::u8 Flags1 = 0;
  // Bits 0-1 more than one inner cut; 2-3 the trimmed bits (the doubt mark);
  // 6-7 the image's top is row 0.
  Corv::u8 Flags2 = 0;
  // Bits 0-1 the start is the fragment's first vertex; 2-3 the end is final.
  Corv::u8 Flags3 = 0;
  // The cut kinds: start position code in bits 0-4, end in bits 5-9.
  Corv::u32 PositionCodes = 0;

  static constexpr Corv::u8 HAS_IMAGE = 0x03;
  static constexpr Corv::u8 STRUCTURAL = 0x0C;
  static constexpr Corv::u8 START_JOINED = 0x30;
  static constexpr Corv::u8 END_JOINED = 0xC0;

  bool IsCertainCut() const { return (Flags0 & STRUCTURAL) != 0; }
  Corv::u8 CutByte() const { return Flags0; }
  Corv::u8 FollowingMarkByte() const { return Flags1; }
  Corv::u32 CutKinds() const { return PositionCodes; }
  bool IsDoubtful() const { return (Flags2 & 0x0C) != 0; }
};

class CImageRecognizer : public CGLDArc {
public:
  // extra: the creator's argument (the vector splitters pass -1024). An
  // image without a body is the empty image of an arc not cut from the line.
  CImageRecognizer(const CImageWithMetrics& image, const CLine& line, Corv::i32 extra);
  CImageRecognizer(const CImageRecognizer& other) = default;

  // Weight = confidence + 0, 20 or 50 by the end vertex's cut class; a tie
  // goes to the arc that ends further left.
  bool IsWorseThan(const CGLDArc& other) const override;
  // 0 when the arc ends at the vertex, -1 before it, 1 after it.
  virtual Corv::i32 CompareEndWith(const CImageSplitter& vertex) const = 0;
  virtual Corv::i32 CountInnerCuts() const = 0;
  virtual Corv::i32 CountInnerGaps() const = 0;
  virtual Corv::u32 GetStartPosition() const = 0;
  virtual Corv::u32 GetEndPosition() const = 0;
  virtual void CompareImageRect(const CImageRecognizer& other, bool& topDiffers, bool& bottomDiffers) const = 0;
  virtual bool IsBestGraphemeAllowed() const = 0;
  virtual Corv::CRect GetImageRect() const = 0;
  virtual void Recognize(bool secondLevel) = 0;
  virtual void OnRecognized() = 0;
  virtual void RecognizeSecondLevel() {}
  virtual void FillResult();
  virtual CImageRecognizer* CreateTrimmedArc() { return nullptr; }

  CImageSplitter* Start() const;
  CImageSplitter* End() const;
  // From the start vertex on, the first vertex where the arc ends.
  CImageSplitter* FindEndVertex() const;
  bool IsConfidentSmall() const;
  bool IsNewLine() const;
  bool TouchesJoinedCut() const;
  bool HasDashSplit() const;
  void AddToConfidences(Corv::i32 value);

  TGraphemeCode GetBestGrapheme() const { return result_.Count > 0 ? result_[0].Code : 0; }
  Corv::i32 GetConfidence() const { return result_.Count > 0 ? result_[0].Quality : 0; }
  bool HasResult() const { return result_.Count > 0; }
  CRecResult& Result() { return result_; }
  const CRecResult& Result() const { return result_; }
  const CImageWithMetrics& Image() const { return image_; }
  bool HasImage() const { return !image_.GetImage().IsNull(); }
  const CImageRecognizerOutput& Output() const { return output_; }
  const CLine& Line() const { return *line_; }
  Corv::i32 GetExtra() const { return extra_; }
  Corv::i32 GetRelativeWidthFactor() const { return widthFactor_; }

  bool IsTrimmed() const { return trimmed_ != 0; }
  void SetTrimmed() { trimmed_ = 1; }
  Corv::u8 GetTrimmedBits() const { return trimmed_; }
  bool IsVisited() const { return visited_ != 0; }
  void SetVisited() { visited_ = 1; }
  bool HasSecondLevelMark() const { return secondLevelMark_ != 0; }
  void SetSecondLevelMark() { secondLevelMark_ = 1; }
  bool HasSecondLevelOrigin() const { return secondLevelOrigin_ != 0; }
  void SetSecondLevelOrigin() { secondLevelOrigin_ = 1; }

  // 256 for p <= 100, 976 for p >= 500, linear between, with p = 100 x width
  // / line height.
  static Corv::i32 RelativeWidthFactor(Corv::i32 width, Corv::i32 lineHeight);
  // The piece's rectangle in line coordinates, the line's slant undone.
  static void LineRect(const CImageWithMetrics& image, const CLine& line, Corv::i16 rect[4]);

protected:
  CImageRecognizerOutput& MutableOutput() { return output_; }
  void SetRelativeWidthFactor(Corv::i32 factor) { widthFactor_ = factor; }

private:
  CImageWithMetrics image_;
  CRecResult result_;
  CImageRecognizerOutput output_;
  const CLine* line_;
  Corv::i32 extra_;
  Corv::i32 widthFactor_;
  Corv::u8 trimmed_ : 2;
  Corv::u8 visited_ : 2;
  Corv::u8 secondLevelMark_ : 2;
  Corv::u8 secondLevelOrigin_ : 2;

  void CleanUpBars();
};

// The line height the graph measures pieces against (at least 1).
Corv::i32 LineHeightOf(const CLine& line);
// 2 for "||" and the two-stem letters, 3 for "|||" and the three-stem
// letters, 0 for any other grapheme.
int StemFamily(TGraphemeCode g);
