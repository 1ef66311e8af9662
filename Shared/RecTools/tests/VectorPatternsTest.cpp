/*
 * Checks pattern sets for vector recognition from file bytes to comparison results. A small file
 * is built in memory, written to bytes and loaded, and the loaded set is compared with what went
 * in. Other tests damage the bytes at chosen or random places and expect an error or a usable set,
 * or filter the set by a pattern list. The last tests follow the arithmetic: a distance is
 * calculated from feature weights, mapped to an estimate, and combined with pair patterns into a
 * signed level.
 */
#include "Shared/RecTools/VectorPatterns.h"

#include "support/RasterFixtures.h"
#include "support/VectorPatternFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

using PatternTools::CVectorDiffPairRecord;
using PatternTools::CVectorPatternFile;
using PatternTools::WriteVectorPatternFile;

const std::vector<TGraphemeCode> kCodes = Support::ValidGraphemeCodes(4);

using Loaded = Support::LoadedPatterns<CVectorPatterns>;
// The result holds either a set or the error that stopped the load, so tests can examine failures
// without catching exceptions themselves.
Loaded Load(const std::vector<Corv::u8>& bytes, const char* setName = "Handprinted", const CPatternList* list = nullptr) {
  return Support::TryLoadPatterns<CVectorPatterns>(
      [&] { return Support::LoadVectorPatterns(bytes, list, setName); }, "ptv");
}

// Three graphemes of 1, 2 and 3 records and three diff pairs.
CVectorPatternFile SmallFile(Corv::u32 kind) {
  // The seed is fixed, so two calls with the same kind give identical records. The checksum test
  // relies on this when it compares a changed file with a fresh one.
  std::mt19937 rng(166);
  CVectorPatternFile file;
  file.Kind = kind;
  // Grapheme g gets variants 0 to g, which gives 1 + 2 + 3 = 6 records, already in the ascending
  // order that loading demands.
  for (int g = 0; g < 3; ++g)
    for (int v = 0; v <= g; ++v) file.Records.push_back(Support::RandomVectorRecord(rng, CPatternId(kCodes[g], static_cast<Corv::u16>(v))));
  file.WithDiffs = true;
  CVectorDiffPairRecord d;
  d.First = CPatternId(kCodes[0], CPatternId::AllVariants);
  d.SecondCode = kCodes[1];
  d.Divisor = 3;
  d.Bias = 2;
  d.EstimateWeight = 1;
  d.Terms = {{0, 10}, {5, -4}};
  file.Diffs.push_back(d);
  // The same object is filled again, so the divisor, bias and estimate weight of the first pair
  // carry over to this one.
  d.First = CPatternId(kCodes[1], 1);
  d.SecondCode = kCodes[2];
  d.SecondVariant = 2;
  d.Terms = {{127, 3}};
  file.Diffs.push_back(d);
  return file;
}

