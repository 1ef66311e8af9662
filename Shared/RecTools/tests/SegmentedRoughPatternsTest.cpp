/*
 * Writes small pattern files in memory, loads them and checks what comes out, from the cluster
 * layout to the estimates stored in a recognition variant. Load returns either a set or an error,
 * so the tests check Set before using it and read Error for damaged files. SmallFile supplies the
 * common input, while the scoring test builds clusters with few distinct weights so that raw
 * scores can be worked out by hand. A raw score measures mismatch, 0 being a perfect fit, and the
 * weight table maps it to an estimate of up to 255.
 */
#include "Shared/RecTools/SegmentedRoughPatterns.h"

#include "Shared/RecTools/ImagesAndFeaturesHolder.h"

#include "support/RasterFixtures.h"
#include "support/RleFixtures.h"
#include "support/SegmentedFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

using PatternTools::CSegmentedClusterRecord;
using PatternTools::CSegmentedRoughPatternFile;
using PatternTools::WriteSegmentedRoughPatternFile;

// The first three get classes in SmallFile; the fourth stays without clusters or a range of its
// own and stands for an absent grapheme.
const std::vector<TGraphemeCode> kCodes = Support::ValidGraphemeCodes(4);

using Loaded = Support::LoadedPatterns<CSegmentedRoughPatterns>;
Loaded Load(const std::vector<Corv::u8>& bytes, const CPatternList* list = nullptr) {
  return Support::TryLoadPatterns<CSegmentedRoughPatterns>(
      [&] { return Support::LoadSegmentedRoughPatterns(bytes, list); }, "rseg");
}

// Three classes of 1, 2 and 3 clusters, ranges on two pages.
CSegmentedRoughPatternFile SmallFile(Corv::i32 version) {
  std::mt19937 rng(121);
  CSegmentedRoughPatternFile file;
  file.Version = version;
  for (int g = 0; g < 3; ++g) {
    PatternTools::CSegmentedClassRecord k;
    k.Code = kCodes[g];
    // Class g gets variants 0 to g, which makes six clusters in all.
    for (int v = 0; v <= g; ++v)
      k.Clusters.push_back(Support::RandomSegmentedCluster(rng, CPatternId(kCodes[g], static_cast<Corv::u16>(v)), version < 3));
    file.Classes.push_back(k);
  }
  CSegmentedGeometryRange r;
  // The 9 in slot 1 marks a stored range and the 77 in slot 7 the default, so a lookup shows which
  // of the two answered.
  r.Values[0] = 5;
  r.Values[1] = 9;
  file.Ranges[kCodes[0]] = r;
  file.Ranges[2990] = r;
  file.DefaultRange.Values[7] = 77;
  return file;
}

TEST(SegmentedRoughPatterns, VersionsThreeAndTwoLoad) {
  const CSegmentedRoughPatternFile file = SmallFile(3);
  Loaded loaded = Load(WriteSegmentedRoughPatternFile(file));
  ASSERT_TRUE(loaded.Set) << loaded.Error.Id;
  ASSERT_EQ(loaded.Set->GetClusterCount(), 6);
  // Runs on across the classes, since clusters lie back to back in class order: the first indices
  // are 0, 1 and 3.
  int i = 0;
  for (const auto& k : file.Classes) {
    EXPECT_EQ(loaded.Set->FirstCluster(k.Code), i);
    EXPECT_EQ(loaded.Set->ClusterCount(k.Code), static_cast<int>(k.Clusters.size()));
    for (const auto& c : k.Clusters) {
      const CSegmentedRoughCluster want = PatternTools::BuildSegmentedCluster(c);
      // The whole struct is compared, so fields beside the weights, such as the variant, must
      // match as well.
      EXPECT_EQ(std::memcmp(&loaded.Set->GetCluster(i++), &want, sizeof want), 0);
    }
  }
  EXPECT_EQ(loaded.Set->FirstCluster(kCodes[3]), -1);
  CGridSet graphemes;
  loaded.Set->GetGraphemes(graphemes);
  EXPECT_TRUE(graphemes.Has(kCodes[2]) && !graphemes.Has(kCodes[3]));
  EXPECT_EQ(loaded.Set->GetRanges().Get(2990).Values[1], 9);
  EXPECT_EQ(loaded.Set->GetRanges().Get(kCodes[1]).Values[7], 77);

  // Version 2: the largest magnitude 14 maps w to round(7 w / 14).
  CSegmentedRoughPatternFile old = SmallFile(2);
  // A reference into the file, so the changes made further down reach the next write.
  auto& weights = old.Classes[0].Clusters[0].Weights;
  weights.fill(0);
  const int w[] = {14, -14, 1, -1, 3, 13, -128};
  const int expected[] = {7, -7, 1, -1, 2, 7, 0};
  // 3 gives 7 x 3 / 14 = 1.5, rounded to 2, and 13 gives 6.5, rounded to 7.
  for (int f = 0; f < 6; ++f) weights[static_cast<std::size_t>(f)] = w[f];
  Loaded two = Load(WriteSegmentedRoughPatternFile(old));
  ASSERT_TRUE(two.Set) << two.Error.Id;
  const CSegmentedRoughCluster& c = two.Set->GetCluster(0);
  CSegmentedClusterRecord scaled;
  for (int f = 0; f < 6; ++f) scaled.Weights[static_cast<std::size_t>(f)] = expected[f];
  scaled.Id = old.Classes[0].Clusters[0].Id;
  const CSegmentedRoughCluster want = PatternTools::BuildSegmentedCluster(scaled);
  EXPECT_EQ(std::memcmp(&c, &want, sizeof want), 0);
  // A -128 beside smaller magnitudes scales past 7: corrupted.
  weights[0] = weights[1] = weights[5] = 0;
  // With 3 as the largest magnitude left beside it, -128 would become round(7 x -128 / 3) = -299.
  weights[6] = -128;
  EXPECT_EQ(Load(WriteSegmentedRoughPatternFile(old)).Error.Id, "ERR_SC_PATTERNS_FILE_CORRUPTED");
}

