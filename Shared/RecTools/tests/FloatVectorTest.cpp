/*
 * Tests a vector of doubles whose copies share one counted body until one of them is resized or
 * opened for writing. Body addresses and reference counts show when a split happens. A vector
 * without a body is null, which differs from one of size zero.
 */
#include "Shared/RecTools/FloatVector.h"

#include "support/InternalErrorCheck.h"

#include "corvel/Testing.h"

#include <gtest/gtest.h>

using Support::ExpectInternalError;

namespace {

CFloatVector Filled(std::initializer_list<double> values) {
  CFloatVector v;
  v.SetSize(static_cast<int>(values.size()));
  // The buffer is fetched after SetSize, since a new vector has no body to write into.
  double* out = v.GetBuffer();
  for (double d : values) *out++ = d;
  return v;
}

constexpr const char* kSource = "RecTools\\FloatVector";

TEST(FloatVector, SetSizeOfSharedVectorLeavesOtherHolder) {
  CFloatVector a = Filled({1.5, 2.5});
  CFloatVector b = a;
  EXPECT_EQ(a.GetBody(), b.GetBody());
  a.SetSize(3);
  EXPECT_EQ(a.GetCount(), 3);
  ASSERT_EQ(b.GetCount(), 2);
  EXPECT_EQ(b[0], 1.5);
  EXPECT_EQ(b[1], 2.5);
  EXPECT_EQ(b.GetBody()->RefCount(), 1);
}

TEST(FloatVector, MakeUniqueCopiesOnlyWhenShared) {
  CFloatVector a = Filled({3.0, 4.0});
  const CFloatVectorBody* alone = a.GetBody();
  a.MakeUnique();
  EXPECT_EQ(a.GetBody(), alone);

  CFloatVector b = a;
  // Asking for the buffer already separates b from a, before the write.
  b.GetBuffer()[0] = 9.0;
  EXPECT_NE(a.GetBody(), b.GetBody());
  EXPECT_EQ(a[0], 3.0);
  EXPECT_EQ(b[0], 9.0);
  EXPECT_EQ(b[1], 4.0);
  EXPECT_EQ(a.GetBody()->RefCount(), 1);
}

TEST(FloatVector, EmptyAndZeroSize) {
  CFloatVector none;
  EXPECT_TRUE(none.IsNull());
  EXPECT_EQ(none.GetCount(), 0);

  CFloatVector zero;
  zero.SetSize(0);
  ASSERT_FALSE(zero.IsNull());
  EXPECT_EQ(zero.GetBody()->GetCount(), 0);
}

TEST(FloatVector, Errors) {
  CFloatVector v;
  ExpectInternalError([&] { v.SetSize(-1); }, kSource, 41);
  ExpectInternalError([] { CFloatVectorBody::Create(-1); }, kSource, 22);
  // The failed SetSize left v null, and a null vector has no body to make unique.
  ExpectInternalError([&] { v.MakeUnique(); });
}

} // namespace
