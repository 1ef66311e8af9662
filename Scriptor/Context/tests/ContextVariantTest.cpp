/*
 * Tests CContextVariant, which turns a path of arc alternatives into records with candidate
 * characters, a score and marks. Most tests write a small word graph as text, choose a path
 * through it and build a variant with the fixture's map, then compare all candidate lists as one
 * string with a slash after each position. Further tests cover copies and lists, edits and their
 * internal errors, queries, orderings and the narrowing of candidates. The graph has to outlive
 * its variants, since their records point into its arcs.
 */
#include "Scriptor/Context/ContextVariant.h"

#include "support/FieldContextFixtures.h"
#include "support/InternalErrorCheck.h"
#include "support/WordGraphFixtures.h"

#include "glyphbase/Glyphbase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

using Support::CWordGraph;

TGraphemeCode G(const char* name) { return GraphemeCodeByName(name); }

// The source tag expected in the internal errors below; each check also pins the number raised
// with it.
constexpr const char* kSource = "Scriptor/Context/CONTVAR";

class ContextVariant : public ::testing::Test {
protected:
  // Fills a map of its own, so the expected candidates depend only on these texts. Two texts of
  // one character become two candidates of one position, as with "sS"; a text of two characters,
  // as for "||", takes two positions.
  ContextVariant() {
    map.Clear();
    const std::pair<const char*, const char16_t*> texts[] = {
        {"h", u"h"}, {"a", u"a"}, {"a", u"A"}, {"d", u"d"}, {"u", u"u"}, {"v", u"v"}, {"s", u"s"},
        {"s", u"S"}, {"I", u"I"}, {"I", u"l"}, {"e", u"e"}, {"n", u"n"}, {"||", u"ll"}, {"||", u"lI"}, {"-", u"-"}, {"_", u"_"}};
    for (const auto& [name, text] : texts) map.AddTexts(G(name), text);
    map.AddTexts(GraphemeUnknown, std::u16string(1, Unicode::GetSymbol("UNKNOWN")));
  }

  std::unique_ptr<CContextVariant> Variant(const std::vector<CArcAlternative>& path) const {
    return std::make_unique<CContextVariant>(path.data(), static_cast<Corv::i32>(path.size()), map);
  }
  static std::u16string Candidates(const CContextVariant& v) {
    std::u16string all;
    for (int i = 0; i < v.GetCount(); ++i) all += std::u16string(v.GetCandidates(i)) + u"/";
    return all;
  }

  // Declared before the map, so it is set up before the map is filled and released after the map
  // is gone.
  Support::CGraphemeTablesScope tables;
  CGridMap map;
};

TEST_F(ContextVariant, APathScoresMinusItsPenaltiesAndSpellsItsGraphemesTexts) {
  // Penalties: 40 at factor 300 costs 18; 30 at the empty image's 256 costs
  // 25; 52 at 384 costs 4.5, rounded away from zero to 5.
  CWordGraph g("h:40*300 a|d:30 u:52*384|v s e");
  // The path takes "d" in place of "a"; "s" and "e" carry no confidence in the graph text and cost
  // nothing.
  const auto v = Variant(g.Path("h d u s e"));
  EXPECT_EQ(v->CharacterScore(), -(18 + 25 + 5));
  EXPECT_EQ(v->Total(), v->CharacterScore());
  EXPECT_EQ(Candidates(*v), u"h/d/u/sS/e/");
  EXPECT_EQ(v->GetCount(), 5);
  EXPECT_EQ(v->BodyBegin(), 0);
  EXPECT_EQ(v->BodyEnd(), 5);
  EXPECT_EQ(v->OriginalCount(), 5);
  // A position counts one more than its candidates: "sS" gives 3 and the four single ones 2 each,
  // 11 in all.
  EXPECT_EQ(v->TextLength(), 2 + 2 + 2 + 3 + 2);
  EXPECT_EQ(v->UnknownCount(), 0);
  EXPECT_EQ(v->LinePitch(), -1);
  EXPECT_EQ(v->Flags().Get(VariantFlags::LinePitchKnown), 0u);
  // "d" is the arc's second alternative.
  EXPECT_EQ(v->Flags().Get(VariantFlags::BestAlternativesOnly), 0u);
  EXPECT_EQ(v->GetRecord(1).Alternative.Index(), 1);
  EXPECT_EQ(v->GetRecord(1).Output, &g.Arc(1).Output());
  EXPECT_EQ(v->GetRecord(1).Mark, 2); // every vertex is reached
  EXPECT_EQ(v->GetRecord(1).HighlightLevel, 4);

  const auto best = Variant(g.BestPath());
  EXPECT_EQ(best->Flags().Get(VariantFlags::BestAlternativesOnly), 1u);
  EXPECT_EQ(Candidates(*best), u"h/aA/u/sS/e/");
  // The best path has "a" in place of "d", so the penalty of 25 is gone.
  EXPECT_EQ(best->CharacterScore(), -(18 + 5));
  // Serials grow with each variant built.
  EXPECT_GT(best->Serial(), v->Serial());
}

