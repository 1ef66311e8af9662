/*
 * Checks that raster pattern files load into an equal set, that damaged ones end in the proper
 * error, and that a pattern list filters a set. Nearly everything starts from SmallFile: a test
 * edits its records, writes them to bytes, patches the bytes if needed, and passes them to Load,
 * which returns either a set or the error raised. Faults that the records can express are made
 * before writing, the others by overwriting bytes at offsets the writer reports. Filtering while
 * loading and filtering a loaded set have to give the same patterns and diff tables.
 */
#include "Shared/RecTools/RasterPatterns.h"

#include "Shared/RecTools/RasterCompareData.h"

#include "support/FrameworkErrorCheck.h"
#include "support/InternalErrorCheck.h"
#include "support/RasterFixtures.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

using PatternTools::CRasterPatternFile;
using PatternTools::CRasterPatternRecord;
using PatternTools::WriteRasterPatternFile;

const std::vector<TGraphemeCode> kCodes = Support::ValidGraphemeCodes(6);

CRasterPatternFile SmallFile(bool paged, bool diffs) {
  std::mt19937 rng(5);
  CRasterPatternFile file;
  file.Geometry = {4, 3, 1, 0b0010};
  // Grapheme g gets 2 + g variants, nine patterns in all, with first indexes 0, 2 and 5. The
  // loader wants records in code order, so kCodes has to ascend.
  for (int g = 0; g < 3; ++g)
    for (int v = 0; v < 2 + g; ++v)
      file.Patterns.push_back(Support::RandomRasterPattern(rng, CPatternId(kCodes[g], static_cast<Corv::u16>(v)), file.Geometry));
  CWeightNormalizationCurve curve(RASTER_CURVE_LENGTH);
  for (int i = 0; i < RASTER_CURVE_LENGTH; ++i) curve.SetValue(i, static_cast<Corv::u8>(std::min(i, 255)));
  file.Weights.Add(CPatternId(kCodes[1], CPatternId::AllVariants), curve);
  file.Paged = paged;
  CRasterRangeRecord ranges;
  ranges.Ranges[0] = {60, 90};
  ranges.Ranges[5] = {20, 200};
  file.Ranges[kCodes[0]] = ranges;
  file.Ranges[kCodes[2]] = ranges;
  // The two range formats differ in reach: the paged one has a default record and can hold a far
  // code such as 2990, while the dense one holds a record for each code below DenseCount, here
  // just enough to include kCodes[2].
  if (paged) {
    file.DefaultRange.Ranges[4] = {10, 300};
    file.Ranges[2990] = ranges; // the last page
  } else {
    file.DenseCount = kCodes[2] + 1;
  }
  file.WithDiffTables = diffs;
  if (diffs) {
    PatternTools::CRasterDiffPairRecord d;
    d.First = CPatternId(kCodes[0], CPatternId::AllVariants);
    d.Second = CPatternId(kCodes[1], 0);
    d.Bias = 3;
    d.Divisor = 2;
    d.EstimateFactor = 5;
    // Cells 0 and 11 are the first and last of the 4 by 3 grid. The two records that follow reuse
    // d, so they share these terms, the divisor and the estimate factor and differ in ids and
    // bias.
    d.Terms = {{0, 10}, {11, -4}};
    file.Diffs.push_back(d);
    d.First = CPatternId(kCodes[0], 1);
    d.Second = CPatternId(kCodes[2], CPatternId::AllVariants);
    d.Bias = -7;
    file.Diffs.push_back(d);
    d.First = CPatternId(kCodes[1], 2);
    d.Second = CPatternId(kCodes[2], 1);
    d.Bias = 9;
    file.Diffs.push_back(d);
  }
  return file;
}

// The set loaded, or the error it raised and whether the error named the file.
using Loaded = Support::LoadedPatterns<CRasterPatterns>;
Loaded Load(const std::vector<Corv::u8>& bytes, const CPatternList* list = nullptr) {
  return Support::TryLoadPatterns<CRasterPatterns>([&] { return Support::LoadRasterPatterns(bytes, list); }, "pts");
}

