#include "Shared/RecTools/PATLIST.h"

#include "support/InternalErrorCheck.h"

#include "corvel/Corvel.h"

#include <gtest/gtest.h>

namespace {

constexpr TGraphemeCode kG = GraphemeCapitalO;
constexpr TGraphemeCode kH = GraphemeOne;

CPatternList ListOf(std::initializer_list<TGraphemeCode> graphemes) {
  CGridSet set;
  for (TGraphemeCode code : graphemes) set.Include(code);
  return CPatternList(set);
}

TEST(PatternIdTest, ValidityFollowsTheNullIdAndTheVariantRange) {
  struct Case {
    CPatternId id;
    bool valid;
  } cases[] = {
      {{0, 0xFFFF}, true}, {{0, 0}, false},          {{kG, 0}, true},
      {{kG, 0x7FFF}, true}, {{kG, 0x8000}, false}, {{kG, 0xFFFF}, true}, {{-1, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.id.IsValid(), c.valid) << c.id.Code << "/" << c.id.Variant;
  EXPECT_TRUE(IsValidPatternIdPair({}, {}));
  EXPECT_TRUE(IsValidPatternIdPair({}, {kG, 1}));
  EXPECT_TRUE(IsValidPatternIdPair({kH, 0}, {kG, 1}));
  EXPECT_FALSE(IsValidPatternIdPair({kG, 0}, {kH, 1}));
}

TEST(PatternIdTest, LoadsTwoU16AndRefusesAnInvalidId) {
  auto load = [](Corv::u16 code, Corv::u16 variant) {
    Corv::CMemoryFile file;
    {
      Corv::CArchive store(file, Corv::CArchive::Store);
      store.WriteValue(code);
      store.WriteValue(variant);
    }
    file.SeekToBegin();
    Corv::CArchive archive(file, Corv::CArchive::Load);
    CPatternId id;
    id.Serialize(archive);
    return id;
  };
  EXPECT_TRUE(load(0, 0xFFFF).IsNull());
  EXPECT_EQ(load(kG, 3), CPatternId(kG, 3));
  EXPECT_EQ(Support::InternalErrorOf([&] { load(0, 0); }), std::make_pair(std::string("RecTools\\patid"), 44));
}

TEST(PatternListTest, AdmitsBySetAndByIds) {
  CPatternList list = ListOf({kG});
  list.AddExcludedId({kG, 3});
  list.AddIncludedId({kH, 1});
  EXPECT_TRUE(list.HasPattern({kG, 2}));
  EXPECT_FALSE(list.HasPattern({kG, 3}));
  EXPECT_TRUE(list.HasPattern({kH, 1}));
  EXPECT_FALSE(list.HasPattern({kH, 2}));
  EXPECT_EQ(list.GetGraphemeState(kG), CPatternList::SomePatterns);
  EXPECT_EQ(list.GetGraphemeState(kH), CPatternList::SomePatterns);
  EXPECT_EQ(list.GetGraphemeState(GraphemeDot), CPatternList::NoPatterns);
  EXPECT_EQ(ListOf({kG}).GetGraphemeState(kG), CPatternList::AllPatterns);
  CGridSet graphemes;
  list.GetGraphemes(graphemes);
  EXPECT_TRUE(graphemes.Has(kG) && graphemes.Has(kH) && !graphemes.Has(GraphemeDot));
  EXPECT_EQ(Support::InternalErrorOf([&] { list.HasPattern({kG, 0xFFFF}); }),
            std::make_pair(std::string("RecTools\\PATLIST"), 39));
}

TEST(PatternListTest, ConsistencyCheckAndOrderFreeEquality) {
  CPatternList a = ListOf({kG});
  a.AddExcludedId({kG, 1});
  a.AddExcludedId({kG, 2});
  CPatternList b = ListOf({kG});
  b.AddExcludedId({kG, 2});
  b.AddExcludedId({kG, 1});
  EXPECT_TRUE(a == b);
  b.AddExcludedId({kG, 4});
  EXPECT_FALSE(a == b);

  struct Case {
    bool included;
    CPatternId id;
    int line;
  } cases[] = {{true, {kG, 1}, 26}, {true, {kH, 0xFFFF}, 27}, {false, {kH, 1}, 30}, {false, {kG, 0xFFFF}, 31}};
  for (const Case& c : cases) {
    CPatternList broken = ListOf({kG});
    c.included ? broken.AddIncludedId(c.id) : broken.AddExcludedId(c.id);
    EXPECT_EQ(Support::InternalErrorOf([&] { broken.Check(); }).second, c.line);
  }
  EXPECT_TRUE(GetAllGraphemesPatternList().IsAll());
  EXPECT_FALSE(ListOf({kG}).IsAll());
}

TEST(PatternListTest, Intersection) {
  // A set {g} with B {set {}, included (g, 1)}: only (g, 1) stays.
  CPatternList b = ListOf({});
  b.AddIncludedId({kG, 1});
  CPatternList expected = ListOf({});
  expected.AddIncludedId({kG, 1});
  EXPECT_TRUE(IntersectPatternLists(ListOf({kG}), b) == expected);

  // An included id whose grapheme is in B's set stays, excluded there or not.
  CPatternList c = ListOf({kG});
  c.AddExcludedId({kG, 1});
  EXPECT_TRUE(IntersectPatternLists(expected, c) == expected);

  // Sets are intersected; B's excluded ids inside the new set are taken over,
  // A's excluded ids outside it are dropped.
  CPatternList a = ListOf({kG, kH});
  a.AddExcludedId({kH, 2});
  CPatternList d = ListOf({kG, GraphemeDot});
  d.AddExcludedId({kG, 5});
  CPatternList both = IntersectPatternLists(a, d);
  CPatternList wanted = ListOf({kG});
  wanted.AddExcludedId({kG, 5});
  EXPECT_TRUE(both == wanted);
}

} // namespace