TEST_F(ContextVariant, RecordsComeOnlyFromGraphemesWithTexts) {
  // "." has no text in the map; "UNKNOWN" reads as the unknown symbol.
  CWordGraph g(". UNKNOWN:20 .:10");
  const auto v = Variant(g.BestPath());
  EXPECT_EQ(v->GetCount(), 1);
  EXPECT_EQ(v->UnknownCount(), 1);
  EXPECT_EQ(v->GetCandidates(0), std::u16string(1, Unicode::GetSymbol("UNKNOWN")));
  // Graphemes without a record still cost their penalty: the confidences 20 and 10 give 35 and 45,
  // and the first "." costs nothing.
  EXPECT_EQ(v->CharacterScore(), -(0 + 35 + 45));

  CWordGraph none(". .");
  const auto empty = Variant(none.BestPath());
  EXPECT_EQ(empty->GetCount(), 0);
  EXPECT_EQ(empty->TextLength(), 0);
}

// The "~" in the graph text marks "n" as a twin reading. The record then reports the grapheme "n"
// but keeps index 0, the place of the bar itself in the arc, and the ligature flag stays clear.
TEST_F(ContextVariant, ABarLigatureTakesItsTwinsGrapheme) {
  CWordGraph twin("\\|\\|:50|n~:48 e");
  const auto v = Variant(twin.BestPath());
  EXPECT_EQ(v->GetRecord(0).Alternative.Grapheme(), G("n"));
  EXPECT_EQ(v->GetRecord(0).Alternative.Index(), 0);
  EXPECT_EQ(Candidates(*v), u"n/e/");
  EXPECT_EQ(v->Flags().Get(VariantFlags::BarLigature), 0u);

  // Without a twin reading the bar stays and spells its two positions.
  CWordGraph bar("\\|\\|:50|n:48 e");
  const auto b = Variant(bar.BestPath());
  // The texts "ll" and "lI" are split by position: the first characters give "ll", with the repeat
  // kept, and the second ones "lI".
  EXPECT_EQ(Candidates(*b), u"ll/lI/e/");
  // Both positions come from the same arc, so their records share one output.
  EXPECT_EQ(b->GetRecord(1).Output, b->GetRecord(0).Output);
  EXPECT_EQ(b->Flags().Get(VariantFlags::BarLigature), 1u);
}

// Bit 0x04 of Flags2 is enough alone, and so is a user mark on the vertex between the two arcs.
// Bit 0x10 of Flags0 counts for "." but not for "h", even though "." has no text in the map and so
// adds no record.
TEST_F(ContextVariant, DoubtfulSegmentationFromTheArcAndItsCuts) {
  struct Case {
    Corv::u8 Flags0, Flags2;
    const char* Grapheme;
    bool UserMark;
    unsigned Doubtful;
  } cases[] = {
      {0x00, 0x00, "h", false, 0}, {0x00, 0x04, "h", false, 1}, {0x10, 0x00, "h", false, 0},
      {0x10, 0x00, ".", false, 1}, {0x00, 0x00, "h", true, 1},
  };
  for (const Case& c : cases) {
    CWordGraph g(std::string(c.Grapheme) + " e");
    // The arc must be changed before the variant is built, because the flag is read from the
    // finished variant without another pass.
    g.Arc(0).Record().Flags0 |= c.Flags0;
    g.Arc(0).Record().Flags2 |= c.Flags2;
    if (c.UserMark) g.Vertex(1).SetUserMark();
    EXPECT_EQ(Variant(g.BestPath())->Flags().Get(VariantFlags::DoubtfulSegmentation), c.Doubtful) << c.Grapheme;
  }
}

