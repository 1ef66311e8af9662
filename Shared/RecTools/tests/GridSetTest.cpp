/*
 * Checks the grapheme set: parsing from text with group words, membership and iteration over its
 * 32-bit words, set algebra, the closure over a join table, and the shared predefined sets. Most
 * checks build an expected set from text and compare, so they lean on the parser that the first
 * tests cover. The last test extends the shared sets in place and does not undo it, so whatever
 * reads them afterwards sees the extended ones.
 */
#include "Shared/RecTools/GridSet.h"
#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Support::InternalErrorOf;
using TError = std::pair<std::string, int>;
const std::string Source = "RecTools\\GridSet";

// Lists the members through the set's own iteration, which goes in ascending code order and ends
// with -1; expected lists must therefore be sorted.
std::vector<TGraphemeCode> Members(const CGridSet& set) {
  std::vector<TGraphemeCode> members;
  for (TGraphemeCode c = set.FirstElement(); c != -1; c = set.FindNextElement(c))
    members.push_back(c);
  return members;
}

// Counts valid codes straight from the validity table, so that "@All" is measured against
// something other than the set code.
int ValidCount() {
  int n = 0;
  for (int c = 0; c < GraphemeCodesCount; ++c) n += GraphemeValidityTable[c] != 0;
  return n;
}

// The twelve codes that "@Check" must hold and "@Hp" must lack; the subtraction of 12 in
// GroupWords is the length of this list.
const std::vector<TGraphemeCode> CheckmarkCodes = {
    GraphemeCross,       GraphemeCrossFramed, GraphemeFrame,       GraphemeCheck,
    GraphemeCheckFramed, GraphemeDirt,        GraphemeDirtFramed,  GraphemeCircle,
    GraphemeCheckCircle, GraphemeCrossCircle, GraphemeFillCircle,  GraphemeDirtCircle};

// A join table of the kind the handprinted splitter keeps: the soft sign and
// a stroke, or the soft sign and an apostrophe, form "ы"; "l" and "I" belong
// to the class of the stroke, and so does "!1", which the closure leaves out.
class CJoinTableFixture : public IGraphemeJoinTable {
public:
  // Each record holds two parts and then the grapheme they form. The third one forms "u", which is
  // in neither tested set, so its parts must not turn up in the results.
  CJoinTableFixture() {
    records_ = {{Code("\xFC"), Code("|"), Code("\xFB")},   // ь | -> ы
                {Code("\xFC"), Code("'"), Code("\xFB")},   // ь ' -> ы
                {Code("U"), Code(","), Code("u")}};
  }
  int RecordCount() const override { return static_cast<int>(records_.size()); }
  const CGraphemeJoinRecord& Record(int i) const override { return records_[i]; }
  // Codes outside the stroke's class represent themselves, so the closure finds no relatives for
  // them.
  TGraphemeCode ClassRepresentative(TGraphemeCode code) const override {
    if (code == Code("l") || code == Code("I") || code == Code("!1")) return Code("|");
    return code;
  }
  static TGraphemeCode Code(const char* name) { return GraphemeCodeByName(name); }

private:
  std::vector<CGraphemeJoinRecord> records_;
};

} // namespace

TEST(GridSet, GroupWords) {
  const CGridSet all("@All");
  EXPECT_EQ(static_cast<int>(Members(all).size()), ValidCount());
  EXPECT_TRUE(all.Has(GraphemeSpace));
  EXPECT_FALSE(all.Has(0));

  CGridSet check("@Check");
  std::vector<TGraphemeCode> expected = CheckmarkCodes;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Members(check), expected);

  CGridSet hp("@Hp");
  EXPECT_EQ(static_cast<int>(Members(hp).size()), ValidCount() - 12);
  // Together with the next line this shows that the two groups split all graphemes between them,
  // with no overlap and no gap.
  EXPECT_EQ(hp & check, CGridSet());
  EXPECT_EQ(hp | check, all);

  // Group words in any letter case; grapheme names only in theirs.
  EXPECT_EQ(CGridSet("@ALL"), all);
  EXPECT_EQ(CGridSet("@all"), all);
  EXPECT_EQ(CGridSet("@hP"), hp);
  EXPECT_EQ(CGridSet("@CHECK"), check);
  CGridSet set;
  int start = 0, end = 0;
  // "check" and "@Al" both fail: a grapheme name must match in case, and a group word must be
  // complete.
  EXPECT_FALSE(ParseGraphemeSet("check", set, start, end));
  EXPECT_FALSE(ParseGraphemeSet("@Al", set, start, end));
}

TEST(GridSet, GroupWordsApplyToWhatCameBefore) {
  const CGridSet check("@Check");
  const CGridSet a("A");
  // A plain union would keep the A. The group word leaves just its own group, while names that
  // come after it are added, as the next line shows.
  EXPECT_EQ(CGridSet("A @Check"), check);
  EXPECT_EQ(CGridSet("@Check A"), check | a);
  EXPECT_EQ(CGridSet("Check @Hp"), CGridSet("@Hp"));
  EXPECT_FALSE(CGridSet("Check @Hp").Has(GraphemeCheck));
  EXPECT_EQ(CGridSet("@All @All"), CGridSet("@All"));
}

