/*
 * Pins down the exact behaviour of the containers, QuickSort and the string helpers, including
 * details that callers could come to depend on, such as capacities and the final order of equal
 * keys. The array tests watch when storage grows and what happens to elements and arguments when
 * it moves. The sorting tests compare QuickSort with ReferenceSort, a recursive form of the same
 * steps, on keys that repeat often. The string tests cover conversion both ways, broken input and
 * formatting.
 */
#include "corvel/Containers.h"
#include "corvel/String.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace Corv;

TEST(CorvelCArray, GrowsByHalfOrEight) {
  // Each step: max(needed, capacity + max(capacity / 2, 8)).
  CArray<int> a;
  std::vector<int> capacities;
  // Growth happens on the Add that finds the array full, so 82 elements are needed to see the step
  // from 81 to 121, which is 81 + 40.
  for (int i = 0; i < 82; ++i) {
    int before = a.GetCapacity();
    a.Add(i);
    if (a.GetCapacity() != before) capacities.push_back(a.GetCapacity());
  }
  EXPECT_EQ(capacities, (std::vector<int>{8, 16, 24, 36, 54, 81, 121}));

  CArray<int> b;
  b.SetSize(100); // needed wins over the step
  EXPECT_EQ(b.GetCapacity(), 100);
  b.SetSize(101); // the step wins
  // Half of 100 is 50, so the step reaches 150 although only 101 were needed.
  EXPECT_EQ(b.GetCapacity(), 150);
  b.SetSize(10); // shrinking keeps the storage
  EXPECT_EQ(b.GetCapacity(), 150);
  for (int v : b) EXPECT_EQ(v, 0);
}

TEST(CorvelCArray, KeepsNonTrivialElementsThroughGrowthAndEdits) {
  CArray<std::string> a;
  for (int i = 0; i < 8; ++i) a.Add("s" + std::to_string(i));
  // The next Add has to move the storage, which the test relies on; with spare room it would prove
  // nothing.
  ASSERT_EQ(a.GetSize(), a.GetCapacity());
  a.Add(a[0]); // the argument lives in the storage that moves
  EXPECT_EQ(a.Last(), "s0");
  // The argument is the ninth element, which the insertion itself shifts, so its value has to be
  // secured before elements move. Removing two at index 3 then takes out s2 and s3.
  a.InsertAt(1, a[8]);
  a.RemoveAt(3, 2);
  std::vector<std::string> got(a.begin(), a.end());
  EXPECT_EQ(got, (std::vector<std::string>{"s0", "s0", "s1", "s4", "s5", "s6", "s7", "s0"}));

  CArray<std::string> copy = a;
  // Clear gives the storage back, unlike SetSize with a smaller number. The copy must own its
  // strings to survive this.
  a.Clear();
  EXPECT_EQ(a.GetCapacity(), 0);
  EXPECT_EQ(copy.GetSize(), 8);
  EXPECT_EQ(copy[7], "s0");
}

TEST(CorvelCArray, BadIndexIsInternalError) {
  CArray<int> a;
  a.SetSize(2);
  // A negative index, a range that ends at 3 in an array of 2, and a negative count.
  for (auto bad : {std::pair{-1, 1}, std::pair{1, 2}, std::pair{0, -1}}) {
    try {
      a.RemoveAt(bad.first, bad.second);
      ADD_FAILURE() << "no internal error";
    } catch (CException* e) {
      EXPECT_NE(dynamic_cast<CInternalError*>(e), nullptr);
      e->Delete();
    }
  }
  // The check comes before any change, so a refused removal leaves the array as it was.
  EXPECT_EQ(a.GetSize(), 2);
}

TEST(CorvelCFastArray, StaysInlineUpToItsSize) {
  CFastArray<int, 4> a;
  for (int i = 0; i < 4; ++i) a.Add(i);
  EXPECT_TRUE(a.IsInline());
  a.Add(4);
  EXPECT_FALSE(a.IsInline());
  // The source has already left its inline storage, so the copy has to take elements from the
  // separate block.
  CFastArray<int, 4> b = a;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(b[i], i);
}

