// A text line object: the prepared line image with its description, flags,
// unit, baseline, gaps and space limits. The classes that divide handprinted
// and comb lines derive from CLine; CreateLine (LineFactory.h) makes them.
#pragma once

#include "Scriptor/Scriptor/LineDescription.h"

#include "Image/Libraries/Rle/RLEImage.h"
#include "Shared/RecTools/GapFinder.h"

#include "corvel/Object.h"

#include <memory>

// Line flag bits of CLine.
inline constexpr Corv::u32 LINE_MONOSPACE = 0x10;       // a comb line
inline constexpr Corv::u32 LINE_COMB_REQUESTED = 0x1000; // a comb field was asked for

class CLine : public Corv::IObject {
public:
  // Takes a reference to the image and a copy of the description; the
  // description's x-height and baseline row must be at least 1 (internal error).
  CLine(const CRLEImage& image, const CLineDescription& description, Corv::u32 flags, Corv::i32 mirrored);
  ~CLine() override;

  // Every line measure divides by the x-height and reads the baseline row:
  // both must be at least 1 (internal error).
  static void CheckMetrics(const CLineDescription& description);

  virtual bool Prepare() { return true; }
  virtual Corv::rational GetSlant() const { return slant_; }
  // The cell pitch of a comb line; -1 for other lines.
  virtual Corv::i32 GetPitch() const { return -1; }
  virtual bool AnalyzeGaps() { return true; }

  // Builds the gap finder (once; a second call is an internal error).
  void CreateDivision();
  // Measures the baseline again from the gaps (CreateDivision first).
  void AdjustBaseline();
  // The mean width of the inner space gaps, at most 1.8 x-heights each; -1 without any.
  void CalculateMeanSpaceWidth();
  // The pen width from the horizontal runs of the line image.
  void EstimateStrokeWidth();
  // Requires high >= low >= 0 (internal error); resets the mean space width.
  void SetSpaceLimits(Corv::i32 high, Corv::i32 low);

  Corv::i32 GetSerialNumber() const { return serialNumber_; }
  const CRLEImage& Image() const { return image_; }
  const CLineDescription& Description() const { return description_; }
  CLineDescription& Description() { return description_; }
  Corv::u32 LineFlags() const { return flags_; }
  Corv::i32 GetUnit() const { return unit_; }
  Corv::i32 GetBaselineRow() const { return baselineRow_; }
  bool IsBaselineAdjusted() const { return baselineAdjusted_; }
  // The pen width in pixels (0 until measured).
  const Corv::rational& GetPenWidth() const { return ratio_; }
  const CGapFinder* GetGaps() const { return gaps_.get(); }
  CGapFinder* GetGaps() { return gaps_.get(); }
  Corv::i32 GetSpaceLimitHigh() const { return spaceLimitHigh_; }
  Corv::i32 GetSpaceLimitLow() const { return spaceLimitLow_; }
  Corv::i32 GetMeanSpaceWidth() const { return meanSpaceWidth_; }
  // 1 when the rows were mirrored for a right-to-left script. The same value
  // is the line's alphabet (parameter-set index) for the later stages.
  Corv::i32 Mirrored() const { return mirrored_; }
  bool IsMirrored() const { return mirrored_ != 0; }
  Corv::i32 GetAlphabet() const { return mirrored_; }
  Corv::CArray<Corv::i32>& DivisionData() { return divisionData_; }

  // The slant the line factory measured plus its base (0 until set).
  void SetSlant(const Corv::rational& slant) { slant_ = slant; }

  static void* operator new(std::size_t size) { return Corv::doAlloc(size); }
  static void operator delete(void* block) noexcept { Corv::doFree(block); }

private:
  Corv::i32 serialNumber_;
  Corv::CArray<Corv::i32> divisionData_;
  CLineDescription description_;
  CRLEImage image_;
  Corv::u32 flags_;
  Corv::i32 unit_;
  Corv::i32 baselineRow_;
  Corv::rational ratio_;
  std::unique_ptr<CGapFinder> gaps_;
  Corv::i32 spaceLimitHigh_;
  Corv::i32 spaceLimitLow_;
  Corv::i32 meanSpaceWidth_ = -1;
  bool baselineAdjusted_ = false;
  Corv::i32 mirrored_;
  Corv::rational slant_;
};
