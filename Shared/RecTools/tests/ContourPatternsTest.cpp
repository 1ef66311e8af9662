/*
 * Takes contour patterns from file bytes through to the estimate an alternative receives. The
 * fixtures build pattern files in memory, WriteContourPatternFile turns them into bytes, and Load
 * yields either a set or the captured error, so a test can damage the bytes and still inspect the
 * outcome. Later tests hold the distance arithmetic, the generated search and the lazily filled
 * features holder to worked-out or independently computed values. Random data comes from fixed
 * seeds, which makes runs repeatable. The generated search relies on a template kept outside the
 * feature objects, so the test that releases it also clears the hook it installed.
 */
#include "Shared/RecTools/ContourPatterns.h"

#include "Shared/RecTools/Graphemes.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Shared/RecTools/JitCodeMemoryManager.h"

#include "support/ContourPatternFixtures.h"
#include "support/FrameworkErrorCheck.h"
#include "support/InternalErrorCheck.h"
#include "support/RasterFixtures.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

using PatternTools::CContourPatternFile;
using PatternTools::CContourPatternRecord;
using PatternTools::WriteContourPatternFile;

// The tests need these in ascending order. SmallFile uses the first three; the fourth stands for a
// valid grapheme without patterns and for a code that is too high for the first record.
const std::vector<TGraphemeCode> kCodes = Support::ValidGraphemeCodes(4);

using Loaded = Support::LoadedPatterns<CContourPatterns>;
// A failed load comes back as a result with an empty Set and a filled Error instead of ending the
// test, so callers must check Set before they dereference it.
Loaded Load(const std::vector<Corv::u8>& bytes, const CPatternList* list = nullptr) {
  return Support::TryLoadPatterns<CContourPatterns>([&] { return Support::LoadContourPatterns(bytes, list); }, "ptc");
}

std::array<Corv::u8, CONTOUR_CURVE_LENGTH> Curve(int start) {
  std::array<Corv::u8, CONTOUR_CURVE_LENGTH> c{};
  // The cap at 254 keeps the narrowing cast from wrapping, so the curve never falls. Curve(0)
  // holds 49 at entry 99 and 50 at entry 100; the decreasing-curve case below relies on that
  // slope.
  for (int i = 0; i < CONTOUR_CURVE_LENGTH; ++i) c[i] = static_cast<Corv::u8>(std::min(start + i / 2, 254));
  return c;
}

// Three graphemes with 1, 2 and 3 variants, each with its own curve.
CContourPatternFile SmallFile(Corv::u32 format) {
  // Seeding inside the function gives both formats identical patterns, without which the two
  // loaded sets could not be compared byte for byte.
  std::mt19937 rng(110);
  CContourPatternFile file;
  file.Format = format;
  for (int g = 0; g < 3; ++g)
    for (int v = 0; v <= g; ++v) {
      CContourPatternRecord r = Support::RandomContourPattern(rng, CPatternId(kCodes[g], static_cast<Corv::u16>(v)));
      // The start values run 0, 1, 2, 2, 3, 4, so the last variant of the second grapheme and the
      // first of the third have equal curves. The expected curve count is still 6, one for each
      // pattern.
      r.Curve = Curve(g + v);
      file.Patterns.push_back(r);
    }
  return file;
}

// Feature values 0 but the given ones.
void Fill(CContourFeatures& features, std::initializer_list<std::pair<int, int>> values) {
  Corv::u8 f[CContourFeatures::Count] = {};
  for (auto [k, v] : values) f[k] = static_cast<Corv::u8>(v);
  features.SetValues(f);
}

TEST(ContourPatterns, WrittenFormatsThreeAndFourLoadEqual) {
  Loaded four = Load(WriteContourPatternFile(SmallFile(4)));
  Loaded three = Load(WriteContourPatternFile(SmallFile(3)));
  ASSERT_TRUE(four.Set && three.Set) << four.Error.Id << three.Error.Id;
  ASSERT_EQ(four.Set->GetPatternCount(), 6);
  ASSERT_EQ(three.Set->GetPatternCount(), 6);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(std::memcmp(four.Set->GetPattern(i), three.Set->GetPattern(i), CONTOUR_PATTERN_SIZE), 0);
  EXPECT_TRUE(four.Set->GetWeightTable() == three.Set->GetWeightTable());
  EXPECT_EQ(four.Set->GetWeightTable().GetCurveCount(), 6);
  // The difference of two first indices is the number of patterns between them. This needs
  // FirstIndex to answer for a code that may have no patterns, since code + 1 need not be a
  // grapheme in the set. The results are 1, 2 and 3.
  for (int g = 0; g < 3; ++g) EXPECT_EQ(four.Set->FirstIndex(kCodes[g] + 1) - four.Set->FirstIndex(kCodes[g]), g + 1);
  CGridSet graphemes;
  four.Set->GetGraphemes(graphemes);
  EXPECT_TRUE(graphemes.Has(kCodes[2]) && !graphemes.Has(kCodes[3]));
}

