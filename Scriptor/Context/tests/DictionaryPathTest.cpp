/*
 * Follows dictionary requests from words to scored results, with a scripted engine giving the
 * answers. A request takes each word as positions of candidate characters and drops line breaks; a
 * result puts the breaks back and scales the engine's quality by a weight. Three processors turn
 * one language, a pair of languages or a whole field into engine calls and append what comes back
 * to the caller's array. Initialize comes before ProcessRequest, and the request needs at least
 * one word by then. Failed checks are compared by source name and line.
 */
#include "Scriptor/Context/BilingualDictionaryRequestProcessor.h"
#include "Scriptor/Context/DictionaryRequest.h"
#include "Scriptor/Context/DictionaryResult.h"
#include "Scriptor/Context/MixedDictionaryRequestProcessor.h"
#include "Scriptor/Context/MonolingualDictionaryRequestProcessor.h"
#include "Shared/RecTools/WordaneMorphologyHolder.h"

#include "glyphbase/Glyphbase.h"
#include "host/HostParams.h"
#include "support/InternalErrorCheck.h"
#include "support/MorphologyDoubles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using Support::CScriptedMorphology;
using Support::CScriptedResult;
using Support::InternalErrorOf;

namespace {

using Source = std::pair<std::string, int>;

// Stands for the variants: the request keeps their addresses only.
CContextVariant* Variant(int i) { return reinterpret_cast<CContextVariant*>(static_cast<std::uintptr_t>(0x1000 + i)); }

const std::u16string kNewLine(1, Unicode::GetSymbol("NewLine"));

// Each string of body is one position, and its characters are the candidates there. Callers pass
// temporaries, so the pointers are good only during the call and later reads of the request depend
// on its having copied the text.
bool AddBody(CDictionaryRequest& request, const std::vector<std::u16string>& body, int variant = 0) {
  std::vector<const char16_t*> pointers;
  for (const auto& position : body) pointers.push_back(position.c_str());
  return request.AddWord(pointers.data(), static_cast<int>(pointers.size()), Variant(variant));
}

// The result holds the addresses of the word and the spans, not copies, so both must outlive its
// use. Temporaries last long enough when the CDictionaryResult is built in the same full
// expression.
Morphology::CRecognitionResult EngineResult(const Corv::CUnicodeString& word, int index, int quality,
                                            const std::vector<Morphology::CResultSpan>& spans = {}) {
  Morphology::CRecognitionResult result;
  result.quality = quality;
  result.wordIndex = index;
  result.word = &word;
  result.spans = spans.empty() ? nullptr : spans.data();
  result.spanCount = static_cast<Corv::i32>(spans.size());
  result.flags = 2;
  return result;
}

TEST(DictionaryRequest, WordsCopyTheCandidatesAndLeaveLineBreaksOut) {
  CDictionaryRequest request;
  EXPECT_EQ(request.GetWords(), nullptr);
  ASSERT_TRUE(AddBody(request, {u"ab", u"c"}));
  // The break takes no position, so h, break, i becomes two positions and i moves from index 2 to
  // 1.
  ASSERT_TRUE(AddBody(request, {u"h", kNewLine, u"i"}, 1));
  EXPECT_FALSE(AddBody(request, {u"x", u""}, 2)); // an empty position: not sent
  ASSERT_EQ(request.GetWordCount(), 2);
  const Morphology::CRequestWord* words = request.GetWords();
  EXPECT_EQ(words[0].positionCount, 2);
  EXPECT_EQ(std::u16string(words[0].positions[0]), u"ab");
  EXPECT_EQ(std::u16string(words[0].positions[1]), u"c");
  EXPECT_EQ(words[1].positionCount, 2);
  EXPECT_EQ(std::u16string(words[1].positions[1]), u"i");
  EXPECT_EQ(request.GetVariant(1), Variant(1));
  const Source bad{CDictionaryRequest::kSource, 82};
  EXPECT_EQ(InternalErrorOf([&] { request.GetVariant(2); }), bad);
  EXPECT_EQ(InternalErrorOf([&] { request.GetVariant(-1); }), bad);
  // A word made only of a break raises an error, while the empty position above merely returns
  // false. Neither adds a word, so the count stays at 2.
  EXPECT_EQ(InternalErrorOf([&] { AddBody(request, {kNewLine}); }), Source(CDictionaryRequest::kSource, 80));
  EXPECT_EQ(request.GetWordCount(), 2);
}

TEST(DictionaryResult, LineBreaksComeBackAndShiftTheSpans) {
  CDictionaryRequest request;
  ASSERT_TRUE(AddBody(request, {u"h", u"o", u"u", kNewLine, u"s", u"e"}));
  ASSERT_TRUE(AddBody(request, {u"a", u"b", kNewLine}, 1));
  const Corv::CUnicodeString house(u"house"), ab(u"ab");
  // The engine's positions count only h, o, u, s, e, whereas the result's also count the break at
  // 3. The second and third numbers of each triple are start and length, so {1, 2, 3} covers u, s,
  // e and has to take in the break between u and s.
  CDictionaryResult result(request, EngineResult(house, 0, 100, {{1, 2, 3}, {1, 4, 1}, {0, 3, 0}}), 100);
  EXPECT_EQ(result.Variant(), Variant(0));
  EXPECT_EQ(result.Text(), u"hou" + kNewLine + u"se");
  ASSERT_EQ(result.Spans().GetSize(), 3);
  EXPECT_EQ(result.Spans()[0].start, 2); // (2, 3) grows over the break at 3
  EXPECT_EQ(result.Spans()[0].length, 4);
  EXPECT_EQ(result.Spans()[1].start, 5); // after the break: shifted
  EXPECT_EQ(result.Spans()[2].start, 3); // empty at the break: unchanged
  EXPECT_EQ(result.Flag(), 1);
  // A break after the word's last character comes back too.
  CDictionaryResult trailing(request, EngineResult(ab, 1, 100), 100);
  EXPECT_EQ(trailing.Text(), u"ab" + kNewLine);
}

TEST(DictionaryResult, ScoresAndChecks) {
  struct Case {
    int quality, weight, score;
  } cases[] = {{100, 75, 75}, {1, 49, 0}, {1, 50, 1}, {5, 50, 3}, {-5, 50, -3}, {0, 100, 0}, {100, 0, 0}};
  // The score is quality times weight over 100, with halves rounded away from zero: 1 at 49 is
  // 0.49 and gives 0, 5 at 50 is 2.5 and gives 3, and -5 at 50 gives -3.
  for (const Case& c : cases) EXPECT_EQ(CDictionaryResult::Score(c.quality, c.weight), c.score) << c.quality;

  CDictionaryRequest request;
  ASSERT_TRUE(AddBody(request, {u"a", u"b"}));
  const Corv::CUnicodeString longer(u"abc"), shorter(u"a"), exact(u"ab");
  // The request holds one word, so index 1 is out of range. The text has the right length, which
  // leaves the index as the only thing wrong.
  EXPECT_EQ(InternalErrorOf([&] { CDictionaryResult(request, EngineResult(exact, 1, 100), 100); }),
            Source(CDictionaryRequest::kSource, 82));
  // The engine has to return one character for each position kept: against two positions, three
  // characters fail at 35 and a single one at 52.
  EXPECT_EQ(InternalErrorOf([&] { CDictionaryResult(request, EngineResult(longer, 0, 100), 100); }),
            Source(CDictionaryResult::kSource, 35));
  EXPECT_EQ(InternalErrorOf([&] { CDictionaryResult(request, EngineResult(shorter, 0, 100), 100); }),
            Source(CDictionaryResult::kSource, 52));
}

// A field of languages with dictionaries, over the scripted engine.
class DictionaryProcessors : public ::testing::Test {
protected:
  // GoogleTest builds the members before SetUp and destroys them after TearDown, so the scripted
  // engine exists for as long as this reference is held.
  void SetUp() override { CWordaneMorphologyHolder::AddRef(); }
  void TearDown() override { CWordaneMorphologyHolder::Release(); }