TEST(VectorPatterns, WrittenKindsLoadBack) {
  for (Corv::u32 kind : {1u, 2u}) {
    const CVectorPatternFile file = SmallFile(kind);
    Loaded loaded = Load(WriteVectorPatternFile(file), kind == 2 ? "Checkmark" : "Handprinted");
    ASSERT_TRUE(loaded.Set) << loaded.Error.Id;
    // The file counts kinds from 1 and the loaded set from 0; the checksum below takes the loaded
    // value.
    EXPECT_EQ(loaded.Set->GetKind(), kind - 1);
    EXPECT_TRUE(loaded.Set->GetCorrection());
    const auto& records = loaded.Set->GetRecords().Records();
    ASSERT_EQ(records.GetSize(), 6);
    EXPECT_EQ(std::memcmp(records.GetData(), file.Records.data(), 6 * sizeof(CVectorPatternRecord)), 0);
    EXPECT_EQ(loaded.Set->GetChecksum(), CalculateVectorChecksum(file.Records.data(), 6, static_cast<Corv::u8>(kind - 1)));
    // Variant 4 has no record, but the pair was written for all variants of its first grapheme and
    // matches regardless. The second pair names variant 1, so a lookup with variant 0 finds
    // nothing.
    EXPECT_NE(loaded.Set->GetDiffs().FindRecord(kCodes[0], 4, VectorDiffKey(kCodes[1], 0)), nullptr);
    EXPECT_NE(loaded.Set->GetDiffs().FindRecord(kCodes[1], 1, VectorDiffKey(kCodes[2], 2)), nullptr);
    EXPECT_EQ(loaded.Set->GetDiffs().FindRecord(kCodes[1], 0, VectorDiffKey(kCodes[2], 2)), nullptr);
    CGridSet graphemes;
    loaded.Set->GetGraphemes(graphemes);
    EXPECT_TRUE(graphemes.Has(kCodes[2]) && !graphemes.Has(kCodes[3]));
  }
  // The checksum sees every field: one weight changes it.
  CVectorPatternFile file = SmallFile(1);
  const Corv::u32 before = CalculateVectorChecksum(file.Records.data(), 6, 0);
  file.Records[3].Weights[200] ^= 1;
  EXPECT_NE(CalculateVectorChecksum(file.Records.data(), 6, 0), before);
  // With kind 1, the check-mark kind, the changed weight makes no difference. That kind has
  // features 0 to 127, so weight 200 lies outside the part that enters the sum.
  EXPECT_EQ(CalculateVectorChecksum(file.Records.data(), 6, 1), CalculateVectorChecksum(SmallFile(1).Records.data(), 6, 1));
  // No records: an empty set.
  CVectorPatternFile empty;
  Loaded none = Load(WriteVectorPatternFile(empty));
  ASSERT_TRUE(none.Set);
  CGridSet graphemes;
  none.Set->GetGraphemes(graphemes);
  EXPECT_FALSE(graphemes.Has(kCodes[0]));
  EXPECT_FALSE(none.Set->HasRecords(kCodes[0]));
}

TEST(VectorPatterns, FileFaultsNameTheFile) {
  PatternTools::CVectorFileLayout layout;
  const std::vector<Corv::u8> good = WriteVectorPatternFile(SmallFile(1), &layout);
  // The record section starts with a count of 4 bytes, and the first record follows it.
  const std::size_t record = layout.Records + 4;
  const std::size_t firstDiff = layout.RecordBytes; // kCodes[0]'s record: {second, variant, d, ...}
  const char* corrupted = "ERR_SC_PATTERNS_FILE_CORRUPTED";
  const char* incompatible = "ERR_SC_PATTERNS_FILE_INCOMPATIBLE";
  struct Case {
    const char* what;
    const char* setName;
    std::size_t at;
    Corv::u32 value;
    int width;
    const char* error;
  };
  // A case overwrites width bytes at one offset. The check-mark case writes the usual magic, so
  // its fault lies in the set name alone. The case with records out of order gives the first
  // record the highest code, ahead of the smaller ones that follow.
  const Case cases[] = {
      {"other magic", "Handprinted", 0, 0x46525651, 4, corrupted},
      {"version 5", "Handprinted", 4, 5, 4, incompatible},
      {"field 8 is 1", "Handprinted", 8, 1, 4, incompatible},
      {"field 8 negative", "Handprinted", 8, 0xFFFFFFFF, 4, corrupted},
      {"kind 3", "Handprinted", 12, 3, 4, incompatible},
      {"kind 1 with 128 features", "Handprinted", 16, 128, 4, incompatible},
      {"a check-mark set of kind 1", "Checkmark", 0, VECTOR_PATTERNS_MAGIC, 4, corrupted},
      {"negative count", "Handprinted", layout.Records, 0xFFFFFFFF, 4, corrupted},
      {"count past the file", "Handprinted", layout.Records, 0x01000000, 4, corrupted},
      {"not a grapheme", "Handprinted", record, 3000, 2, corrupted},
      {"records out of order", "Handprinted", record, static_cast<Corv::u32>(kCodes[3]), 2, corrupted},
      {"every variant", "Handprinted", record + 2, 0xFFFF, 2, corrupted},
      {"scale 0", "Handprinted", record + 4, 0, 4, corrupted},
      {"divisor 0", "Handprinted", firstDiff + 4, 0, 2, corrupted},
      {"feature 224", "Handprinted", firstDiff + 12, 224, 1, corrupted},
  };
  for (const Case& c : cases) {
    // Starting from a fresh copy of the good bytes keeps the faults from adding up, so an error
    // belongs to the one change of its case.
    std::vector<Corv::u8> bytes = good;
    if (c.width == 1) bytes[c.at] = static_cast<Corv::u8>(c.value);
    if (c.width == 2) Support::PatchBytes(bytes, c.at, static_cast<Corv::u16>(c.value));
    if (c.width == 4) Support::PatchBytes(bytes, c.at, c.value);
    Loaded loaded = Load(bytes, c.setName);
    EXPECT_EQ(loaded.Error.Id, c.error) << c.what;
    EXPECT_FALSE(loaded.Set) << c.what;
    EXPECT_TRUE(loaded.Named) << c.what;
  }
  // A hand-printed set of check-mark kind; a check-mark feature 128.
  PatternTools::CVectorFileLayout markLayout;
  std::vector<Corv::u8> marks = WriteVectorPatternFile(SmallFile(2), &markLayout);
  EXPECT_EQ(Load(marks, "Handprinted").Error.Id, corrupted);
  // Feature numbers start at 0, so 128 is the first one outside the 128 features of this kind, as
  // 224 is for the hand-printed kind above.
  marks[markLayout.RecordBytes + 12] = 128;
  EXPECT_EQ(Load(marks, "Checkmark").Error.Id, corrupted);
}

