/*
 * Checks the grapheme name tables and the lookups built on them: codes to canonical names, names
 * and aliases back to codes, and the named constants against the names they stand for. The first
 * test walks both tables in full; the later ones pin single codes, the refusal of bad names and
 * codes, and the checkmark choice by box and mark class. Failing calls are compared as a pair of
 * source name and error number, so a changed number in the tested code shows up here. The last
 * test drives the shared module initializer list, where the order of registering, hooking,
 * initializing and deinitializing matters.
 */
#include "Shared/RecTools/COMMGRID.h"
#include "Shared/RecTools/GridStr.h"
#include "Shared/RecTools/Graphemes.h"
#include "Shared/RecTools/InitializerList.h"
#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Support::InternalErrorOf;
using TError = std::pair<std::string, int>;

// One list of grapheme names used by a module; Table appears solely in the failure message, to
// tell which list holds the bad name.
struct CUsedGraphemes {
  const char* Table;
  const char* Names;
};
// The included list calls USED_GRAPHEMES once per table, and the macro turns each call into one
// initializer of this array.
const CUsedGraphemes UsedGraphemes[] = {
#define USED_GRAPHEMES(table, text) {table, text},
#include "UsedGraphemeNames.inc"
#undef USED_GRAPHEMES
};

} // namespace

TEST(Graphemes, EveryNameRoundTripsThroughItsCode) {
  int valid = 0;
  for (int code = 0; code < GraphemeCodesCount; ++code) {
    const TGraphemeCode c = static_cast<TGraphemeCode>(code);
    // An assertion that stops the test, because the lines below use the name as a string and a
    // null there must not be reached.
    ASSERT_EQ(IsValidGrapheme(c), GraphemeNameByCode[code] != nullptr) << code;
    if (!IsValidGrapheme(c)) continue;
    ++valid;
    EXPECT_EQ(GraphemeCodeByName(GraphemeNameByCode[code]), c) << GraphemeNameByCode[code];
    EXPECT_STREQ(GraphemeName(c), GraphemeNameByCode[code]);
  }
  // A pinned total: adding or removing a grapheme has to change this number, and the alias total
  // below if its other names change too.
  EXPECT_EQ(valid, 836);

  // The sorted table: strictly ascending bytes, each name to its code, and
  // every alias to a valid code whose canonical name differs.
  int aliases = 0;
  for (int i = 0; i < GraphemeNamesCount; ++i) {
    const CGraphemeNameEntry& entry = SortedGraphemeNames[i];
    if (i > 0) {
      // Strictly less, not merely ordered, so the same name cannot stand in the table twice.
      EXPECT_LT(CompareGraphemeNames(SortedGraphemeNames[i - 1].Name, entry.Name), 0) << i;
    }
    EXPECT_EQ(GraphemeCodeByName(entry.Name), entry.Code) << entry.Name;
    // The code indexes GraphemeNameByCode on the next line, so an invalid one must end the test
    // first.
    ASSERT_TRUE(IsValidGrapheme(entry.Code)) << entry.Name;
    if (CompareGraphemeNames(GraphemeNameByCode[entry.Code], entry.Name) != 0) ++aliases;
  }
  EXPECT_EQ(aliases, 306);
  EXPECT_STREQ(SortedGraphemeNames[0].Name, "!");
  // Names compare as unsigned bytes: 0xFF sorts after everything else here, while as a signed char
  // it would be -1 and come before "!".
  EXPECT_STREQ(SortedGraphemeNames[GraphemeNamesCount - 1].Name, "\xFF-"); // я-
}

TEST(Graphemes, LookAlikesShareOneCode) {
  // Escaped names are single-byte Windows-1251 letters. The literal "\x22""1" is split because a
  // hex escape takes in all hex digits that follow, so an unsplit 1 would become part of the
  // escape.
  const struct {
    const char* Name;
    TGraphemeCode Code;
  } cases[] = {{"o", 50},      {"0", 50},  {"\xCE", 50} /* О */, {"\xEE", 50} /* о */,
               {"O", 50},      {"c", 38},  {"\xD1", 38} /* С */, {"\xF1", 38} /* с */,
               {"SPACE", 2999}, {"UNKNOWN", 1}, {"\xFC", 118} /* ь */, {"\xFB", 117} /* ы */,
               {"\x22""1", 177}, {"math_subset_=", 805}, {"sub=", 805}};
  for (const auto& c : cases) EXPECT_EQ(GraphemeCodeByName(c.Name), c.Code) << c.Name;
}

TEST(Graphemes, UnknownNamesAreInternalErrors) {
  const TError expected{"RecTools\\Graphemes", 166};
  // Lookup is exact: letter case counts ("check" is not "Check"), a trailing space is not trimmed,
  // and the group word "@All" is no grapheme name.
  for (const char* name : {"unknown", "check", "Bogus", "", "@All", "O "})
    EXPECT_EQ(InternalErrorOf([&] { GraphemeCodeByName(name); }), expected) << name;
  EXPECT_EQ(InternalErrorOf([] { GraphemeCodeByName(nullptr); }), expected);

  // Starts at a value other than the expected 19, so the last check proves that the successful
  // lookup wrote the result.
  TGraphemeCode code = 7;
  EXPECT_FALSE(FindGraphemeCode("unknown", 7, code));
  EXPECT_TRUE(FindGraphemeCode("O1xyz", 2, code)); // the token is the first bytes only
  EXPECT_EQ(code, 19);
}