  // Tests keep the returned reference while they add more languages, so an item has to stay in
  // place when the field grows.
  ScriptorHost::CHostLanguageItem& Language(const char* name) {
    ScriptorHost::CHostLanguageItem& item = field_->AddLanguage(1);
    item.SetName(Corv::CUnicodeString::FromAscii(name));
    item.SetLanguageId(Languages::GetId(name));
    item.SetCharacterSet(3, Corv::CUnicodeSet(u"abc"));
    return item;
  }
  static void AddStandard(ScriptorHost::CHostLanguageItem& item, const char* language, int weight) {
    item.AddDictionary(new ScriptorHost::CHostStandardDictionary(1, weight, Languages::GetId(language)));
  }
  static void AddUser(ScriptorHost::CHostLanguageItem& item, const char16_t* name, int weight) {
    item.AddDictionary(new ScriptorHost::CHostUserDictionary(2, weight, name));
  }
  static void AddRegExp(ScriptorHost::CHostLanguageItem& item) {
    item.AddDictionary(new ScriptorHost::CHostRegExpDictionary(3, 100, u"[0-9]+"));
  }

  CScriptedMorphology engine_;
  Corv::CPtr<ScriptorHost::CHostTextLanguage> field_{new ScriptorHost::CHostTextLanguage};
  CDictionaryRequest request_;
};

TEST_F(DictionaryProcessors, MonolingualUsesEveryDictionaryButRegularExpressions) {
  ScriptorHost::CHostLanguageItem& english = Language("English");
  AddRegExp(english);
  CMonolingualDictionaryRequestProcessor processor;
  // A regular expression alone leaves nothing to send, so Initialize returns false. The same
  // processor can be initialised again once other dictionaries are there.
  EXPECT_FALSE(processor.Initialize(english, false));

  AddStandard(english, "English", 80);
  AddUser(english, u"Names", 0);
  ASSERT_TRUE(processor.Initialize(english, true));
  ASSERT_TRUE(AddBody(request_, {u"a", u"b"}));
  // Call numbers start at 0, so the first dictionary answers ab and the second ba. The word ba has
  // the right length but does not follow the candidates, and it still comes through as a result.
  engine_.answer = [](const Support::CScriptedCall&, int call) {
    return std::vector<CScriptedResult>{{.quality = 90, .word = call == 0 ? u"ab" : u"ba"}};
  };
  CDictionaryResultArray results;
  results.Add(CDictionaryResult(request_, EngineResult(Corv::CUnicodeString(u"aa"), 0, 1), 1));
  processor.ProcessRequest(request_, false, results);
  ASSERT_EQ(engine_.calls.size(), 2u);
  // Monolingual requests go out in mode 2; the bilingual ones below use 0 and the mixed ones 1.
  // The wide flag follows the second argument of ProcessRequest.
  EXPECT_EQ(engine_.calls[0].mode, 2u);
  EXPECT_FALSE(engine_.calls[0].wide);
  EXPECT_EQ(engine_.calls[0].languages, std::vector<Corv::CUnicodeString>{u"English/Standard/English"});
  EXPECT_EQ(engine_.calls[1].languages, std::vector<Corv::CUnicodeString>{u"English/User/Names"});
  ASSERT_EQ(results.GetSize(), 3); // what the array held stays first
  EXPECT_EQ(results[1].Text(), u"ab");
  // Quality 90 at weight 80 gives 72.
  EXPECT_EQ(results[1].GetScore(), 72);
  EXPECT_EQ(results[2].Text(), u"ba");
  EXPECT_EQ(results[2].GetScore(), 0); // weight 0: kept, scored 0
}

TEST_F(DictionaryProcessors, BilingualPairsStandardDictionariesAtTheSmallerWeight) {
  ScriptorHost::CHostLanguageItem& english = Language("English");
  ScriptorHost::CHostLanguageItem& russian = Language("Russian");
  AddStandard(english, "English", 90);
  AddStandard(english, "EnglishUnitedStates", 40);
  AddUser(english, u"Names", 100);
  AddStandard(russian, "Russian", 70);
  AddStandard(russian, "Ukrainian", 50);
  AddStandard(russian, "Belarusian", 95);
  CBilingualDictionaryRequestProcessor processor;
  ASSERT_TRUE(processor.Initialize(english, russian, false));
  EXPECT_TRUE(engine_.userDictionaries.empty());
  ASSERT_TRUE(AddBody(request_, {u"a"}));
  engine_.answer = [](const Support::CScriptedCall&, int) {
    return std::vector<CScriptedResult>{{.quality = 100, .word = u"a"}};
  };
  CDictionaryResultArray results;
  processor.ProcessRequest(request_, true, results);
  // Two standard English dictionaries times three Russian ones make six calls, with the English
  // side changing slowest: calls 0 to 2 use English and 3 to 5 EnglishUnitedStates. The user
  // dictionary takes no part.
  ASSERT_EQ(engine_.calls.size(), 6u);
  EXPECT_EQ(engine_.calls[0].languages, (std::vector<Corv::CUnicodeString>{u"English/Standard/English",
                                                                           u"Russian/Standard/Russian"}));
  EXPECT_EQ(engine_.calls[3].languages[0], u"English/Standard/EnglishUnitedStates");
  EXPECT_EQ(engine_.calls[5].languages[1], u"Russian/Standard/Belarusian");
  EXPECT_EQ(engine_.calls[0].mode, 0u);
  EXPECT_TRUE(engine_.calls[0].wide);
  ASSERT_EQ(results.GetSize(), 6);
  // Each score is 100 scaled by the smaller weight of the pair: 90 against 70, 50 and 95 gives 70,
  // 50 and 90, while 40 is below all three.
  const int expected[] = {70, 50, 90, 40, 40, 40};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(results[i].GetScore(), expected[i]) << i;

  CBilingualDictionaryRequestProcessor onlyUser;
  ScriptorHost::CHostLanguageItem& german = Language("German");
  AddUser(german, u"Names", 100);
  // One side without a standard dictionary is enough to make Initialize fail.
  EXPECT_FALSE(onlyUser.Initialize(english, german, false));
}

TEST_F(DictionaryProcessors, MixedSendsWideInModeOneOverEveryLanguage) {
  AddStandard(Language("English"), "English", 100);
  ScriptorHost::CHostLanguageItem& russian = Language("Russian");
  AddRegExp(russian);
  AddUser(russian, u"Names", 100);
  CMixedDictionaryRequestProcessor processor;
  ASSERT_TRUE(processor.Initialize(*field_));
  EXPECT_FALSE(processor.IsSimpleRequestAllowed());
  ASSERT_TRUE(AddBody(request_, {u"a"}));
  CDictionaryResultArray results;
  // A mixed request must be wide. The refused one sends nothing, as the count of two calls after
  // the next request shows.
  EXPECT_EQ(InternalErrorOf([&] { processor.ProcessRequest(request_, false, results); }),
            Source(CMixedDictionaryRequestProcessor::kMixedSource, 75));
  processor.ProcessRequest(request_, true, results);
  ASSERT_EQ(engine_.calls.size(), 2u);
  EXPECT_EQ(engine_.calls[0].mode, 1u);
  EXPECT_EQ(engine_.calls[1].languages[0], u"Russian/User/Names");
  EXPECT_TRUE(results.IsEmpty()); // no match, nothing added
}

TEST_F(DictionaryProcessors, SendRequestAndDescriptionChecks) {
  ScriptorHost::CHostLanguageItem& english = Language("English");
  AddStandard(english, "English", 100);
  CMonolingualDictionaryRequestProcessor processor;
  ASSERT_TRUE(processor.Initialize(english, false));
  CDictionaryResultArray results;
  const Source line42{CDictionaryRequestProcessor::kSource, 42};
  CMorphologyDictionaryDescription* languages[] = {processor.Descriptions()[0].get()};
  // This check has to run before AddBody, while the request still has no words.
  EXPECT_EQ(InternalErrorOf([&] { processor.ProcessRequest(request_, false, results); }), line42);
  ASSERT_TRUE(AddBody(request_, {u"a"}));
  EXPECT_EQ(InternalErrorOf([&] { CDictionaryRequestProcessor::SendRequest(request_, languages, 0, 0, false, 1, results); }),
            line42);
  EXPECT_EQ(InternalErrorOf([&] { CDictionaryRequestProcessor::SendRequest(request_, languages, 1, 0, false, -1, results); }),
            line42);

  // Holds the new description until the lambda returns and gives back only the line of the error.
  auto lineOf = [&](IDictionaryDescription* d) {
    Corv::CPtr<IDictionaryDescription> held(d);
    return InternalErrorOf([&] { CMorphologyDictionaryDescription(*held, {}, u"x"); }).second;
  };
  // A weight of 0 is accepted, as the Names dictionary shows in the monolingual test, but a
  // negative one is not.
  EXPECT_EQ(lineOf(new ScriptorHost::CHostStandardDictionary(1, -1, Languages::GetId("English"))), 27);
  EXPECT_EQ(lineOf(new ScriptorHost::CHostRegExpDictionary(3, 1, u"x")), 39);
  EXPECT_EQ(lineOf(new ScriptorHost::CHostStandardDictionary(1, 1, 0x7777)), 65);
  EXPECT_EQ(lineOf(new ScriptorHost::CHostUserDictionary(2, 1, u"")), 76);
  EXPECT_EQ(engine_.languageQueries.size(), 1u); // the bad language never reached the engine
}

} // namespace