TEST(VectorPatterns, SeededCorruptionEndsInASetOrAnError) {
  std::mt19937 rng(1666);
  int loadedCount = 0;
  for (Corv::u32 kind : {1u, 2u})
    loadedCount += Support::LoadSeededCorruptions(
        rng, WriteVectorPatternFile(SmallFile(kind)), 300,
        [&](const std::vector<Corv::u8>& bytes) { return Load(bytes, kind == 2 ? "Checkmark" : "Handprinted"); },
        [](const CVectorPatterns&) {});
  // If no damaged file loaded, the run would have exercised the error paths alone.
  EXPECT_GT(loadedCount, 0);
}

TEST(VectorPatterns, ACopyEqualsAFilteredLoad) {
  const std::vector<Corv::u8> bytes = WriteVectorPatternFile(SmallFile(1));
  // The list admits the second and third grapheme without variant 1 of the third. Of the six
  // records, 2 + 2 = 4 remain, and the last one is variant 2 of the third grapheme.
  const CPatternList list = Support::ListOf({kCodes[1], kCodes[2]}, {CPatternId(kCodes[2], 1)});
  Loaded all = Load(bytes);
  ASSERT_TRUE(all.Set);
  auto load = [](const std::vector<Corv::u8>& b, const CPatternList* l) { return Support::LoadVectorPatterns(b, l); };
  for (const auto& set : Support::LoadFilteredBothWays<CVectorPatterns>(bytes, list, load)) {
    const auto& records = set->GetRecords().Records();
    ASSERT_EQ(records.GetSize(), 4);
    EXPECT_EQ(records[3].GetPatternId(), CPatternId(kCodes[2], 2));
    EXPECT_FALSE(set->HasRecords(kCodes[0]));
    // The checksum and the weight table still describe the whole file, not the records left by the
    // filter. Pairs are filtered, though: the one that involves the first grapheme is gone.
    EXPECT_EQ(set->GetChecksum(), all.Set->GetChecksum());
    EXPECT_TRUE(set->GetWeightTable() == all.Set->GetWeightTable());
    EXPECT_EQ(set->GetDiffs().FindRecord(kCodes[0], 0, VectorDiffKey(kCodes[1], 0)), nullptr);
    EXPECT_NE(set->GetDiffs().FindRecord(kCodes[1], 1, VectorDiffKey(kCodes[2], 2)), nullptr);
  }
}

TEST(VectorPatterns, RelativeEstimateDifference) {
  // The values fit the difference divided by the smaller estimate, where a ratio of 1 gives 204.
  // Here the ratio is 290 / 10 = 29, which would give far more, so the result stops at 2048.
  EXPECT_EQ(CalculateRelativeEstimateDifference(300, 10), 2048);
  EXPECT_EQ(CalculateRelativeEstimateDifference(10, 20), -204);
  EXPECT_EQ(CalculateRelativeEstimateDifference(40, 40), 0);
  EXPECT_EQ(CalculateRelativeEstimateDifference(1, 0), 204); // an estimate of 0 divides by 1
}

