/*
 * Registers the standard pattern kinds and writes a small set of synthetic pattern files into a
 * temporary StandardPatterns folder. WriteStatisticalPatternFiles builds each file from one seeded
 * generator and passes its bytes to WriteStandardPatternFile. Registering and writing are separate
 * steps here: a test that loads such files through the registered kinds has to do both.
 */
#include "support/StandardPatternsFixtures.h"

#include "support/ContourPatternFixtures.h"
#include "support/RasterFixtures.h"
#include "support/SegmentedFixtures.h"
#include "support/VectorPatternFixtures.h"

#include "Shared/RecTools/CombinePatterns.h"
#include "Shared/RecTools/ConfidenceTables.h"
#include "Shared/RecTools/ContourPatterns.h"
#include "Shared/RecTools/ErrorPatterns.h"
#include "Shared/RecTools/RasterPatterns.h"
#include "Shared/RecTools/SegmentedRoughPatterns.h"
#include "Shared/RecTools/StructPatternsSelection.h"
#include "Shared/RecTools/VectorPatterns.h"

#include "tools/patterns/CombinePatternWriter.h"

#include <random>
#include <string>

namespace Support {

namespace {

// Kinds are registered in this order, and kUnregister lists the same ones backwards. A new kind
// belongs in both tables, at mirrored places.
void (*const kRegister[])() = {CRasterPatterns::Register,     CVectorPatterns::Register,
                               CContourPatterns::Register,    CSegmentedRoughPatterns::Register,
                               CCombinePatterns::Register,    CStructCode::Register,
                               CStructPatternsSelection::Register, CErrorPatterns::Register};
void (*const kUnregister[])() = {CErrorPatterns::Unregister,     CStructPatternsSelection::Unregister,
                                 CStructCode::Unregister,        CCombinePatterns::Unregister,
                                 CSegmentedRoughPatterns::Unregister, CContourPatterns::Unregister,
                                 CVectorPatterns::Unregister,    CRasterPatterns::Unregister};

} // namespace

void RegisterStandardPatternKinds() {
  // The confidence tables are set up before any kind is registered. UnregisterStandardPatternKinds
  // removes the kinds only and leaves the tables alone.
  InitConfidenceTables();
  for (auto r : kRegister) r();
}

void UnregisterStandardPatternKinds() {
  for (auto u : kUnregister) u();
}

void WriteStandardPatternFile(const TempDir& temp, const char* name, const std::vector<Corv::u8>& bytes) {
  // The string is built from an iterator range, so zero bytes in the data are kept.
  temp.Write(std::string("StandardPatterns/") + name, std::string(bytes.begin(), bytes.end()));
}

void WriteStatisticalPatternFiles(const TempDir& temp, const char* base, bool handprint, unsigned seed) {
  // One generator runs through all the files, so their order decides their content. The handprint
  // flag is looked at only after the draws for a file, so the same seed gives the same .pts and
  // .ptc content with or without it.
  std::mt19937 rng(seed);
  const std::string name(base);
  auto write = [&](const char* extension, const std::vector<Corv::u8>& bytes) {
    WriteStandardPatternFile(temp, (name + extension).c_str(), bytes);
  };
  write(".pts", PatternTools::WriteRasterPatternFile(SyntheticRasterFile(rng, 3, 2, CRasterGeometry{8, 8, 0, 0})));
  PatternTools::CVectorPatternFile vector = SyntheticVectorFile(rng, 3, 2);
  vector.Kind = handprint ? 1 : 2; // the check-mark kind for "Checkmark"
  write(".ptv", PatternTools::WriteVectorPatternFile(vector));
  write(".ptc", PatternTools::WriteContourPatternFile(SyntheticContourFile(rng, 3, 2)));
  // The .rseg and .pto files are written for handprint sets only.
  if (!handprint) return;
  write(".rseg", PatternTools::WriteSegmentedRoughPatternFile(SyntheticSegmentedFile(rng, 3, 2)));
  // Holds one record for each of the three codes that the other synthetic files use, as
  // ValidGraphemeCodes gives the same list each time. The code goes into the first of four slots
  // and the rest stay 0.
  PatternTools::CCombinePatternFile combine;
  for (TGraphemeCode code : ValidGraphemeCodes(3))
    combine.Records.push_back({{static_cast<Corv::u16>(code), 0, 0, 0}, 0});
  write(".pto", PatternTools::WriteCombinePatternFile(combine));
}

} // namespace Support