TEST(ContourPatterns, FileFaultsNameTheFile) {
  const std::vector<Corv::u8> good = WriteContourPatternFile(SmallFile(4));
  const std::vector<Corv::u8> good3 = WriteContourPatternFile(SmallFile(3));
  // Offset of the first pattern record, four bytes past the header. Inside a record the grapheme
  // code takes bytes 0 and 1, the variant bytes 2 and 3, and the feature codes start at byte 4.
  const std::size_t record = CONTOUR_HEADER_SIZE + 4;
  // One fault for each case: a single field of a good file is overwritten, so the error can be put
  // down to that field alone.
  struct Case {
    const char* what;
    bool format3;
    std::size_t at;
    Corv::u32 value;
    int width; // bytes patched: 1, 2 or 4
    const char* error;
  };
  const char* corrupted = "ERR_SC_PATTERNS_FILE_CORRUPTED";
  const char* incompatible = "ERR_SC_PATTERNS_FILE_INCOMPATIBLE";
  // Header fields that announce another layout give the incompatible error, while impossible
  // contents give the corrupted one. Feature codes end at 7, so 8 is the first bad value. Putting
  // the fourth code into the first record makes it larger than the record after it. The curve case
  // needs format 3, where the curve lies behind its pattern: entry 100 of the first curve drops
  // from 50 to 0 after a 49.
  const Case cases[] = {
      {"other magic", false, 0, 0x46524351, 4, corrupted},
      {"version 3", false, 4, 3, 4, incompatible},
      {"record format 2", false, 8, 2, 4, incompatible},
      {"record format 5", false, 8, 5, 4, incompatible},
      {"field 19 other", false, 12, 18, 4, incompatible},
      {"73 features", false, 16, 73, 4, incompatible},
      {"negative count", false, 48, 0xFFFFFFFF, 4, corrupted},
      {"count past the file", false, 48, 0x10000000, 4, corrupted},
      {"code 8", false, record + 4 + 10, 8, 1, corrupted},
      {"not a grapheme", false, record, 3000, 2, corrupted},
      {"null code", false, record, 0, 2, corrupted},
      {"records out of code order", false, record, static_cast<Corv::u32>(kCodes[3]), 2, corrupted},
      {"decreasing curve", true, record + CONTOUR_PATTERN_SIZE + 100, 0, 1, corrupted},
  };
  for (const Case& c : cases) {
    // A fresh copy keeps the damage of one case out of the next.
    std::vector<Corv::u8> bytes = c.format3 ? good3 : good;
    if (c.width == 1) bytes[c.at] = static_cast<Corv::u8>(c.value);
    // The cast gives PatchBytes a 16-bit value, so the variant that follows the code in the record
    // stays as it was.
    if (c.width == 2) Support::PatchBytes(bytes, c.at, static_cast<Corv::u16>(c.value));
    if (c.width == 4) Support::PatchBytes(bytes, c.at, c.value);
    Loaded loaded = Load(bytes);
    EXPECT_EQ(loaded.Error.Id, c.error) << c.what;
    EXPECT_FALSE(loaded.Set) << c.what;
    EXPECT_TRUE(loaded.Named) << c.what;
  }
  std::vector<Corv::u8> cut = good;
  // A file that ends three bytes early is reported as a bad archive, not as corrupted patterns.
  cut.resize(cut.size() - 3);
  Loaded loaded = Load(cut);
  EXPECT_EQ(loaded.Error.Id, "ERR_BAD_ARCHIVE");
  EXPECT_TRUE(loaded.Named);
}

