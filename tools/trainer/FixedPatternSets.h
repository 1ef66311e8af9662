// The pattern files the module fetches besides the trained statistical
// families, written empty but valid by the pattern writers: the structural
// code and structural patterns of "Handprinted" (the code holds only the
// common writing style), the "Error" set (Handprin.pte over "Erasure"'s
// structural patterns and code) and the "Checkmark" set (structural
// patterns and code, raster, check-mark vector and contour families).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace PatternTraining {

// The names of the files WriteFixedPatternSets writes.
const std::vector<std::string>& FixedPatternFileNames();

// Writes them into folder (created when missing), replacing older ones;
// raises CTrainingError naming a file it cannot write.
void WriteFixedPatternSets(const std::filesystem::path& folder);

} // namespace PatternTraining
