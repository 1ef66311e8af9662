#include "Scriptor/Scriptor/Line.h"

CLine::CLine(const CRLEImage& image, const CLineDescription& description, Corv::u32 lineFlags, bool mirrored,
             Corv::i32 slantAddend)
    : image_(image), description_(description), lineFlags_(lineFlags), mirrored_(mirrored),
      slantAddend_(slantAddend) {}

Corv::CPtr<CLine> CreateLine(const CRLEImage& image, const CLineDescription& description, Corv::u32 lineFlags,
                             bool mirrored, Corv::i32 slantAddend) {
  CORV_ASSERT(!image.IsNull(), "CorvelKit/inc/Object", 624);
  return Corv::CPtr<CLine>(new CLine(image, description, lineFlags, mirrored, slantAddend));
}