TEST(ContourPatterns, SeededCorruptionEndsInASetOrAnError) {
  std::mt19937 rng(1717);
  int loadedCount = 0;
  for (Corv::u32 format : {3u, 4u})
    loadedCount += Support::LoadSeededCorruptions(rng, WriteContourPatternFile(SmallFile(format)), 300,
                                                  [](const std::vector<Corv::u8>& bytes) { return Load(bytes); },
                                                  [](const CContourPatterns& set) {
                                                    // A damaged file that still loads must keep its
                                                    // feature codes within 0 to 7, the range the
                                                    // penalties are defined for.
                                                    for (int i = 0; i < set.GetPatternCount(); ++i)
                                                      for (int k = 0; k < CContourFeatures::Count; ++k)
                                                        ASSERT_LT(set.GetPattern(i)[4 + k], 8);
                                                  });
  // If no damaged file loaded, the check of the codes above would never have run and the test
  // would pass without proving anything.
  EXPECT_GT(loadedCount, 0);
}

TEST(ContourPatterns, ListsFilterOnLoadAndInCopies) {
  const std::vector<Corv::u8> bytes = WriteContourPatternFile(SmallFile(4));
  // Lets in the second and third grapheme but shuts out variant 1 of the third: 2 + 3 - 1 leaves 4
  // patterns. Patterns 1, 2, 3 and 5 of the full set move to positions 0 to 3, so position 3 holds
  // variant 2.
  const CPatternList list = Support::ListOf({kCodes[1], kCodes[2]}, {CPatternId(kCodes[2], 1)});
  Loaded all = Load(bytes);
  ASSERT_TRUE(all.Set);
  for (const auto& set : Support::LoadFilteredBothWays<CContourPatterns>(bytes, list, Support::LoadContourPatterns)) {
    ASSERT_EQ(set->GetPatternCount(), 4);
    EXPECT_FALSE(set->HasPatterns(kCodes[0]));
    EXPECT_EQ(set->GetPatternId(2), CPatternId(kCodes[2], 0));
    EXPECT_EQ(set->GetPatternId(3), CPatternId(kCodes[2], 2));
    EXPECT_EQ(set->FirstIndex(kCodes[2]), 2);
    // Filtering drops patterns but leaves the weight table whole, so it still equals that of the
    // unfiltered set.
    EXPECT_TRUE(set->GetWeightTable() == all.Set->GetWeightTable());
  }
}

// Codes chosen per pattern: all features f against code c.
CContourPatternFile OneGrapheme(const std::vector<int>& codes, std::optional<int> curveStart = {}) {
  CContourPatternFile file;
  for (std::size_t v = 0; v < codes.size(); ++v) {
    CContourPatternRecord r;
    r.Id = CPatternId(kCodes[0], static_cast<Corv::u16>(v));
    // With one code for all features, the distance of a variant is the sum of the penalties at
    // that code and can be worked out by hand.
    r.Codes.fill(static_cast<Corv::u8>(codes[v]));
    // Variants without a curve are expected to get distance * 255 / 500 as their estimate, and 255
    // from distance 500 on.
    if (curveStart) r.Curve = Curve(*curveStart);
    file.Patterns.push_back(r);
  }
  return file;
}