TEST(CorvelCFastArray, GrowsByHalfOrItsInlineSize) {
  // c -> max(needed, c + max(c / 2, N)).
  CFastArray<int, 30> a;
  std::vector<int> capacities{a.GetCapacity()};
  for (int i = 0; i < 136; ++i) {
    a.Add(i);
    if (a.GetCapacity() != capacities.back()) capacities.push_back(a.GetCapacity());
  }
  // The inline size 30 is the least step until half the capacity exceeds it: 90 grows by 45 to
  // 135, and 135 by 67 to 202.
  EXPECT_EQ(capacities, (std::vector<int>{30, 60, 90, 135, 202}));
  for (int i = 0; i < 136; ++i) EXPECT_EQ(a[i], i);
  CFastArray<int, 30> b;
  b.SetSize(1000);
  EXPECT_EQ(b.GetCapacity(), 1000);
}

TEST(CorvelCBitSet, FindsElementsAcrossWords) {
  CBitSet<70> s;
  // 31 and 32 lie on either side of a 32-bit boundary, and 69 is the last element a set of 70 can
  // hold.
  for (int i : {0, 31, 32, 69}) s.Add(i);
  std::vector<int> found;
  // The search includes its start position, hence i + 1. After 69 it asks from 70, one past the
  // end, and must get -1.
  for (int i = s.FindNextElement(0); i >= 0; i = s.FindNextElement(i + 1)) found.push_back(i);
  EXPECT_EQ(found, (std::vector<int>{0, 31, 32, 69}));
  EXPECT_EQ(s.Count(), 4);
  EXPECT_EQ(s.FindNextElement(70), -1);
  s.Remove(31);
  EXPECT_FALSE(s.Has(31));
  EXPECT_EQ(s.FindNextElement(1), 32);
}

namespace {

// The tag records the starting position. KeyLess ignores it but equality does not, so two elements
// with the same key can be told apart after sorting.
struct Tagged {
  int key;
  int tag;
  bool operator==(const Tagged&) const = default;
};
bool KeyLess(const Tagged& a, const Tagged& b) { return a.key < b.key; }

// The same procedure written plainly: recursion instead of the explicit stack.
void ReferenceSort(std::vector<Tagged>& a, int lo, int hi) {
  // Up to eight elements are sorted by moving the largest to the end. The test for "not less" lets
  // a later equal key win, which decides the order of ties.
  if (hi - lo + 1 <= 8) {
    for (int last = hi; last > lo; --last) {
      int best = lo;
      for (int p = lo + 1; p <= last; ++p)
        if (!(a[p].key < a[best].key)) best = p;
      std::swap(a[best], a[last]);
    }
    return;
  }
  // The middle element becomes the pivot and waits at lo, out of the way of the partition. This
  // keeps sorted input from splitting one element at a time.
  std::swap(a[lo], a[lo + (hi - lo + 1) / 2]);
  const int pivot = a[lo].key;
  int i = lo, j = hi + 1;
  for (;;) {
    // Both scans stop at keys equal to the pivot and swap them. With all keys equal they meet near
    // the middle, so the halves stay balanced.
    do ++i;
    while (i <= hi && a[i].key < pivot);
    do --j;
    while (j > lo && pivot < a[j].key);
    if (j < i) break;
    std::swap(a[i], a[j]);
  }
  // j now marks the last element not greater than the pivot, so this swap puts the pivot in its
  // final place and the recursion can leave it out.
  std::swap(a[lo], a[j]);
  ReferenceSort(a, lo, j - 1);
  ReferenceSort(a, j + 1, hi);
}

} // namespace

TEST(CorvelQuickSort, EqualKeysEndAsTheProcedureLeavesThem) {
  std::mt19937 random(12345);
  for (int round = 0; round < 400; ++round) {
    int n = static_cast<int>(random() % 300);
    int keys = 1 + static_cast<int>(random() % 6); // few keys: many equal ones
    std::vector<Tagged> a(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) a[static_cast<std::size_t>(i)] = {static_cast<int>(random() % keys), i};
    std::vector<Tagged> expected = a;
    if (n > 0) ReferenceSort(expected, 0, n - 1);
    QuickSort(a.data(), n, KeyLess);
    // Compares tags as well as keys, so a change to the pivot choice or the swaps in QuickSort can
    // fail here even when the result is sorted.
    ASSERT_EQ(a, expected) << "n=" << n << " keys=" << keys;
    for (int i = 1; i < n; ++i) ASSERT_LE(a[i - 1].key, a[i].key);
  }
}

