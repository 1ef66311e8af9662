/*
 * Checks combine pattern sets, which mix the raster, vector, contour and segmented estimates of a
 * candidate and settle the order by comparing pairs. Files are built in memory, altered, written
 * to bytes and loaded, so both the accepted layout and the errors are covered. The later tests
 * follow recognition: estimates are mixed by a record's weights, passed through a curve, cut to
 * the best fifteen and reordered by votes. Recognition also needs the confidence tables and the
 * synthetic families, which CRecognitionSetup prepares.
 */
#include "Shared/RecTools/CombinePatterns.h"

#include "tools/patterns/CombinePatternWriter.h"

#include "Shared/RecTools/ConfidenceTables.h"
#include "Shared/RecTools/ContourPatterns.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Shared/RecTools/RasterPatterns.h"
#include "Shared/RecTools/SegmentedRoughPatterns.h"
#include "Shared/RecTools/VectorPatterns.h"

#include "Shared/RecTools/CombineDiffPattern.h"

#include "support/CombineFixtures.h"
#include "support/InternalErrorCheck.h"
#include "support/RasterFixtures.h"
#include "support/RleFixtures.h"
#include "support/VectorFixtures.h"

#include <random>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>

namespace {

using PatternTools::CCombinePatternFile;
using PatternTools::WriteCombinePatternFile;

// The first three codes get records in SmallFile and the fourth stays without one, which the
// lookups of a missing code rely on. The order matters, since the loader rejects descending codes.
const std::vector<TGraphemeCode> kCodes = Support::ValidGraphemeCodes(4);

using Loaded = Support::LoadedPatterns<CCombinePatterns>;
// Returns either a set or an error, so tests check Set before using it. A list, when given,
// restricts the records that are kept.
Loaded Load(const std::vector<Corv::u8>& bytes, const CPatternList* list = nullptr) {
  return Support::TryLoadPatterns<CCombinePatterns>(
      [&] {
        return std::unique_ptr<CCombinePatterns>(static_cast<CCombinePatterns*>(
            Support::CreatePatternsFromBytes(bytes, CCombinePatterns::Create, "pto", list)));
      },
      "pto");
}

// Takes the raster, vector and segmented weights. The contour weight is not passed, because it is
// what the three leave of 32767.
CCombinePattern Record(TGraphemeCode code, Corv::i16 w1, Corv::i16 w2, Corv::i16 w3) {
  CCombinePattern r;
  r.Code = static_cast<Corv::u16>(code);
  r.RasterWeight = w1;
  r.VectorWeight = w2;
  r.SegmentedWeight = w3;
  return r;
}

// Derives the weights and one term from the bias, so that a mixed-up pair shows in more than one
// field. The bias has to stay small for bias + k to fit an i8: 60 gives 75 at k = 15.
CCombineDiffPattern Pair(Corv::i32 bias) {
  CCombineDiffPattern p;
  p.Bias = bias;
  for (int k = 0; k < COMBINE_PAIR_WEIGHTS; ++k) p.Weights[k] = static_cast<Corv::i8>(bias + k);
  p.RasterTerm.C = static_cast<Corv::i16>(bias);
  return p;
}

// Three records, every pair distinct by its bias.
CCombinePatternFile SmallFile() {
  CCombinePatternFile file;
  file.Default = Record(0, 100, 200, 300);
  // The third weight is k, which makes the records differ by more than their code.
  for (int k = 0; k < 3; ++k) file.Records.push_back({Record(kCodes[k], 1000, 2000, static_cast<Corv::i16>(k)), 0});
  // Pair keys name the smaller code first, and three records need all 3 x 2 / 2 = 3 pairs.
  file.Pairs[{kCodes[0], kCodes[1]}] = Pair(10);
  file.Pairs[{kCodes[0], kCodes[2]}] = Pair(20);
  file.Pairs[{kCodes[1], kCodes[2]}] = Pair(30);
  return file;
}

TEST(CombinePatterns, WrittenFileLoadsBackEqual) {
  const CCombinePatternFile file = SmallFile();
  Loaded loaded = Load(WriteCombinePatternFile(file));
  ASSERT_TRUE(loaded.Set) << loaded.Error.Id;
  const CCombinePatterns& set = *loaded.Set;
  EXPECT_EQ(set.GetDefaultPattern(), file.Default);
  ASSERT_EQ(set.GetPatternCount(), 3);
  ASSERT_EQ(set.GetPairCount(), 3);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(set.GetPattern(k), file.Records[static_cast<std::size_t>(k)].Pattern);
    EXPECT_TRUE(set.HasPattern(kCodes[k]));
    EXPECT_EQ(set.FindPattern(kCodes[k]), file.Records[static_cast<std::size_t>(k)].Pattern);
  }
  EXPECT_FALSE(set.HasPattern(kCodes[3]));
  // Pairs ordered by the larger code's position, then the smaller's.
  EXPECT_EQ(set.GetPairIndex(kCodes[0], kCodes[1]), 0);
  EXPECT_EQ(set.GetPairIndex(kCodes[0], kCodes[2]), 1);
  EXPECT_EQ(set.GetPairIndex(kCodes[1], kCodes[2]), 2);
  for (const auto& [codes, pair] : file.Pairs) EXPECT_EQ(set.GetPair(codes.first, codes.second), pair);
  EXPECT_EQ(set.GetDefaultPair(), CCombineDiffPattern{});
  // The untrained raster term has the factors 1 and -1 and the constant 0.
  EXPECT_EQ(set.GetDefaultPair().RasterTerm, (CCombineEstimateTerm{1, -1, 0}));
  CGridSet graphemes;
  graphemes.AddAllGraphemes();
  // GetGraphemes narrows the set passed in. It starts with all graphemes, and kCodes[3], which has
  // no record, is gone afterwards.
  set.GetGraphemes(graphemes);
  EXPECT_TRUE(graphemes.Has(kCodes[2]) && !graphemes.Has(kCodes[3]));
}