// The function returns void because the ASSERT macros leave by a plain return. A failed ASSERT
// ends only this helper, and the calling test goes on.
void ExpectSameSet(const CRasterPatterns& set, const CRasterPatternFile& file) {
  EXPECT_EQ(set.GetGeometry().Height, file.Geometry.Height);
  EXPECT_EQ(set.GetGeometry().Width, file.Geometry.Width);
  EXPECT_EQ(set.GetGeometry().Options, file.Geometry.Options);
  EXPECT_EQ(set.GetGeometry().RowMask, file.Geometry.RowMask);
  ASSERT_EQ(set.GetPatternCount(), static_cast<int>(file.Patterns.size()));
  for (int i = 0; i < set.GetPatternCount(); ++i) {
    const CRasterPatternRecord& p = file.Patterns[i];
    EXPECT_EQ(set.GetPattern(i).Id, p.Id);
    EXPECT_EQ(set.GetPattern(i).Multiplier, p.Multiplier);
    EXPECT_EQ(set.GetPattern(i).Offset, p.Offset);
    // The set keeps a packed table instead of the weights, so the expected bytes are built again
    // from the record for the comparison.
    std::vector<Corv::u8> table = PatternTools::BuildRasterTable(file.Geometry, p);
    EXPECT_EQ(std::memcmp(set.GetTable(i), table.data(), table.size()), 0);
  }
  EXPECT_TRUE(set.GetWeightTable() == file.Weights);
  for (int c = 0; c < GraphemeCodesCount; ++c) {
    auto found = file.Ranges.find(c);
    // A code without a record of its own has to answer with the file's default range, so the loop
    // covers the whole code range and not just the codes in the file.
    const CRasterRangeRecord expected = found != file.Ranges.end() ? found->second : file.DefaultRange;
    ASSERT_TRUE(set.GetRanges().Get(static_cast<TGraphemeCode>(c)) == expected) << c;
  }
}

TEST(RasterPatterns, WrittenFilesLoadBackEqual) {
  for (bool paged : {false, true}) {
    CRasterPatternFile file = SmallFile(paged, paged);
    Loaded loaded = Load(WriteRasterPatternFile(file));
    ASSERT_TRUE(loaded.Set) << loaded.Error.Id;
    ExpectSameSet(*loaded.Set, file);
    EXPECT_EQ(loaded.Set->GetSetName(), "Handprinted");
    // First index: grapheme g holds 2 + g variants.
    for (int g = 0; g < 3; ++g) {
      EXPECT_TRUE(loaded.Set->HasPatterns(kCodes[g]));
      // The patterns of a code lie between its first index and that of the next code. This is why
      // FirstIndex must also accept GraphemeCodesCount, where it gives the end of the last code.
      EXPECT_EQ(loaded.Set->FirstIndex(kCodes[g] + 1) - loaded.Set->FirstIndex(kCodes[g]), 2 + g);
    }
    EXPECT_FALSE(loaded.Set->HasPatterns(kCodes[3]));
    EXPECT_EQ(loaded.Set->FirstIndex(GraphemeCodesCount), loaded.Set->GetPatternCount());
    CGridSet graphemes;
    loaded.Set->GetGraphemes(graphemes);
    EXPECT_TRUE(graphemes.Has(kCodes[2]) && !graphemes.Has(kCodes[3]));
    // Diff records: the slot for every variant and a variant's own slot.
    if (paged) {
      const CRasterDiffTables& diffs = loaded.Set->GetDiffTables();
      // The set holds no variant 5 of this grapheme; the record for every variant answers for it
      // all the same.
      const Corv::u8* r1 = diffs.Find({CPatternId(kCodes[0], 5), CPatternId(kCodes[1], 0)});
      const Corv::u8* r2 = diffs.Find({CPatternId(kCodes[0], 1), CPatternId(kCodes[2], 3)});
      const Corv::u8* r3 = diffs.Find({CPatternId(kCodes[1], 2), CPatternId(kCodes[2], 1)});
      ASSERT_TRUE(r1 && r2 && r3);
      EXPECT_EQ(CRasterDiffRecord{r1}.Bias(), 3);
      EXPECT_EQ(CRasterDiffRecord{r1}.TermWeight(1), -4);
      EXPECT_EQ(CRasterDiffRecord{r2}.Bias(), -7);
      EXPECT_EQ(CRasterDiffRecord{r3}.Bias(), 9);
      EXPECT_EQ(diffs.Find({CPatternId(kCodes[1], 1), CPatternId(kCodes[2], 1)}), nullptr);
    }
  }
}

