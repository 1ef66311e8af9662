// Pattern files in a temporary "StandardPatterns" folder, for tests of the
// recogniser's patterns manager and the pattern-set chains it loads.
#pragma once

#include "support/TempDir.h"

#include "corvel/Types.h"

#include <vector>

namespace Support {

// Writes StandardPatterns/name.
void WriteStandardPatternFile(const TempDir& temp, const char* name, const std::vector<Corv::u8>& bytes);
// Synthetic raster, vector and contour files base.pts, .ptv, .ptc of the
// first three valid graphemes (the check-mark vector kind without handprint);
// with handprint also base.rseg and a combine
// file base.pto with a record for each of them.
void WriteStatisticalPatternFiles(const TempDir& temp, const char* base, bool handprint, unsigned seed);

} // namespace Support
