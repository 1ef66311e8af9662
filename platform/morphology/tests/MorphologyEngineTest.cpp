/*
 * Tests the morphology engine through its public interfaces, on small Hunspell pairs written to a
 * temporary folder and, when present, on the installed ones. The fixture registers the engine and
 * points the settings at the folder; a test then opens a dictionary and passes candidate lists
 * through Run, which builds a raw request and returns what the collector copied. Other tests step
 * the dictionary machine directly or expect error ids. The last one goes without the fixture and
 * gets the classes from the loaded module.
 */
#include "morphology/EngineInterface.h"
#include "morphology/EngineRegistration.h"

#include "corvel/Module.h"
#include "corvel/Setup.h"
#include "glyphbase/Glyphbase.h"
#include "support/InternalErrorCheck.h"
#include "support/MachineFixtures.h"
#include "support/MorphologyDoubles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using Support::ErrorIdOf;

namespace {

using namespace Morphology;

// An owned copy of one result, so that tests can look at it after the request and its walk are
// gone.
struct CFound {
  int word;
  std::u16string text;
  int quality;
  unsigned kind, flags, category;
  std::vector<CResultSpan> spans;
};

class CCollector final : public IRecognitionRequestCallback {
public:
  void OnResult(const CRecognitionResult& r) override {
    // Without spans the processor passes a null pointer and a count of 0, which makes an empty
    // range and so an empty vector.
    found.push_back({r.wordIndex, *r.word, r.quality, r.kind, r.flags, r.category,
                     std::vector<CResultSpan>(r.spans, r.spans + r.spanCount)});
  }
  std::vector<CFound> found;
};

const Corv::u16 kEnglish = Languages::GetId("English");
const Corv::u16 kRussian = Languages::GetId("Russian");

class MorphologyEngine : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterEngine();
    // A tiny English pair: two stems, a plural suffix, an abbreviation.
    folder_.Write("en_US.aff", "SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n");
    // The first line is the word count. Only "house" carries the flag S, so "houses" is a word and
    // "horses" is not; "etc." is listed with its period, so "etc" alone is not a word.
    folder_.Write("en_US.dic", "3\nhouse/S\nhorse\netc.\n");
    UseFolder(folder_.Path());
    engine_ = Corv::CreateObject<IEngine>(ENGINE_CLASS);
    processor_ = Corv::CreateObject<IRecognitionRequestProcessor>(REQUEST_PROCESSOR_CLASS);
  }
  void TearDown() override {
    // Both objects are released before their classes are unregistered.
    engine_ = nullptr;
    processor_ = nullptr;
    UnregisterEngine();
    Corv::SetSettingsFile("");
  }
  // Tests may call this again after SetUp to move the existing engine to another folder.
  static void UseFolder(const std::filesystem::path& folder) {
    Corv::SetSettingsFile("");
    Corv::SetSetting("Morphology", "DictionaryFolder", folder.string());
  }
  Corv::CPtr<IDictionary> Standard(Corv::u16 language) {
    CLanguageSupport info;
    // The parameter that opens a dictionary comes from the engine's own language support answer,
    // so tests need not know its form.
    engine_->GetLanguageSupport(language, info);
    Corv::CPtr<IDictionary> dictionary;
    engine_->OpenStandardDictionary(dictionary, info.parameter);
    return dictionary;
  }
  // Runs one request of words (each a list of candidate strings).
  std::vector<CFound> Run(IDictionary* dictionary, const std::vector<std::vector<std::u16string>>& words,
                          bool wide = false, Corv::u32 mode = 0, const Corv::CUnicodeSet& alphabet = {}) {
    std::vector<std::vector<char16_t*>> pointers;
    std::vector<CRequestWord> entries;
    // The request takes pointers to writable characters, while words is const. The copies must
    // live until processing ends, because the request points into them.
    std::vector<std::vector<std::u16string>> copies = words;
    for (auto& word : copies) {
      pointers.emplace_back();
      // data() of a string ends in a zero, which is where the processor stops reading the
      // candidates of a position.
      for (auto& position : word) pointers.back().push_back(position.data());
    }
    // Entries are made in a second loop, when the pointer lists have stopped growing and their
    // data() stays put.
    for (auto& p : pointers) entries.push_back({static_cast<Corv::i32>(p.size()), p.data()});
    Corv::CPtr<IRecRequestLanguage> language(new Support::CRequestLanguage(dictionary, alphabet));
    CRecognitionRequest request;
    request.languageCount = request.languageCapacity = 1;
    request.languages = &language;
    request.mode = mode;
    request.wordCount = static_cast<Corv::i32>(entries.size());
    request.words = entries.data();
    Corv::CPtr<CCollector> collector(new CCollector);
    if (wide) processor_->ProcessWide(request, collector.get());
    else processor_->Process(request, collector.get());
    return collector->found;
  }

  Support::TempDir folder_;
  Corv::CPtr<IEngine> engine_;
  Corv::CPtr<IRecognitionRequestProcessor> processor_;
};