TEST(RasterPatterns, UnboundedDenseRecordsStayOnTheDefault) {
  CRasterPatternFile file = SmallFile(false, false);
  // This code lies below DenseCount, so the dense format has a record for it in any case. One
  // without bounds must not count as the code's own range, or the code would hide the default.
  file.Ranges[kCodes[1]] = CRasterRangeRecord{};
  Loaded loaded = Load(WriteRasterPatternFile(file));
  ASSERT_TRUE(loaded.Set);
  EXPECT_FALSE(loaded.Set->GetRanges().HasOwn(kCodes[1]));
  EXPECT_TRUE(loaded.Set->GetRanges().HasOwn(kCodes[0]));
}

TEST(RasterPatterns, HeaderChecks) {
  const std::vector<Corv::u8> good = WriteRasterPatternFile(SmallFile(true, false));
  struct Case {
    const char* what;
    std::vector<std::pair<std::size_t, Corv::u32>> patch; // u32 words
    const char* error;
  };
  const Case cases[] = {
      {"version 10, paged ranges", {}, ""},
      {"header cut short", {}, "ERR_BAD_ARCHIVE"},
      {"range format 2", {{24, 2}}, "ERR_SC_PATTERNS_FILE_INCOMPATIBLE"},
      {"version 11", {{4, 11}}, "ERR_SC_PATTERNS_FILE_INCOMPATIBLE"},
      {"width 33", {{44, 33}}, "ERR_SC_PATTERNS_FILE_INCOMPATIBLE"},
      {"height 0", {{40, 0}}, "ERR_SC_PATTERNS_FILE_INCOMPATIBLE"},
      {"other magic", {{0, 0x00053B47}}, "ERR_SC_PATTERNS_FILE_CORRUPTED"},
      {"magic before version", {{0, 1}, {4, 11}}, "ERR_SC_PATTERNS_FILE_CORRUPTED"},
      {"version before count", {{4, 11}, {8, 0xFFFFFFFF}}, "ERR_SC_PATTERNS_FILE_INCOMPATIBLE"},
      {"negative count", {{8, 0xFFFFFFFF}}, "ERR_SC_PATTERNS_FILE_CORRUPTED"},
  };
  // Cases with two faults fix the order of the checks: magic first, then version, then count. A
  // file with version 11 and a negative count is therefore incompatible, not corrupted.
  for (const Case& c : cases) {
    std::vector<Corv::u8> bytes = good;
    for (auto [at, value] : c.patch) Support::PatchBytes(bytes, at, value);
    // An empty patch that expects an error is the shortened file; 30 bytes end inside the header.
    // An empty patch without an error is the good file, loaded as it is.
    if (c.patch.empty() && *c.error) bytes.resize(30);
    Loaded loaded = Load(bytes);
    EXPECT_EQ(loaded.Error.Id, c.error) << c.what;
    EXPECT_EQ(loaded.Set != nullptr, *c.error == 0) << c.what;
    EXPECT_EQ(loaded.Named, *c.error != 0) << c.what;
  }
}