// A copy is a new variant with its own serial, while a clone stands for the same one and keeps the
// serial. Both carry over scores, flags and candidates.
TEST_F(ContextVariant, CopiesGetANewSerialAndClonesKeepIt) {
  CWordGraph g("h a s");
  const auto v = Variant(g.BestPath());
  v->SetModelScore(7);
  v->Flags().Set(VariantFlags::DictionaryMark, 1);
  CContextVariant copy(*v);
  EXPECT_NE(copy.Serial(), v->Serial());
  EXPECT_EQ(copy.Total(), v->Total());
  EXPECT_EQ(copy.Flags().Get(VariantFlags::DictionaryMark), 1u);
  EXPECT_EQ(Candidates(copy), Candidates(*v));
  // The copy has its own candidate storage, so the edit of the copy below must leave the
  // original's "aA" alone.
  EXPECT_NE(copy.GetRecord(1).Candidates, v->GetRecord(1).Candidates);
  copy.SetCharacter(1, u'A');
  EXPECT_EQ(v->GetCandidates(1), u"aA");

  std::unique_ptr<CContextVariant> clone(v->Clone());
  EXPECT_EQ(clone->Serial(), v->Serial());
  EXPECT_TRUE(clone->HasSameCharacters(*v));

  // Lists own their variants; a deleted variant leaves its list.
  CContextVariantList list;
  list.AddTail(new CContextVariant(*v));
  // release hands the clone to the list, which deletes it; keeping it in the unique_ptr would
  // delete it twice.
  list.AddTail(clone.release());
  list.AddHead(new CContextVariant(*v));
  EXPECT_EQ(list.GetCount(), 3);
  // Deletes the middle one of three; the first and last must then be linked to each other.
  delete list.GetFirst()->GetNext();
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetFirst()->GetNext(), list.GetLast());
  CContextVariantList other;
  // AppendAll moves the variants and leaves the source list empty, so each still has one owner.
  other.AppendAll(list);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(other.GetCount(), 2);
}

// The steps build on each other: every edit works on the candidates that the one before it left
// behind.
TEST_F(ContextVariant, CandidateEdits) {
  CWordGraph g("h a|d s e");
  const auto v = Variant(g.BestPath());
  EXPECT_TRUE(v->RemoveCandidate(1, u'A'));
  EXPECT_EQ(v->GetCandidates(1), u"a");
  // "x" was not there, yet the result is true: it tells whether the position still has a
  // candidate, not whether one was removed.
  EXPECT_TRUE(v->RemoveCandidate(1, u'x'));
  // Removing the last candidate leaves the position empty.
  EXPECT_FALSE(v->RemoveCandidate(1, u'a'));
  EXPECT_EQ(v->GetCandidates(1), u"");
  v->SetCandidates(2, u"S");
  EXPECT_EQ(v->GetCandidates(2), u"S");
  // The position is down to "S" by now, so the longer "sS" is refused although it was the
  // position's first list. An empty list is refused as well; only RemoveCandidate may empty a
  // position.
  Support::ExpectInternalError([&] { v->SetCandidates(2, u"sS"); }, kSource, 455);
  Support::ExpectInternalError([&] { v->SetCandidates(2, u""); }, kSource, 454);
  // One character goes to each position from 1 on, so "d" also fills the position that was emptied
  // above.
  v->SetText(1, u"ds");
  EXPECT_EQ(Candidates(*v), u"h/d/s/e/");
  // Three characters from position 2 would need five positions, and the variant has four.
  Support::ExpectInternalError([&] { v->SetText(2, u"abc"); }, kSource, 464);
  v->SetLanguage(7);
  // With an index only that record changes; the call before it set the language of all records.
  v->SetLanguage(1, 9);
  EXPECT_EQ(v->GetRecord(0).Language, 7);
  EXPECT_EQ(v->GetRecord(1).Language, 9);

  // An alternative made from a loose variant belongs to no arc, and the constructor refuses it.
  const CRecVariant loose(G("h"), 50);
  const CArcAlternative first = CArcAlternative::OfVariant(&loose);
  Support::ExpectInternalError([&] { CContextVariant bad(&first, 1, map); }, kSource, 229);
}