TEST_F(MorphologyEngine, FindsTheReadingsOfAWordThatTheDictionaryHolds) {
  CLanguageSupport info;
  engine_->GetLanguageSupport(kEnglish, info);
  EXPECT_EQ(info.level, 2);
  Corv::CPtr<IDictionary> english = Standard(kEnglish);
  // The first word has 1 * 2 * 2 * 1 * 1 = 4 readings, of which only "house" is in the dictionary.
  auto found = Run(english.get(), {{u"h", u"o0", u"uv", u"s", u"e"}, {u"H", u"o", u"r", u"s", u"e", u"s"}});
  ASSERT_EQ(found.size(), 1u); // "horses" is no word: "horse" takes no suffix
  EXPECT_EQ(found[0].word, 0);
  EXPECT_EQ(found[0].text, u"house");
  EXPECT_EQ(found[0].quality, 100);
  EXPECT_EQ(found[0].kind, 0u);
  EXPECT_EQ(found[0].flags, 2u);
  EXPECT_EQ(found[0].category, 0u);
  // Capitalised and suffixed readings are words too.
  found = Run(english.get(), {{u"H", u"o", u"u", u"s", u"e", u"s"}});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].text, u"Houses");
}

TEST_F(MorphologyEngine, WideRequestsReadUnknownAsAnyLetterAtALowerQuality) {
  Corv::CPtr<IDictionary> english = Standard(kEnglish);
  const std::u16string unknown(1, Unicode::GetSymbol("UNKNOWN"));
  const Corv::CUnicodeSet letters(u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
  // Even with an alphabet given, a narrow request does not expand the symbol, so no reading
  // survives.
  EXPECT_TRUE(Run(english.get(), {{u"h", unknown, u"u", u"s", u"e"}}, false, 0, letters).empty());
  auto found = Run(english.get(), {{u"h", unknown, u"u", u"s", u"e"}}, true, 0, letters);
  // The alphabet holds "o" in both cases, yet only one result comes back because letters are tried
  // once per folded form.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].text, u"house");
  // One unknown was read as a letter: 100 - 20 = 80.
  EXPECT_EQ(found[0].quality, 80);
  EXPECT_EQ(found[0].category, 1u);
}

TEST_F(MorphologyEngine, ModesAbbreviationsAndTheCache) {
  Corv::CPtr<IDictionary> english = Standard(kEnglish);
  // Mode 2 checks each letter run and marks the joint.
  auto found = Run(english.get(), {{u"h", u"o", u"r", u"s", u"e", u"-", u"h", u"o", u"u", u"s", u"e"}}, false, 2);
  ASSERT_EQ(found.size(), 1u);
  ASSERT_EQ(found[0].spans.size(), 1u);
  EXPECT_EQ(found[0].spans[0].tag, 1u);
  // The letters of "horse" take positions 0 to 4, so the hyphen is at 5.
  EXPECT_EQ(found[0].spans[0].start, 5);
  EXPECT_EQ(found[0].spans[0].length, 1);
  // In mode 0 the hyphen stays in the run, and "horse-house" as a whole is no word.
  EXPECT_TRUE(Run(english.get(), {{u"h", u"o", u"r", u"s", u"e", u"-", u"h", u"o", u"u", u"s", u"e"}}).empty());
  // "etc" is a word only with its period.
  found = Run(english.get(), {{u"e", u"t", u"c"}});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].kind, 3u);
  // A word read well before is found at the quality it was cached with.
  EXPECT_TRUE(Run(english.get(), {{u"z", u"u", u"g"}}).empty());
  Corv::CPtr<IRecognitionRequest> cache;
  processor_->CreateRecognitionRequest(cache);
  // The word is added with a capital and under a regional language, then found in lower case
  // through the dictionary of plain English.
  cache->AddWord(u"Zug", 15, Languages::GetId("EnglishUnitedStates"));
  found = Run(english.get(), {{u"z", u"u", u"g"}});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].quality, 15);
}

