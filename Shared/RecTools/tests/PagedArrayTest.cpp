#include "Shared/RecTools/PagedArray.h"

#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

TEST(PagedArray, AbsentKeysReadTheDefault) {
  CPagedArray<int> a(-5, 3000);
  EXPECT_EQ(a.GetSize(), 3000);
  for (int key : {-1, 0, 255, 256, 2999, 3000, 100000}) {
    EXPECT_EQ(a.Get(key), -5) << key;
    EXPECT_FALSE(a.Has(key)) << key;
  }
  a.Set(0, 1);
  a.Set(256, 2);
  a.Set(2999, 0); // a present value equal to nothing special
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(a[256], 2);
  EXPECT_TRUE(a.Has(2999));
  EXPECT_EQ(a[2999], 0);
  EXPECT_EQ(a[1], -5);   // same page as a present key
  EXPECT_EQ(a[257], -5);
  EXPECT_EQ(a[600], -5); // a page never written
  a.Set(0, 7);
  EXPECT_EQ(a[0], 7);
  Support::ExpectInternalError([&] { a.Set(3000, 1); }, "RecTools\\PagedArray");
  Support::ExpectInternalError([&] { a.Set(-1, 1); }, "RecTools\\PagedArray");
}

TEST(PagedArray, ShrinkingClearsPresenceBeyondTheSize) {
  CPagedArray<const char*> a(nullptr, 1000);
  const char* x = "x";
  for (int key : {10, 299, 300, 700, 999}) a.Set(key, x);
  a.SetSize(300); // cuts inside the second page and drops the later ones
  EXPECT_EQ(a[299], x);
  EXPECT_EQ(a[300], nullptr);
  a.SetSize(1000);
  EXPECT_EQ(a[10], x);
  EXPECT_EQ(a[299], x);
  for (int key : {300, 700, 999}) EXPECT_EQ(a[key], nullptr) << "stays absent after growing back: " << key;
  a.SetSize(0);
  a.SetSize(20);
  EXPECT_EQ(a[10], nullptr);
}
