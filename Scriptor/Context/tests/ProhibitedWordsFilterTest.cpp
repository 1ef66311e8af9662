/*
 * Builds CProhibitedWordsFilter from the prohibited dictionaries of a host field and checks the
 * two parts it can hold: a machine made from a regular expression and a dictionary made from a
 * user word list. The field has to be filled before the filter is constructed, since each test
 * reads the result straight from the new filter. The fixture registers the expression compiler and
 * the morphology holder around every test.
 */
#include "Scriptor/Context/ProhibitedWordsFilter.h"

#include "Shared/RecTools/WordaneMorphologyHolder.h"
#include "regexp/RegExpRegistration.h"

#include "glyphbase/Glyphbase.h"
#include "host/HostParams.h"
#include "support/MorphologyDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool Prohibited(const CProhibitedWordsFilter& filter, const std::vector<std::u16string>& body) {
  // The pointers refer into the strings of "body", so they are valid just for this call. Each
  // string holds the candidates of one position.
  std::vector<const char16_t*> pointers;
  for (const auto& position : body) pointers.push_back(position.c_str());
  return filter.IsProhibitedByMachine(pointers.data(), static_cast<int>(pointers.size()));
}

class ProhibitedWordsFilter : public ::testing::Test {
protected:
  void SetUp() override {
    RegExp::RegisterCompiler();
    CWordaneMorphologyHolder::AddRef();
  }
  void TearDown() override {
    // Released in the reverse order of SetUp, so the compiler outlasts the holder's reference.
    CWordaneMorphologyHolder::Release();
    RegExp::UnregisterCompiler();
  }
  Support::CScriptedMorphology engine_;
  Corv::CPtr<ScriptorHost::CHostTextLanguage> field_{new ScriptorHost::CHostTextLanguage};
};

TEST_F(ProhibitedWordsFilter, AnEmptyListGivesNeitherPart) {
  CProhibitedWordsFilter filter(*field_);
  EXPECT_FALSE(filter.Machine());
  EXPECT_FALSE(filter.Dictionary());
}

TEST_F(ProhibitedWordsFilter, TheLastExpressionCountsAndBreaksAreSkipped) {
  field_->AddProhibitedDictionary(new ScriptorHost::CHostRegExpDictionary(3, 100, u"first"));
  field_->AddProhibitedDictionary(new ScriptorHost::CHostRegExpDictionary(3, 100, u"ba[dr]"));
  CProhibitedWordsFilter filter(*field_);
  ASSERT_TRUE(filter.Machine());
  // "first" was replaced, not joined, by the later expression "ba[dr]".
  EXPECT_FALSE(Prohibited(filter, {u"f", u"i", u"r", u"s", u"t"}));
  EXPECT_TRUE(Prohibited(filter, {u"b", u"a", u"d"}));
  EXPECT_TRUE(Prohibited(filter, {u"b", u"ao", u"xr"})); // some combination spells it
  const std::u16string newLine(1, Unicode::GetSymbol("NewLine")), carry(1, Glyphbase::SymbolCarry);
  // The carry and the line break occupy positions of their own; with both passed over, "b", "a",
  // "r" remain and match.
  EXPECT_TRUE(Prohibited(filter, {u"b", carry, u"a", newLine, u"r"}));
  // A mere beginning of a prohibited word does not count.
  EXPECT_FALSE(Prohibited(filter, {u"b", u"a"}));
}

TEST_F(ProhibitedWordsFilter, ABadExpressionLeavesNoMachineAndWarns) {
  field_->AddProhibitedDictionary(new ScriptorHost::CHostRegExpDictionary(3, 100, u"good"));
  field_->AddProhibitedDictionary(new ScriptorHost::CHostRegExpDictionary(3, 100, u"(unclosed"));
  int warnings = 0;
  Corv::TraceSink previous = Corv::SetTraceSink([&](const Corv::CString& line) {
    if (line.find("Warning") != std::string::npos && line.find("(unclosed") != std::string::npos) ++warnings;
  });
  CProhibitedWordsFilter filter(*field_);
  // The sink writes to a local counter, so the previous one is put back before the test goes on.
  Corv::SetTraceSink(previous);
  // The earlier valid expression is not used as a substitute for the broken last one.
  EXPECT_FALSE(filter.Machine());
  EXPECT_EQ(warnings, 1);
}

TEST_F(ProhibitedWordsFilter, TheUserDictionaryReadsEveryLanguagesCharacters) {
  field_->AddLanguage(1).SetCharacterSet(3, Corv::CUnicodeSet(u"ab"));
  field_->AddLanguage(1).SetCharacterSet(3, Corv::CUnicodeSet(u"вг"));
  field_->AddProhibitedDictionary(new ScriptorHost::CHostUserDictionary(2, 100, u"Old"));
  field_->AddProhibitedDictionary(new ScriptorHost::CHostUserDictionary(2, 100, u"Bad words"));
  CProhibitedWordsFilter filter(*field_);
  ASSERT_TRUE(filter.Dictionary());
  EXPECT_EQ(filter.Dictionary()->Name(), u"Prohibiting/User/Bad words");
  // The alphabet is the union of both languages' sets, while the name comes from the last user
  // dictionary, "Bad words", and not from "Old".
  EXPECT_EQ(*filter.Dictionary()->GetAlphabet(), Corv::CUnicodeSet(u"abвг"));
  EXPECT_EQ(filter.Dictionary()->Weight(), 100);
}

} // namespace
