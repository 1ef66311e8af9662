/*
 * Streams a column region, turns each stripe into a cleaned line image and hands it to the page
 * recogniser. ExtractLines names the first stripe and starts the reading; finished stripes return
 * through the callbacks, where colour becomes gray and gray becomes run lengths, until
 * OnLineComplete handles the line and names the next stripe. The callbacks share lineIndex_ and
 * stripeTop_, which describe the current stripe and must not change before its line has been
 * handed on.
 */
#include "Scriptor/Scriptor/LineExtractor.h"

#include "Scriptor/Scriptor/DASeparatorFilter.h"
#include "Scriptor/Scriptor/GrayImageBinarizer.h"
#include "Scriptor/Scriptor/LineGarbageMarker.h"
#include "Scriptor/Scriptor/PageParams.h"
#include "Scriptor/Scriptor/PageRecognizer.h"

#include "Shared/RecTools/Vectorizer.h"

#include "corvel/Setup.h"

#include <algorithm>
#include <cstring>
#include <string>

using Corv::i32;

namespace {

constexpr const char* kSource = "Scriptor/LINEEXTR";

const Corv::CCacheSetup<bool> g_recognizeGrayImages("Scribal\\RecParams", "RecognizeGrayImages", false);

bool HasRows(const CTextLineDescriptionExt& record) {
  return record.TopLine >= 0 && record.BottomLine > record.TopLine;
}

} // namespace

CLineExtractor::CLineExtractor(Corv::CArray<CTextLineDescriptionExt>& records, Corv::u32 styleFlags,
                               Corv::IMemoryManager*)
    : styleFlags_(styleFlags), records_(records) {}

Corv::i32 CLineExtractor::StreamFormat(const IRecognizerImageSource* source) {
  if ((source->GetCapabilities() & IMAGE_SOURCE_CAN_STREAM_GRAY) != 0 && g_recognizeGrayImages.Get())
    return IMAGE_FORMAT_GRAY;
  return IMAGE_FORMAT_RUN_LENGTHS;
}

void CLineExtractor::ExtractLines(IRecognizerImageSource* source, Corv::CPtr<IRecognizerBlockImage> region,
                                  i32 blockValue) {
  CORV_ASSERT(source != nullptr, "CorvelKit/inc/Object", 624);
  CORV_ASSERT(region, "CorvelKit/inc/Object", 344);
  resolution_ = source->GetResolution();
  const Corv::CRect rect = region->GetBoundingRect();
  blockLeft_ = rect.left;
  blockTop_ = rect.top;
  blockWidth_ = std::max(rect.right - rect.left, 0);
  lineIndex_ = 0;
  // The first stripe must be named before reading starts. If no record has rows, all of them are
  // handed on here and no range is set.
  NameNextStripe();
  if (!IsIdle()) ReadImage(source, region.get(), blockValue, StreamFormat(source));
  region = nullptr;
}

void CLineExtractor::NameNextStripe() {
  const i32 count = records_.GetSize();
  while (lineIndex_ < count && !HasRows(records_[lineIndex_])) EmitEmptyLine(records_[lineIndex_++]);
  if (lineIndex_ >= count) return;
  stripeTop_ = 0x7FFFFFFF;
  // Later records may start higher than the current one, and their rows must not be lost. With
  // rows 100 to 150 now and 90 to 160 next, this stripe runs from 90 to 150.
  for (i32 i = lineIndex_; i < count; ++i)
    if (HasRows(records_[i])) stripeTop_ = std::min(stripeTop_, records_[i].TopLine);
  SetLineRange(stripeTop_, stripeTop_, records_[lineIndex_].BottomLine);
}

void CLineExtractor::OnStreamEndedEarly() {
  // The source sent fewer rows than the records need.
  while (lineIndex_ < records_.GetSize()) EmitEmptyLine(records_[lineIndex_++]);
}

void CLineExtractor::OnLineComplete(const CRLEImage& stripe) {
  CORV_ASSERT(!stripe.IsNull(), "CorvelKit/inc/Object", 624);
  const i32 height = stripe.GetHeight();
  // One pointer more than there are rows: row y occupies the words from entry y up to entry y + 1,
  // and the last entry marks the end of the data.
  rowPointers_.SetSize(height + 1);
  const CRLERun* row = stripe.GetRows();
  for (i32 y = 0; y <= height; ++y) {
    rowPointers_[y] = row;
    if (y < height) row = SkipRLERows(row, 1);
  }
  const CTextLineDescriptionExt& record = records_[lineIndex_];
  // A word takes 4 bytes, so a stripe of 25,600 words is still accepted and one more word makes
  // the line empty.
  const Corv::i64 bytes = static_cast<Corv::i64>(rowPointers_[height] - rowPointers_[0]) * 4;
  if (record.IsSkipped || bytes > MAX_STRIPE_BYTES || record.XHeight() <= 0) {
    EmitEmptyLine(record);
  } else {
    try {
      // While this object lives, memory failures during vectorising arrive as the exception caught
      // below. HandOff is called from ExtractLine, so it runs under the same protection.
      CVectorizingMemoryFailuresScope convert(true);
      ExtractLine(record);
    } catch (CNotEnoughMemoryWhileVectorizingException* e) {
      e->Delete();
      EmitEmptyLine(record);
    }
  }
  // The index moves on only after the line was handed on, whichever way that happened, because
  // naming the next stripe starts from it.
  ++lineIndex_;
  NameNextStripe();
}

