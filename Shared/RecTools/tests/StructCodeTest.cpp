/*
 * Builds small struct code files in memory, loads them through the same factory the pattern loader
 * uses, and compares what arrives with what was written. The fixture fills a CStructCodeFile with
 * pointers to its own descriptions and programs; a test edits it, WriteStructCodeFile turns it
 * into bytes, and Load returns either a set or an error. Loading also registers user functions by
 * id in process-wide state, so several tests check that a released or refused set leaves none
 * behind. A file with a nonzero key loads only while a compiled-functions table with that key is
 * registered.
 */
#include "Shared/RecTools/StructCode.h"

#include "tools/patterns/StructCodeWriter.h"

#include "Shared/Interpreter/PredefinedTypes.h"
#include "Shared/Interpreter/TypeDescription.h"

#include "support/AnalyzerDoubles.h"
#include "support/InternalErrorCheck.h"
#include "support/RasterFixtures.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using PatternTools::CStructCodeFile;
using PatternTools::WriteStructCodeFile;

// Codes 0 and 1 carry the fixture's patterns. Code 2 is valid but gets none, which makes it the
// probe for absent graphemes.
const std::vector<TGraphemeCode> kCodes = Support::ValidGraphemeCodes(3);
constexpr Corv::u32 kTestKey = 0x5EED1234;

Corv::u16 Language(const char* name) { return Languages::GetId(name); }

using Loaded = Support::LoadedPatterns<CStructCode>;
// A refused file comes back as an Error with an empty Set, so callers check Set before they
// dereference it. A null list loads the file unfiltered.
Loaded Load(const std::vector<Corv::u8>& bytes, const CPatternList* list = nullptr) {
  return Support::TryLoadPatterns<CStructCode>(
      [&] {
        return std::unique_ptr<CStructCode>(
            static_cast<CStructCode*>(Support::CreatePatternsFromBytes(bytes, CStructCode::Create, "spt", list)));
      },
      "spt");
}

// The module name goes into the description's constructor, so a program has to be named before its
// functions are added; the fixture does this for "Shared". Ids are looked up across programs, so
// each call needs an unused one.
void AddFunction(CCompiledProgram& program, Corv::i32 id) {
  auto* function = new CUserFunctionDescription(program.ModuleName);
  program.Functions.Add(function);
  function->Id = id;
  function->Name = u"f";
  function->ResultType = PredefinedTypesTable[PTD_Logic];
}

// Two descriptions of kCodes[0] (variants 0 and 1) and one of kCodes[1], a
// diff code for (kCodes[0] variant 1, kCodes[1] any variant), a diff code
// for every variant of both and a module with one function.
class StructCodeFile : public ::testing::Test {
protected:
  StructCodeFile() {
    // Leaf values 0.5, 0.6 and 0.7 and the words 0, 1 and 2 keep the three descriptions distinct.
    for (int k = 0; k < 3; ++k) {
      descriptions[k].SetRootElement(
          Support::MakeSequence(u"root", {Support::MakeLeaf(u"leaf", {0.5 + 0.1 * k})}).get());
      descriptions[k].GetFirstProgram().AppendWord(static_cast<Corv::u32>(k));
    }
    file.WritingStyles = {{Language("English"), u"Print"}, {Language("Russian"), u"Cursive"}};
    // Style indexes count the common style that the loader puts at index 0, so 1 is Print and 2 is
    // Cursive. The position in the list is the variant: variant 0 is English, variant 1 Russian.
    file.StyleLists = {{kCodes[0], {{{Language("English")}, 1}, {{Language("Russian")}, 2}}}};
    // Records must be sorted by code and then by variant, as the loader refuses another order.
    file.Patterns = {{CPatternId(kCodes[0], 0), 0, &descriptions[0]},
                     {CPatternId(kCodes[0], 1), 1, &descriptions[1]},
                     {CPatternId(kCodes[1], 0), 0, &descriptions[2]}};
    AddFunction(programs[0], 9101);
    programs[0].Program.AppendWord(7);
    // The entry for all variants has to precede the one for variant 1, so programs[1] comes first
    // and the program with function 9101 ends up at index 1.
    file.DiffCodes = {{&programs[1], CPatternId(kCodes[0], CPatternId::AllVariants),
                       CPatternId(kCodes[1], CPatternId::AllVariants), 0},
                      {&programs[0], CPatternId(kCodes[0], 1), CPatternId(kCodes[1], CPatternId::AllVariants), 1}};
    module.ModuleName = u"Shared";
    AddFunction(module, 9102);
    file.Modules = {{u"Shared", &module}};
  }

