/*
 * Checks a table that turns a score into an estimate through the curve stored for a pattern key,
 * with a linear default curve for keys that have none. Curves enter through Add or from an
 * archive, and both ways reject one of the wrong length or with decreasing values. Archives are
 * written to memory, then loaded from a real file, so that the tests can compare the file name
 * carried by an error.
 */
#include "Shared/RecTools/WeightNormalizationTable.h"

#include "corvel/File.h"
#include "support/FrameworkErrorCheck.h"
#include "support/InternalErrorCheck.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Values are capped at 255 before the cast, since a wrapped byte would make the curve decrease.
// With step 2, index 127 gives 254 and index 128 onwards gives 255.
CWeightNormalizationCurve Ramp(int n, int step) {
  CWeightNormalizationCurve curve(n);
  for (int i = 0; i < n; ++i) curve.SetValue(i, static_cast<Corv::u8>(std::min(255, i * step)));
  return curve;
}

std::vector<Corv::u8> Stored(CWeightNormalizationTable& table) {
  Corv::CMemoryFile file;
  Corv::CArchive archive(file, Corv::CArchive::Store);
  table.Serialize(archive);
  return file.Bytes();
}

// Loads bytes from a file, so that errors can name it.
Support::RaisedError LoadError(const std::vector<Corv::u8>& bytes, CWeightNormalizationTable& table,
                               bool* named = nullptr) {
  Support::TempDir dir;
  auto path = dir.Write("w.bin", std::string(bytes.begin(), bytes.end()));
  const Corv::CUnicodeString name = Corv::CUnicodeString::FromUtf8(path.string());
  Support::RaisedError raised = Support::ErrorOf([&] {
    Corv::CFile file(name, Corv::CFile::ModeRead);
    Corv::CArchive archive(file, Corv::CArchive::Load);
    table.Serialize(archive);
  });
  // The error argument must be exactly the path that was opened, not just some text.
  if (named) *named = raised.Argument == name;
  return raised;
}

TEST(WeightNormalizationTable, NormalizesThroughKeyGraphemeOrDefault) {
  CWeightNormalizationTable table(400);
  const CWeightNormalizationCurve grapheme = Ramp(400, 2);
  const CWeightNormalizationCurve variant5 = Ramp(400, 3);
  table.Add(CPatternId(40, CPatternId::AllVariants), grapheme);
  table.Add(CPatternId(41, 5), variant5);
  struct Case {
    CPatternId key;
    Corv::i32 score;
    Corv::u8 estimate;
  };
  // The default for 400 steps gives score * 255 / 400 rounded down: score 2 gives 1, score 10
  // gives 6 and score 399 gives 254. Scores from 400 on give 255 whichever curve applies.
  const Case cases[] = {
      {{50, 0}, 0, 0},     {{50, 0}, 1, 0},   {{50, 0}, 2, 1},    {{50, 0}, 399, 254}, // linear default
      {{50, 0}, 400, 255}, {{50, 0}, 9999, 255},
      {{40, 3}, 10, 20},   {{40, 3}, 400, 255},                    // (g, 3) falls back to (g, 0xFFFF)
      {{41, 5}, 10, 30},   {{41, 3}, 10, 6},                       // no (41, 0xFFFF): the default
      {{41, CPatternId::AllVariants}, 10, 6},                      // (g, 0xFFFF) never falls back
  };
  for (const Case& c : cases)
    EXPECT_EQ(table.Normalize(c.score, c.key), c.estimate) << c.key.Code << "/" << c.key.Variant << " " << c.score;
  // Equal pointers show that Find itself does the fallback to the curve for all variants. A null
  // result means that Normalize uses the default.
  EXPECT_EQ(table.Find(CPatternId(40, 3)), table.Find(CPatternId(40, CPatternId::AllVariants)));
  EXPECT_EQ(table.Find(CPatternId(41, CPatternId::AllVariants)), nullptr);

  // Add replaces; CopyTo copies everything.
  table.Add(CPatternId(41, 5), grapheme);
  EXPECT_EQ(table.Normalize(10, CPatternId(41, 5)), 20);
  // The copy starts with length 7, so CopyTo has to cope with a target of another length.
  CWeightNormalizationTable copy(7);
  table.CopyTo(copy);
  EXPECT_TRUE(copy == table);
}