void CLineExtractor::ExtractLine(const CTextLineDescriptionExt& record) {
  // The line's own rows of the stripe.
  const i32 height = record.BottomLine - record.TopLine;
  // Pointers count from the stripe's top: with stripeTop_ 90, a record from 100 to 150 uses
  // entries 10 and 60.
  const CRLERun* first = rowPointers_[record.TopLine - stripeTop_];
  const CRLERun* end = rowPointers_[record.BottomLine - stripeTop_];
  CRLEImage image(CRLEImageData::Allocate(static_cast<i32>(end - first)));
  CRLEImageData* body = image.GetBody();
  body->Height = height;
  body->Width = blockWidth_;
  // The copied words include the end-of-row words, so the block is a complete image of the
  // record's rows.
  std::memcpy(body->Rows(), first, sizeof(CRLERun) * static_cast<std::size_t>(end - first));

  const i32 textType = PageCurrentParams()->GetTextType();
  if (textType != 4)
    Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, Corv::CUnicodeString::FromAscii("text type " + std::to_string(textType)));

  // The filter receives a copy, so records_ stays unchanged for the lines that consult this record
  // as their neighbour.
  CTextLineDescriptionExt copy(record);
  CDASeparatorFilter(image, copy, styleFlags_).Filter();
  // The split comes after the filter, so the components are those of the filtered image. Then the
  // order is fixed: SetZones supplies the limits Mark compares with, and Mark sets the flags
  // Rebuild reads.
  components_.Extract(image);
  const CTextLineDescriptionExt* previous = lineIndex_ > 0 ? &records_[lineIndex_ - 1] : nullptr;
  const CTextLineDescriptionExt* next = lineIndex_ + 1 < records_.GetSize() ? &records_[lineIndex_ + 1] : nullptr;
  CLineGarbageMarker marker(resolution_, styleFlags_, copy, previous, next);
  marker.SetZones();
  const bool denseBlot = marker.Mark(components_.First());
  HandOff(components_.Rebuild(), copy, marker.TopRow(), marker.BottomRow(), denseBlot);
}

void CLineExtractor::EmitEmptyLine(const CTextLineDescriptionExt& record) {
  const i32 height = record.BottomLine - record.TopLine;
  CRLEImage image;
  // A height of zero or less, or one of RLE_MAX_SIZE or more, leaves the image null. Otherwise
  // each row is a single end word, so height words are enough.
  if (height > 0 && height < RLE_MAX_SIZE) {
    image = CRLEImage(CRLEImageData::Allocate(height));
    CRLEImageData* body = image.GetBody();
    body->Height = height;
    body->Width = 1;
    for (i32 y = 0; y < height; ++y) body->Rows()[y] = RLE_END_OF_ROW;
  }
  HandOff(image, record, 0, std::max(height, 0), false);
}

void CLineExtractor::HandOff(const CRLEImage& image, const CTextLineDescriptionExt& record, i32 zoneTop,
                             i32 zoneBottom, bool denseBlot) {
  // TopLine counts from the top of the region: a block top of 200 and a TopLine of 35 give page
  // row 235.
  CPageRecognizer::Current().ProcessLine(image, record, {blockLeft_, blockTop_ + record.TopLine}, zoneTop,
                                         zoneBottom, 0, denseBlot);
}

void CLineExtractor::OnGrayLineComplete(Corv::CPtr<CGrayImageBody> body) {
  CORV_ASSERT(body, "CorvelKit/inc/Object", 624);
  // Both branches end in OnLineComplete, which must run once per stripe so that lineIndex_
  // advances.
  const CTextLineDescriptionExt& record = records_[lineIndex_];
  // A line handed on empty anyway needs no binarisation.
  if (record.IsSkipped || record.XHeight() <= 0)
    OnLineComplete(EmptyStripe(body->GetWidth(), body->GetHeight()));
  else
    OnLineComplete(CGrayLineBinarizer(CGrayImage(body.get()), record, stripeTop_, blockLeft_, blockTop_).Binarize());
}

void CLineExtractor::OnColorLineComplete(Corv::CPtr<CColorImageBody> body) {
  OnGrayLineComplete(Corv::CPtr<CGrayImageBody>(ConvertColorToGray(*body)));
}
