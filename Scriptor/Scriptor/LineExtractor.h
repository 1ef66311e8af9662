// Cuts one column into line images: asks the column's image source to
// stream the column region, one stripe per line, and hands every line to
// the current page recogniser as soon as its rows have arrived, cleaned of
// separators, neighbour rows and garbage components.
//
// The stripe of line i runs from the smallest TopLine of lines i, i+1, ...
// to line i's BottomLine, so lines may come in any order. Records without
// rows get no stripe; skipped lines, stripes of more than 102,400 bytes of
// row data, lines without x-height, lines the source never streamed and
// lines that run out of memory while they are vectorised are handed on
// empty: an image of width 1 and the record's height.
#pragma once

#include "Scriptor/Scriptor/ImageReader.h"
#include "Scriptor/Scriptor/LineComponents.h"
#include "Scriptor/Scriptor/TextLineDescriptionExt.h"

#include "corvel/Containers.h"
#include "corvel/Memory.h"

class CLineExtractor : public CImageReader {
public:
  // A stripe with more row data than this is handed on as an empty line.
  static constexpr Corv::i32 MAX_STRIPE_BYTES = 102400;

  CLineExtractor(Corv::CArray<CTextLineDescriptionExt>& records, Corv::u32 styleFlags,
                 Corv::IMemoryManager* memoryManager);

  // Reads the whole column; every record is handed on exactly once. The
  // region reference is released before the call returns.
  void ExtractLines(IRecognizerImageSource* source, Corv::CPtr<IRecognizerBlockImage> region,
                    Corv::i32 blockValue);

  // The format the column is streamed in: gray when the source can stream
  // gray and "RecognizeGrayImages" is on, else run lengths.
  static Corv::i32 StreamFormat(const IRecognizerImageSource* source);

protected:
  void OnColorLineComplete(Corv::CPtr<CColorImageBody> body) override;
  void OnGrayLineComplete(Corv::CPtr<CGrayImageBody> body) override;
  void OnLineComplete(const CRLEImage& stripe) override;
  void OnStreamEndedEarly() override;
  // Gives a line to the current page recogniser's ProcessLine: its image,
  // its record, the rows between which its text may lie and the blot flag.
  virtual void HandOff(const CRLEImage& image, const CTextLineDescriptionExt& record, Corv::i32 zoneTop,
                       Corv::i32 zoneBottom, bool denseBlot);

private:
  // Hands on records without rows, then names the stripe of the next line
  // that has rows, if any.
  void NameNextStripe();
  // Cuts the line's rows out of the current stripe, cleans them and hands
  // them on. A text type other than 4 is ERR_BAD_ARGUMENT.
  void ExtractLine(const CTextLineDescriptionExt& record);
  void EmitEmptyLine(const CTextLineDescriptionExt& record);

  Corv::CFastArray<const CRLERun*, 500> rowPointers_;
  CLineComponents components_;
  Corv::i32 blockLeft_ = 0;
  Corv::i32 blockTop_ = 0;
  Corv::i32 blockWidth_ = 0;
  Corv::u32 styleFlags_;
  Corv::CArray<CTextLineDescriptionExt>& records_;
  Corv::i32 lineIndex_ = 0;
  Corv::i32 stripeTop_ = 0;
  Corv::i32 resolution_ = 0;
};
