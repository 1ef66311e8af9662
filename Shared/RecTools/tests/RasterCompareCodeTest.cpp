#include "Shared/RecTools/RasterCompareCode.h"

#include "Shared/RecTools/JitCodeMemoryManager.h"

#include "support/InternalErrorCheck.h"
#include "support/TempDir.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using Support::DenseBitmap;

constexpr bool kGenerates =
#if defined(__x86_64__)
    true;
#else
    false;
#endif

// The pass written from the pixels: the black stretches of each row against
// the row's cumulative bytes, the threshold after each exit row.
Corv::i32 ReferenceSum(const DenseBitmap& image, const CRasterGeometry& g, const std::vector<Corv::u8>& table,
                       bool earlyExit) {
  Corv::i32 sum = 0;
  Corv::i32 base = 0;
  for (int r = 0; r < g.Height; ++r) {
    for (auto [s, e] : Support::Stretches(image, r)) sum += table[base + e] - table[base + s];
    base += g.Width + 1;
    if ((g.RowMask >> r) & 1u) {
      if (base % 2) ++base;
      Corv::i16 threshold = static_cast<Corv::i16>(table[base] | (table[base + 1] << 8));
      if (earlyExit && sum <= threshold) return sum;
      base += 2;
    }
  }
  return sum;
}

std::vector<Corv::u8> RandomTable(std::mt19937& rng, const CRasterGeometry& g) {
  std::vector<Corv::u8> table(g.TableSize());
  for (auto& b : table) b = static_cast<Corv::u8>(rng());
  // Thresholds near the partial sums, so that exits are taken and missed.
  Corv::i32 base = 0;
  for (int r = 0; r < g.Height; ++r) {
    base += g.Width + 1;
    if (g.IsExitRow(r)) {
      if (base % 2) ++base;
      Corv::i16 t = static_cast<Corv::i16>(static_cast<int>(rng() % 400) - 200);
      std::memcpy(&table[base], &t, 2);
      base += 2;
    }
  }
  return table;
}

TEST(RasterCompareCode, TableSizeAndReservation) {
  struct Case {
    CRasterGeometry g;
    Corv::i32 tableSize;
    Corv::i32 reserved;
  };
  const Case cases[] = {
      {{1, 1, 0, 0}, 4, (2 * 18 - 3) * 1 + 4},
      {{2, 3, 0, 1}, 12, (3 * 18 - 3) * 2 + 4},  // 4 bytes, threshold at 4, 4 more
      {{2, 2, 0, 1}, 12, (2 * 18 - 3) * 2 + 4},  // 3 bytes, pad, threshold at 4, 3 more
      {{16, 16, 0, 0}, 272, (9 * 18 - 3) * 16 + 4},
      {{32, 32, 0, 0xFFFFFFFF}, 32 * 36,  // 33 bytes, pad, threshold per row
       (17 * 18 - 3) * 32 + 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.g.TableSize(), c.tableSize) << c.g.Height << "x" << c.g.Width << " mask " << c.g.RowMask;
    EXPECT_EQ(CRasterCompareCode::ReservedCodeSize(c.g), c.reserved);
  }
}

// Every grid up to 32 x 32, random images, tables, masks and thresholds:
// generated code, interpreter and the pixel reference agree.
TEST(RasterCompareCode, GeneratedEqualsInterpretedOnEveryGrid) {
  std::mt19937 rng(16);
  for (int h = 1; h <= 32; ++h) {
    for (int w = 1; w <= 32; ++w) {
      CRasterGeometry g{h, w, 0, static_cast<Corv::u32>(rng()) & (rng() % 2 ? 0xFFFFFFFFu : 0x11111111u)};
      DenseBitmap bitmap = Support::RandomBitmap(rng, w, h, 1 + (h + w) % 4);
      CRLEImage image = bitmap.ToImage();
      for (bool earlyExit : {true, false}) {
        CRasterCompareCode generated(image, g, true, earlyExit);
        CRasterCompareCode interpreted(image, g, false, earlyExit);
        ASSERT_EQ(generated.IsGenerated(), kGenerates);
        ASSERT_FALSE(interpreted.IsGenerated());
        ASSERT_LE(generated.GetCodeLength(), CRasterCompareCode::ReservedCodeSize(g));
        for (int t = 0; t < 3; ++t) {
          std::vector<Corv::u8> table = RandomTable(rng, g);
          Corv::i32 expected = ReferenceSum(bitmap, g, table, earlyExit);
          ASSERT_EQ(interpreted.Compare(table.data()), expected) << h << "x" << w;
          ASSERT_EQ(generated.Compare(table.data()), expected) << h << "x" << w;
        }
      }
    }
  }
}

