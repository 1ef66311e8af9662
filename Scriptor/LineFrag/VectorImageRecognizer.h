// The image recogniser of a line divided on its vector image: its piece runs
// from one division point to a later one, with the piece's run-length image
// and the strokes that belong to it. It reads the piece with the structural
// character recogniser over the "Structural" and "Error" sets and recognises
// erasures ("Dirt").
#pragma once

#include "Scriptor/LineFrag/ImageRecognizer.h"

#include "Shared/RecTools/GridSet.h"
#include "Shared/RecTools/PatternsManager.h"
#include "Shared/RecTools/VectorImage.h"

class CErrorPatterns;
class CStructPatternsSelection;
class CVectorImageSplitter;
class CVectorLine;

// The "Scribal\Struct" options, read at every recognition (cached by the
// settings store), one bit each in the order of the settings table. The
// current parameters entry may switch on erasure mode and fast mode too.
struct CStructRecognitionOptions {
  enum : Corv::u32 {
    UseAllStructPatterns = 1u << 0,
    UseVectorInStruct = 1u << 1,
    UseRasterInStruct = 1u << 2,
    UseContourInStruct = 1u << 3,
    UseRoughSegmentedInStruct = 1u << 4,
    UsePreciseSegmentedInStruct = 1u << 5,
    UseGeometryInStruct = 1u << 6,
    UseSubstitutionsInStruct = 1u << 7,
    UseStructDiffLevel = 1u << 8,
    UseVectorSecondLevel = 1u << 9,
    UseRasterSecondLevel = 1u << 10,
    UseStruct = 1u << 11,
    UseIdeal = 1u << 12,
    ForceUseErasure = 1u << 13,
    UseStackAllocator = 1u << 14,
    UseCombinationTable = 1u << 15,
    ForceEnableFastMode = 1u << 16,
    UseAccentHypotheses = 1u << 17,
  };
  static Corv::u32 Read();
};

// The "Structural" and "Error" sets of "Handprinted" for the allowed
// graphemes, fetched once per allowed set and patterns manager and reused
// while both stay the same. Without a patterns manager there are none.
struct CPieceReadingSets {
  Corv::CPtr<CPatternsHandle> Structural;
  Corv::CPtr<CPatternsHandle> Error;

  bool IsEmpty() const { return !Structural; }
  const CStructPatternsSelection& StructuralPatterns() const;
  const CErrorPatterns& ErrorPatterns() const;
};
const CPieceReadingSets& PieceReadingSetsFor(const CGridSet& allowed);

class CVectorImageRecognizer : public CImageRecognizer {
public:
  // strokes: the piece's strokes (null for a piece without them); endPoint:
  // the division point where the piece ends.
  CVectorImageRecognizer(const CImageWithMetrics& image, const CVectorLine& line, Corv::CPtr<CVectorImage> strokes,
                         Corv::i32 endPoint);
  CVectorImageRecognizer(const CVectorImageRecognizer&) = default;

  CGLDArc* Clone() const override { return new CVectorImageRecognizer(*this); }
  Corv::i32 CompareEndWith(const CImageSplitter& vertex) const override;
  Corv::i32 CountInnerCuts() const override { return CountInnerPoints(2); }
  Corv::i32 CountInnerGaps() const override { return CountInnerPoints(3); }
  Corv::u32 GetStartPosition() const override;
  Corv::u32 GetEndPosition() const override;
  void CompareImageRect(const CImageRecognizer& other, bool& topDiffers, bool& bottomDiffers) const override;
  bool IsBestGraphemeAllowed() const override;
  Corv::CRect GetImageRect() const override;
  void Recognize(bool secondLevel) override;
  void OnRecognized() override {}
  void RecognizeSecondLevel() override { Recognize(true); }
  void FillResult() override;

  // The best alternative is confirmed by the structural stage.
  bool HasStructuralConfirmation() const;
  const CImageRect& GetStrokesRect() const { return strokesRect_; }
  const CVectorImage* GetStrokes() const { return strokes_.get(); }
  Corv::i32 GetEndPoint() const { return endPoint_; }
  const CVectorLine& VectorLine() const { return *vectorLine_; }
  // The graphemes a piece is read against: the fragment's allowed ones (the
  // small ones only below a second-level origin), its accent marks and their
  // bases.
  struct CReadingAlphabet {
    CGridSet Allowed;
    const CGridSet& AccentMarks;
    const CGridSet& AccentBases;
  };
  CReadingAlphabet ReadingAlphabet() const;

private:
  const CVectorLine* vectorLine_;
  Corv::CPtr<CVectorImage> strokes_;
  CImageRect strokesRect_;
  Corv::i32 endPoint_;

  Corv::i32 StartPoint() const;
  Corv::i32 CountInnerPoints(Corv::i32 minimumClass) const;
  Corv::u32 PositionCode(const CVectorImageSplitter& vertex) const;
  void ReadPiece(const CPieceReadingSets& sets, const CReadingAlphabet& alphabet, Corv::u32 options,
                 bool secondLevel);
};