// One grapheme's records: scale 2048, so that with no active feature the
// distance is 2048 - offset.
CVectorPatternFile Distances(std::initializer_list<Corv::u32> offsets) {
  CVectorPatternFile file;
  // Variants are numbered in list order, which keeps the records in the order the loader demands.
  Corv::u16 v = 0;
  for (Corv::u32 offset : offsets) {
    CVectorPatternRecord r{};
    r.Code = static_cast<Corv::u16>(kCodes[0]);
    r.Variant = v++;
    r.Scale = 2048;
    r.Offset = offset;
    file.Records.push_back(r);
  }
  return file;
}

TEST(VectorPatterns, DistancesAndEstimates) {
  const std::vector<Corv::u8> zeros(224, 0);
  const CVectorFeatures none(zeros.data(), 224);
  // Distance 65541: its low 16 bits would read 5; it is far, 255.
  Loaded far = Load(WriteVectorPatternFile(Distances({2048u - 65541u})));
  // The offset 2048 - 65541 wraps around in 32 bits and stands for -63493, and 2048 + 63493 is
  // 65541.
  ASSERT_TRUE(far.Set);
  Corv::u16 estimate = 0;
  far.Set->Estimate(none, kCodes[0], estimate);
  EXPECT_EQ(estimate, 255);
  // Distance 5: the default curve of 600 at 5. Equal distances: the last.
  Loaded near = Load(WriteVectorPatternFile(Distances({2040, 2043, 2043})));
  ASSERT_TRUE(near.Set);
  // The three distances are 8, 5 and 5, so the nearest record is found twice and variant 2 wins.
  // The estimate is 1275 / 600, cut to 2.
  EXPECT_EQ(near.Set->Estimate(none, kCodes[0], estimate), 2);
  EXPECT_EQ(estimate, 5 * 255 / 600);
  // Active features: S weights x 4 less 510 per feature.
  std::vector<Corv::u8> bytes(224, 0);
  bytes[3] = bytes[100] = 1;
  const CVectorFeatures two(bytes.data(), 224);
  ASSERT_EQ(two.GetCount(), 2);
  CVectorPatternRecord r{};
  r.Scale = 4096;
  r.Offset = 1000;
  r.Weights[3] = 200;
  // The 1020 passed in is 510 for each of the two active features. It cancels 4 x (200 + 55)
  // exactly, so the offset alone is left over.
  r.Weights[100] = 55;
  // D = 4 x 255 - 1020 + 1000 = 1000; (4096 - 1000) x 2048 / 4096 = 1548.
  EXPECT_EQ(CompareVectorFeatures(two, 1020, r), 1548);
}

TEST(VectorPatterns, DiffLevelsAreAntisymmetric) {
  Loaded loaded = Load(WriteVectorPatternFile(SmallFile(1)));
  ASSERT_TRUE(loaded.Set);
  std::vector<Corv::u8> bytes(224, 0);
  bytes[0] = 1;
  const Support::CFixedVectorFeatures features(bytes);
  CRecVariant a(kCodes[0], 0, CRecVariant::RVF_Vector);
  CRecVariant b(kCodes[1], 0, CRecVariant::RVF_Vector);
  a.VectorEstimate = 30;
  b.VectorEstimate = 60;
  // W = 10 (feature 0 set, feature 5 not); x = (10 + 2) x 256 + (30, 60) =
  // 3072 - 204 = 2868; ceil(8 x 2868 / 3) = 7648.
  EXPECT_EQ(loaded.Set->CompareAlternatives(a, b, features), 7648);
  // The pair is stored in one direction, so for the swapped order the level must come from the
  // same pattern with its sign turned.
  EXPECT_EQ(loaded.Set->CompareAlternatives(b, a, features), -7648);
  // Estimates both 300 or more, or a missing flag: no level.
  CRecVariant c = b;
  c.Flags = 0;
  EXPECT_EQ(loaded.Set->CompareAlternatives(a, c, features), VECTOR_NO_LEVEL);
  a.VectorEstimate = b.VectorEstimate = 300;
  EXPECT_EQ(loaded.Set->CompareAlternatives(a, b, features), VECTOR_NO_LEVEL);
  // No diff pattern for the pair.
  CRecVariant d(kCodes[2], 0, CRecVariant::RVF_Vector);
  // The estimate goes back below 300, so that the missing pattern, and not the limit on estimates,
  // is the reason for the result.
  a.VectorEstimate = 30;
  EXPECT_EQ(loaded.Set->CompareAlternatives(a, d, features), VECTOR_NO_LEVEL);
}

} // namespace
