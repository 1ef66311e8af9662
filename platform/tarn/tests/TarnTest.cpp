/*
 * Checks the default revision and an override, then restores zero because the value is
 * process-wide.
 */
#include "tarn/Tarn.h"

#include <gtest/gtest.h>

TEST(Tarn, RevisionIsZeroUnlessATestSetsAnother) {
  EXPECT_EQ(TARN::GetTarnLibraryRevision(), 0);
  TARN::Testing::SetTarnLibraryRevision(1);
  EXPECT_EQ(TARN::GetTarnLibraryRevision(), 1);
  TARN::Testing::SetTarnLibraryRevision(0);
  EXPECT_EQ(TARN::GetTarnLibraryRevision(), 0);
}
