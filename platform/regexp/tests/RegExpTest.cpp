/*
 * Exercises expressions from the text to the final state. Most tests build the automaton directly
 * through Compile, step it over a list of positions and look at the resulting state set; each
 * position is a string of alternative characters. Some chain the machine with character set
 * machines through continuations. The last test goes through the loaded module and the registered
 * class instead.
 */
#include "regexp/RegExpCompiler.h"
#include "regexp/RegExpMachine.h"

#include "Scriptor/Context/CharacterSetMachine.h"
#include "corvel/Module.h"
#include "glyphbase/Glyphbase.h"
#include "support/MachineFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Support::InitialState;
using Support::StepAll;

namespace {

using Positions = std::vector<std::u16string>;

// Returns null when the build fails, with the reason in error if one is given. The lowest bit of
// options lets the unknown character match.
Corv::CPtr<IMachine> Compile(const std::u16string& text, const Corv::CUnicodeSet* alphabet = nullptr,
                             Corv::u32 options = 0, Corv::CUnicodeString* error = nullptr) {
  Corv::CUnicodeString reason;
  const char16_t unknown = (options & 1) != 0 ? Unicode::GetSymbol("UNKNOWN") : 0;
  auto automaton = RegExp::CAutomaton::Build(text, alphabet, unknown, reason);
  if (error) *error = reason;
  if (!automaton) return nullptr;
  return Corv::CPtr<IMachine>(new RegExp::CRegExpMachine(std::move(automaton)));
}

// Whether the bare expression reads the positions as a whole word.
bool Accepts(IMachine& machine, const Positions& positions) {
  Corv::CPtr<IMachineState> start = InitialState(machine);
  auto end = StepAll(start.get(), positions);
  // The result of StepAll is empty once no state can read a position, so it is tested before
  // IsFinal.
  return end && end->IsFinal();
}

// Gives one candidate per position: "ab" becomes {"a", "b"}, whereas {"ab"} would be a single
// position with two alternatives.
Positions Characters(std::u16string_view word) {
  Positions positions;
  for (char16_t c : word) positions.emplace_back(1, c);
  return positions;
}

// Besides the plain syntax, the cases cover an empty expression, an empty branch in "(?:a|)b", and
// "(a*)*b", whose inner loop can pass without reading and leads back to the outer one.
TEST(RegExp, WholeWordsOfTheSyntax) {
  struct Case {
    std::u16string expression, word;
    bool accepted;
  } cases[] = {
      {u"abc", u"abc", true},       {u"abc", u"ab", false},        {u"abc", u"abcd", false},
      {u"a|bc", u"bc", true},       {u"a|bc", u"ac", false},       {u"(ab)+", u"ababab", true},
      {u"(ab)+", u"", false},       {u"x*", u"", true},            {u"colou?r", u"color", true},
      {u"[а-яё]+", u"ёлка", true},  {u"[а-яё]+", u"Ёлка", false},  {u"[\\p{Lu}][a-z]*", u"Word", true},
      {u"[^0-9]+", u"ab", true},    {u"[^0-9]+", u"a1", false},    {u"a.c", u"a-c", true},
      {u"\\d{2,3}", u"1", false},   {u"\\d{2,3}", u"123", true},   {u"\\d{2,3}", u"1234", false},
      {u"a{2,}", u"aaaaa", true},   {u"a{2,}", u"a", false},       {u"\\.\\*", u".*", true},
      {u"\\u0041b", u"Ab", true},   {u"(?:a|)b", u"b", true},      {u"\\p{Nd}+", u"42", true},
      {u"", u"", true},             {u"(a*)*b", u"aab", true},
  };
  for (const Case& c : cases) {
    Corv::CUnicodeString error;
    Corv::CPtr<IMachine> machine = Compile(c.expression, nullptr, 0, &error);
    ASSERT_TRUE(machine) << Corv::CUnicodeString(c.expression).ToUtf8() << ": " << error.ToUtf8();
    EXPECT_EQ(Accepts(*machine, Characters(c.word)), c.accepted)
        << Corv::CUnicodeString(c.expression).ToUtf8() << " on " << Corv::CUnicodeString(c.word).ToUtf8();
  }
}

TEST(RegExp, BadAndOverLimitExpressionsGiveNoMachineAndAReason) {
  // One group more than the nesting limit; the loop further down shows that 100 groups still
  // compile.
  std::u16string deep(101, u'(');
  deep += u'a';
  deep += std::u16string(101, u')');
  const std::u16string cases[] = {
      u"(ab",   u"ab)",     u"*a",      u"a{3,2}", u"a{x}", u"[a-",
      u"a\\",   u"\\u12",   std::u16string(1001, u'a'),
      deep,     u"(a{100}){100}", u"((a{50}){50}){50}",
  };
  for (const std::u16string& text : cases) {
    Corv::CUnicodeString error;
    // The two nested counts are short texts that break the state limit: "(a{100}){100}" needs
    // 10000 reading nodes plus the match.
    EXPECT_FALSE(Compile(text, nullptr, 0, &error)) << Corv::CUnicodeString(text).ToUtf8();
    EXPECT_FALSE(error.IsEmpty());
  }
  // At the limits themselves the expression still compiles.
  std::u16string nested(100, u'(');
  nested += u'a';
  nested += std::u16string(100, u')');
  EXPECT_TRUE(Compile(nested));
  EXPECT_TRUE(Compile(std::u16string(1000, u'a')));
}

TEST(RegExp, FourDigitsInTheFramedChain) {
  Corv::CPtr<IMachine> body = Compile(u"[0-9]{4}");
  ASSERT_TRUE(body);
  CCharacterSetMachine leading{Corv::CUnicodeSet(u"(")};
  CCharacterSetMachine trailing{Corv::CUnicodeSet(u".)")};
  // Built from the back, since each initial state takes the one that follows it.
  Corv::CPtr<IMachineState> end = InitialState(trailing);
  Corv::CPtr<IMachineState> word = InitialState(*body, end.get());
  Corv::CPtr<IMachineState> start = InitialState(leading, word.get());
  auto accepted = [&](const Positions& positions) {
    auto set = StepAll(start.get(), positions);
    return set && set->IsFinal();
  };
  // The leading and trailing sets may be skipped, as "2024" shows, and the trailing one may read
  // several characters; the four digits in between are fixed.
  EXPECT_TRUE(accepted({u"(", u"1", u"9", u"8", u"4", u")", u"."}));
  EXPECT_TRUE(accepted(Characters(u"2024")));
  EXPECT_FALSE(accepted(Characters(u"202")));
  EXPECT_FALSE(accepted(Characters(u"20245")));
  EXPECT_FALSE(accepted({u"(", u"2", u"0", u"2", u")"}));
}

// A matcher that backtracks would try a number of ways to divide the x's that grows exponentially.
// Here the paths merge into one node set, so each position costs at most one visit per node.
TEST(RegExp, NestedRepetitionStepsLinearly) {
  Corv::CPtr<IMachine> machine = Compile(u"(x+x+)+y");
  ASSERT_TRUE(machine);
  Positions positions(40, u"x");
  EXPECT_FALSE(Accepts(*machine, positions));
  positions.push_back(u"y");
  EXPECT_TRUE(Accepts(*machine, positions));
  // Every step keeps one own state of a handful of nodes.
  Corv::CPtr<IMachineState> start = InitialState(*machine);
  auto set = StepAll(start.get(), Positions(40, u"x"));
  ASSERT_TRUE(set);
  EXPECT_EQ(set->GetCount(), 1);
  EXPECT_TRUE(machine->IsDeterministic());
}

// "a" and "b" both lead to the node that reads "c", so their states are equal. "d" leads straight
// to the match, with no node left to read.
TEST(RegExp, CandidatesLeadingToOneStateCompareEqual) {
  Corv::CPtr<IMachine> machine = Compile(u"[ab]c|d");
  ASSERT_TRUE(machine);
  Corv::CPtr<IMachineState> start = InitialState(*machine);
  auto a = StepAll(start.get(), {u"a"});
  auto b = StepAll(start.get(), {u"b"});
  auto d = StepAll(start.get(), {u"d"});
  ASSERT_TRUE(a && b && d);
  EXPECT_EQ(a->Compare(*b), 0);
  EXPECT_NE(a->Compare(*d), 0);
  EXPECT_TRUE(a->GetState(0)->IsEqual(b->GetState(0)));
  EXPECT_FALSE(a->GetState(0)->IsEqual(d->GetState(0)));
  // All candidates of a position step at once into one own state.
  auto all = StepAll(start.get(), {u"abd"});
  ASSERT_TRUE(all);
  EXPECT_EQ(all->GetCount(), 1);
  EXPECT_TRUE(all->IsFinal());
}

TEST(RegExp, UnknownAndTheFirstSet) {
  const char16_t unknown = Unicode::GetSymbol("UNKNOWN");
  const std::u16string u(1, unknown);
  Corv::CPtr<IMachine> plain = Compile(u"ab");
  Corv::CPtr<IMachine> optioned = Compile(u"ab", nullptr, IRegExpCompiler::OPTION_UNKNOWN_MATCHES_ANY);
  EXPECT_FALSE(Accepts(*plain, {u"a", u}));
  EXPECT_TRUE(Accepts(*optioned, {u"a", u}));
  // The unknown character stands for one character per reading node, so three of them are too long
  // for "ab".
  EXPECT_FALSE(Accepts(*optioned, {u, u, u}));

  const Corv::CUnicodeSet alphabet(u"abc");
  // With the alphabet "abc", "." reads a, b or c and "[^a]" reads b or c, so "x" fails in either
  // place.
  Corv::CPtr<IMachine> limited = Compile(u".[^a]", &alphabet);
  EXPECT_TRUE(Accepts(*limited, Characters(u"ab")));
  EXPECT_FALSE(Accepts(*limited, Characters(u"xb")));
  EXPECT_FALSE(Accepts(*limited, Characters(u"ax")));
  Corv::CUnicodeSet sets[3];
  limited->GetCharacterSets(sets);
  // The union of both nodes' sets, {a, b, c} and {b, c}.
  EXPECT_EQ(sets[0], Corv::CUnicodeSet(u"abc"));

  Corv::CPtr<IMachine> digits = Compile(u"[0-3]x");
  digits->GetCharacterSets(sets);
  EXPECT_EQ(sets[0], Corv::CUnicodeSet(u"0123x"));
}

// After "a" the expression can read "b" or be finished, so the accepting state also offers the
// next position to the trailing set.
TEST(RegExp, ContinuationAfterTheWord) {
  Corv::CPtr<IMachine> machine = Compile(u"ab?");
  CCharacterSetMachine trailing{Corv::CUnicodeSet(u".")};
  Corv::CPtr<IMachineState> end = InitialState(trailing);
  Corv::CPtr<IMachineState> start = InitialState(*machine, end.get());
  auto set = StepAll(start.get(), {u"a"});
  ASSERT_TRUE(set);
  EXPECT_TRUE(set->IsFinal());
  // "b" or the continuation's "." may follow "a"; both at once give two states.
  auto both = StepAll(start.get(), {u"a", u"b."});
  ASSERT_TRUE(both);
  EXPECT_EQ(both->GetCount(), 2);
  // After "ab" no node is left, and the continuation reads just ".", so a second "b" ends all
  // paths.
  EXPECT_FALSE(StepAll(start.get(), {u"a", u"b", u"b"}));
}

TEST(RegExp, TheSiblingModuleRegistersTheCompiler) {
  Corv::ModuleHandle module = Corv::LoadModule(Corv::CUnicodeString::FromUtf8(SCRIPTOR_MODULE_DIR "/RegExp.dll"));
  {
    // The compiler and the machine live in this inner block so that they are released before the
    // module holding their code is unloaded.
    auto compiler = Corv::CreateObject<IRegExpCompiler>(REGEXP_COMPILER_CLASS);
    Corv::CPtr<IMachine> machine;
    compiler->Compile(machine, u"[0-9]+", nullptr, 0);
    ASSERT_TRUE(machine);
    EXPECT_TRUE(Accepts(*machine, Characters(u"42")));
    // A failed compile also clears the machine left from the call before.
    compiler->Compile(machine, u"(", nullptr, 0);
    EXPECT_FALSE(machine);
    EXPECT_FALSE(compiler->GetErrorText().IsEmpty());
  }
  Corv::UnloadModule(module);
  EXPECT_FALSE(Corv::IsObjectRegistered(REGEXP_COMPILER_CLASS));
}

} // namespace