  // Element classes are readable only while this scope lives. As the first member it is
  // constructed before the descriptions and destroyed after them.
  Support::CAnalyzerDoublesScope scope;
  CStructDescription descriptions[3];
  CCompiledProgram programs[2];
  CCompiledProgram module;
  // Holds plain pointers to the members above, so copying it copies the records but shares the
  // descriptions and programs.
  CStructCodeFile file;
};

TEST_F(StructCodeFile, LoadsEverySection) {
  const Loaded loaded = Load(WriteStructCodeFile(file));
  ASSERT_TRUE(loaded.Set) << loaded.Error.Id;
  const CStructCode& code = *loaded.Set;
  EXPECT_EQ(code.GetKey(), 0u);
  ASSERT_EQ(code.GetPatternCount(), 3);
  EXPECT_TRUE(code.GetPattern(1).Flag);
  EXPECT_NE(code.GetPattern(2).Description.GetRootElement(), nullptr);
  Corv::i32 first = -1, end = -1;
  // The range is half open: variants 0 and 1 of the first code occupy indexes 0 and 1, giving 0
  // and 2. A valid code without patterns gives an empty range, while 3000 is an internal error.
  code.GetPatternRange(kCodes[0], first, end);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(end, 2);
  code.GetPatternRange(kCodes[2], first, end);
  EXPECT_EQ(first, end);
  code.GetPatternRange(0, first, end);
  EXPECT_EQ(end, 0);
  Support::ExpectInternalError([&] { code.GetPatternRange(3000, first, end); }, "RecTools\\structCode", 120);

  ASSERT_EQ(code.GetDiffPatternCodeCount(), 2);
  const Corv::i32 found = code.FindDiffPatternCode(CPatternId(kCodes[0], 1), CPatternId(kCodes[1], 0xFFFF));
  ASSERT_EQ(found, 1);
  EXPECT_TRUE(code.GetDiffPatternCode(found).Flag);
  EXPECT_EQ(code.GetDiffPatternCode(found).Program.Functions.GetSize(), 1);
  // Variant 0 has no entry of its own, and the lookup does not fall back to the entry for all
  // variants. A pair given in the wrong order is an internal error, not a plain miss.
  EXPECT_EQ(code.FindDiffPatternCode(CPatternId(kCodes[0], 0), CPatternId(kCodes[1], 0xFFFF)), -1);
  Support::ExpectInternalError([&] { code.FindDiffPatternCode(CPatternId(kCodes[1], 0), CPatternId(kCodes[0], 0)); },
                               "RecTools\\StructCode", 136);

  ASSERT_EQ(code.GetModuleCount(), 1);
  EXPECT_EQ(code.GetModule(0).Name, Corv::CUnicodeString(u"Shared"));
  // Loading a module makes its functions visible to the global lookup, under the module's name.
  ASSERT_NE(FindUserFunction(9102), nullptr);
  EXPECT_EQ(FindUserFunction(9102)->ModuleName, Corv::CUnicodeString(u"Shared"));
  EXPECT_EQ(&code.GetBaseStructCode(), &code);

  // The common style, then the file's styles.
  const CWritingStyleList& styles = code.GetStyles().GetWritingStyles();
  // One common style plus the two from the file makes three, so Cursive sits at index 2.
  ASSERT_EQ(styles.GetCount(), 3);
  EXPECT_EQ(styles[2].LanguageId, Language("Russian"));
  EXPECT_EQ(styles[2].Name->Text(), Corv::CUnicodeString(u"Cursive"));
  EXPECT_EQ(code.GetStyles().GetVariantCount(kCodes[0]), 2);

  CGridSet graphemes;
  code.GetGraphemes(graphemes);
  EXPECT_TRUE(graphemes.Has(kCodes[0]) && graphemes.Has(kCodes[1]) && !graphemes.Has(kCodes[2]));
  Support::ExpectInternalError([&] { code.CreateFiltered(CPatternList()); }, "RecTools\\StructCode", 28);
  // Released with the set.
  const_cast<std::unique_ptr<CStructCode>&>(loaded.Set).reset();
  // The set keeps the module's functions registered, so the lookup must fail once the set is gone.
  EXPECT_EQ(FindUserFunction(9102), nullptr);
}

