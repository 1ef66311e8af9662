/*
 * Checks that recognition parameters and text languages survive being stored and loaded. Each test
 * fills an object, turns it into bytes with Stored, reads them into a fresh object with Load, and
 * compares the getters or the bytes. The bytes matter in themselves: objects with different
 * content must store differently. One test cuts the bytes short and expects the load to fail with
 * an archive error.
 */
#include "host/HostParams.h"

#include "support/HostDoubles.h"

#include "corvel/Corvel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Serialize handles both directions, and the mode of the archive decides which; this helper and
// Load differ in that mode.
std::vector<Corv::u8> Stored(Corv::IObject& object) {
  Corv::CMemoryFile file;
  Corv::CArchive archive(file, Corv::CArchive::Store);
  object.Serialize(archive);
  return file.Bytes();
}

// Nothing may be left over, which catches a loader that reads fewer fields than were written. When
// Serialize throws, the check is not reached and the exception goes to the test.
void Load(Corv::IObject& object, const std::vector<Corv::u8>& bytes) {
  Corv::CMemoryFile file(bytes);
  Corv::CArchive archive(file, Corv::CArchive::Load);
  object.Serialize(archive);
  EXPECT_EQ(file.Remaining(), 0);
}

// The pointer carries no length, so count must not exceed the words the object holds. A null
// pointer means no flags at all and gives an empty vector.
std::vector<Corv::u32> FlagWords(const IRecognizerParams& params, std::size_t count) {
  const Corv::u32* words = params.GetFlags();
  return words ? std::vector<Corv::u32>(words, words + count) : std::vector<Corv::u32>{};
}

TEST(HostParamsTest, HostFormKeepsTheFirstFlagsWordAndTheAllowedCharacters) {
  ScriptorHost::CHostRecognizerParams params;
  // A fresh object starts as handprinted text with a single flags word of zero, not with null
  // flags.
  EXPECT_EQ(params.GetTextType(), ScriptorHost::TEXT_TYPE_HANDPRINTED);
  EXPECT_EQ(FlagWords(params, 1), std::vector<Corv::u32>{0});
  params.SetTextType(2);
  params.SetLanguageId(7);
  params.SetTag(u"name");
  params.SetFlags(0x2000102u);
  params.SetAllowedCharacters(u"0123");
  params.TextLanguage().SetFlags(0x8);
  // The number passed becomes the flags of the new language item, which is why the second item is
  // expected to have flags 5 below.
  params.TextLanguage().AddLanguage(3);
  params.TextLanguage().AddLanguage(5);

  ScriptorHost::CHostRecognizerParams copy;
  Load(copy, Stored(params));
  EXPECT_EQ(copy.GetTextType(), 2);
  EXPECT_EQ(copy.GetLanguageId(), 7);
  EXPECT_TRUE(copy.GetTag() == Corv::CUnicodeString(u"name"));
  EXPECT_EQ(FlagWords(copy, 1), std::vector<Corv::u32>{0x2000102u});
  EXPECT_TRUE(copy.AllowedCharacters() == Corv::CUnicodeString(u"0123"));
  EXPECT_EQ(copy.TextLanguage().GetFlags(), 0x8u);
  ASSERT_EQ(copy.TextLanguage().GetLanguages()->GetCount(), 2);
  // The collection hands out a general item type, so the cast also shows that loading recreated a
  // language item. The assertion stops the test before a null pointer is used.
  auto* second = dynamic_cast<ITextLanguageItem*>(copy.TextLanguage().GetLanguages()->GetItem(1));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetFlags(), 5u);
  // Fields that differ only in their allowed characters store apart.
  copy.SetAllowedCharacters(u"01");
  EXPECT_NE(Stored(copy), Stored(params));
}

TEST(HostParamsTest, TestDoublesStoreEveryFlagsWordAndAnEmptyList) {
  // Covers no words, one word and two words, so the stored count is tried at zero as well.
  const std::vector<std::vector<Corv::u32>> cases = {{}, {0x2}, {0x102, 0xFFFFFFFF}};
  for (const std::vector<Corv::u32>& flags : cases) {
    Support::CTestRecognizerParams params;
    params.SetFlags(flags);
    params.TextLanguage().AddLanguage(4);
    Support::CTestRecognizerParams copy;
    Load(copy, Stored(params));
    EXPECT_EQ(copy.GetTextType(), 0);
    // An empty list must come back as a null pointer, and only an empty list may.
    EXPECT_EQ(copy.GetFlags() == nullptr, flags.empty());
    EXPECT_EQ(FlagWords(copy, flags.size()), flags);
    // The language follows the flags in the archive, so finding it shows that the loader read the
    // right number of words.
    EXPECT_EQ(copy.TextLanguage().GetLanguages()->GetCount(), 1);
  }
  // A second word alone tells two doubles apart.
  Support::CTestRecognizerParams a, b;
  a.SetFlags(std::vector<Corv::u32>{1, 2});
  b.SetFlags(std::vector<Corv::u32>{1, 3});
  EXPECT_NE(Stored(a), Stored(b));
}