TEST(ContourPatterns, PenaltiesAndEstimates) {
  EXPECT_EQ(ContourPenalty(30, 7), 900u);
  EXPECT_EQ(ContourPenalty(30, 0), 0u);
  // The penalty is a share of the squared value, rounded down: nothing at code 0, a quarter at
  // code 4, five eighths at code 6, all of it at code 7. For 30 that gives 900 / 4 = 225 and 562
  // from 562.5; for 3 it gives 2 from 2.25 and 5 from 5.625. Small values therefore cost nothing
  // at low codes.
  const Corv::u32 p30[8] = {0, 56, 90, 140, 225, 360, 562, 900};
  const Corv::u32 p3[8] = {0, 0, 0, 1, 2, 3, 5, 9};
  for (int c = 0; c < 8; ++c) {
    EXPECT_EQ(ContourPenalty(30, c), p30[c]);
    EXPECT_EQ(ContourPenalty(3, c), p3[c]);
  }
  {
    // Zero features: distance 0 everywhere, the first pattern and curve[0].
    Loaded set = Load(WriteContourPatternFile(OneGrapheme({3, 1, 0}, 7)));
    ASSERT_TRUE(set.Set);
    CContourFeatures zero;
    Fill(zero, {});
    Corv::u16 estimate = 0;
    EXPECT_EQ(set.Set->Estimate(zero, kCodes[0], estimate), 0);
    EXPECT_EQ(estimate, 7);
    // Equal distances: the first in file order. Codes 2 and 2 after code 7.
    Loaded ties = Load(WriteContourPatternFile(OneGrapheme({7, 2, 2})));
    ASSERT_TRUE(ties.Set);
    CContourFeatures some;
    Fill(some, {{0, 10}, {5, 10}}); // 2 x 10 at code 2, 2 x 100 at 7
    // Estimate returns the variant of the nearest pattern and hands the estimate back through its
    // last argument. A later pattern has to be strictly nearer to win, so variant 1 stands against
    // variant 2.
    EXPECT_EQ(ties.Set->Estimate(some, kCodes[0], estimate), 1);
    EXPECT_EQ(estimate, 20 * 255 / 500);
    // 30 against code 7 once costs 900: past the curve, 255.
    CContourFeatures far;
    Fill(far, {{0, 30}});
    Loaded seven = Load(WriteContourPatternFile(OneGrapheme({7})));
    ASSERT_TRUE(seven.Set);
    EXPECT_EQ(seven.Set->Estimate(far, kCodes[0], estimate), 0);
    EXPECT_EQ(estimate, 255);
    // 499 still on the curve: 22 x 22 at code 7 = 484, 3 x 3 x 5/8 = 5 ...
    CContourFeatures near;
    Fill(near, {{0, 22}, {1, 3}, {2, 3}, {3, 3}});
    // At code 7 each feature costs its full square: 22 x 22 = 484, and three values of 3 add 9
    // each, giving 511.
    EXPECT_EQ(ContourDistance(near.Values(), seven.Set->GetPattern(0)), 484 + 27);
    seven.Set->Estimate(near, kCodes[0], estimate);
    EXPECT_EQ(estimate, 255); // 511 >= 500
    CContourFeatures inside;
    Fill(inside, {{0, 22}, {1, 3}});
    seven.Set->Estimate(inside, kCodes[0], estimate);
    // 484 + 9 = 493 lies just under the limit of 500 and gives 251 after rounding down.
    EXPECT_EQ(estimate, 493 * 255 / 500);
  }
}

TEST(ContourPatterns, GeneratedSearchEqualsInterpreted) {
  std::mt19937 rng(1090);
  const CContourPatternFile file = Support::SyntheticContourFile(rng, 1, 50);
  // The search reads raw records, so they are laid out here by hand: code and variant with the low
  // byte first, then the feature codes. The length must come to CONTOUR_PATTERN_SIZE, because the
  // search steps by that size.
  std::vector<Corv::u8> patterns;
  for (const auto& r : file.Patterns) {
    const Corv::u16 code = static_cast<Corv::u16>(r.Id.Code);
    patterns.push_back(static_cast<Corv::u8>(code));
    patterns.push_back(static_cast<Corv::u8>(code >> 8));
    patterns.push_back(static_cast<Corv::u8>(r.Id.Variant));
    patterns.push_back(static_cast<Corv::u8>(r.Id.Variant >> 8));
    patterns.insert(patterns.end(), r.Codes.begin(), r.Codes.end());
  }
  for (int round = 0; round < 400; ++round) {
    Corv::u8 values[CContourFeatures::Count];
    Support::RandomContourFeatures(rng, values);
    if (round % 7 == 0)
      for (auto& v : values) v = static_cast<Corv::u8>(v % 4); // close patterns: many updates
    CContourFeatures features;
    features.SetValues(values);
    const int n = 1 + static_cast<int>(rng() % 50);
    // Start and count together stay within the 50 patterns: with n = 50 the only start is 0, with
    // n = 1 it runs up to 49.
    const int start = static_cast<int>(rng() % (51 - n));
    const Corv::u8* first = patterns.data() + start * CONTOUR_PATTERN_SIZE;
    // The limit is the distance to beat on entry and the best distance on return. Distances are
    // sums of penalties and cannot be negative, so no pattern meets -5, and both searches must
    // then agree on finding nothing.
    const Corv::i32 limits[] = {2147483647, static_cast<Corv::i32>(rng() % 20000), 1, 0, -5};
    for (Corv::i32 limit : limits) {
      Corv::i32 b1 = limit, b2 = limit;
      const Corv::i32 i1 = FindNearestContourPattern(features, first, n, b1, false);
      const Corv::i32 i2 = FindNearestContourPattern(features, first, n, b2, true);
      ASSERT_EQ(i1, i2) << round << " " << limit;
      ASSERT_EQ(b1, b2) << round << " " << limit;
      if (i1 >= 0) {
        // The index counts from the first pattern passed in, not from the start of the buffer.
        ASSERT_EQ(b1, ContourDistance(values, first + i1 * CONTOUR_PATTERN_SIZE));
      }
    }
    EXPECT_NE(features.GetRoutine(), nullptr);
  }
}

