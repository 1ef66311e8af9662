/*
 * Builds synthetic raster pattern files, damages byte buffers at random and loads patterns from
 * bytes by way of a temporary file. The random content comes from the caller's generator, so
 * adding, dropping or reordering a draw changes what follows for a given seed.
 * CreatePatternsFromBytes does the file handling for any pattern kind; LoadRasterPatterns applies
 * it to raster patterns.
 */
#include "support/RasterFixtures.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Support {

// Collects valid codes in ascending order from 2 on. The result is shorter than n when the codes
// run out.
std::vector<TGraphemeCode> ValidGraphemeCodes(int n) {
  std::vector<TGraphemeCode> codes;
  for (int c = 2; c < GraphemeCodesCount && static_cast<int>(codes.size()) < n; ++c)
    if (IsValidGrapheme(static_cast<TGraphemeCode>(c))) codes.push_back(static_cast<TGraphemeCode>(c));
  return codes;
}

PatternTools::CRasterPatternRecord RasterPatternFromWeights(const CPatternId& id, const CRasterGeometry& g,
                                                            const std::vector<std::vector<int>>& weights) {
  PatternTools::CRasterPatternRecord p;
  p.Id = id;
  p.Thresholds.assign(static_cast<std::size_t>(g.Height), -32768);
  for (int r = 0; r < g.Height; ++r) {
    // A row holds running sums with a leading 0, one entry more than the width, so the weight of
    // columns a to b - 1 is row[b] - row[a]. Weights 3, 0, 5 give 0, 3, 3, 8. An entry is one
    // byte, so it can hold sums up to 255.
    std::vector<Corv::u8> row(static_cast<std::size_t>(g.Width) + 1);
    int sum = 0;
    for (int x = 0; x < g.Width; ++x) {
      sum += weights[r][x];
      row[x + 1] = static_cast<Corv::u8>(sum);
    }
    p.Rows.push_back(row);
  }
  return p;
}

PatternTools::CRasterPatternRecord RandomRasterPattern(std::mt19937& rng, const CPatternId& id,
                                                       const CRasterGeometry& g) {
  std::vector<std::vector<int>> weights(static_cast<std::size_t>(g.Height));
  for (auto& row : weights)
    for (int x = 0; x < g.Width; ++x) row.push_back(static_cast<int>(rng() % (256 / g.Width + 1)));
  PatternTools::CRasterPatternRecord p = RasterPatternFromWeights(id, g, weights);
  // Offset falls in 0 to 199 and Multiplier in 1048576 to 1049575. The thresholds set by
  // RasterPatternFromWeights are replaced by values from -200 to 99.
  p.Offset = static_cast<Corv::i16>(rng() % 200);
  p.Multiplier = (1 << 20) + static_cast<Corv::i32>(rng() % 1000);
  for (auto& t : p.Thresholds) t = static_cast<Corv::i16>(static_cast<int>(rng() % 300) - 200);
  return p;
}

PatternTools::CRasterPatternFile SyntheticRasterFile(std::mt19937& rng, int graphemes, int variants,
                                                     const CRasterGeometry& g) {
  PatternTools::CRasterPatternFile file;
  file.Geometry = g;
  for (TGraphemeCode code : ValidGraphemeCodes(graphemes))
    for (int v = 0; v < variants; ++v)
      file.Patterns.push_back(RandomRasterPattern(rng, CPatternId(code, static_cast<Corv::u16>(v)), g));
  return file;
}

// The process id keeps test processes running side by side apart. Within one process the same
// extension gives the same path, so a later fixture overwrites an earlier one.
Corv::CUnicodeString PatternFixturePath(const char* extension) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("pattern-fixture-" + std::to_string(getpid()) + "." + extension))
                               .string();
  return Corv::CUnicodeString::FromUtf8(path);
}

CPatterns* CreatePatternsFromBytes(const std::vector<Corv::u8>& bytes, TCreatePatternsFunction create,
                                   const char* extension, const CPatternList* list, const char* setName) {
  const Corv::CUnicodeString path = PatternFixturePath(extension);
  const std::string utf8 = path.ToUtf8();
  {
    // The inner block closes the stream, so the bytes are flushed before create opens the file.
    std::ofstream out(utf8, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // The destructor runs after create has returned or thrown, so the file goes away in both cases,
  // and a later fixture finds no leftover.
  struct Remove {
    std::string file;
    ~Remove() { std::filesystem::remove(file); }
  } remove{utf8};
  return create(Corv::CString(setName), path, list);
}

// Makes one to four edits, about a third of them single bit flips and the rest overwrites with
// 0xFF or a random byte. The buffer must not be empty, since its size is used as a divisor.
void CorruptRandomly(std::mt19937& rng, std::vector<Corv::u8>& bytes) {
  const int edits = 1 + static_cast<int>(rng() % 4);
  for (int e = 0; e < edits; ++e) {
    std::size_t at = rng() % bytes.size();
    if (rng() % 3 == 0)
      bytes[at] ^= static_cast<Corv::u8>(1u << (rng() % 8));
    else
      bytes[at] = static_cast<Corv::u8>(rng() % 2 ? 0xFF : rng());
  }
  // About one buffer in five is also cut to a random shorter length, which may be 0.
  if (rng() % 5 == 0) bytes.resize(rng() % bytes.size());
}

CPatternList ListOf(std::initializer_list<TGraphemeCode> graphemes, std::initializer_list<CPatternId> excluded) {
  CGridSet set;
  for (TGraphemeCode code : graphemes) set.Include(code);
  CPatternList list(set);
  for (const CPatternId& id : excluded) list.AddExcludedId(id);
  return list;
}

Corv::CUnicodeString RasterFixturePath() { return PatternFixturePath("pts"); }

// The downcast relies on CRasterPatterns::Create producing that class. The returned pointer
// becomes the owner.
std::unique_ptr<CRasterPatterns> LoadRasterPatterns(const std::vector<Corv::u8>& bytes, const CPatternList* list) {
  return std::unique_ptr<CRasterPatterns>(
      static_cast<CRasterPatterns*>(CreatePatternsFromBytes(bytes, CRasterPatterns::Create, "pts", list)));
}

} // namespace Support