// Row 0: one run [1, 3); row 1: none; row 2: [0, 1) and [2, 3). Exit after row 0.
TEST(RasterCompareCode, GoldenBytes) {
  if (!kGenerates) GTEST_SKIP() << "no code generation here";
  CRasterGeometry g{3, 3, 0, 1};
  CRLEImage image = Support::MakeImage(3, {{{1, 3}}, {}, {{0, 1}, {2, 3}}});
  CRasterCompareCode code(image, g, true);
  const std::vector<Corv::u8> expected = {
      0xC3, 0x33, 0xC0,
      0x0F, 0xB6, 0x97, 1, 0, 0, 0, 0x2B, 0xC2, 0x0F, 0xB6, 0x97, 3, 0, 0, 0, 0x03, 0xC2,
      0x0F, 0xBF, 0x97, 4, 0, 0, 0, 0x3B, 0xC2, 0x0F, 0x8E, 0xDC, 0xFF, 0xFF, 0xFF,  // jle -36
      0x0F, 0xB6, 0x97, 10, 0, 0, 0, 0x2B, 0xC2, 0x0F, 0xB6, 0x97, 11, 0, 0, 0, 0x03, 0xC2,
      0x0F, 0xB6, 0x97, 12, 0, 0, 0, 0x2B, 0xC2, 0x0F, 0xB6, 0x97, 13, 0, 0, 0, 0x03, 0xC2,
      0xC3};
  ASSERT_EQ(code.GetCodeLength(), static_cast<Corv::i32>(expected.size()));
  EXPECT_EQ(std::vector<Corv::u8>(code.GetCode(), code.GetCode() + expected.size()), expected);

  // Without early exit the check is left out, the offsets stay.
  CRasterCompareCode plain(image, g, true, false);
  EXPECT_EQ(plain.GetCodeLength(), static_cast<Corv::i32>(expected.size()) - 15);
  EXPECT_EQ(plain.GetCode()[21 + 3], 10);

  // Two rows, the first an exit row: the code up to the exit check, then ret.
  CRasterCompareCode twoRows(Support::MakeImage(3, {{{1, 3}}, {}}), CRasterGeometry{2, 3, 0, 1}, true);
  std::vector<Corv::u8> twoRowBytes(expected.begin(), expected.begin() + 36);
  twoRowBytes.push_back(0xC3);
  ASSERT_EQ(twoRows.GetCodeLength(), static_cast<Corv::i32>(twoRowBytes.size()));
  EXPECT_EQ(std::vector<Corv::u8>(twoRows.GetCode(), twoRows.GetCode() + twoRowBytes.size()), twoRowBytes);
}

