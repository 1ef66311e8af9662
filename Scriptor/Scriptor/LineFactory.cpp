/*
 * Turns a line image into a prepared line object, working on its own copies of image and
 * description. Cleaning comes first, because the slant is measured on the cleaned image, and both
 * kinds of line are built from the straightened result.
 */
#include "Scriptor/Scriptor/LineFactory.h"

#include "Scriptor/Scriptor/HandprintedLine.h"
#include "Scriptor/Scriptor/HandprintedMonospaceLine.h"

#include "Shared/RecTools/Vectorizer.h"

namespace {
constexpr const char* kSource = "Scriptor/LINE";
} // namespace

const Corv::CCacheSetup<bool> CorrectSlant("Scribal\\Logs\\Options", "CorrectSlant", true);

Corv::CPtr<CLine> CreateLine(const CRLEImage& image, const CLineDescription& description, Corv::u32 flags,
                             Corv::i32 mirrored, const Corv::rational& baseSlant) {
  CORV_ASSERT(!image.IsNull(), "CorvelKit/inc/Object", 624);
  CLine::CheckMetrics(description);
  CLineDescription d(description);
  CRLEImage lineImage;
  {
    // The vector image is discarded at the end of this block; only the cleaned run-length image is
    // used.
    Corv::CPtr<CVectorImage> scratch(new CVectorImage());
    CVectorizer cleaner(image, d.XHeight, scratch.get(), true);
    cleaner.SetStageCount(1);
    cleaner.Vectorize(&lineImage);
  }
  // Cleaning that leaves no black keeps the image as it came.
  if (lineImage.IsNull()) lineImage = image;

  Corv::rational s = 0;
  if (CorrectSlant) s = CHandprintedMonospaceLine::FindMonospaceSlant(lineImage, d.XHeight, d.BaselineRow);
  Corv::i32 offset = 0;
  lineImage.Slant(-s.num(), s.den(), offset);
  // Origin and cells move in opposite directions to keep page positions: an offset of -4 turns
  // origin 100 and cell edge 30 into 96 and 34, both page column 130.
  d.OriginX += offset;
  d.Width -= offset;
  for (Corv::CRect& r : d.CellRects) {
    r.left -= offset;
    r.right -= offset;
  }
  const Corv::rational slant = s + baseSlant;

  if (flags & LINE_COMB_REQUESTED) {
    Corv::CPtr<CLine> comb(new CHandprintedMonospaceLine(lineImage, d, flags | LINE_MONOSPACE, mirrored, slant));
    // A comb line that cannot be prepared is dropped, and the free line below takes over with
    // LINE_MONOSPACE cleared. The free line has no fallback, so its failure is an internal error.
    if (comb->Prepare()) return comb;
  }
  Corv::CPtr<CLine> line(new CHandprintedLine(lineImage, d, flags & ~LINE_MONOSPACE, mirrored, slant));
  if (!line->Prepare()) CORV_INTERNAL_ERROR(kSource, 93);
  return line;
}