TEST(CorvelQuickSort, SelectionMovesTheLastOfEqualMaxima) {
  // Eight or fewer: the maximum at the highest position goes to the end.
  std::vector<Tagged> a = {{2, 0}, {1, 1}, {2, 2}, {1, 3}};
  // The first pass picks {2, 2} and swaps it with {1, 3}; the second swaps {2, 0} with that same
  // {1, 3}, which ends up in front of {1, 1}.
  QuickSort(a.data(), 4, KeyLess);
  EXPECT_EQ(a, (std::vector<Tagged>{{1, 3}, {1, 1}, {2, 0}, {2, 2}}));
}

TEST(CorvelQuickSort, SortsSortedReversedAndAllEqualInputs) {
  // Nine is the smallest size that is partitioned instead of going straight to selection.
  for (int n : {9, 100, 5000}) {
    std::vector<int> up(static_cast<std::size_t>(n)), down, same(static_cast<std::size_t>(n), 7);
    for (int i = 0; i < n; ++i) up[static_cast<std::size_t>(i)] = i;
    down.assign(up.rbegin(), up.rend());
    QuickSort(down.data(), n);
    EXPECT_EQ(down, up);
    std::vector<int> copy = up;
    QuickSort(copy.data(), n);
    EXPECT_EQ(copy, up);
    QuickSort(same.data(), n);
    EXPECT_EQ(same, std::vector<int>(static_cast<std::size_t>(n), 7));
  }
}

TEST(CorvelStrings, Utf8AndUtf16ConvertBothWays) {
  const CString utf8 = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"; // A é € U+1F600
  CUnicodeString wide = CUnicodeString::FromUtf8(utf8);
  EXPECT_EQ(wide, CUnicodeString(u"A\u00E9\u20AC\U0001F600"));
  EXPECT_EQ(wide.ToUtf8(), utf8);
}

TEST(CorvelStrings, BadSequencesBecomeReplacementCharacters) {
  struct Case {
    const char* bytes;
    std::u16string expected;
  };
  // Some literals are split because a hex escape would otherwise take the following b as another
  // digit. In the last three cases all bytes form one sequence, so one replacement covers them: F4
  // 90 80 80 decodes to 0x110000, just over the limit.
  const Case cases[] = {
      {"a\xFF" "b", u"a\uFFFDb"},         // not a lead byte
      {"a\xC3", u"a\uFFFD"},               // cut at the end
      {"\xE2\x82" "b", u"\uFFFDb"},        // cut before an ASCII byte
      {"\xC0\xAF", u"\uFFFD"},             // overlong
      {"\xED\xA0\x80", u"\uFFFD"},         // encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD"},     // beyond U+10FFFF
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(CUnicodeString::FromUtf8(c.bytes), CUnicodeString(c.expected));
  }
  // A low surrogate with no high one before it, and a high one with nothing after it; both become
  // EF BF BD.
  const char16_t lone[] = {u'x', 0xDC00, u'y', 0xD800, 0};
  EXPECT_EQ(CUnicodeString(lone).ToUtf8(), "x\xEF\xBF\xBDy\xEF\xBF\xBD");
}

TEST(CorvelStrings, FormattingAndSpaces) {
  EXPECT_EQ(FormatString("%s-%04d", "a", 42), "a-0042");
  EXPECT_EQ(UnicodeFormatAddress(reinterpret_cast<const void*>(0xABCDEFull)),
            CUnicodeString(u"0x0000000000ABCDEF"));
  EXPECT_EQ(CUnicodeString::FromAscii("\xE9"), CUnicodeString(u"\u00E9"));
  for (char16_t c : {u' ', u'\t', u'\n', u'\r', u'\u00A0', u'\u2003', u'\u3000'}) EXPECT_TRUE(IsSpace(c)) << int(c);
  for (char16_t c : {u'a', u'_', u'\0', u'\u200B'}) EXPECT_FALSE(IsSpace(c)) << int(c);
}