TEST_F(StructCodeFile, EmptyAndStylesOnlyFilesLoad) {
  CStructCodeFile empty;
  const Loaded a = Load(WriteStructCodeFile(empty));
  ASSERT_TRUE(a.Set) << a.Error.Id;
  EXPECT_EQ(a.Set->GetPatternCount(), 0);
  // The common style is present even when the file lists no styles.
  EXPECT_EQ(a.Set->GetStyles().GetWritingStyles().GetCount(), 1);
  CStructCodeFile styles;
  styles.WritingStyles = file.WritingStyles;
  styles.StyleLists = file.StyleLists;
  const Loaded b = Load(WriteStructCodeFile(styles));
  ASSERT_TRUE(b.Set) << b.Error.Id;
  // The variant count comes from the style list, so it is 2 here although the file has no
  // patterns.
  EXPECT_EQ(b.Set->GetStyles().GetVariantCount(kCodes[0]), 2);
}

TEST_F(StructCodeFile, KeysBindOrAreRefused) {
  {
    const Loaded loaded = Load(WriteStructCodeFile(file));
    ASSERT_TRUE(loaded.Set);
    // With key 0 the programs stay unbound and no table is needed.
    EXPECT_FALSE(loaded.Set->GetPattern(0).Description.GetFirstProgram().Compiled);
  }
  file.Key = kTestKey;
  const Loaded refused = Load(WriteStructCodeFile(file));
  EXPECT_EQ(refused.Error.Id, "ERR_SC_PATTERNS_FILE_INCOMPATIBLE");
  EXPECT_TRUE(refused.Named);
  // Refused after the whole file was read: a cut key is a bad archive instead.
  std::vector<Corv::u8> cut = WriteStructCodeFile(file);
  // The key is the last thing in the file and four bytes long, so dropping two bytes leaves half
  // of it.
  cut.resize(cut.size() - 2);
  EXPECT_EQ(Load(cut).Error.Id, "ERR_BAD_ARCHIVE");

  // A null handler is enough, because the programs are only bound here and not run.
  static const TInstructionHandler table[1] = {nullptr};
  CCompiledFunctionsTableNode node;
  RegisterCompiledFunctionsTable(node, table, 1, kTestKey);
  const Loaded bound = Load(WriteStructCodeFile(file));
  // The node is a local variable, so it is unregistered before the assertion below can leave the
  // test early. The programs keep their pointer to it.
  UnregisterCompiledFunctionsTable(node);
  ASSERT_TRUE(bound.Set) << bound.Error.Id;
  const CStructCode& code = *bound.Set;
  for (Corv::i32 k = 0; k < code.GetPatternCount(); ++k) {
    CStructDescription& d = const_cast<CStructPattern&>(code.GetPattern(k)).Description;
    EXPECT_EQ(d.GetFirstProgram().CompiledTable, &node);
    EXPECT_EQ(d.GetSecondProgram().CompiledTable, &node);
  }
  const CCompiledProgram& diff = code.GetDiffPatternCode(1).Program;
  EXPECT_EQ(diff.Program.CompiledTable, &node);
  // Function bodies are programs of their own and need binding separately from the main program,
  // in diff codes and in modules alike.
  EXPECT_EQ(diff.Functions[0]->Body.CompiledTable, &node);
  EXPECT_EQ(code.GetModule(0).Program.Functions[0]->Body.CompiledTable, &node);
}

