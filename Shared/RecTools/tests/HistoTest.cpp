/*
 * Exercises CHistogram, integer counts over a closed range of values, on small arrays whose
 * answers can be worked out by hand. Filled loads a literal list from a chosen minimum upwards,
 * and Counts reads the bins back to compare the whole contents after Accumulate or Smooth has
 * changed them in place.
 */
#include "Shared/RecTools/Histo.h"

#include "support/InternalErrorCheck.h"

#include "corvel/Exception.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A histogram over [min, min + counts.size() - 1] holding the counts.
struct Filled {
  Filled(int min, const std::vector<int>& counts) : h(min, min + static_cast<int>(counts.size()) - 1) {
    for (std::size_t i = 0; i < counts.size(); ++i) h.Add(min + static_cast<int>(i), counts[i]);
  }
  CHistogram h;
};

std::vector<int> Counts(const CHistogram& h) {
  std::vector<int> c;
  for (int v = h.GetMin(); v <= h.GetMax(); ++v) c.push_back(h.GetCount(v));
  return c;
}

TEST(Histogram, SumsAndMaximum) {
  CHistogram one(5, 5);
  one.Add(5, 7);
  EXPECT_EQ(one.GetSum(0, 10), 7);
  EXPECT_EQ(one.GetSum(6, 10), 0);
  EXPECT_EQ(one.GetCount(4), 0);

  Filled f(10, {1, 4, 2, 4, 0});
  EXPECT_EQ(f.h.GetSum(11, 12), 6);
  EXPECT_EQ(f.h.GetSum(-100, 100), 11);
  EXPECT_EQ(f.h.FindMaximum(0, 100), 11); // first of equal maxima
  EXPECT_EQ(f.h.FindMaximum(12, 100), 13);
}

TEST(Histogram, ValleysAndPeaks) {
  Filled up(0, {1, 2, 3, 4, 5});
  EXPECT_EQ(up.h.FindNextMinimum(0, 4), 0);
  EXPECT_EQ(up.h.FindNextMaximum(0, 4), 4);
  Filled down(0, {5, 4, 3, 2, 1});
  EXPECT_EQ(down.h.FindNextMinimum(0, 4), 4);
  EXPECT_EQ(down.h.FindNextMaximum(0, 4), 0);
  EXPECT_EQ(down.h.FindNextMinimum(3, 3), 3);

  Filled hills(0, {1, 3, 5, 2, 2, 1, 4, 6, 0});
  // From value 0 the counts climb to 5, then fall across the level pair 2, 2 to 1 at value 5; a
  // plateau does not end the descent.
  EXPECT_EQ(hills.h.FindValleyAfterDescent(0), 5);
  EXPECT_EQ(hills.h.FindPeakAfterAscent(0), 2);
  EXPECT_EQ(hills.h.FindPeakAfterAscent(3), 7);
  EXPECT_EQ(up.h.FindValleyAfterDescent(0), 4); // no descent: max
  EXPECT_EQ(down.h.FindPeakAfterAscent(0), 4);
}

TEST(Histogram, ThresholdCrossings) {
  Filled f(0, {0, 2, 5, 1, 7});
  EXPECT_EQ(f.h.FindFirstAbove(0, 4, 4), 2);
  // A failed forward search gives one past its upper bound, 4 + 1; a failed backward search gives
  // one before its lower bound, 0 - 1.
  EXPECT_EQ(f.h.FindFirstAbove(0, 4, 9), 5);
  EXPECT_EQ(f.h.FindLastAbove(0, 4, 4), 4);
  EXPECT_EQ(f.h.FindLastAbove(0, 3, 9), -1);
  // Value 1 holds exactly 2 and is skipped, so below is strict.
  EXPECT_EQ(f.h.FindFirstBelow(1, 4, 2), 3);
  EXPECT_EQ(f.h.FindLastBelow(0, 2, 1), 0);
  EXPECT_EQ(f.h.FindFirstBelow(1, 2, 1), 3);
}

TEST(Histogram, AccumulateAndSmooth) {
  Filled f(3, {1, 2, 3, 4});
  f.h.Accumulate();
  EXPECT_EQ(Counts(f.h), (std::vector<int>{1, 3, 6, 10}));

  Filled s(0, {0, 0, 8, 0, 0});
  s.h.Smooth();
  // The results agree with a rounded-down mean of the bins two below and two above, clamped to the
  // ends: bin 0 gets (0 + 8) / 2 = 4 and bin 2 gets (0 + 0) / 2 = 0.
  EXPECT_EQ(Counts(s.h), (std::vector<int>{4, 0, 0, 0, 4}));
  Filled t(0, {1, 2, 3, 4, 5, 6, 7});
  t.h.Smooth();
  EXPECT_EQ(Counts(t.h), (std::vector<int>{2, 2, 3, 4, 5, 5, 6}));

  Filled small(0, {1, 2, 3, 4});
  Support::ExpectInternalError([&] { small.h.Smooth(); }, "Shared/RecTools/HISTO", 591);
}

TEST(Histogram, ResetAndBadRange) {
  CHistogram h(0, 3);
  h.Add(1);
  // Reset drops the range as well: 0..3 becomes the single empty bin 0.
  h.Reset();
  EXPECT_EQ(h.GetMin(), 0);
  EXPECT_EQ(h.GetMax(), 0);
  EXPECT_EQ(h.GetCount(0), 0);
  EXPECT_EQ(h.GetSum(-5, 5), 0);
  try {
    CHistogram bad(4, 3);
    ADD_FAILURE();
  } catch (Corv::CException* e) {
    auto* internal = dynamic_cast<Corv::CInternalError*>(e);
    ASSERT_NE(internal, nullptr);
    EXPECT_EQ(internal->Line(), 13);
    e->Delete();
  }
}

} // namespace
