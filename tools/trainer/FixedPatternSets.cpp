/*
 * Keeps one table that pairs each fixed file name with a function making its bytes, and serves
 * both the name list and the writing from it. A file added to the table therefore appears in both.
 * The makers run only when the files are written, so asking for the names builds no patterns.
 */
#include "tools/trainer/FixedPatternSets.h"

#include "tools/trainer/PatternTrainer.h"

#include "tools/patterns/ContourPatternWriter.h"
#include "tools/patterns/ErrorPatternWriter.h"
#include "tools/patterns/RasterPatternWriter.h"
#include "tools/patterns/StructCodeWriter.h"
#include "tools/patterns/StructPatternWriter.h"
#include "tools/patterns/VectorPatternWriter.h"

#include <functional>
#include <utility>

namespace PatternTraining {

namespace {

using CFileMaker = std::function<std::vector<Corv::u8>()>;

// Each file with what makes its bytes.
const std::vector<std::pair<std::string, CFileMaker>>& FixedFiles() {
  static const std::vector<std::pair<std::string, CFileMaker>> files = [] {
    // Default records leave the key at 0 in both the code and the patterns, so the two files of a
    // set carry the same key; a change to one needs the same change in the other.
    const CFileMaker structCode = [] { return PatternTools::WriteStructCodeFile({}); };
    const CFileMaker structPatterns = [] { return PatternTools::WriteStructPatternFile({}); };
    std::vector<std::pair<std::string, CFileMaker>> all{
        {"Handprin.spt", structCode},
        {"Handprin.str", structPatterns},
        {"Handprin.pte", [] { return PatternTools::WriteErrorPatternFile({}); }},
        {"Erasure.spt", structCode},
        {"Erasure.str", structPatterns},
        {"Checkmark.spt", structCode},
        {"Checkmark.str", structPatterns},
        {"Checkmark.pts", [] { return PatternTools::WriteRasterPatternFile({}); }},
        {"Checkmark.ptv",
         [] {
           PatternTools::CVectorPatternFile file;
           // The rest stays at its defaults: no records and, with WithDiffs false, no diff
           // section.
           file.Kind = 2; // check-mark features
           return PatternTools::WriteVectorPatternFile(file);
         }},
        {"Checkmark.ptc", [] { return PatternTools::WriteContourPatternFile({}); }},
    };
    return all;
  }();
  return files;
}

} // namespace

// Built on the first call and kept, so the returned reference stays valid for later use.
const std::vector<std::string>& FixedPatternFileNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const auto& file : FixedFiles()) all.push_back(file.first);
    return all;
  }();
  return names;
}

void WriteFixedPatternSets(const std::filesystem::path& folder) {
  // The folder has to exist before the first file is opened. An error in the loop leaves the files
  // already written in place.
  MakePatternFolder(folder);
  for (const auto& [name, make] : FixedFiles()) WritePatternFile(folder / name, make());
}

} // namespace PatternTraining