TEST(RasterCompareCode, CheckerboardWithEveryRowAnExitRowFillsTheReservation) {
  CRasterGeometry g{32, 32, 0, 0xFFFFFFFFu};
  std::vector<Support::RunList> rows(32);
  for (int r = 0; r < 32; ++r)
    for (int x = r % 2; x < 32; x += 2) rows[r].push_back({x, x + 1});
  CRLEImage image = Support::MakeImage(32, rows);
  CRasterCompareCode generated(image, g, true);
  if (kGenerates) {
    EXPECT_EQ(generated.GetCodeLength(), CRasterCompareCode::ReservedCodeSize(g));
  }
  // Thresholds below every partial sum: the whole pass runs.
  std::vector<Corv::u8> table(g.TableSize());
  Corv::i32 base = 0;
  for (int r = 0; r < 32; ++r) {
    for (int x = 0; x <= 32; ++x) table[base + x] = static_cast<Corv::u8>(x);
    base = ((base + 33 + 1) & ~1);
    Corv::i16 t = -1;
    std::memcpy(&table[base], &t, 2);
    base += 2;
  }
  EXPECT_EQ(generated.Compare(table.data()), 32 * 16);
}

// The exit is taken when the partial sum reaches the threshold exactly and
// missed one above it; an empty row adds nothing.
TEST(RasterCompareCode, EarlyExitAtTheThreshold) {
  CRasterGeometry g{2, 2, 0, 1};
  CRLEImage image = Support::MakeImage(2, {{{0, 2}}, {{0, 1}}});
  // Row 0: bytes 0, 3, 5 (run weight 5); pad; threshold; row 1: bytes 0, 7, 7.
  struct Case {
    Corv::i16 threshold;
    Corv::i32 sum;
  };
  for (Case c : {Case{5, 5}, Case{6, 5}, Case{4, 12}, Case{-300, 12}}) {
    std::vector<Corv::u8> table(g.TableSize());
    table[0] = 0, table[1] = 3, table[2] = 5;
    std::memcpy(&table[4], &c.threshold, 2);
    table[6] = 0, table[7] = 7, table[8] = 7;
    for (bool generate : {true, false}) {
      CRasterCompareCode code(image, g, generate);
      EXPECT_EQ(code.Compare(table.data()), c.sum) << c.threshold << (generate ? " generated" : "");
      CRasterCompareCode noExit(image, g, generate, false);
      EXPECT_EQ(noExit.Compare(table.data()), 12);
    }
  }
  // A grid without black (a null image): nothing but the exits.
  std::vector<Corv::u8> table(g.TableSize(), 9);
  for (bool generate : {true, false}) EXPECT_EQ(CRasterCompareCode(CRLEImage(), g, generate).Compare(table.data()), 0);
}

TEST(RasterCompareCode, ImagesOfAnotherShapeAreInternalErrors) {
  CRLEImage image = Support::MakeImage(3, {{{0, 1}}, {}});
  for (CRasterGeometry g : {CRasterGeometry{3, 2, 0, 0}, CRasterGeometry{2, 4, 0, 0}, CRasterGeometry{2, 33, 0, 0},
                            CRasterGeometry{0, 3, 0, 0}})
    Support::ExpectInternalError([&] { CRasterCompareCode code(image, g, true); }, "RecTools\\RasterCompareCode");
  // The chunk of generated code goes back with the compare object.
  FreeAllJitCodeMemory();
  const Corv::u8* first;
  {
    CRasterCompareCode code(image, CRasterGeometry{2, 3, 0, 0}, true);
    first = code.GetCode();
  }
  CRasterCompareCode again(image, CRasterGeometry{2, 3, 0, 0}, true);
  EXPECT_EQ(again.GetCode(), first);
}

TEST(RasterCompareCode, TheSettingChoosesTheForm) {
  CRLEImage image = Support::MakeImage(2, {{{0, 1}}, {}});
  const CRasterGeometry g{2, 2, 0, 0};
  EXPECT_EQ(CRasterCompareCode(image, g).IsGenerated(), kGenerates);
  Support::TempDir dir;
  auto settings = dir.Write("settings.ini", "[Scriptor]\nJitCodeEnabled=0\n");
  Corv::SetSettingsFile(Corv::CString(settings.string()));
  Corv::ResetSettingsCache();
  EXPECT_FALSE(CRasterCompareCode(image, g).IsGenerated());
  Corv::SetSettingsFile(Corv::CString(""));
  Corv::ResetSettingsCache();
}

} // namespace