TEST_F(StructCodeFile, AListKeepsTheAdmittedPatterns) {
  // Both codes are admitted, but variant 1 of the first is excluded. Of three patterns two remain,
  // and the second code's pattern moves from index 2 to 1 while the ids keep their variant
  // numbers.
  const CPatternList list = Support::ListOf({kCodes[0], kCodes[1]}, {CPatternId(kCodes[0], 1)});
  const Loaded loaded = Load(WriteStructCodeFile(file), &list);
  ASSERT_TRUE(loaded.Set) << loaded.Error.Id;
  ASSERT_EQ(loaded.Set->GetPatternCount(), 2);
  EXPECT_EQ(loaded.Set->GetPattern(0).Id, CPatternId(kCodes[0], 0));
  EXPECT_EQ(loaded.Set->GetPattern(1).Id, CPatternId(kCodes[1], 0));
  // Both diff codes name kCodes[0] as a whole or its excluded variant.
  EXPECT_EQ(loaded.Set->GetDiffPatternCodeCount(), 0);
  // Function 9101 belongs to a dropped diff code, so it must not be registered even while the set
  // is alive.
  EXPECT_EQ(FindUserFunction(9101), nullptr);
}

TEST_F(StructCodeFile, HeaderAndRecordChecks) {
  auto errorOf = [&](auto&& edit) {
    // The copy still shares the programs. The last case changes the function id in the fixture's
    // own module, so a case added after it would see the duplicate id too.
    CStructCodeFile copy = file;
    edit(copy);
    const Loaded loaded = Load(WriteStructCodeFile(copy));
    EXPECT_TRUE(loaded.Set || loaded.Named);
    return loaded.Error.Id;
  };
  // Broken structure is reported as corrupted, and content this build cannot accept (version,
  // language, duplicate function id) as incompatible. An id that cannot be read at all, such as
  // code 3000, is a bad archive.
  struct Case {
    const char* name;
    std::function<void(CStructCodeFile&)> edit;
    const char* error;
  } cases[] = {
      {"magic", [](CStructCodeFile& f) { f.Magic = 0x457DF487; }, "ERR_SC_PATTERNS_FILE_CORRUPTED"},
      {"version 28", [](CStructCodeFile& f) { f.Version = 28; }, "ERR_SC_PATTERNS_FILE_INCOMPATIBLE"},
      {"size 3001", [](CStructCodeFile& f) { f.StyleListsSize = 3001; }, "ERR_SC_PATTERNS_FILE_CORRUPTED"},
      {"code past size", [](CStructCodeFile& f) { f.StyleListsSize = kCodes[0] - 1; }, "ERR_SC_PATTERNS_FILE_CORRUPTED"},
      {"invalid code", [](CStructCodeFile& f) { f.StyleLists[0].Code = 0; }, "ERR_SC_PATTERNS_FILE_CORRUPTED"},
      {"codes repeated",
       [](CStructCodeFile& f) { f.StyleLists.push_back(f.StyleLists[0]); }, "ERR_SC_PATTERNS_FILE_CORRUPTED"},
      {"empty list", [](CStructCodeFile& f) { f.StyleLists[0].Styles.clear(); }, "ERR_SC_PATTERNS_FILE_CORRUPTED"},
      {"more variants than ids can number",
       [](CStructCodeFile& f) { f.StyleLists[0].Styles.assign(32769, {{}, 0}); }, "ERR_SC_PATTERNS_FILE_CORRUPTED"},
      {"unknown language",
       [](CStructCodeFile& f) { f.StyleLists[0].Styles[0].LanguageIds = {0xEFFF}; },
       "ERR_SC_PATTERNS_FILE_INCOMPATIBLE"},
      {"patterns out of order",
       [](CStructCodeFile& f) { std::swap(f.Patterns[0], f.Patterns[1]); }, "ERR_SC_PATTERNS_FILE_CORRUPTED"},
      {"diff codes out of order",
       [](CStructCodeFile& f) { std::swap(f.DiffCodes[0], f.DiffCodes[1]); }, "ERR_SC_PATTERNS_FILE_CORRUPTED"},
      {"invalid pair",
       [](CStructCodeFile& f) { std::swap(f.DiffCodes[1].FirstId, f.DiffCodes[1].SecondId); },
       "ERR_SC_PATTERNS_FILE_CORRUPTED"},
      {"invalid id", [](CStructCodeFile& f) { f.Patterns[2].Id = CPatternId(3000, 0); }, "ERR_BAD_ARCHIVE"},
      {"a function id twice", [](CStructCodeFile& f) { f.Modules[0].Program->Functions[0]->Id = 9101; },
       "ERR_SC_PATTERNS_FILE_INCOMPATIBLE"},
  };
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.edit), c.error) << c.name;
  EXPECT_EQ(FindUserFunction(9101), nullptr);
}