// The body is [1, 3), so positions 1 and 2 are its first and last.
TEST_F(ContextVariant, CharacterQueries) {
  CWordGraph g("h a s - - _");
  const auto v = Variant(g.BestPath());
  v->SetBody(1, 3);
  EXPECT_TRUE(v->HasCharacter(1, u'A'));
  // Zero is never a candidate.
  EXPECT_FALSE(v->HasCharacter(1, 0));
  EXPECT_TRUE(v->IsSingleCharacter(0));
  EXPECT_FALSE(v->IsSingleCharacter(1));
  EXPECT_EQ(v->GetPositionKind(1), CContextVariant::POSITION_BODY_FIRST);
  EXPECT_EQ(v->GetPositionKind(2), CContextVariant::POSITION_BODY_LAST);
  // A position outside the body is also reported as inner.
  EXPECT_EQ(v->GetPositionKind(0), CContextVariant::POSITION_INNER);
  // A second candidate is enough for a match: position 2 holds "sS", so "S" finds it before the
  // dashes.
  EXPECT_EQ(v->FindCharacterFrom(0, 6, Corv::CUnicodeSet(u"S-")), 2);
  EXPECT_EQ(v->FindCharacterFrom(3, 6, Corv::CUnicodeSet(u"S")), -1);
  EXPECT_EQ(v->FindFillerCharacter(3, 5), u'-');
  // A filler must be the same character over the whole range; the "_" at position 5 breaks the run
  // of dashes, and letters are no filler.
  EXPECT_EQ(v->FindFillerCharacter(3, 6), 0);
  EXPECT_EQ(v->FindFillerCharacter(0, 2), 0);

  CWordGraph other("h a|d s - - _");
  const auto narrower = Variant(other.Path("h d s - - _"));
  EXPECT_FALSE(narrower->HasSameCharacters(*v));
  EXPECT_FALSE(v->HasSameCharacters(*narrower));
  narrower->SetCharacter(1, u'a');
  // "a" against "aA" is enough, so the candidate lists need not be equal.
  EXPECT_TRUE(v->HasSameCharacters(*narrower));
}

// "=n" is an arc across both positions. The checks together give the order h, a, n, s and then the
// loose variant: by start, then by end, then by place within the arc, with alternatives off the
// graph last.
TEST_F(ContextVariant, OrderingsOfAlternativesAndRecords) {
  CWordGraph g("h|a s =n");
  const CArcAlternative h(&g.Arc(0), 0), a(&g.Arc(0), 1), s(&g.Arc(1), 0), n(&g.Arc(2), 0);
  EXPECT_LT(CompareArcAlternatives(h, a), 0);
  EXPECT_GT(CompareArcAlternatives(s, a), 0);
  EXPECT_LT(CompareArcAlternatives(n, s), 0); // starts at 0, ends at 2: before "s" (1 to 2)
  EXPECT_GT(CompareArcAlternatives(n, a), 0);
  EXPECT_EQ(CompareArcAlternatives(h, CArcAlternative(&g.Arc(0), 0)), 0);
  const CRecVariant loose(G("h"), 50);
  EXPECT_GT(CompareArcAlternatives(CArcAlternative::OfVariant(&loose), s), 0);

  const auto x = Variant(g.BestPath());
  const auto y = Variant(g.BestPath());
  // Records of two separate variants over the same arcs compare equal until the language differs,
  // so neither the serial nor the address takes part.
  EXPECT_EQ(CompareContextCharacters(x->GetRecord(0), y->GetRecord(0)), 0);
  y->SetLanguage(0, 3);
  EXPECT_LT(CompareContextCharacters(x->GetRecord(0), y->GetRecord(0)), 0);
  EXPECT_EQ(g.Path("a s").size(), 2u);
  EXPECT_EQ(g.Path("n").size(), 1u);
}