// File faults that would otherwise read out of bounds, allocate without
// bound or break an invariant: each is the corrupted-file error.
TEST(RasterPatterns, ContentChecksAreCorruptedFileErrors) {
  using Edit = void (*)(CRasterPatternFile&);
  using Bytes = void (*)(std::vector<Corv::u8>&, const PatternTools::CRasterFileLayout&);
  // An edit changes the records before they are written, a patch changes the bytes afterwards with
  // the help of the layout. Either may be null, and the case with the range slot uses both.
  struct Case {
    const char* what;
    bool paged;
    Edit edit;
    Bytes patch;
  };
  // Offsets within the diff tables: a count, then 3001 first-code indexes of 4 bytes each, one per
  // code and one for the end, then the slot count at 4 + 12004 = 12008.
  const std::size_t aCount = 0, aFirst = 4, bCount = 4 + 4 * 3001;
  // Page 93 starts at code 93 x 32 = 2976, so code 2990 is its slot 14 and code 2999 its slot 23.
  // The patched mask replaces slot 23 by slot 24, code 3000; two bits stay set, so the mask still
  // agrees with the two records behind it and only the code is out of range. Cell 12 is likewise
  // the first one past the grid of 12 cells.
  const Case cases[] = {
      {"records out of code order", false, [](CRasterPatternFile& f) { std::swap(f.Patterns[0], f.Patterns[3]); }, nullptr},
      {"invalid pattern id", false, [](CRasterPatternFile& f) { f.Patterns.back().Id.Code = 3000; }, nullptr},
      {"null pattern id", false, [](CRasterPatternFile& f) { f.Patterns[0].Id = CPatternId(); }, nullptr},
      {"more records than the file holds", false, nullptr,
       [](std::vector<Corv::u8>& b, const PatternTools::CRasterFileLayout&) { Support::PatchBytes<Corv::i32>(b, 8, 1 << 24); }},
      {"dense range count past 3000", false, nullptr,
       [](std::vector<Corv::u8>& b, const PatternTools::CRasterFileLayout&) { Support::PatchBytes<Corv::i32>(b, 12, 3001); }},
      {"negative dense range count", false, nullptr,
       [](std::vector<Corv::u8>& b, const PatternTools::CRasterFileLayout&) { Support::PatchBytes<Corv::i32>(b, 12, -1); }},
      {"range page past code 3000", true, nullptr,
       [](std::vector<Corv::u8>& b, const PatternTools::CRasterFileLayout& l) {
         // A range record takes 48 bytes, six pairs of 32-bit bounds. The final 8 skips two mask
         // words, pages 0 to 63, so bit 30 of the third word is page 64 + 30 = 94, which starts at
         // code 3008.
         Support::PatchBytes<Corv::u32>(b, l.Ranges + 48 + 4 + 4 + 8, 1u << 30); // page 94
       }},
      {"range slot past code 3000", true, [](CRasterPatternFile& f) { f.Ranges[2999] = f.Ranges[2990]; },
       [](std::vector<Corv::u8>& b, const PatternTools::CRasterFileLayout& l) {
         // The last page's mask (codes 2990 and 2999) names slot 24, code 3000.
         Support::PatchBytes<Corv::u32>(b, l.Diffs - 2 * 48 - 4, (1u << 14) | (1u << 24));
       }},
      {"first-code count past 3001", true, nullptr,
       [](std::vector<Corv::u8>& b, const PatternTools::CRasterFileLayout& l) { Support::PatchBytes<Corv::i32>(b, l.Diffs + aCount, 3002); }},
      {"first-code count 0", true, nullptr,
       [](std::vector<Corv::u8>& b, const PatternTools::CRasterFileLayout& l) { Support::PatchBytes<Corv::i32>(b, l.Diffs + aCount, 0); }},
      {"slot count 0", true, nullptr,
       [](std::vector<Corv::u8>& b, const PatternTools::CRasterFileLayout& l) { Support::PatchBytes<Corv::i32>(b, l.Diffs + bCount, 0); }},
      {"first-code index decreasing", true, nullptr,
       [](std::vector<Corv::u8>& b, const PatternTools::CRasterFileLayout& l) { Support::PatchBytes<Corv::i32>(b, l.Diffs + aFirst, 1); }},
      {"first-code index past the slots", true, nullptr,
       [](std::vector<Corv::u8>& b, const PatternTools::CRasterFileLayout& l) {
         // Entry 3000 is the end of the last code's slots. Raising it leaves the indexes
         // ascending, so only a check against the slot count can catch it.
         Support::PatchBytes<Corv::i32>(b, l.Diffs + aFirst + 4 * 3000, 1000);
       }},
      {"slot index past the records", true, nullptr,
       [](std::vector<Corv::u8>& b, const PatternTools::CRasterFileLayout& l) {
         // SmallFile writes three diff records, so 100 points far past them.
         Support::PatchBytes<Corv::i32>(b, l.Diffs + bCount + 4 + 4 * 1, 100);
       }},
      {"record past the data", true, nullptr,
       [](std::vector<Corv::u8>& b, const PatternTools::CRasterFileLayout& l) {
         // The first record offset: after the slot index (count 1 + slots).
         Corv::i32 slots;
         // The slot index has a variable length, so the slot count is read back from the bytes to
         // find what follows it. memcpy is used because a byte buffer cannot simply be read as an
         // Corv::i32.
         std::memcpy(&slots, &b[l.Diffs + bCount], 4);
         Support::PatchBytes<Corv::i32>(b, l.Diffs + bCount + 4 + 4 * slots + 4, 1000);
       }},
      {"cell index past the grid", true, [](CRasterPatternFile& f) { f.Diffs[1].Terms[1].first = 12; }, nullptr},
      {"divisor 0", true, [](CRasterPatternFile& f) { f.Diffs[2].Divisor = 0; }, nullptr},
  };
  for (const Case& c : cases) {
    CRasterPatternFile file = SmallFile(c.paged, c.paged);
    if (c.edit) c.edit(file);
    PatternTools::CRasterFileLayout layout;
    std::vector<Corv::u8> bytes = WriteRasterPatternFile(file, &layout);
    if (c.patch) c.patch(bytes, layout);
    Loaded loaded = Load(bytes);
    EXPECT_EQ(loaded.Error.Id, "ERR_SC_PATTERNS_FILE_CORRUPTED") << c.what;
    EXPECT_TRUE(loaded.Named) << c.what;
  }
}