TEST(ContourPatterns, TemplateIsRebuiltAfterRelease) {
  std::mt19937 rng(5);
  const CContourPatternFile file = Support::SyntheticContourFile(rng, 1, 8);
  Loaded set = Load(WriteContourPatternFile(file));
  ASSERT_TRUE(set.Set);
  Corv::u8 values[CContourFeatures::Count];
  Support::RandomContourFeatures(rng, values);
  CContourFeatures before;
  before.SetValues(values);
  Corv::u16 e1 = 0, e2 = 0, e3 = 0;
  const Corv::u16 v1 = set.Set->Estimate(before, kCodes[0], e1);
  // With generated code switched off, the template checks below would say nothing about release
  // and rebuilding.
  ASSERT_TRUE(JitCodeEnabled.Get());
  EXPECT_GT(GetContourTemplateSize(), 0);
  // Module de-initialisation runs the hook the registration installs.
  SetGraphemesDeinitHook(&ReleaseContourTemplate);
  DeinitializeGraphemes();
  SetGraphemesDeinitHook(nullptr);
  EXPECT_EQ(GetContourTemplateSize(), 0);
  // A new object is needed here: the earlier one already owns its routine and would not show that
  // the template is built again.
  CContourFeatures after;
  after.SetValues(values);
  const Corv::u16 v2 = set.Set->Estimate(after, kCodes[0], e2);
  EXPECT_GT(GetContourTemplateSize(), 0);
  EXPECT_EQ(v1, v2);
  EXPECT_EQ(e1, e2);
  // The copy made before the release still runs on its own.
  EXPECT_EQ(set.Set->Estimate(before, kCodes[0], e3), v1);
  EXPECT_EQ(e3, e1);
  // Recomputing the features gives back their routine.
  after.SetValues(values);
  // Setting values drops the routine even when they equal the old ones; the next generated search
  // has to make another.
  EXPECT_EQ(after.GetRoutine(), nullptr);
}

TEST(ContourPatterns, EnsureEstimateComputesTheHoldersFeaturesOnce) {
  Support::DenseBitmap b(12, 16);
  for (int y = 2; y < 14; ++y)
    for (int x = 3; x < 9; ++x) b.Set(x, y);
  CImageWithMetrics m(b.ToImage(), {0, 0, 12, 16}, 14, 12, 0x7FFFFFFF, -1);
  Corv::CPtr<CVectorImage> vector(new CVectorImage());
  // The holder works with the addresses of the image and the vector image, so both are declared
  // before it and destroyed after it.
  CImagesAndFeaturesHolder holder(&m, vector.get(), 3 * 1024, false);
  // Variant 0 has code 0 throughout and costs nothing whatever the features are, so the expected
  // result does not depend on the drawn rectangle.
  Loaded set = Load(WriteContourPatternFile(OneGrapheme({0, 7})));
  ASSERT_TRUE(set.Set);
  CRecVariant alternative;
  alternative.Code = kCodes[0];
  set.Set->EnsureEstimate(alternative, holder);
  EXPECT_TRUE(holder.GetContourFeatures().IsComputed());
  EXPECT_TRUE(alternative.Has(CRecVariant::RVF_Contour));
  EXPECT_EQ(alternative.ContourVariant, 0); // all codes 0: distance 0
  EXPECT_EQ(alternative.ContourEstimate, 0);
  // Flagged alternatives and graphemes without patterns keep their fields.
  alternative.ContourEstimate = 99;
  set.Set->EnsureEstimate(alternative, holder);
  EXPECT_EQ(alternative.ContourEstimate, 99);
  CRecVariant other;
  other.Code = kCodes[1];
  set.Set->EnsureEstimate(other, holder);
  EXPECT_FALSE(other.Has(CRecVariant::RVF_Contour));
  // Estimate raises an internal error for a grapheme without patterns, where EnsureEstimate leaves
  // the alternative alone. Direct callers must make sure that patterns exist.
  EXPECT_EQ(Support::InternalErrorOf([&] {
              Corv::u16 e;
              set.Set->Estimate(holder.GetContourFeatures(), kCodes[1], e);
            }).second,
            122);
}

} // namespace