TEST(Graphemes, Validity) {
  // Holes in the numbering (0, 2, 82), the first code past 2999 and the 16-bit extremes; the range
  // has to be checked before the code indexes a table.
  for (int code : {0, 2, 82, 3000, 3001, -1, -32768, 32767})
    EXPECT_FALSE(IsValidGrapheme(static_cast<TGraphemeCode>(code))) << code;
  EXPECT_TRUE(IsValidGrapheme(2999));
  // An invalid code yields a null name rather than an internal error, unlike an unknown name
  // passed to GraphemeCodeByName.
  EXPECT_EQ(GraphemeName(0), nullptr);
  EXPECT_EQ(GraphemeName(-1), nullptr);
  // A pattern id needs both a valid code and a second number that is not negative.
  EXPECT_TRUE(IsValidPatternId(50, 0));
  EXPECT_FALSE(IsValidPatternId(50, -1));
  EXPECT_FALSE(IsValidPatternId(0, 3));
}

TEST(Graphemes, ResolvedCodesMatchTheirNames) {
  const struct {
    TGraphemeCode Code;
    const char* Name;
  } cases[] = {{GraphemeUnknown, "UNKNOWN"}, {GraphemeNewLine, "NewLine"},
               {GraphemeSpace, "SPACE"},     {GraphemeDashFragment, "DASH"},
               {GraphemeMinus, "-"},          {GraphemeBar, "|"},
               {GraphemeDoubleBar, "||"},     {GraphemeTripleBar, "|||"},
               {GraphemeLongDash, "--"},      {GraphemeDot, "."},
               {GraphemeComma, ","},          {GraphemeOne, "1"},
               {GraphemeCapitalI, "I"},       {GraphemeLeftParen, "("},
               {GraphemeRightParen, ")"},     {GraphemeCapitalO, "O"},
               {GraphemeSmallI, "i"},         {GraphemeBullet, "blt"},
               {GraphemeDirt, "Dirt"},        {GraphemeCheck, "Check"},
               {GraphemeCross, "Cross"},      {GraphemeCheckFramed, "CheckFramed"},
               {GraphemeCrossFramed, "CrossFramed"}, {GraphemeFrame, "Frame"},
               {GraphemeDirtFramed, "DirtFramed"},   {GraphemeCheckCircle, "CheckCircle"},
               {GraphemeCrossCircle, "CrossCircle"}, {GraphemeFillCircle, "FillCircle"},
               {GraphemeCircle, "Circle"},           {GraphemeDirtCircle, "DirtCircle"}};
  for (const auto& c : cases) EXPECT_EQ(GraphemeCodeByName(c.Name), c.Code) << c.Name;
}

TEST(Graphemes, EveryGraphemeNameOfTheModulesTablesResolves) {
  for (const CUsedGraphemes& used : UsedGraphemes) {
    CGridStr codes;
    int start = 0, end = 0;
    // On failure start and end bound the token that did not resolve, and the message prints just
    // that piece of the list.
    EXPECT_TRUE(ParseGraphemeString(used.Names, codes, start, end))
        << used.Table << ": " << std::string(used.Names + start, used.Names + end);
  }
}

TEST(Graphemes, CheckmarkGraphemes) {
  // Rows are mark classes and columns are box kinds 1 to 3. The zeros mean that class 2 has no
  // grapheme for boxes 1 and 2, which is a normal result and not an error.
  const TGraphemeCode expected[3][3] = {
      {GraphemeCheckFramed, GraphemeCheck, GraphemeCheckCircle},
      {GraphemeCrossFramed, GraphemeCross, GraphemeCrossCircle},
      {0, 0, GraphemeFillCircle}};
  for (int markClass = 0; markClass < 3; ++markClass)
    for (int box = 1; box <= 3; ++box)
      EXPECT_EQ(GetCheckmarkGrapheme(box, markClass), expected[markClass][box - 1])
          << box << " " << markClass;

  const std::string source = "RecTools\\COMMGRID";
  // Each class reports a bad box under its own number. A bad class gives 82 even when the box is
  // bad too, as with (7, -1), so the class is checked first.
  EXPECT_EQ(InternalErrorOf([] { GetCheckmarkGrapheme(4, 0); }), TError(source, 98));
  EXPECT_EQ(InternalErrorOf([] { GetCheckmarkGrapheme(0, 1); }), TError(source, 114));
  EXPECT_EQ(InternalErrorOf([] { GetCheckmarkGrapheme(-1, 2); }), TError(source, 130));
  EXPECT_EQ(InternalErrorOf([] { GetCheckmarkGrapheme(2, 3); }), TError(source, 82));
  EXPECT_EQ(InternalErrorOf([] { GetCheckmarkGrapheme(7, -1); }), TError(source, 82));
}

TEST(Graphemes, InitializerEntryRunsTheReleaseHook) {
  // Static, so that the hook lambda below can count without capturing anything.
  static int released = 0;
  RegisterGraphemes();
  RegisterGraphemes(); // a second call adds nothing (a second add would be an error)
  const CInitializerListEntry* entry = ModuleInitializers.FirstPending();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Priority(), 11);
  EXPECT_EQ(entry->Owner(), &ModuleInitializers);

  ModuleInitializers.DoInitialization();
  ModuleInitializers.DoDeinitialization(); // no hook yet: nothing to release
  SetGraphemesDeinitHook([] { ++released; });
  ModuleInitializers.DoInitialization();
  EXPECT_EQ(released, 0);
  ModuleInitializers.DoDeinitialization();
  EXPECT_EQ(released, 1);
  // The hook is global state; clearing it keeps later deinitializations from running this lambda.
  SetGraphemesDeinitHook(nullptr);
}