TEST(CombinePatterns, LoaderCases) {
  const char* corrupted = "ERR_SC_PATTERNS_FILE_CORRUPTED";
  const char* incompatible = "ERR_SC_PATTERNS_FILE_INCOMPATIBLE";
  struct Case {
    const char* Name;
    std::function<void(CCombinePatternFile&)> Edit;
    const char* Error; // "" when the file loads
  };
  // The weight limits follow from the total of 32767: 3 x 10923 = 32769 exceeds it, while 3 x
  // 10922 = 32766 leaves 1 for the contour. Flags may be 0 or 1, and the number of pairs must fit
  // the number of records.
  const Case cases[] = {
      {"mode -1 has no checksum", [](CCombinePatternFile& f) { f.ChecksumMode = -1; }, ""},
      {"mode 1", [](CCombinePatternFile& f) { f.ChecksumMode = 1; }, incompatible},
      {"bad magic", [](CCombinePatternFile& f) { f.Magic = 0x46524F51; }, corrupted},
      {"version 3", [](CCombinePatternFile& f) { f.Version = 3; }, incompatible},
      {"field 12 is 2", [](CCombinePatternFile& f) { f.Field12 = 2; }, incompatible},
      {"15 pair weights", [](CCombinePatternFile& f) { f.Field16 = 15; }, incompatible},
      {"no records no pairs",
       [](CCombinePatternFile& f) {
         f.Records.clear();
         f.Pairs.clear();
       },
       ""},
      {"3 records 2 pairs", [](CCombinePatternFile& f) { f.PairCount = 2; }, corrupted},
      {"3 records 4 pairs", [](CCombinePatternFile& f) { f.PairCount = 4; }, corrupted},
      {"repeated code", [](CCombinePatternFile& f) { f.Records[2].Pattern.Code = f.Records[1].Pattern.Code; }, corrupted},
      {"descending codes", [](CCombinePatternFile& f) { std::swap(f.Records[0], f.Records[1]); }, corrupted},
      {"code 3000", [](CCombinePatternFile& f) { f.Records[2].Pattern.Code = 3000; }, corrupted},
      {"weights 10923 x 3",
       [](CCombinePatternFile& f) { f.Records[1].Pattern = Record(kCodes[1], 10923, 10923, 10923); }, corrupted},
      {"weights 10922 x 3",
       [](CCombinePatternFile& f) { f.Records[1].Pattern = Record(kCodes[1], 10922, 10922, 10922); }, ""},
      {"negative weight", [](CCombinePatternFile& f) { f.Records[0].Pattern.VectorWeight = -1; }, corrupted},
      {"record flag 2", [](CCombinePatternFile& f) { f.Records[0].Flag = 2; }, "ERR_BAD_ARCHIVE"},
      {"pair flag 2", [](CCombinePatternFile& f) { f.PairFlag = 2; }, "ERR_BAD_ARCHIVE"},
      {"record flag 1, pair flag 1",
       [](CCombinePatternFile& f) {
         f.Records[0].Flag = 1;
         f.PairFlag = 1;
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case edits its own new file, so no change carries over to the next one.
    CCombinePatternFile file = SmallFile();
    c.Edit(file);
    Loaded loaded = Load(WriteCombinePatternFile(file));
    EXPECT_EQ(loaded.Error.Id, c.Error);
    if (*c.Error != 0) {
      EXPECT_TRUE(loaded.Named);
    }
    // The extra checks are tied to the case by its name, so renaming a case in the table without
    // changing it here drops them silently. The test for Set keeps a failed load from ending in a
    // null access.
    if (std::string(c.Name) == "weights 10922 x 3" && loaded.Set) {
      EXPECT_EQ(loaded.Set->GetPattern(1).ContourWeight(), 1);
    }
    if (std::string(c.Name) == "no records no pairs" && loaded.Set) {
      EXPECT_FALSE(loaded.Set->HasPattern(kCodes[0]));
      EXPECT_EQ(loaded.Set->GetDefaultPattern(), file.Default);
      // A variant is mixed with the default record, no curve applied.
      CRecVariant v(kCodes[0], 0, CRecVariant::RVF_Raster);
      v.RasterEstimate = 40;
      loaded.Set->EnsureCombinedEstimate(v);
      // The absent estimates count as 255 and the contour weight is 32767 - 600 = 32167. The sum
      // 8334085 divided by 32767 truncates to 254.
      EXPECT_EQ(v.CombinedEstimate, (100 * 40 + 200 * 255 + 300 * 255 + (32767 - 600) * 255) / 32767);
    }
  }
}

TEST(CombinePatterns, PairCountIsCheckedBeforeThePairs) {
  // Without a checksum the pair count is the file's last field.
  CCombinePatternFile file = SmallFile();
  file.ChecksumMode = -1;
  // No pairs are written then, so the four bytes of the count end the file and can be overwritten
  // below.
  file.PairCount = 0;
  const std::vector<Corv::u8> good = WriteCombinePatternFile(file);
  const struct {
    Corv::i32 Count;
    const char* Error;
  } cases[] = {{2147483647, "ERR_SC_PATTERNS_FILE_CORRUPTED"}, {3, "ERR_SC_PATTERNS_FILE_CORRUPTED"},
               {-1, "ERR_BAD_ARCHIVE"}};
  // A count of 3 suits the three records, but no pair data follow, so it fails like the huge one.
  // A negative count is refused as a bad archive instead.
  for (const auto& c : cases) {
    std::vector<Corv::u8> bytes = good;
    std::memcpy(bytes.data() + bytes.size() - 4, &c.Count, 4);
    EXPECT_EQ(Load(bytes).Error.Id, c.Error) << c.Count;
  }
  // A record count the file cannot hold.
  std::vector<Corv::u8> records = WriteCombinePatternFile(SmallFile());
  const Corv::i32 huge = 2147483647;
  // The record count sits at a fixed offset, which moves if a field before it changes size. The
  // checksum no longer fits either, but the error expected is that of the count, so the count is
  // checked first.
  std::memcpy(records.data() + 57, &huge, 4);
  EXPECT_EQ(Load(records).Error.Id, "ERR_SC_PATTERNS_FILE_CORRUPTED");
}

TEST(CombinePatterns, ChecksumCoversWeightsNotFlagsOrTerms) {
  CCombinePatternFile file = SmallFile();
  // Reads the checksum back from the last four bytes, which works for files written with one.
  const auto checksum = [](const CCombinePatternFile& f) {
    const std::vector<Corv::u8> bytes = WriteCombinePatternFile(f);
    Corv::u32 h;
    std::memcpy(&h, bytes.data() + bytes.size() - 4, 4);
    return h;
  };
  const Corv::u32 base = checksum(file);
  CCombinePatternFile flags = file;
  flags.Records[1].Flag = 1;
  flags.PairFlag = 1;
  EXPECT_EQ(checksum(flags), base);
  CCombinePatternFile term = file;
  // Contrast this with the weight below: a changed term leaves the checksum as it was.
  term.Pairs[{kCodes[0], kCodes[1]}].VectorTerm.C = 99;
  EXPECT_EQ(checksum(term), base);
  CCombinePatternFile weight = file;
  // The value was 10 + 15 = 25, so writing 1 is a real change.
  weight.Pairs[{kCodes[0], kCodes[1]}].Weights[15] = 1;
  EXPECT_NE(checksum(weight), base);

  // The checksum's order over a default record and one record: each record's
  // code and weights in turn, chained by rotation.
  CCombinePatternFile one;
  one.Default = Record(0, 1, 2, 3);
  one.Records.push_back({Record(kCodes[0], 4, 5, 6), 0});
  const auto rotl = [](Corv::u32 x) { return (x << 5) | (x >> 27); };
  // Starts from the code 0, then rotates by 5 bits and mixes in each weight: 1, then 32 ^ 2 = 34,
  // then 1088 ^ 3 = 1091.
  Corv::u32 h = rotl(rotl(rotl(0u) ^ 1u) ^ 2u) ^ 3u;
  Corv::u32 x = rotl(rotl(rotl(static_cast<Corv::u32>(kCodes[0])) ^ 4u) ^ 5u) ^ 6u;
  // The default record's value is rotated once more before the next record is mixed in, so the
  // order of the records matters.
  EXPECT_EQ(checksum(one), rotl(h) ^ x);

  // A changed checksum is a mismatch.
  std::vector<Corv::u8> bytes = WriteCombinePatternFile(file);
  // Flips a bit of the stored checksum and leaves the data alone, so the comparison is what fails.
  bytes.back() ^= 1;
  EXPECT_EQ(Load(bytes).Error.Id, "ERR_SC_PATTERNS_FILE_INCOMPATIBLE");
}

TEST(CombinePatterns, ListRestrictionKeepsThePairsInOrder) {
  CCombinePatternFile file = SmallFile();
  file.Records.push_back({Record(kCodes[3], 0, 0, 0), 0});
  file.Pairs[{kCodes[0], kCodes[3]}] = Pair(40);
  file.Pairs[{kCodes[1], kCodes[3]}] = Pair(50);
  file.Pairs[{kCodes[2], kCodes[3]}] = Pair(60);
  // Leaves out kCodes[1], whose record and three pairs must go.
  const CPatternList list = Support::ListOf({kCodes[0], kCodes[2], kCodes[3]}, {});
  Loaded loaded = Load(WriteCombinePatternFile(file), &list);
  ASSERT_TRUE(loaded.Set) << loaded.Error.Id;
  ASSERT_EQ(loaded.Set->GetPatternCount(), 3);
  ASSERT_EQ(loaded.Set->GetPairCount(), 3);
  EXPECT_FALSE(loaded.Set->HasPattern(kCodes[1]));
  // In the full file the kept pairs stand at 1, 3 and 5. They close up to 0, 1 and 2, so the index
  // formula holds for the reduced set as well.
  EXPECT_EQ(loaded.Set->GetPairAt(0).Bias, 20); // (c1, c2)
  EXPECT_EQ(loaded.Set->GetPairAt(1).Bias, 40); // (c1, c3)
  EXPECT_EQ(loaded.Set->GetPairAt(2).Bias, 60); // (c2, c3)
  EXPECT_EQ(loaded.Set->GetPair(kCodes[2], kCodes[3]).Bias, 60);
}

TEST(CombinePatterns, LookupErrors) {
  Loaded loaded = Load(WriteCombinePatternFile(SmallFile()));
  ASSERT_TRUE(loaded.Set);
  const CCombinePatterns& set = *loaded.Set;
  const char* source = "RecTools\\CombinePatterns";
  // The code 3000 is refused outright, whereas a valid code without a record merely gives false
  // from HasPattern.
  Support::ExpectInternalError([&] { set.HasPattern(3000); }, source, 117);
  Support::ExpectInternalError([&] { set.FindPattern(kCodes[3]); }, source, 152);
  // The smaller code has to come first. Both codes here have records, so the order alone causes
  // the error.
  Support::ExpectInternalError([&] { set.GetPairIndex(kCodes[1], kCodes[0]); }, source, 123);
  Support::ExpectInternalError([&] { set.GetPairIndex(kCodes[0], kCodes[3]); }, source, 126);
  Support::ExpectInternalError([&] { set.GetPair(kCodes[1], kCodes[1]); }, source, 133);
  Support::ExpectInternalError([&] { set.GetPair(kCodes[0], kCodes[3]); }, source, 139);
  // This kind of set cannot be filtered. The delete disposes of the result should the call return
  // one after all.
  Support::ExpectInternalError([&] { delete set.CreateFiltered(CPatternList()); }, source, 42);
}

// A negative value means that the estimate is absent: the field is left alone and its flag stays
// unset.
CRecVariant Variant(TGraphemeCode code, int raster, int vector, int contour, int segmented) {
  CRecVariant v(code, 0);
  // The three arrays run in parallel, so a new estimate must take the same place in each of them.
  const int values[] = {raster, vector, contour, segmented};
  Corv::u16* fields[] = {&v.RasterEstimate, &v.VectorEstimate, &v.ContourEstimate, &v.SegmentedEstimate};
  const Corv::u16 flags[] = {CRecVariant::RVF_Raster, CRecVariant::RVF_Vector, CRecVariant::RVF_Contour,
                             CRecVariant::RVF_Segmented};
  for (int k = 0; k < 4; ++k)
    if (values[k] >= 0) {
      *fields[k] = static_cast<Corv::u16>(values[k]);
      v.Flags |= flags[k];
    }
  return v;
}

TEST(CombinePatterns, CombinedEstimates) {
  // Whole raster weight: the raster estimate, 255 without one.
  CRecVariant v = Variant(kCodes[0], 40, 10, 20, 30);
  EXPECT_EQ(CombineEstimates(Record(kCodes[0], 32767, 0, 0), v), 40);
  EXPECT_TRUE(v.Has(CRecVariant::RVF_Combined));
  CRecVariant none = Variant(kCodes[0], -1, 10, 20, 30);
  // An absent estimate counts as 255, the worst value, and does not hand its weight to the others.
  EXPECT_EQ(CombineEstimates(Record(0, 32767, 0, 0), none), 255);
  // The contour weight is the rest; the division truncates.
  CRecVariant mixed = Variant(kCodes[1], 100, -1, 0, 50);
  // The contour weight is 32767 - 3 x 8192 = 8191, but its estimate is 0 and adds nothing. 8192 x
  // 405 / 32767 is 101.25, which truncates to 101.
  EXPECT_EQ(CombineEstimates(Record(kCodes[1], 8192, 8192, 8192), mixed), (8192 * (100 + 255 + 50)) / 32767);
  // The record is for kCodes[1] and the variant for kCodes[0]. The record with code 0 above was
  // accepted for that variant.
  Support::ExpectInternalError([&] { CombineEstimates(Record(kCodes[1], 0, 0, 0), v); }, "RecTools\\CombinePattern",
                               13);

  // A record goes through its grapheme's curve, else the default curve;
  // without a record the default mix stays as it is.
  CCombinePatternFile file = SmallFile();
  file.Default = Record(0, 32767, 0, 0);
  file.Records[0].Pattern = Record(kCodes[0], 32767, 0, 0);
  file.Records[1].Pattern = Record(kCodes[1], 32767, 0, 0);
  CWeightNormalizationCurve curve(COMBINE_CURVE_LENGTH);
  // The curve doubles an estimate and stops at 255, so a result that went through it is easy to
  // tell from a plain mix.
  for (int i = 0; i < COMBINE_CURVE_LENGTH; ++i) curve.SetValue(i, static_cast<Corv::u8>(std::min(255, 2 * i)));
  // Only kCodes[0] gets this curve. kCodes[1] has a record but no curve of its own, and kCodes[3]
  // has neither.
  file.Weights.Add(CPatternId(kCodes[0], 0xFFFF), curve);
  Loaded loaded = Load(WriteCombinePatternFile(file));
  ASSERT_TRUE(loaded.Set) << loaded.Error.Id;
  const struct {
    TGraphemeCode Code;
    int Raster;
    int Combined;
  } cases[] = {{kCodes[0], 40, 80}, {kCodes[1], 40, 40}, {kCodes[3], 40, 40}, {kCodes[1], -1, 255}};
  for (const auto& c : cases) {
    CRecVariant w = Variant(c.Code, c.Raster, -1, -1, -1);
    loaded.Set->EnsureCombinedEstimate(w);
    EXPECT_EQ(w.CombinedEstimate, c.Combined) << c.Code << " " << c.Raster;
    loaded.Set->EnsureCombinedEstimate(w); // once only
    EXPECT_EQ(w.CombinedEstimate, c.Combined);
  }
}

TEST(CombinePatterns, VoteReordersAndAdjustsQualities) {
  CRecVariants list;
  const TGraphemeCode x = kCodes[0], y = kCodes[1], z = kCodes[2];
  list.Add(CRecVariant(x, 50));
  list.Add(CRecVariant(y, 40));
  list.Add(CRecVariant(z, 30));
  // Y beats both, X beats Z.
  const TCompareVariants compare = [&](const CRecVariant& a, const CRecVariant& b) {
    const auto rank = [&](const CRecVariant& v) { return v.Code == y ? 0 : v.Code == x ? 1 : 2; };
    // A positive result means that the first variant is better. For a = y and b = x the ranks 0
    // and 1 give 1.
    return rank(b) - rank(a);
  };
  ReorderByVotes(list, compare);
  ASSERT_EQ(list.GetSize(), 3);
  const TGraphemeCode order[] = {y, x, z};
  // The winner takes the list's top quality of 50, although y came in with 40, and the others
  // follow in falling order.
  const int quality[] = {50, 49, 40};
  // A won comparison gives two votes: y wins both of its own, x wins one and z none.
  const int votes[] = {4, 2, 0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list[i].Code, order[i]);
    EXPECT_EQ(list[i].Quality, quality[i]);
    EXPECT_EQ(list[i].Votes, votes[i]);
  }

  // Undecided pairs give one vote each; equal qualities end one apart.
  CRecVariants ties;
  ties.Add(CRecVariant(x, 30));
  ties.Add(CRecVariant(y, 30));
  ReorderByVotes(ties, [](const CRecVariant&, const CRecVariant&) { return 0; });
  EXPECT_EQ(ties[0].Votes, 1);
  EXPECT_EQ(ties[1].Votes, 1);
  // The equal entries keep their order, and the second loses one point so that qualities fall
  // strictly.
  EXPECT_EQ(ties[0].Quality, 30);
  EXPECT_EQ(ties[1].Quality, 29);

  // One variant is not voted on.
  CRecVariants one;
  one.Add(CRecVariant(x, 30));
  // An odd starting value shows whether the votes are written at all for a list of one.
  one[0].Votes = 7;
  bool called = false;
  ReorderByVotes(one, [&](const CRecVariant&, const CRecVariant&) {
    called = true;
    return 0;
  });
  EXPECT_FALSE(called);
  EXPECT_EQ(one[0].Votes, 7);
}

// Synthetic families of the first known graphemes behind the manager double,
// and one 64 x 64 character with its holder.
struct CRecognitionSetup {
  CRecognitionSetup(unsigned seed, int known) {
    // The tables must be filled before confidences are looked up in them, both in the recognition
    // and in the checks.
    InitConfidenceTables();
    manager.AddSyntheticFamilies(seed, known, 2);
    std::mt19937 rng(seed);
    character = Support::HandwrittenCharacterWithMetrics(rng, 64);
    // The holder takes a raw pointer to the character, so the character has to be created first.
    holder = std::make_unique<CImagesAndFeaturesHolder>(character.get(), Corv::CRect{0, 0, 64, 64});
  }
  Support::CFixedPatternsManager manager;
  // Declared before the holder, and so destroyed after it, because the holder points to this
  // object.
  std::unique_ptr<CImageWithMetrics> character;
  std::unique_ptr<CImagesAndFeaturesHolder> holder;
};

CGridSet SetOf(const std::vector<TGraphemeCode>& codes) {
  CGridSet set;
  for (TGraphemeCode code : codes) set.Include(code);
  return set;
}

TEST(CombinePatterns, RecognizeKeepsTheBestFifteenKnownCandidates) {
  CRecognitionSetup setup(117, 20);
  CImagesAndFeaturesHolder& holder = *setup.holder;
  // The families know the first 20 of these codes. The last four are candidates that no family can
  // estimate.
  const std::vector<TGraphemeCode> codes = Support::ValidGraphemeCodes(24);
  CCombinePatternFile file;
  for (int k = 0; k < 3; ++k) file.Records.push_back({Record(codes[static_cast<std::size_t>(k)], 8000, 8000, 8000), 0});
  // Sets only the bias, so the comparison of this pair does not depend on the character and can be
  // tested as a plain 1000.
  file.Pairs[{codes[0], codes[1]}].Bias = 1000;
  file.Pairs[{codes[0], codes[2]}].Weights[0] = 1; // Q of the first's raster estimate
  Loaded loaded = Load(WriteCombinePatternFile(file));
  ASSERT_TRUE(loaded.Set) << loaded.Error.Id;
  ASSERT_NE(loaded.Set->GetRaster(), nullptr);

  const CGridSet candidates = SetOf(codes);
  CRecVariants out;
  // Catches an internal error and turns it into a readable failure. A second value of 0 means that
  // none was raised.
  const auto raised = Support::InternalErrorOf([&] { loaded.Set->Recognize(holder, out, candidates); });
  ASSERT_EQ(raised.second, 0) << raised.first;
  ASSERT_EQ(out.GetSize(), 15);
  for (int i = 0; i < out.GetSize(); ++i) {
    EXPECT_TRUE(out[i].Has(CRecVariant::RVF_Combined));
    // Lower combined estimates are better, and the table turns them into qualities. The list is
    // therefore in ascending order of the estimate.
    EXPECT_EQ(out[i].Quality, QualityToConfidence[out[i].CombinedEstimate]);
    if (i > 0) {
      EXPECT_LE(out[i - 1].CombinedEstimate, out[i].CombinedEstimate);
    }
  }

  // Pairs: oriented by the smaller code; no record means undecided.
  const auto find = [&](TGraphemeCode code) {
    // A code that did not reach the best fifteen comes back as a bare variant without estimates,
    // which the comparisons below must accept.
    CRecVariant v(code, 0);
    for (const CRecVariant& x : out)
      if (x.Code == code) v = x;
    return v;
  };
  const CRecVariant c0 = find(codes[0]), c1 = find(codes[1]), c2 = find(codes[2]), c5 = find(codes[5]);
  EXPECT_EQ(loaded.Set->CompareVariants(c0, c1, holder), 1000);
  // Swapping the arguments negates the result: the pair is always evaluated with the smaller code
  // first.
  EXPECT_EQ(loaded.Set->CompareVariants(c1, c0, holder), -1000);
  // The single weight of 1 picks the first confidence, that of the smaller code's raster estimate.
  // c0 stands second here, hence the minus sign, and 255 replaces an absent estimate.
  EXPECT_EQ(loaded.Set->CompareVariants(c2, c0, holder),
            -QualityToConfidence255[c0.Has(CRecVariant::RVF_Raster) ? c0.RasterEstimate : 255]);
  EXPECT_EQ(loaded.Set->CompareVariants(c0, c5, holder), 0);
  Support::ExpectInternalError([&] { loaded.Set->CompareVariants(c0, c0, holder); }, "RecTools\\CombinePatterns", 364);

  // Diff features: confidences of absent estimates are Q[255]; the levels
  // scale to 255.
  CRecVariant bare0(codes[0], 0), bare1(codes[1], 0);
  const TCombineDiffFeatures f = CalculateCombineDiffFeatures(holder, bare0, bare1, 2560, -16384);
  // The first eight features are the confidences of the four estimates for both variants, and both
  // are bare here.
  for (int k = 0; k < 8; ++k) EXPECT_EQ(f[static_cast<std::size_t>(k)], QualityToConfidence255[255]);
  // The two levels passed in follow the confidences: 2560 becomes 255 and -16384 becomes -255.
  EXPECT_EQ(f[8], 255);
  EXPECT_EQ(f[9], -255);
  // Unlike CompareVariants, this function does not swap its arguments and refuses the larger code
  // in first place.
  Support::ExpectInternalError([&] { CalculateCombineDiffFeatures(holder, bare1, bare0, 0, 0); },
                               "RecTools\\CombineDiffPattern", 56);

  // The vote over the list keeps the best quality first, strictly falling.
  const Corv::i16 best = out[0].Quality;
  loaded.Set->ReorderByVotes(out, holder);
  EXPECT_EQ(out[0].Quality, best);
  for (int i = 1; i < out.GetSize(); ++i) EXPECT_LT(out[i].Quality, out[i - 1].Quality);

  // Candidates no family knows give an empty list.
  CGridSet unknown;
  for (std::size_t k = 20; k < codes.size(); ++k) unknown.Include(codes[k]);
  // The list still holds the fifteen earlier results, so an empty list shows that Recognize
  // discards what it is given.
  loaded.Set->Recognize(holder, out, unknown);
  EXPECT_EQ(out.GetSize(), 0);
}

TEST(CombinePatterns, RecognizeDropsACandidateEqualToTheFifteenth) {
  // Every record's curve maps to 100, so all candidates tie: the first fifteen
  // in code order stay, the sixteenth would go after the fifteenth.
  CRecognitionSetup setup(1171, 16);
  const std::vector<TGraphemeCode> codes = Support::ValidGraphemeCodes(16);
  CCombinePatternFile file;
  CWeightNormalizationCurve flat(COMBINE_CURVE_LENGTH);
  // A constant curve removes all influence of the character, which leaves the order of the codes
  // as the only difference.
  for (int i = 0; i < COMBINE_CURVE_LENGTH; ++i) flat.SetValue(i, 100);
  for (TGraphemeCode code : codes) {
    file.Records.push_back({Record(code, 8000, 8000, 8000), 0});
    file.Weights.Add(CPatternId(code, 0xFFFF), flat);
  }
  Loaded loaded = Load(WriteCombinePatternFile(file));
  ASSERT_TRUE(loaded.Set) << loaded.Error.Id;

  CRecVariants out;
  loaded.Set->Recognize(*setup.holder, out, SetOf(codes));
  ASSERT_EQ(out.GetSize(), 15);
  for (int i = 0; i < 15; ++i) {
    // The code that comes last is the one dropped: an equal estimate does not push out an entry
    // already in the list.
    EXPECT_EQ(out[i].Code, codes[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(out[i].CombinedEstimate, 100) << i;
  }
}

// A character of 20 x 30 pixels, baseline row 25, with the given letter
// height and stroke width.
struct CShapeCase {
  const char* Name;
  // Counted in 1/1024 pixel, so 3 x 1024 is a stroke of three pixels.
  TDistance StrokeWidth;
  Corv::i32 LetterHeight;
  std::array<Corv::i32, 5> Ratios; // w / t, h / t, w / H, h / H, (Hi - R) / H, x 255
};

TEST(CombineDiffPattern, ShapeRatiosWithoutADivisorAreZero) {
  Support::DenseBitmap bitmap(20, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 20; ++x)
      if (x < 4 || y >= 26) bitmap.Set(x, y);
  // t = ((T + 32) x 16) >> 10: 48 for 3 pixels, 0 below 1/32 pixel.
  const CShapeCase cases[] = {
      {"both defined", 3 * 1024, 40, {106, 159, 127, 191, 31}},
      {"stroke width 0", 0, 40, {0, 0, 127, 191, 31}},
      {"letter height 0", 3 * 1024, 0, {106, 159, 0, 0, 0}},
      {"negative letter height", 3 * 1024, -5, {106, 159, 0, 0, 0}},
  };
  for (const CShapeCase& c : cases) {
    CImageWithMetrics image(bitmap.ToImage(), Corv::CRect{0, 0, 20, 30}, 25, c.LetterHeight, 0x7FFFFFFF, -1);
    Corv::CPtr<CVectorImage> vector(new CVectorImage());
    CImagesAndFeaturesHolder holder(&image, vector.get(), c.StrokeWidth, false);
    const TPairShapeFeatures f = CalculatePairShapeFeatures(holder, 0, 0);
    // The five ratios begin at index 3 of the feature array.
    for (std::size_t k = 0; k < c.Ratios.size(); ++k) EXPECT_EQ(f[k + 3], c.Ratios[k]) << c.Name << " " << k;
  }
}

TEST(CombinePatterns, KindIsRegisteredAsCombinePto) {
  CCombinePatterns::Register();
  const CPatternsKindInfo& kind = FindPatternKind(Corv::CString("combine"));
  // EXPECT rather than ASSERT matters here, since the test must go on to Unregister and not leave
  // the kind registered for later tests.
  EXPECT_EQ(std::u16string_view(kind.Extension()), u"pto");
  CCombinePatterns::Unregister();
}

} // namespace