// Random damage to written files ends in a set or a framework error that
// names the file.
TEST(RasterPatterns, SeededCorruptionEndsInASetOrAnError) {
  std::mt19937 rng(1616);
  int loadedCount = 0;
  for (bool paged : {false, true})
    loadedCount += Support::LoadSeededCorruptions(rng, WriteRasterPatternFile(SmallFile(paged, true)), 300,
                                                  [](const std::vector<Corv::u8>& bytes) { return Load(bytes); },
                                                  [](const CRasterPatterns&) {});
  // If every damaged file were refused, the path on which a changed file still loads would go
  // untested.
  EXPECT_GT(loadedCount, 0);
}

TEST(RasterPatterns, ListsFilterOnLoadAndInCopies) {
  CRasterPatternFile file = SmallFile(true, true);
  CGridSet graphemes;
  graphemes.Include(kCodes[0]);
  // The list admits kCodes[0] as a whole and a single variant of kCodes[2], so 2 + 1 = 3 of the
  // nine patterns remain and kCodes[1] disappears. Of the three diff records only the one between
  // kCodes[0] and kCodes[2] has patterns on both sides.
  CPatternList list(graphemes);
  list.AddIncludedId(CPatternId(kCodes[2], 1));
  Loaded loaded = Load(WriteRasterPatternFile(file), &list);
  ASSERT_TRUE(loaded.Set);
  ASSERT_EQ(loaded.Set->GetPatternCount(), 3);
  EXPECT_EQ(loaded.Set->GetPattern(2).Id, CPatternId(kCodes[2], 1));
  EXPECT_FALSE(loaded.Set->HasPatterns(kCodes[1]));
  const CRasterDiffTables& diffs = loaded.Set->GetDiffTables();
  EXPECT_NE(diffs.Find({CPatternId(kCodes[0], 1), CPatternId(kCodes[2], 1)}), nullptr);
  // Some pattern of the second grapheme is admitted: its record for every variant stays.
  EXPECT_NE(diffs.Find({CPatternId(kCodes[0], 1), CPatternId(kCodes[2], 0)}), nullptr);
  EXPECT_EQ(diffs.Find({CPatternId(kCodes[1], 2), CPatternId(kCodes[2], 1)}), nullptr);
  EXPECT_EQ(diffs.Find({CPatternId(kCodes[0], 0), CPatternId(kCodes[1], 0)}), nullptr);

  // The same through a filtered copy of the whole set.
  Loaded whole = Load(WriteRasterPatternFile(file));
  // CreateFiltered hands over a new set through a base pointer, and the caller owns it. The cast
  // holds because the copy has the kind of the set it was made from.
  std::unique_ptr<CRasterPatterns> copy(static_cast<CRasterPatterns*>(whole.Set->CreateFiltered(list)));
  EXPECT_TRUE(copy->GetSetName().empty());
  ASSERT_EQ(copy->GetPatternCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(copy->GetPattern(i).Id, loaded.Set->GetPattern(i).Id);
    EXPECT_EQ(std::memcmp(copy->GetTable(i), loaded.Set->GetTable(i), copy->GetGeometry().TableSize()), 0);
  }
  EXPECT_TRUE(copy->GetDiffTables() == diffs);
  // Ranges and weight curves are carried over whole, including the entries of graphemes the list
  // leaves out; only patterns and diff records are filtered.
  EXPECT_TRUE(copy->GetRanges() == whole.Set->GetRanges());
  EXPECT_TRUE(copy->GetWeightTable() == whole.Set->GetWeightTable());
}

TEST(RasterPatterns, KindIsRegisteredAsRasterPts) {
  // Registration outlives the test, so it is undone at the end. The checks in between are EXPECT
  // and not ASSERT, so a failed one does not skip that step.
  CRasterPatterns::Register();
  const CPatternsKindInfo& kind = FindPatternKind(Corv::CString("raster"));
  EXPECT_EQ(std::u16string_view(kind.Extension()), u"pts");
  Support::RaisedError missing =
      Support::ErrorOf([&] { kind.Create(Corv::CString("Handprinted"), Corv::CUnicodeString(u"/no/such.pts"), nullptr); });
  EXPECT_EQ(missing.Id, "ERR_FILE_NOT_FOUND");
  CRasterPatterns::Unregister();
}

} // namespace
