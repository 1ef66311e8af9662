// Pattern files in a temporary "StandardPatterns" folder, for tests of the
// recogniser's patterns manager and the pattern-set chains it loads.
#pragma once

#include "support/TempDir.h"

#include "corvel/Types.h"

#include <vector>

namespace Support {

// Registers the pattern kinds the "Structural", "Error" and "Checkmark"
// chains load (the five statistical families, the structural code and
// patterns, the error patterns), after the confidence tables they need;
// Unregister undoes it, last first.
void RegisterStandardPatternKinds();
void UnregisterStandardPatternKinds();

// Writes StandardPatterns/name.
void WriteStandardPatternFile(const TempDir& temp, const char* name, const std::vector<Corv::u8>& bytes);
// Synthetic raster, vector and contour files base.pts, .ptv, .ptc of the
// first three valid graphemes (the check-mark vector kind without handprint);
// with handprint also base.rseg and a combine
// file base.pto with a record for each of them.
void WriteStatisticalPatternFiles(const TempDir& temp, const char* base, bool handprint, unsigned seed);

} // namespace Support