TEST(WeightNormalizationTable, AddChecksTheCurve) {
  CWeightNormalizationTable table(400);
  Support::ExpectInternalError([&] { table.Add(CPatternId(40, 1), Ramp(399, 1)); }, "RecTools\\WeightNormalizationTable", 257);
  CWeightNormalizationCurve bent = Ramp(400, 1);
  // Step 199 holds 199, so a 0 at step 200 makes the curve decrease although its length is right.
  bent.SetValue(200, 0);
  Support::ExpectInternalError([&] { table.Add(CPatternId(40, 1), bent); }, "RecTools\\WeightNormalizationTable", 257);
  Corv::u8 fixed[500] = {};
  // The array form of Add takes its length from the array type, and 500 does not fit a table of
  // 400. The same array fits the table of 500 below, where an all-zero curve is valid because
  // equal neighbours are allowed.
  Support::ExpectInternalError([&] { table.Add(CPatternId(40, 1), fixed); }, "RecTools\\WeightNormalizationTable.h", 136);
  CWeightNormalizationTable contour(500);
  contour.Add(CPatternId(40, 1), fixed);
  EXPECT_EQ(contour.Normalize(499, CPatternId(40, 1)), 0);
}

TEST(WeightNormalizationTable, StoredTablesLoadBackEqual) {
  CWeightNormalizationTable table(400);
  table.Add(CPatternId(40, CPatternId::AllVariants), Ramp(400, 2));
  table.Add(CPatternId(41, 5), Ramp(400, 3));
  table.Add(CPatternId(41, 0), Ramp(400, 1));
  // Starting at length 1 shows that the length comes from the archive and not from the receiving
  // table.
  CWeightNormalizationTable loaded(1);
  EXPECT_EQ(LoadError(Stored(table), loaded).Id, "");
  EXPECT_TRUE(loaded == table);
  EXPECT_EQ(loaded.GetCurveCount(), 3);
}

// Offsets into a stored table of length 4 with two keyed curves: n at 0, the
// default count at 4 and bytes at 8, k at 12, the first entry at 16 (key,
// length 20, count 24, bytes 28), the second at 32 (key, length 36, count 40).
TEST(WeightNormalizationTable, BadArchivesNameTheFile) {
  CWeightNormalizationTable table(4);
  table.Add(CPatternId(40, 1), Ramp(4, 10));
  table.Add(CPatternId(40, 2), Ramp(4, 20));
  const std::vector<Corv::u8> good = Stored(table);
  // 12 bytes for n and the default curve, 4 for k and 16 for each of the two entries make 48. The
  // patch offsets below depend on this layout.
  ASSERT_EQ(good.size(), 48u);
  struct Case {
    const char* what;
    std::vector<std::pair<int, Corv::u8>> patch;
    int cut; // bytes kept (0: all)
    const char* error;
  };
  // Integers are stored low byte first, so 0x80 in byte 3 or 7 makes a count negative, and 0x10 in
  // byte 26 adds 1048576 to a count. The first case also cuts the last byte, so the shorter curve
  // ends exactly with the data and only its mismatch with n is left to detect. A 0 in byte 30
  // turns the first keyed curve into 0, 10, 0, 30.
  const Case cases[] = {
      {"second curve of length and count n - 1", {{36, 3}, {40, 3}}, 47, "ERR_BAD_ARCHIVE"},
      {"decreasing default", {{10, 0}}, 0, "ERR_BAD_ARCHIVE"},
      {"default count other than n", {{4, 3}}, 0, "ERR_BAD_ARCHIVE"},
      {"negative default count", {{7, 0x80}}, 0, "ERR_BAD_ARCHIVE"},
      {"negative n", {{3, 0x80}}, 0, "ERR_BAD_ARCHIVE"},
      {"count other than length", {{24, 3}}, 0, "ERR_BAD_ARCHIVE"},
      {"decreasing keyed curve", {{30, 0}}, 0, "ERR_BAD_ARCHIVE"},
      {"count past the data", {{26, 0x10}}, 0, "ERR_BAD_ARCHIVE"},
      {"invalid key", {{16, 0xB8}, {17, 0x0B}}, 0, "ERR_SC_PATTERNS_FILE_CORRUPTED"},
  };
  for (const Case& c : cases) {
    std::vector<Corv::u8> bytes = good;
    for (auto [at, value] : c.patch) bytes[at] = value;
    if (c.cut) bytes.resize(c.cut);
    CWeightNormalizationTable loaded(4);
    bool named = false;
    EXPECT_EQ(LoadError(bytes, loaded, &named).Id, c.error) << c.what;
    EXPECT_TRUE(named) << c.what;
    // In some cases the default, or even the first keyed curve, is good before the bad part is
    // reached, so nothing may be stored in the table until the whole load succeeds.
    EXPECT_TRUE(loaded == CWeightNormalizationTable(4)) << c.what << ": a failed load leaves the table";
  }
}

} // namespace