TEST(SegmentedRoughPatterns, MulDivRoundsHalfAwayFromZero) {
  EXPECT_EQ(MulDiv(1, 7, 14), 1);
  EXPECT_EQ(MulDiv(-1, 7, 14), -1);
  EXPECT_EQ(MulDiv(3, 7, 14), 2);
  EXPECT_EQ(MulDiv(2, 7, 14), 1);
  EXPECT_EQ(MulDiv(1, 3, -2), -2);
  EXPECT_EQ(MulDiv(0x40000000, 8, 16), 0x20000000); // the product in 64 bits
}

TEST(SegmentedRoughPatterns, FileFaultsNameTheFile) {
  const std::vector<Corv::u8> good = WriteSegmentedRoughPatternFile(SmallFile(3));
  const std::size_t ranges = good.size() - 0; // patched below from the end of the classes
  (void)ranges;
  std::size_t rangesAt = SEGMENTED_HEADER_SIZE;
  // Each class takes a 2-byte code and a 4-byte cluster count, hence the 6, followed by its
  // clusters; the sum ends where the ranges begin.
  for (int g = 0; g < 3; ++g) rangesAt += 6 + static_cast<std::size_t>(g + 1) * SEGMENTED_CLUSTER_SIZE;
  struct Case {
    const char* what;
    std::size_t at;
    Corv::u32 value;
    int width;
    const char* error;
  };
  const char* corrupted = "ERR_SC_PATTERNS_FILE_CORRUPTED";
  // Faults in the class count or the class data report corruption, those in the range block a bad
  // archive. The ranges hold an entry for 2990, so their size must be at least 2991: 2990 itself
  // is one short, and 3001 is too large.
  const Case cases[] = {
      {"other magic", 0, 0x46535251, 4, "ERR_BAD_ARCHIVE"},
      {"field 4 is 2", 4, 2, 4, "ERR_BAD_ARCHIVE_VERSION"},
      {"version 4", 8, 4, 4, "ERR_BAD_ARCHIVE_VERSION"},
      {"negative class count", 16, 0xFFFFFFFF, 4, corrupted},
      {"class count past the file", 16, 0x7FFFFFFF, 4, corrupted},
      {"class code 3000", SEGMENTED_HEADER_SIZE, 3000, 2, corrupted},
      {"cluster count past the file", SEGMENTED_HEADER_SIZE + 2, 0x01000000, 4, corrupted},
      {"cluster of every variant", SEGMENTED_HEADER_SIZE + 6 + 202, 0xFFFF, 2, corrupted},
      {"range size 3001", rangesAt + 32, 3001, 4, "ERR_BAD_ARCHIVE"},
      {"range size below the last page", rangesAt + 32, 2816, 4, "ERR_BAD_ARCHIVE"},
      {"range size below an element", rangesAt + 32, 2990, 4, "ERR_BAD_ARCHIVE"},
      {"negative page words", rangesAt + 36, 0xFFFFFFFF, 4, "ERR_BAD_ARCHIVE"},
  };
  for (const Case& c : cases) {
    std::vector<Corv::u8> bytes = good;
    // A 4-byte patch of the class code would also overwrite half of the cluster count behind it.
    if (c.width == 2) Support::PatchBytes(bytes, c.at, static_cast<Corv::u16>(c.value));
    if (c.width == 4) Support::PatchBytes(bytes, c.at, c.value);
    Loaded loaded = Load(bytes);
    EXPECT_EQ(loaded.Error.Id, c.error) << c.what;
    EXPECT_FALSE(loaded.Set) << c.what;
    EXPECT_TRUE(loaded.Named) << c.what;
  }
}

