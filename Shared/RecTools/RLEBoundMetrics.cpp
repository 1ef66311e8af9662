// The strip between two bounds as an image with metrics.
#include "Shared/RecTools/METRIMAG.h"
#include "Shared/RecTools/RLEBound.h"

CImageWithMetrics CRLEBound::ExtractImageWithMetrics(const CRLEBound& right, Corv::i32 letterHeight,
                                                     Corv::i32 baselineRow, bool trim, Corv::i32 maxWords,
                                                     Corv::i32 topCutLimit, Corv::i32 bottomCutLimit) const {
  CImagePoint position;
  const CRLEImage strip = ExtractImage(right, position, trim, maxWords);
  // The strip's size is read below, so a strip without black leaves here as a default image.
  if (strip.IsNull()) return CImageWithMetrics();
  const Corv::i32 x = position.GetX(), y = position.GetY();
  const Corv::CRect rect{x, y, x + strip.GetWidth(), y + strip.GetHeight()};
  // Subtracting y turns a line row into a strip row: baseline row 40 with a strip starting at row
  // 12 gives 28.
  return CImageWithMetrics(strip, rect, baselineRow - y, letterHeight, topCutLimit, bottomCutLimit);
}