TEST(HostParamsTest, AnArchiveCountingMoreWordsThanItHoldsIsRefused) {
  Support::CTestRecognizerParams params;
  params.SetFlags(std::vector<Corv::u32>{1, 2});
  std::vector<Corv::u8> bytes = Stored(params);
  // Cut off the text language and the last flags word: the count of two words
  // is then more than the bytes left.
  bytes.resize(bytes.size() - 16);
  Support::CTestRecognizerParams copy;
  try {
    Load(copy, bytes);
    // Reached only when Load returns normally, so a cut archive that loads without an error fails
    // the test.
    ADD_FAILURE() << "loaded a cut archive";
  } catch (Corv::CException* e) {
    auto* error = dynamic_cast<Corv::CErrorException*>(e);
    // EXPECT rather than ASSERT, because ASSERT would return at once and leave the exception
    // undeleted. The null test covers a framework exception of another class.
    EXPECT_TRUE(error != nullptr && error->ErrorId() == Corv::ERR_BAD_ARCHIVE.Id());
    e->Delete();
  }
}

} // namespace

namespace {

TEST(HostParamsTest, TextLanguageStoresItsCharacterSetsLanguagesAndDictionaries) {
  ScriptorHost::CHostTextLanguage language;
  language.SetFlags(0x10);
  language.SetCharacterSet(2, Corv::CUnicodeSet(u"0123"));
  // The reference is to the item held by language, so the calls that follow change what Stored
  // writes.
  ScriptorHost::CHostLanguageItem& item = language.AddLanguage(0x3);
  item.SetName(u"Custom");
  item.SetLanguageId(9);
  item.SetCharacterSet(0, Corv::CUnicodeSet(u"abc"));
  // The first two arguments are kind and weight; the last is what sets the classes apart: a
  // language id here, a name or an expression for the other two.
  item.AddDictionary(new ScriptorHost::CHostStandardDictionary(1, 50, 9));
  item.AddDictionary(new ScriptorHost::CHostUserDictionary(2, 60, u"mine"));
  item.AddDictionary(new ScriptorHost::CHostRegExpDictionary(3, 70, u"[0-9]+"));
  language.AddProhibitedDictionary(new ScriptorHost::CHostUserDictionary(2, 0, u"banned"));

  ScriptorHost::CHostTextLanguage copy;
  Load(copy, Stored(language));
  EXPECT_TRUE(copy.GetCharacterSet(2) == Corv::CUnicodeSet(u"0123"));
  // Index 0 was not set, so it must load as empty; a set stored without its index could turn up
  // here instead.
  EXPECT_TRUE(copy.GetCharacterSet(0).IsEmpty());
  auto* loaded = dynamic_cast<ITextLanguageItem*>(copy.GetLanguages()->GetItem(0));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetFlags(), 0x3u);
  EXPECT_TRUE(loaded->GetName() == Corv::CUnicodeString(u"Custom"));
  EXPECT_EQ(loaded->GetLanguageId(), 9);
  EXPECT_TRUE(loaded->GetCharacterSet(0) == Corv::CUnicodeSet(u"abc"));
  IRecognizerCollection* dictionaries = loaded->GetDictionaryDescriptions();
  ASSERT_EQ(dictionaries->GetCount(), 3);
  auto* standard = dynamic_cast<IStandardDictionaryDescription*>(dictionaries->GetItem(0));
  auto* user = dynamic_cast<IUserDictionaryDescription*>(dictionaries->GetItem(1));
  auto* regexp = dynamic_cast<IRegExpDictionaryDescription*>(dictionaries->GetItem(2));
  // Each dictionary must be recreated as its own class and in the order added, or one of the casts
  // gives null.
  ASSERT_TRUE(standard && user && regexp);
  EXPECT_EQ(standard->GetLanguageId(), 9);
  EXPECT_EQ(standard->GetWeight(), 50);
  EXPECT_TRUE(user->GetName() == Corv::CUnicodeString(u"mine"));
  EXPECT_EQ(regexp->GetKind(), 3);
  EXPECT_TRUE(regexp->GetText() == Corv::CUnicodeString(u"[0-9]+"));
  ASSERT_EQ(copy.GetProhibitedDictionaries()->GetCount(), 1);
  // Storing the copy again covers what the getters above leave out, such as the weight 60 of the
  // user dictionary and the text "banned".
  EXPECT_EQ(Stored(copy), Stored(language));

  // Fields that differ only in a dictionary's text store apart.
  ScriptorHost::CHostTextLanguage other;
  Load(other, Stored(language));
  // Adds to the three loaded dictionaries, so other holds four when it is stored.
  dynamic_cast<ScriptorHost::CHostLanguageItem*>(other.GetLanguages()->GetItem(0))
      ->AddDictionary(new ScriptorHost::CHostRegExpDictionary(3, 70, u"[a-z]+"));
  EXPECT_NE(Stored(other), Stored(language));
}

} // namespace