TEST(SegmentedRoughPatterns, SeededCorruptionEndsInASetOrAnError) {
  std::mt19937 rng(2121);
  int loadedCount = 0;
  for (Corv::i32 version : {2, 3})
    loadedCount += Support::LoadSeededCorruptions(rng, WriteSegmentedRoughPatternFile(SmallFile(version)), 300,
                                                  [](const std::vector<Corv::u8>& bytes) { return Load(bytes); },
                                                  [](const CSegmentedRoughPatterns&) {});
  // If every damaged file were refused, the run would show nothing about sets that load in spite
  // of the damage.
  EXPECT_GT(loadedCount, 0);
}

TEST(SegmentedRoughPatterns, ACopyEqualsAFilteredLoad) {
  const std::vector<Corv::u8> bytes = WriteSegmentedRoughPatternFile(SmallFile(3));
  // The second argument takes single clusters out: kCodes[1] keeps both of its own and kCodes[2]
  // loses variant 1, leaving 2 + 2 = 4.
  const CPatternList list = Support::ListOf({kCodes[1], kCodes[2]}, {CPatternId(kCodes[2], 1)});
  Loaded all = Load(bytes);
  ASSERT_TRUE(all.Set);
  for (const auto& set :
       Support::LoadFilteredBothWays<CSegmentedRoughPatterns>(bytes, list, Support::LoadSegmentedRoughPatterns)) {
    ASSERT_EQ(set->GetClusterCount(), 4);
    EXPECT_FALSE(set->GetClassSet().Has(kCodes[0]));
    EXPECT_EQ(set->FirstCluster(kCodes[2]), 2);
    EXPECT_EQ(set->ClusterCount(kCodes[2]), 2);
    // Indices close up over the removed cluster while variants keep their numbers: index 2 is
    // variant 0 and index 3 is variant 2.
    EXPECT_EQ(set->GetCluster(3).Variant, 2);
    EXPECT_TRUE(set->GetWeightTable() == all.Set->GetWeightTable());
    EXPECT_EQ(set->GetRanges().Get(kCodes[0]).Values[1], 9); // ranges stay
    EXPECT_EQ(set->GetRanges().Get(kCodes[3]).Values[7], 77);
  }
  // Ranges of graphemes without clusters can go: kCodes[0] and 2990 here.
  all.Set->RemoveUnusedRanges();
  EXPECT_FALSE(all.Set->GetRanges().Has(2990));
  EXPECT_TRUE(all.Set->GetRanges().Has(kCodes[0]));
  // CreateFiltered hands over a raw pointer that the unique_ptr then owns. The copy keeps the
  // range of kCodes[0] although its clusters are gone, until RemoveUnusedRanges drops it and
  // lookups fall back to the default.
  std::unique_ptr<CSegmentedRoughPatterns> copy(static_cast<CSegmentedRoughPatterns*>(all.Set->CreateFiltered(list)));
  copy->RemoveUnusedRanges();
  EXPECT_FALSE(copy->GetRanges().Has(kCodes[0]));
  EXPECT_EQ(copy->GetRanges().Get(kCodes[0]).Values[7], 77);
}

// Clusters whose weights are +8 on the given features and -7 elsewhere.
CSegmentedClusterRecord Favouring(const CPatternId& id, std::initializer_list<int> features, int elsewhere = 0) {
  CSegmentedClusterRecord r;
  r.Id = id;
  // Features not listed get the value of elsewhere, 0 unless given: the test below passes -1 for
  // clusters 4 and 5 and leaves cluster 6 at 0.
  r.Weights.fill(elsewhere);
  for (int f : features) r.Weights[static_cast<std::size_t>(f)] = 8;
  return r;
}