TEST(GridSet, ParserResults) {
  // Starts with a member so that the empty text below can show that parsing clears the old
  // content.
  CGridSet set("Z");
  int start = -1, end = -1;
  EXPECT_TRUE(ParseGraphemeSet("", set, start, end));
  EXPECT_TRUE(set.IsEmpty());
  EXPECT_TRUE(ParseGraphemeSet(" \t\r\n ", set, start, end));
  EXPECT_TRUE(set.IsEmpty());
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 0);

  // The bad token takes bytes 2 to 6, and end is the position after it. Parsing stops there: A is
  // kept and B is never reached.
  EXPECT_FALSE(ParseGraphemeSet("A Bogus B", set, start, end));
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 7);
  EXPECT_EQ(set, CGridSet("A"));

  EXPECT_TRUE(ParseGraphemeSet("  o\tO 0  \xCE ", set, start, end)); // aliases of one code
  EXPECT_EQ(Members(set), std::vector<TGraphemeCode>{50});

  // A null text is an internal error, whereas a bad name makes the function return false; the
  // constructor on the next line has no result to return and raises an error for a bad name.
  EXPECT_EQ(InternalErrorOf([&] { ParseGraphemeSet(nullptr, set, start, end); }),
            TError(Source, 102));
  EXPECT_EQ(InternalErrorOf([] { CGridSet bad("A unknown"); }), TError(Source, 26));
}

TEST(GridSet, MembersAndIteration) {
  CGridSet set;
  EXPECT_EQ(set.FirstElement(), -1);
  set.Include(2999);
  set.Include(31);
  set.Include(32);
  set.Include(1);
  EXPECT_EQ(Members(set), (std::vector<TGraphemeCode>{1, 31, 32, 2999}));
  EXPECT_EQ(set.FindNextElement(2999), -1);
  // The search takes arguments outside the code range: past the end it finds nothing, and from a
  // negative number it starts at the first member.
  EXPECT_EQ(set.FindNextElement(3000), -1);
  EXPECT_EQ(set.FindNextElement(2998), 2999);
  EXPECT_EQ(set.FindNextElement(-5), 1);
  // Code c sits in word c / 32 at bit c % 32: codes 1 and 31 give 0x80000002, and 32 is the lowest
  // bit of word 1.
  EXPECT_EQ(set.Word(0), 0x80000002u);
  EXPECT_EQ(set.Word(1), 1u);

  set.Exclude(31);
  set.Exclude(2); // not a member: nothing changes
  EXPECT_EQ(Members(set), (std::vector<TGraphemeCode>{1, 32, 2999}));
  EXPECT_FALSE(set.Has(3000));
  EXPECT_FALSE(set.Has(-1));

  // Include refuses codes that are not valid graphemes, even 2, which lies within the range.
  // Exclude takes 2 without complaint above and fails just for codes outside the range; Has
  // answers false for those.
  EXPECT_EQ(InternalErrorOf([&] { set.Include(0); }), TError(Source, 91));
  EXPECT_EQ(InternalErrorOf([&] { set.Include(3000); }), TError(Source, 91));
  EXPECT_EQ(InternalErrorOf([&] { set.Include(2); }), TError(Source, 91));
  EXPECT_EQ(InternalErrorOf([&] { set.Exclude(3000); }), TError(Source, 95));
  EXPECT_EQ(InternalErrorOf([&] { set.Exclude(-1); }), TError(Source, 95));
}

TEST(GridSet, Operations) {
  const CGridSet ab("A B"), bc("B C");
  EXPECT_EQ(ab | bc, CGridSet("A B C"));
  EXPECT_EQ(ab & bc, CGridSet("B"));
  CGridSet d = ab;
  d -= bc;
  EXPECT_EQ(d, CGridSet("A"));
  EXPECT_FALSE(ab == bc);
  CGridSet u = ab;
  u |= bc;
  EXPECT_EQ(u, ab | bc);
}

TEST(GridSet, SubstitutesThroughTheJoinTable) {
  const CJoinTableFixture table;
  CGridSet set("\xFB"); // ы
  // The records that form "ы" bring in the soft sign, the stroke and the apostrophe; the stroke
  // then brings in "l" and "I" of its class. "!1" has the same representative but belongs to
  // JoinExclusionGraphemes.
  AddSubstitutesToGridSet(table, set);
  EXPECT_EQ(set, CGridSet("\xFB \xFC | ' l I")); // ы, its parts, and the stroke's class
  EXPECT_FALSE(set.Has(GraphemeCodeByName("!1")));

  // None of these is formed by a record or belongs to the stroke's class, so the set must come
  // back unchanged.
  CGridSet plain("A B 7");
  AddSubstitutesToGridSet(table, plain);
  EXPECT_EQ(plain, CGridSet("A B 7"));
}

