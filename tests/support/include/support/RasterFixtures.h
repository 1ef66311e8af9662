// Raster pattern fixtures: record builders for the pattern writer, valid
// grapheme codes, and loading written bytes through a temporary file the way
// the patterns manager loads a set.
#pragma once

#include "Shared/RecTools/RasterPatterns.h"
#include "tools/patterns/RasterPatternWriter.h"

#include "support/FrameworkErrorCheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace Support {

// The first n valid grapheme codes above 1, ascending.
std::vector<TGraphemeCode> ValidGraphemeCodes(int n);

// A pattern whose rows are the running sums of the given cell weights
// (height rows of width weights, each 0..255 in total per row); thresholds
// default to -32768 (never taken).
PatternTools::CRasterPatternRecord RasterPatternFromWeights(const CPatternId& id, const CRasterGeometry& g,
                                                            const std::vector<std::vector<int>>& weights);
// A pattern with random non-decreasing rows and random thresholds.
PatternTools::CRasterPatternRecord RandomRasterPattern(std::mt19937& rng, const CPatternId& id,
                                                       const CRasterGeometry& g);

// A set of graphemes x variants random patterns over the geometry, ascending.
PatternTools::CRasterPatternFile SyntheticRasterFile(std::mt19937& rng, int graphemes, int variants,
                                                     const CRasterGeometry& g);

// A temporary file path with the extension, one per process.
Corv::CUnicodeString PatternFixturePath(const char* extension);
// Writes the bytes to that path and makes the set with the kind's create
// function (by default set "Handprinted"); the file is removed afterwards, errors pass.
CPatterns* CreatePatternsFromBytes(const std::vector<Corv::u8>& bytes, TCreatePatternsFunction create,
                                   const char* extension, const CPatternList* list = nullptr,
                                   const char* setName = "Handprinted");

// Overwrites the bytes of a written file at `at` with `value`, for the
// tests of bad headers and records.
template <class T> void PatchBytes(std::vector<Corv::u8>& bytes, std::size_t at, T value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

// One to four random byte edits, and one time in five a cut, of a written file.
void CorruptRandomly(std::mt19937& rng, std::vector<Corv::u8>& bytes);

// A set loaded from written bytes, or the error it raised and whether the
// error named the fixture file.
template <class TSet> struct LoadedPatterns {
  std::unique_ptr<TSet> Set;
  RaisedError Error;
  bool Named = false;
};
template <class TSet, class Load> LoadedPatterns<TSet> TryLoadPatterns(Load&& load, const char* extension) {
  LoadedPatterns<TSet> loaded;
  loaded.Error = ErrorOf([&] { loaded.Set = load(); });
  loaded.Named = loaded.Error.Argument == PatternFixturePath(extension);
  return loaded;
}

// Rounds of CorruptRandomly over the good bytes, each loaded by tryLoad
// (bytes -> LoadedPatterns): every round must end in a set, which check
// inspects, or in a framework error naming the file. The number of sets.
template <class TryLoad, class Check>
int LoadSeededCorruptions(std::mt19937& rng, const std::vector<Corv::u8>& good, int rounds, TryLoad&& tryLoad,
                          Check&& check) {
  int sets = 0;
  for (int round = 0; round < rounds; ++round) {
    std::vector<Corv::u8> bytes = good;
    CorruptRandomly(rng, bytes);
    auto loaded = tryLoad(bytes);
    if (loaded.Set) {
      ++sets;
      check(*loaded.Set);
    } else if (loaded.Error.Id.empty() || !loaded.Named) {
      ADD_FAILURE() << "round " << round << ": " << loaded.Error.Id;
      break;
    }
  }
  return sets;
}

// A list of the graphemes less the excluded ids.
CPatternList ListOf(std::initializer_list<TGraphemeCode> graphemes, std::initializer_list<CPatternId> excluded);
// The set loaded with the list, then a filtered copy of the set loaded whole
// (load: bytes, list or null -> set).
template <class TSet, class Load>
std::vector<std::unique_ptr<TSet>> LoadFilteredBothWays(const std::vector<Corv::u8>& bytes, const CPatternList& list,
                                                        Load&& load) {
  std::vector<std::unique_ptr<TSet>> sets;
  sets.push_back(load(bytes, &list));
  std::unique_ptr<TSet> all = load(bytes, nullptr);
  sets.push_back(std::unique_ptr<TSet>(static_cast<TSet*>(all->CreateFiltered(list))));
  return sets;
}

// The set read from the bytes through a file (named in errors), or the
// framework error it raised, which the call rethrows.
std::unique_ptr<CRasterPatterns> LoadRasterPatterns(const std::vector<Corv::u8>& bytes,
                                                    const CPatternList* list = nullptr);
// The path LoadRasterPatterns reads (errors name it).
Corv::CUnicodeString RasterFixturePath();

} // namespace Support