TEST_F(MorphologyEngine, DictionaryMachineReadsPrefixesAndHonoursTheContinuation) {
  Corv::CPtr<IDictionary> english = Standard(kEnglish);
  Corv::CPtr<IMachine> machine;
  english->CreateMachine(machine, 0, 2);
  ASSERT_TRUE(machine);
  Corv::CPtr<IMachineState> start = Support::InitialState(*machine);
  // After "ho" the last step offers three letters; "hox" begins no word, so two states remain.
  auto set = Support::StepAll(start.get(), {u"h", u"o", u"rux"});
  ASSERT_TRUE(set);
  EXPECT_EQ(set->GetCount(), 2); // "hor" and "hou"
  EXPECT_FALSE(set->IsFinal());
  // Stepping starts again from the same initial state, which the earlier steps must have left
  // unchanged. The capital also shows that the machine folds case.
  set = Support::StepAll(start.get(), {u"H", u"o", u"u", u"s", u"e"});
  ASSERT_TRUE(set);
  EXPECT_TRUE(set->IsFinal());
  // No word begins with "x", and a step that leads nowhere gives a null set.
  EXPECT_FALSE(Support::StepAll(start.get(), {u"x"}));
}

TEST_F(MorphologyEngine, UserDictionariesResolveOnlyRegisteredNames) {
  auto registry = Corv::QueryInterface<IUserDictionaryRegistry>(engine_.get());
  ASSERT_TRUE(registry);
  const Corv::CUnicodeString words[] = {u"Scriptor", u"corvel"};
  registry->RegisterUserDictionary(u"Names", words, 2);
  Corv::CPtr<IDictionary> names;
  engine_->OpenUserDictionary(names, 0, u"", u"", u"Names");
  // "scr" only begins "Scriptor": its path exists in the trie but ends at a node that is no word,
  // so the second request word yields nothing.
  auto found = Run(names.get(), {{u"c", u"o", u"r", u"v", u"e", u"l"}, {u"s", u"c", u"r"}});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].text, u"corvel");
  // Two names are shaped like file paths, and the third differs from the registered "Names" only
  // in case, so lookup must be exact and must not fall back to files.
  for (const char16_t* name : {u"../x", u"/usr/share/hunspell/en_US", u"names"}) {
    Corv::CPtr<IDictionary> refused;
    EXPECT_EQ(ErrorIdOf([&] { engine_->OpenUserDictionary(refused, 0, u"", u"", name); }),
              Corv::CString("ERR_BAD_ARGUMENT"));
  }
}