TEST_F(StructCodeFile, NegativeCountsAreCorrupted) {
  const std::vector<Corv::u8> good = WriteStructCodeFile(CStructCodeFile());
  // Header 10, no writing styles 4, style lists size and terminator 8.
  for (std::size_t at : {22u, 26u, 30u}) {
    std::vector<Corv::u8> bytes = good;
    Support::PatchBytes<Corv::i32>(bytes, at, -1);
    EXPECT_EQ(Load(bytes).Error.Id, "ERR_SC_PATTERNS_FILE_CORRUPTED") << at;
  }
  std::vector<Corv::u8> bytes = good;
  // Offset 14 is 10 + 4, the style lists size. A size of 5 is not negative, yet it is refused too,
  // so the check covers more than the sign.
  Support::PatchBytes<Corv::i32>(bytes, 14, 5);
  EXPECT_EQ(Load(bytes).Error.Id, "ERR_SC_PATTERNS_FILE_CORRUPTED");
}

TEST_F(StructCodeFile, SeededCorruptionEndsInASetOrAnError) {
  // The fixed seed repeats the same corruptions on every run, so a failure can be reproduced.
  std::mt19937 rng(24);
  const std::vector<Corv::u8> good = WriteStructCodeFile(file);
  // A corrupted file may still load. Such a set must at least answer range queries with first not
  // past end.
  Support::LoadSeededCorruptions(rng, good, 300, [](const std::vector<Corv::u8>& b) { return Load(b); },
                                 [](const CStructCode& code) {
                                   Corv::i32 first = 0, end = 0;
                                   code.GetPatternRange(kCodes[0], first, end);
                                   EXPECT_LE(first, end);
                                 });
  EXPECT_EQ(FindUserFunction(9101), nullptr);
}

// Element classes that no unit of the module registers (the stroke
// analysis' among them until it is built) make a description unreadable.
TEST(StructCodeClasses, UnregisteredElementClassesAreBadArchives) {
  CStructDescription description;
  CStructCodeFile file;
  std::vector<Corv::u8> bytes;
  {
    // The description is built and written while the leaf class is registered. The block ends
    // before Load, so the same bytes then meet a reader that does not know the class.
    Support::CAnalyzerDoublesScope scope;
    description.SetRootElement(Support::MakeLeaf(u"leaf", {0.5}).get());
    file.Patterns = {{CPatternId(kCodes[0], 0), 0, &description}};
    bytes = WriteStructCodeFile(file);
  }
  const Loaded loaded = Load(bytes);
  EXPECT_EQ(loaded.Error.Id, "ERR_BAD_ARCHIVE");
  EXPECT_TRUE(loaded.Named);
}

} // namespace
