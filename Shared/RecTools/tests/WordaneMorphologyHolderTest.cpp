/*
 * Checks the shared holder that creates the morphology engine and its request processor while at
 * least one use is counted, and drops them when the last use is returned. A use comes from AddRef,
 * from the session entry, or for a short time from the holder's own language query. The scripted
 * engine counts live objects and records queries, which lets the tests see when the holder
 * creates, reuses and frees them.
 */
#include "Shared/RecTools/WordaneMorphologyHolder.h"

#include "Shared/RecTools/InitializerList.h"
#include "support/InternalErrorCheck.h"
#include "support/MorphologyDoubles.h"

#include <gtest/gtest.h>

using Support::CScriptedMorphology;
using Support::InternalErrorOf;

namespace {

using Holder = CWordaneMorphologyHolder;

// The holder's state is static and outlives a test, so it is reset first; otherwise a language set
// computed by one test would be served to the next. Each test must return the uses it takes,
// because TearDown expects a count of zero.
class MorphologyHolder : public ::testing::Test {
protected:
  void SetUp() override { Holder::ResetForTests(); }
  void TearDown() override { EXPECT_EQ(Holder::UseCount(), 0); }
  CScriptedMorphology engine_;
};

TEST_F(MorphologyHolder, TheSessionEntryKeepsTheEngineForTheSessionAndCountsBalance) {
  RegisterMorphologyHolderSessionEntry();
  RegisterMorphologyHolderSessionEntry(); // registered once
  // The second round shows that the engine is made anew for each session, while repeated calls
  // within a session return the same one: two sessions, two engines made.
  for (int session = 0; session < 2; ++session) {
    SessionInitializers.DoInitialization();
    EXPECT_EQ(Holder::UseCount(), 1);
    ASSERT_TRUE(Holder::GetEngine());
    ASSERT_TRUE(Holder::GetRecRequestProcessor());
    EXPECT_EQ(Holder::GetEngine(), Holder::GetEngine());
    EXPECT_EQ(engine_.enginesAlive, 1);
    EXPECT_EQ(engine_.processorsAlive, 1);
    SessionInitializers.DoDeinitialization();
    EXPECT_EQ(Holder::UseCount(), 0);
    EXPECT_EQ(engine_.enginesAlive, 0);
    EXPECT_EQ(engine_.processorsAlive, 0);
  }
  EXPECT_EQ(engine_.enginesMade, 2);
  UnregisterMorphologyHolderSessionEntry();
}

TEST_F(MorphologyHolder, ObjectsNeedAUse) {
  // The two getters have separate checks, told apart by the number reported with the source name.
  EXPECT_EQ(InternalErrorOf([] { Holder::GetEngine(); }), std::make_pair(std::string(Holder::kSource), 103));
  EXPECT_EQ(InternalErrorOf([] { Holder::GetRecRequestProcessor(); }),
            std::make_pair(std::string(Holder::kSource), 119));
  Holder::Release(); // nothing to give back, nothing held: no error
  EXPECT_EQ(Holder::UseCount(), 0);
}

TEST_F(MorphologyHolder, CreateDictionaryAsksTheSupportThenOpensTheStandardDictionary) {
  const Corv::u16 russian = Languages::GetId("Russian");
  Holder::AddRef();
  Corv::CPtr<Morphology::IDictionary> dictionary;
  Holder::CreateDictionary(russian, dictionary);
  ASSERT_TRUE(dictionary);
  EXPECT_EQ(static_cast<Support::CScriptedDictionary*>(dictionary.get())->Name(),
            u"standard:" + Corv::CUnicodeString::FromAscii(std::to_string(russian)));
  EXPECT_EQ(engine_.languageQueries, std::vector<Corv::u16>{russian});
  // The dictionary is let go while the use is still held, before Release lets the engine go.
  dictionary = nullptr;
  Holder::Release();
}

TEST_F(MorphologyHolder, FullSupportIsLevelTwoOrMoreAndComputedOnce) {
  const Corv::u16 english = Languages::GetId("English"), russian = Languages::GetId("Russian"),
                  german = Languages::GetId("German");
  engine_.levels = {{english, 2}, {russian, 1}, {german, 3}};
  // No AddRef is needed here, as the call takes a use for itself and returns it. Levels 2 and 3
  // are accepted and level 1 is not, which leaves two languages.
  const CLanguageIdSet& languages = Holder::GetDictionaryLanguages();
  EXPECT_TRUE(languages.Has(english));
  EXPECT_FALSE(languages.Has(russian));
  EXPECT_TRUE(languages.Has(german));
  EXPECT_EQ(languages.GetCount(), 2);
  EXPECT_EQ(engine_.languageQueries.size(), Languages::GetValidIds().size());
  EXPECT_EQ(engine_.enginesAlive, 0); // its own use went back
  Holder::GetDictionaryLanguages();
  // An unchanged number of queries proves that the second call was answered from the stored set.
  EXPECT_EQ(engine_.languageQueries.size(), Languages::GetValidIds().size());
}

TEST_F(MorphologyHolder, AnEngineFailureLeavesNoUseAndNoEngine) {
  // The error is raised in the middle of the query, after the holder has taken its own use, so the
  // checks below cover the way out through an exception.
  engine_.onLanguageSupport = [](Corv::u16) { Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"engine"); };
  EXPECT_EQ(Support::ErrorIdOf([] { Holder::GetDictionaryLanguages(); }), Corv::CString("ERR_BAD_ARGUMENT"));
  EXPECT_EQ(Holder::UseCount(), 0);
  EXPECT_EQ(engine_.enginesAlive, 0);
  // Not computed: the next call asks again.
  engine_.onLanguageSupport = nullptr;
  engine_.levels = {{Languages::GetId("English"), 2}};
  EXPECT_EQ(Holder::GetDictionaryLanguages().GetCount(), 1);
}

} // namespace