TEST_F(MorphologyEngine, MissingAndMalformedPairs) {
  int warnings = 0;
  Corv::TraceSink previous = Corv::SetTraceSink([&](const Corv::CString& line) {
    if (line.find("Warning") != std::string::npos && line.find("ru_RU.aff") != std::string::npos) ++warnings;
  });
  // With no folder at all, the language reports level 0, but opening it still gives a dictionary,
  // one that accepts nothing.
  UseFolder(folder_.Path() / "missing");
  CLanguageSupport info;
  engine_->GetLanguageSupport(kRussian, info);
  EXPECT_EQ(info.level, 0);
  Corv::CPtr<IDictionary> russian = Standard(kRussian);
  ASSERT_TRUE(russian);
  EXPECT_TRUE(Run(russian.get(), {{u"д", u"о", u"м"}}).empty());
  // Opened a second time to show that the warning about the missing pair is not repeated.
  Standard(kRussian);
  // The sink refers to the local counter, so the previous one is put back before the test goes on.
  Corv::SetTraceSink(previous);
  EXPECT_EQ(warnings, 1);

  Support::TempDir bad;
  bad.Write("de_DE.aff", "SET UTF-8\n");
  // The German pair fails on its word count and the French one on its encoding, so each reaches a
  // different check.
  bad.Write("de_DE.dic", "not a count\nHaus\n");
  bad.Write("fr_FR.aff", "SET NO-SUCH-ENCODING\n");
  bad.Write("fr_FR.dic", "1\nmaison\n");
  UseFolder(bad.Path());
  EXPECT_EQ(ErrorIdOf([&] { Standard(Languages::GetId("German")); }), Corv::CString("ERR_BAD_ARGUMENT"));
  EXPECT_EQ(ErrorIdOf([&] { Standard(Languages::GetId("French")); }), Corv::CString("ERR_BAD_ARGUMENT"));
}

TEST_F(MorphologyEngine, EightBitPairsAreReadThroughTheirEncoding) {
  folder_.Write("ru_RU.aff", "SET KOI8-R\n");
  folder_.Write("ru_RU.dic", "1\n\xC4\xCF\xCD\n"); // "дом" in KOI8-R
  Corv::CPtr<IDictionary> russian = Standard(kRussian);
  auto found = Run(russian.get(), {{u"Д", u"оа", u"м"}});
  ASSERT_EQ(found.size(), 1u);
  // The dictionary holds the word in lower case, but the result keeps the capital of the
  // candidates.
  EXPECT_EQ(found[0].text, u"Дом");
  Corv::CPtr<IMachine> machine;
  russian->CreateMachine(machine, 0, 2);
  Corv::CUnicodeSet sets[3];
  machine->GetCharacterSets(sets);
  // The set holds both cases of each letter, though the word list has only the lower ones.
  EXPECT_EQ(sets[0], Corv::CUnicodeSet(u"дДоОмМ"));
}

TEST_F(MorphologyEngine, InstalledEnglishAndRussian) {
  UseFolder("/usr/share/hunspell");
  if (!std::filesystem::exists("/usr/share/hunspell/en_US.dic") ||
      !std::filesystem::exists("/usr/share/hunspell/ru_RU.dic"))
    GTEST_SKIP() << "hunspell-en-us and hunspell-ru are not installed";
  Corv::CPtr<IDictionary> english = Standard(kEnglish);
  auto found = Run(english.get(), {{u"h", u"o0", u"uv", u"s", u"e"}});
  // The installed word list may accept more readings, so the count is left open. "house" still
  // comes first, because candidates are tried in the order given.
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found[0].text, u"house");
  Corv::CPtr<IDictionary> russian = Standard(kRussian);
  // The last position offers a Latin and a Cyrillic letter of the same shape; only the Cyrillic
  // one completes the word.
  found = Run(russian.get(), {{u"д", u"о0", u"м"}, {u"К", u"о", u"ш", u"к", u"aа"}});
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].text, u"дом");
  EXPECT_EQ(found[1].text, u"Кошка");
}

TEST(MorphologyEngineModule, RegistersBothClassesByName) {
  Corv::ModuleHandle module = Support::LoadMorphologyEngine();
  // The temporary objects die at the end of each statement, so none is alive when the module is
  // unloaded.
  EXPECT_TRUE(Corv::CreateObject<IEngine>(ENGINE_CLASS));
  EXPECT_TRUE(Corv::CreateObject<IRecognitionRequestProcessor>(REQUEST_PROCESSOR_CLASS));
  Corv::UnloadModule(module);
  EXPECT_FALSE(Corv::IsObjectRegistered(ENGINE_CLASS));
}

} // namespace
