/*
 * Checks the two tables that map a quality from 0 to 255 to a confidence: chosen entries, a shape
 * that never rises, and construction through the shared ModuleInitializers list. The tables are
 * global, so every test fills them itself before reading and none relies on another having run.
 */
#include "Shared/RecTools/ConfidenceTables.h"

#include "Shared/RecTools/InitializerList.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Row {
  int q, confidence, fine;
};

TEST(ConfidenceTables, TellingRows) {
  InitConfidenceTables();
  const Row rows[] = {{0, 55, 255},   {15, 55, 252},  {16, 54, 252},  {64, 53, 242},  {128, 49, 225},
                      {165, 46, 210}, {200, 42, 188}, {220, 39, 169}, {242, 31, 127}, {249, 25, 96},
                      {252, 19, 69},  {253, 16, 55},  {254, 12, 35},  {255, 0, 0}};
  for (const Row& r : rows) {
    EXPECT_EQ(QualityToConfidence[r.q], r.confidence) << "q=" << r.q;
    EXPECT_EQ(QualityToConfidence255[r.q], r.fine) << "q=" << r.q;
  }
}

TEST(ConfidenceTables, ShapeOfBothTables) {
  InitConfidenceTables();
  for (int q = 0; q <= 15; ++q) EXPECT_EQ(QualityToConfidence[q], 55) << q;
  for (int q = 1; q < 256; ++q) {
    EXPECT_LE(QualityToConfidence[q], QualityToConfidence[q - 1]) << q;
    EXPECT_LE(QualityToConfidence255[q], QualityToConfidence255[q - 1]) << q;
  }
  // Only the worst estimate reaches the floor of the finer table.
  for (int q = 0; q < 255; ++q) EXPECT_GT(QualityToConfidence255[q], 0) << q;
}

TEST(ConfidenceTables, BuiltByTheModuleInitializerList) {
  // Wiping both tables makes the checks below prove that DoInitialization filled them, because an
  // earlier test in the same process may have left them complete.
  std::memset(QualityToConfidence, 0, sizeof QualityToConfidence);
  std::memset(QualityToConfidence255, 0, sizeof QualityToConfidence255);
  RegisterConfidenceTables();
  ModuleInitializers.DoInitialization();
  EXPECT_EQ(QualityToConfidence[0], 55);
  EXPECT_EQ(QualityToConfidence255[0], 255);
  ModuleInitializers.DoDeinitialization();
  UnregisterConfidenceTables();
  // The list is shared by the whole process, so this test must leave nothing pending in it.
  EXPECT_EQ(ModuleInitializers.FirstPending(), nullptr);
}

} // namespace