TEST(SegmentedRoughPatterns, RawScoresAndEstimates) {
  CSegmentedRoughPatternFile file;
  PatternTools::CSegmentedClassRecord k;
  k.Code = kCodes[0];
  k.Clusters = {Favouring(CPatternId(kCodes[0], 4), {1, 2}, -1), Favouring(CPatternId(kCodes[0], 5), {1, 2}, -1),
                Favouring(CPatternId(kCodes[0], 6), {1, 2, 3})};
  file.Classes.push_back(k);
  Loaded loaded = Load(WriteSegmentedRoughPatternFile(file));
  ASSERT_TRUE(loaded.Set);
  CSegmentedFeatureSet set;
  set.Set(1);
  set.Set(2);
  for (bool generate : {false, true}) {
    CSegmentedRoughCompareCode code(set, generate);
    Corv::u16 variant = 0;
    // Cluster 6: P = 24, N = 0, S = 16: raw 2000 x 8 / 24 = 666; clusters 4
    // and 5 tie at raw 0 (every positive active, no negative one): 4.
    EXPECT_EQ(loaded.Set->FindBestCluster(code, kCodes[0], variant), 0);
    EXPECT_EQ(variant, 4);
    CRecVariant alternative(kCodes[0], 0);
    loaded.Set->Estimate(alternative, code);
    EXPECT_TRUE(alternative.Has(CRecVariant::RVF_Segmented));
    EXPECT_EQ(alternative.SegmentedEstimate, 0);
    EXPECT_EQ(alternative.SegmentedVariant, 4);
    // Outside the class set: no estimate, flag clear.
    CRecVariant other(kCodes[1], 0);
    loaded.Set->Estimate(other, code);
    EXPECT_FALSE(other.Has(CRecVariant::RVF_Segmented));
  }
  // Nothing active against a cluster of positive weights only: raw 2000 less
  // the truncation of the stored scale.
  CSegmentedRoughPatternFile far;
  k.Clusters = {Favouring(CPatternId(kCodes[0], 0), {1, 2, 3})};
  far.Classes = {k};
  Loaded farSet = Load(WriteSegmentedRoughPatternFile(far));
  ASSERT_TRUE(farSet.Set);
  // An empty set compares as 0, so S = 0 and the score before truncation is 2000 x (24 - 0) / 24 =
  // 2000.
  CSegmentedRoughCompareCode none(CSegmentedFeatureSet{}, true);
  Corv::u16 variant = 0;
  EXPECT_EQ(farSet.Set->FindBestCluster(none, kCodes[0], variant), 1999);
  CRecVariant alternative(kCodes[0], 0);
  farSet.Set->Estimate(alternative, none);
  EXPECT_EQ(alternative.SegmentedEstimate, 255);
  // The default curve of 800: raw 799 still on it, 800 past it.
  EXPECT_EQ(farSet.Set->GetWeightTable().Normalize(799, CPatternId(kCodes[0], 0)), 799 * 255 / 800);
  // The integer division 799 x 255 / 800 gives 254, so 255 is first reached at 800.
  EXPECT_EQ(farSet.Set->GetWeightTable().Normalize(800, CPatternId(kCodes[0], 0)), 255);
}

TEST(SegmentedRoughPatterns, EstimateThroughTheHolder) {
  Support::DenseBitmap b(20, 24);
  for (int y = 2; y < 22; ++y)
    for (int x = 3; x < 17; ++x) b.Set(x, y);
  // Declared before the holder, which gets its address, so it is destroyed after the holder.
  CImageWithMetrics m(b.ToImage(), {0, 0, 20, 24}, 22, 20, 0x7FFFFFFF, -1);
  Corv::CPtr<CVectorImage> vector(new CVectorImage());
  CImagesAndFeaturesHolder holder(&m, vector.get(), 3 * 1024, false);
  Loaded loaded = Load(WriteSegmentedRoughPatternFile(SmallFile(3)));
  ASSERT_TRUE(loaded.Set);
  CRecVariant alternative(kCodes[2], 0);
  loaded.Set->Estimate(alternative, holder);
  EXPECT_TRUE(alternative.Has(CRecVariant::RVF_Segmented));
  EXPECT_FALSE(holder.GetSegmentedFeatures().IsEmpty());
  // Interpreted code over the same features must give the same estimate and variant as the path
  // through the holder.
  CSegmentedRoughCompareCode direct(holder.GetSegmentedFeatures(), false);
  CRecVariant again(kCodes[2], 0);
  loaded.Set->Estimate(again, direct);
  EXPECT_EQ(again.SegmentedEstimate, alternative.SegmentedEstimate);
  EXPECT_EQ(again.SegmentedVariant, alternative.SegmentedVariant);
}

} // namespace