// Drops the characters it names and notes what it was asked about.
class CDropChecker : public ICharacterChecker {
public:
  explicit CDropChecker(std::u16string dropped) : dropped_(std::move(dropped)) {}
  // True means that the character is to be dropped, not that it passes.
  bool Check(char16_t c, TGraphemeCode g, int alphabet) const override {
    lastGrapheme = g;
    lastAlphabet = alphabet;
    return dropped_.find(c) != std::u16string::npos;
  }
  // Mutable because Check is const; the test reads them to see which grapheme and alphabet were
  // passed.
  mutable TGraphemeCode lastGrapheme = 0;
  mutable int lastAlphabet = -1;

private:
  std::u16string dropped_;
};

TEST_F(ContextVariant, NarrowingToTheGraphemeClassKeepsClassMembersAndTheirCaseForms) {
  CWordGraph g("h a s I e");
  CGridMap classes;
  classes.Clear();
  // "h" and "e" have no class texts, so no candidate of theirs could stay and both positions are
  // left alone even when forced.
  for (const auto& [name, text] : {std::pair{"a", u"a"}, std::pair{"s", u"s"}, std::pair{"I", u"I"}})
    classes.AddTexts(G(name), text);
  struct Case {
    bool force;
    const char16_t* expected;
  };
  // Unforced: "S" and "A" stay through their lower-case forms, and the
  // vertical stroke "I" is left alone. Forced, only the class members stay.
  for (const Case& c : {Case{false, u"h/aA/sS/Il/e/"}, Case{true, u"h/a/s/I/e/"}}) {
    // Narrowing edits the variant, so each case starts from a new one.
    auto v = Variant(g.BestPath());
    for (int i = 0; i < v->GetCount(); ++i) v->NarrowToGraphemeClass(i, c.force, classes);
    EXPECT_EQ(Candidates(*v), c.expected) << c.force;
  }
}

// A position is never narrowed to nothing: with an empty class map, or a checker that drops both
// "s" and "S", the list stays "sS". A checker that drops neither leaves it unchanged too.
TEST_F(ContextVariant, NarrowingLeavesAPositionWhenNoCandidateOrEveryCandidateStays) {
  CWordGraph g("s");
  CGridMap empty;
  empty.Clear();
  auto v = Variant(g.BestPath());
  v->NarrowToGraphemeClass(0, true, empty);
  EXPECT_EQ(v->GetCandidates(0), u"sS");
  v->NarrowToSet(0, CDropChecker(u"sS"), true, 0);
  EXPECT_EQ(v->GetCandidates(0), u"sS");
  v->NarrowToSet(0, CDropChecker(u"x"), true, 0);
  EXPECT_EQ(v->GetCandidates(0), u"sS");
}

TEST_F(ContextVariant, NarrowingToASetDropsWhatTheCheckerHoldsForUnlessACaseFormStays) {
  CWordGraph g("h s");
  const CDropChecker checker(u"S");
  auto kept = Variant(g.BestPath());
  // Without keepCase, "S" stays: its lower-case form is a candidate that
  // the checker lets through.
  kept->NarrowToSet(1, checker, false, 1);
  EXPECT_EQ(kept->GetCandidates(1), u"sS");
  EXPECT_EQ(checker.lastGrapheme, G("s"));
  EXPECT_EQ(checker.lastAlphabet, 1);
  auto narrowed = Variant(g.BestPath());
  // With keepCase the lower-case form no longer protects "S", so only "s" is left.
  narrowed->NarrowToSet(1, checker, true, 0);
  EXPECT_EQ(narrowed->GetCandidates(1), u"s");
  // A lower-case candidate has no case form to stay through.
  auto lower = Variant(g.BestPath());
  lower->NarrowToSet(1, CDropChecker(u"s"), false, 0);
  EXPECT_EQ(lower->GetCandidates(1), u"S");
}

// A variant built from a path alone has no model to ask, and the answer must then be false.
TEST_F(ContextVariant, AVariantWithoutAModelUsesNoUserDefinedLanguage) {
  CWordGraph g("h a");
  EXPECT_FALSE(Variant(g.BestPath())->UsesUserDefinedLanguage());
}

} // namespace