TEST(GridSet, SharedSets) {
  const CSharedGraphemeSets& s = SharedGraphemeSets();
  EXPECT_EQ(s.AllGraphemes, CGridSet("@All"));
  EXPECT_EQ(s.HandprintGraphemes, CGridSet("@Hp"));
  EXPECT_EQ(s.CheckmarkGraphemes, CGridSet("@Check"));
  EXPECT_EQ(s.MultiBarGraphemes, CGridSet("|| |||"));
  // The literal is split after the first \x22 so that the 1 is not read as another hex digit; the
  // name meant is a quote followed by 1.
  EXPECT_EQ(s.QuoteAndDotGraphemes, CGridSet("\x22""1 , . \x22 '"));
  EXPECT_EQ(s.AccentSearchGraphemes, CGridSet("u1 r"));
  EXPECT_EQ(s.MarkOrBracketGraphemes, s.MarkGraphemes | s.SlashBracketGraphemes);
  // The unions hold their parts and their own members.
  for (const CGridSet* part : {&s.DashQuoteSlashGraphemes, &s.LowPunctuationGraphemes,
                               &s.LowQuoteGraphemes})
    EXPECT_EQ(s.NarrowOrMarkGraphemes & *part, *part);
  EXPECT_TRUE(s.NarrowOrMarkGraphemes.Has(GraphemeCodeByName("{")));
  EXPECT_TRUE(s.NarrowOrMarkGraphemes.Has(GraphemeCodeByName("vav")));
  EXPECT_TRUE(s.SmallGraphemes.Has(GraphemeCodeByName("'")));
  EXPECT_TRUE(s.SmallGraphemes.Has(GraphemeCodeByName("dg")));
  EXPECT_TRUE(s.SmallGraphemes.Has(GraphemeCodeByName("arabic_0")));
  EXPECT_TRUE(s.IPlusAndOpenGraphemes.Has(GraphemeCodeByName("+")));
  EXPECT_TRUE(s.IPlusAndOpenGraphemes.Has(GraphemeCodeByName("\xD3"))); // У
  EXPECT_TRUE(s.TwoStemGraphemes.Has(GraphemeCodeByName("\xCD,")));    // Н,
  EXPECT_TRUE(s.BroadShapeGraphemes.Has(GraphemeCodeByName("d2")));
  EXPECT_TRUE(s.WideShapeGraphemes.Has(GraphemeCodeByName("Euro")));
  EXPECT_EQ(s.JoinExclusionGraphemes, CGridSet("!1"));
}

TEST(GridSet, AccentExtensionOfSharedSets) {
  // Accent information as the grid accent table gives it, for a few graphemes.
  static const auto lookup = [](TGraphemeCode code, TGraphemeCode& base, int& kind,
                                Corv::u32& flags) {
    const struct {
      const char* Name;
      const char* Base;
      int Kind;
      Corv::u32 Flags;
    } entries[] = {{"I/", "I", 1, 0},   {"C,", "C", 17, 0}, {"fe/", "f", 1, 1},
                   {"L2", "L", 20, 0}, {"I", "I", 0, 0},   {"A/", "A", 1, 0}};
    for (const auto& e : entries) {
      if (GraphemeCodeByName(e.Name) != code) continue;
      base = GraphemeCodeByName(e.Base);
      kind = e.Kind;
      flags = e.Flags;
      return true;
    }
    return false;
  };
  // A copy and not a reference, because the next call changes the shared sets and the checks need
  // their earlier content.
  const CSharedGraphemeSets before = SharedGraphemeSets();
  ExtendSharedGraphemeSetsByAccents(+lookup);
  const CSharedGraphemeSets& s = SharedGraphemeSets();
  const auto g = [](const char* name) { return GraphemeCodeByName(name); };

  // "I/" enters because its base "I" is a narrow stroke; "A/" has the same kind of accent but its
  // base is not in this set.
  EXPECT_EQ(s.NarrowStrokeGraphemes, before.NarrowStrokeGraphemes | CGridSet("I/"));
  // "fe/" joins the wide shapes of its base "f", but its mark is not drawn apart.
  EXPECT_EQ(s.WideShapeGraphemes, before.WideShapeGraphemes | CGridSet("I/ A/ fe/"));
  // The same accent kind as "fe/", but with flags 0; the flag on "fe/" is what keeps it out of
  // this set.
  EXPECT_EQ(s.SeparatePartGraphemes, before.SeparatePartGraphemes | CGridSet("I/ A/"));
  EXPECT_FALSE(s.SeparatePartGraphemes.Has(g("C,")));  // a cedilla is joined to its letter
  EXPECT_FALSE(s.SeparatePartGraphemes.Has(g("fe/")));
  EXPECT_FALSE(s.WideShapeGraphemes.Has(g("L2")));     // a shape variant is no accent
  EXPECT_EQ(s.TwoStemGraphemes, before.TwoStemGraphemes);

  ExtendSharedGraphemeSetsByAccents(+lookup); // once only
  EXPECT_EQ(s.WideShapeGraphemes, before.WideShapeGraphemes | CGridSet("I/ A/ fe/"));
}
