/*
 * Checks the tables that tie base graphemes and letters to their accented forms. Each base and its
 * forms make a ring, and a lookup takes a base and an accent kind and walks that ring; the
 * grapheme lookup also tries equivalent kinds and look-alike bases. The tests share tables
 * registered once for the suite, except that one test registers them anew to reach a first build.
 * Misuse is expected as an internal error known by source name and number, so those numbers must
 * follow the checked sources.
 */
#include "Shared/RecTools/GridAccentTable.h"
#include "Shared/RecTools/LetterAccentTable.h"
#include "Shared/RecTools/SUBSTIT.h"

#include "support/InternalErrorCheck.h"

#include "corvel/Memory.h"
#include "glyphbase/Glyphbase.h"

#include <gtest/gtest.h>

#include <set>

using Support::ExpectInternalError;

namespace {

constexpr const char* kGridSource = "RecTools\\GridAccentTable";
constexpr const char* kLetterSource = "RecTools\\LetterAccentTable";

// The tables hold codes as 16-bit values, so the wider grapheme code is narrowed once here.
Corv::u16 G(const char* name) { return static_cast<Corv::u16>(GraphemeCodeByName(name)); }

class AccentTables : public ::testing::Test {
protected:
  static void SetUpTestSuite() { RegisterAccentTables(); }
  static void TearDownTestSuite() { UnregisterAccentTables(); }
};

TEST_F(AccentTables, EveryRingHoldsItsBaseOnceAndReturnsToItsStart) {
  const CGridAccentTable& table = GetGridAccentTable();
  ASSERT_EQ(table.GetCount(), 3000);
  int accented = 0, flagged = 0;
  for (int g = 0; g < table.GetCount(); ++g) {
    const CAccentEntry& entry = table.Entries()[g];
    if (entry.Kind != 0) ++accented;
    if (entry.Flags != 0) ++flagged;
    // The set is what ends a bad walk: a ring that loops without coming back to g would otherwise
    // run forever, and the fatal assertion stops it at the first repeated member.
    std::set<Corv::u16> seen;
    int bases = 0;
    Corv::u16 member = static_cast<Corv::u16>(g);
    // The body runs before the comparison so that a grapheme without accented forms, whose next
    // member is itself, is still checked once and counted as its own base.
    do {
      ASSERT_TRUE(seen.insert(member).second) << "ring of " << g << " repeats " << member;
      EXPECT_EQ(table.GetBase(member), entry.Base) << g;
      if (table.GetKind(member) == 0) {
        ++bases;
        EXPECT_EQ(member, entry.Base) << g;
      }
      member = table.GetNext(member);
    } while (member != g);
    EXPECT_EQ(bases, 1) << g;
  }
  // These totals pin the contents of the table; adding or removing an accent record means updating
  // them.
  EXPECT_EQ(accented, 283);
  EXPECT_EQ(flagged, 26);
  EXPECT_EQ(table.GetBase(G("\xC8:")), G("\xE8")); // И: has the base и
  // 4000 lies past the 3000 entries and is answered as a plain grapheme alone in its ring, not
  // refused.
  EXPECT_EQ(table.GetNext(4000), 4000);
  EXPECT_EQ(table.GetKind(4000), 0u);
}

TEST_F(AccentTables, FindAccentedGraphemeWalksRingsAndLookAlikes) {
  const CGridAccentTable& table = GetGridAccentTable();
  const struct {
    Corv::u16 code;
    TAccentKind kind;
    // The order of the search decides the result: the own ring comes before the look-alikes, as r
    // shows with kinds 17 and 1. S with 17 and C with 16 succeed through the equivalence of those
    // two kinds. Kind 0 returns the code itself, even past the table's end, and 0 means that no
    // such form exists.
    Corv::u16 expected;
  } cases[] = {
      {G("l"), 1, G("I/")},            // a look-alike searches the ring of I
      {G("|"), 8, G("I:")},
      {G("r"), 17, G("r,")},           // own ring first ...
      {G("r"), 1, G("\xE3/")},         // ... then the substitute г (г/ is not listed)
      {G("u1"), 9, G("u1o")},
      {G("u1"), 2, G("U`")},           // u1 has no grave: the ring of U (via u)
      {G("S"), 17, G("S,")},           // the record has kind 16
      {G("C"), 16, G("C,")},           // the record has kind 17
      {G("A"), 0, G("A")},
      {G("A"), 11, 0},
      {3000, 0, 3000},
      {3000, 1, 0},
      {65535, 0, 65535},
  };
  for (const auto& c : cases)
    EXPECT_EQ(table.FindAccentedGrapheme(c.code, c.kind), c.expected) << c.code << " kind " << c.kind;
  // Kinds stop at 19, and the starting grapheme must be a base: A/ is already accented and is
  // refused, not traced back to A.
  ExpectInternalError([&] { table.FindAccentedGrapheme(G("A"), 20); }, kGridSource, 417);
  ExpectInternalError([&] { table.FindAccentedGrapheme(G("A/"), 1); }, kGridSource, 422);
}

TEST_F(AccentTables, MarkDescriptorsAreSortedAfterTheSentinel) {
  const auto& descriptors = GetAccentMarkDescriptors();
  ASSERT_EQ(descriptors.GetSize(), 20);
  EXPECT_EQ(descriptors[0].MarkGrapheme, 0);
  // The loop starts at 2 to leave the sentinel out of the comparison. Strict order rules out a
  // repeated pair of mark and kind, but one mark may have several kinds.
  EXPECT_EQ(descriptors[0].Kind, 0u);
  for (int i = 2; i < descriptors.GetSize(); ++i)
    EXPECT_TRUE(descriptors[i - 1].MarkGrapheme < descriptors[i].MarkGrapheme ||
                (descriptors[i - 1].MarkGrapheme == descriptors[i].MarkGrapheme &&
                 descriptors[i - 1].Kind < descriptors[i].Kind));

  // The mark ,_dn stands for both 16 and 17. Asked by mark, the table gives the lower kind, 16;
  // asked by kind 17, it still finds the same mark.
  EXPECT_EQ(GetAccentKindOfMark(G(",_dn")), 16u);
  EXPECT_EQ(GetAccentKindOfMark(G(",_dn1")), 18u);
  EXPECT_EQ(GetAccentMarkDescriptor(G("/_up")).Placement, 1u);
  EXPECT_EQ(GetAccentDescriptor(17).Placement, 6u);
  EXPECT_EQ(GetAccentDescriptor(17).MarkGrapheme, G(",_dn"));
  EXPECT_EQ(GetAccentMarkDescriptor(G("A")).Kind, 0u); // not a mark: the sentinel
  EXPECT_EQ(GetAccentMarkDescriptor(2999).Kind, 0u);
  ExpectInternalError([] { GetAccentMarkDescriptor(-1); }, kGridSource, 516);
  // Unlike the lookup by mark, the lookup by kind never hands out the sentinel: 0 is an error, as
  // are kinds from 20 on.
  for (TAccentKind kind : {0u, 20u, 21u})
    ExpectInternalError([kind] { GetAccentDescriptor(kind); }, kGridSource, 527);
}

TEST_F(AccentTables, KindEquivalenceIndexesItsPairsAndRefusesBadOnes) {
  const CAccentKindEquivalence& equivalence = GetAccentKindEquivalence();
  int count = 0;
  const CAccentKindPair* pairs = equivalence.GetPairs(16, count);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(pairs->Equivalent, 17u);
  EXPECT_EQ(pairs->Value, 0u);
  // The equivalence is stored in both directions, so 17 leads back to 16 through a pair of its
  // own.
  equivalence.GetPairs(17, count);
  EXPECT_EQ(count, 1);
  equivalence.GetPairs(1, count);
  EXPECT_EQ(count, 0);
  equivalence.GetPairs(22, count);
  EXPECT_EQ(count, 0);

  // Refused are a kind paired with itself, an equivalent of 20, a pair given twice even with
  // different values, and a first kind of 22. Asking for the pairs of 22 above is harmless, but
  // storing one is not.
  const CAccentKindPair same[] = {{3, 3, 0}};
  const CAccentKindPair shape[] = {{3, 20, 0}};
  const CAccentKindPair twice[] = {{3, 4, 0}, {3, 4, 1}};
  const CAccentKindPair beyond[] = {{22, 4, 0}};
  ExpectInternalError([&] { CAccentKindEquivalence e(same, 1); }, kGridSource, 606);
  ExpectInternalError([&] { CAccentKindEquivalence e(shape, 1); }, kGridSource, 606);
  ExpectInternalError([&] { CAccentKindEquivalence e(twice, 2); }, kGridSource, 607);
  ExpectInternalError([&] { CAccentKindEquivalence e(beyond, 1); }, kGridSource, 617);
  const CAccentKindEquivalence empty(nullptr, 0);
  empty.GetPairs(16, count);
  EXPECT_EQ(count, 0);
}

TEST_F(AccentTables, AccentGraphemeSetsAndLookAlikes) {
  EXPECT_TRUE(GetIntegralAccentGraphemes().Has(G("\xC9"))); // Й
  EXPECT_FALSE(GetIntegralAccentGraphemes().Has(G("A/")));
  EXPECT_TRUE(GetSeparableAccentGraphemes().Has(G("I|")));
  EXPECT_FALSE(GetSeparableAccentGraphemes().Has(G("A")));
  EXPECT_EQ(GetAccentLookAlikes().GetRecordCount(), 10);
  EXPECT_TRUE(GetAccentLookAlikes().IsSubstitute(G("!1"), G("I")));
}

TEST_F(AccentTables, FirstUseBuildsOutliveAScopedHeap) {
  // Registering anew brings the tables back to their unbuilt state, so the calls inside the block
  // really build them while the scoped heap is current. That heap dies at the closing brace, and
  // the lookups after it would read freed memory if a table had been allocated there.
  UnregisterAccentTables();
  RegisterAccentTables();
  {
    Corv::CHeapManager heap;
    Corv::CMemoryManagerSwitcher scope(&heap);
    GetGridAccentTable();
    GetLetterAccentTable();
    GetSeparableAccentGraphemes();
  }
  EXPECT_EQ(GetGridAccentTable().FindAccentedGrapheme(G("A"), 1), G("A/"));
  EXPECT_EQ(GetLetterAccentTable().FindAccentedLetter(u'A', 1), u'\u00C1');
}

TEST_F(AccentTables, LetterRingsKeepCommaBelowAndCedillaApart) {
  const CLetterAccentTable& letters = GetLetterAccentTable();
  int accented = 0;
  // The bound leaves out 0xFFFF because a 16-bit counter compared with <= would wrap to 0 and
  // never finish.
  for (char16_t c = 1; c < 0xFFFF; ++c)
    if (letters.GetAccent(c) != 0) ++accented;
  EXPECT_EQ(accented, 292);
  const struct {
    char16_t letter;
    TAccentKind kind;
    char16_t expected;
  } cases[] = {
      {u'S', 16, u'\u0218'}, {u'S', 17, u'\u015E'}, {u'C', 17, u'\u00C7'}, {u'C', 16, 0},
      {u'A', 1, u'\u00C1'},  {u'A', 0, u'A'},       {u'1', 0, u'1'},       {u'1', 1, 0},
      {u'\u0438', 6, u'\u0439'}, // и + breve = й
  };
  for (const auto& c : cases)
    EXPECT_EQ(letters.FindAccentedLetter(c.letter, c.kind), c.expected) << int(c.letter) << " kind " << c.kind;
  EXPECT_EQ(letters.GetBaseLetter(u'\u00C1'), u'A');
  EXPECT_EQ(letters.GetAccent(u'\u00C1'), 1u);
  EXPECT_EQ(letters.GetAccent(u'i'), 7u); // the dotted i over the dotless one
  EXPECT_EQ(letters.GetBaseLetter(u'1'), u'1');
  EXPECT_EQ(letters.GetNextLetter(u'1'), u'1');
  ExpectInternalError([&] { letters.FindAccentedLetter(u'A', 20); }, kLetterSource, 364);
  ExpectInternalError([&] { letters.FindAccentedLetter(u'\u00C1', 1); }, kLetterSource, 369);
}

} // namespace
