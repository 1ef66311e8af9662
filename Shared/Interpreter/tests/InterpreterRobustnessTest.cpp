// Byte code and program archives are outside input: valid programs are
// corrupted with fixed seeds (words replaced, bits flipped, code truncated,
// words inserted or dropped, archive bytes damaged) and run. Every run must
// end with a value or a framework error; the sanitizer build catches any
// read outside the code or the stacks.
//
// A corrupted program may jump backwards into an endless loop, which is no
// fault of the reader. Only code words 4 and 5 can start a jump, so code
// without them runs in this process; code with them runs in a child process
// with a time limit per case, and a case that runs out of time is skipped.
#include "Shared/Interpreter/Interpreter.h"
#include "Shared/Interpreter/TypeDescription.h"
#include "Shared/Interpreter/UserFunctionDescription.h"
#include "Shared/Interpreter/tests/TestHelpers.h"
#include "corvel/Archive.h"
#include "corvel/File.h"
#include "support/CodeAssembler.h"
#include "support/UnsizedStream.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using Support::CCodeAssembler;

namespace {

using TWords = std::vector<Corv::u32>;

Corv::u32 Op(int owner, TNameRef name, std::initializer_list<int> arguments = {}) {
  return CCodeAssembler::InstructionOf(owner, name, arguments);
}

// ---------------------------------------------------------------- running

enum class Outcome { Finished, Foreign };

// Evaluates code as an expression of the type: a value or a framework error
// is a finished run; any other exception is foreign.
Outcome RunHere(const CCompiledExpression& code, int typeId) {
  const CPredefinedTypeInterpreter* interpreter = GetTypeInterpreter(typeId);
  CTypifiedObjectBase* value = nullptr;
  Outcome outcome = Outcome::Finished;
  try {
    CProgramState state(code);
    if (typeId != PTD_Void) value = interpreter->CreateValue();
    interpreter->EvaluateAnnotated(state, value);
  } catch (Corv::CException* e) {
    e->Delete();
  } catch (...) {
    outcome = Outcome::Foreign;
  }
  delete value;
  return outcome;
}

// The value of an uncorrupted program.
template <int N> TPredefinedValue<N> ValueOf(const CCompiledExpression& code) {
  try {
    CProgramState state(code);
    return CTypeInterpreter<N>::EvaluateValue(state);
  } catch (Corv::CException* e) {
    ADD_FAILURE() << InterpreterTests::Utf8(e->GetErrorText());
    e->Delete();
  }
  return {};
}

bool MayJump(const CCompiledExpression& code) {
  for (int at = 0; at + 4 <= code.GetCodeLength(); at += 4) {
    Corv::u32 word;
    std::memcpy(&word, code.GetCode() + at, 4);
    if (word == STATEMENT_JUMP || word == STATEMENT_JUMP_IF_FALSE) return true;
  }
  return false;
}

// Cases that may jump, run one after another in a child process. A case
// that takes longer than a fifth of a second loops: it is skipped and the cases
// after it go on in a new child. A child that ends early (a crash or a
// sanitizer report) fails the case it was running.
class CIsolatedCases {
public:
  void Add(CCompiledExpression code, int typeId, int number) {
    cases_.push_back({std::move(code), typeId, number});
  }

  // Runs every case added; returns how many looped.
  int Run() {
    int looped = 0, crashed = 0;
    std::size_t next = 0;
    // After a few crashes the rest would only repeat them.
    while (next < cases_.size() && crashed < 3) {
      int pipeEnds[2];
      if (pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "no pipe";
        return looped;
      }
      std::fflush(nullptr);
      const pid_t child = fork();
      if (child == 0) {
        close(pipeEnds[0]);
        for (std::size_t i = next; i < cases_.size(); ++i) {
          const char result = RunHere(cases_[i].code, cases_[i].typeId) == Outcome::Finished ? 'o' : 'f';
          if (write(pipeEnds[1], &result, 1) != 1) _exit(2);
        }
        _exit(0);
      }
      close(pipeEnds[1]);
      if (child < 0) {
        close(pipeEnds[0]);
        ADD_FAILURE() << "no child process";
        return looped;
      }
      while (next < cases_.size()) {
        pollfd ready{pipeEnds[0], POLLIN, 0};
        if (poll(&ready, 1, 200) == 0) {
          kill(child, SIGKILL);
          ++looped;
          ++next;
          break;
        }
        char result = 0;
        if (read(pipeEnds[0], &result, 1) != 1) {
          ADD_FAILURE() << "the child ended in case " << cases_[next].number;
          ++crashed;
          ++next;
          break;
        }
        EXPECT_EQ(result, 'o') << "foreign exception in case " << cases_[next].number;
        ++next;
      }
      close(pipeEnds[0]);
      int status = 0;
      waitpid(child, &status, 0);
    }
    cases_.clear();
    return looped;
  }

private:
  struct CCase {
    CCompiledExpression code;
    int typeId;
    int number;
  };
  std::vector<CCase> cases_;
};

// Runs code here, or adds it to the isolated cases when it may jump.
Outcome RunOrIsolate(CCompiledExpression code, int typeId, int number, CIsolatedCases& isolated) {
  if (!MayJump(code)) return RunHere(code, typeId);
  isolated.Add(std::move(code), typeId, number);
  return Outcome::Finished;
}

CCompiledExpression FromWords(const TWords& words, int byteLength = -1) {
  CCompiledExpression code;
  if (!words.empty()) code.AppendBytes(words.data(), static_cast<int>(words.size() * 4));
  if (byteLength >= 0) code.Code.SetSize(byteLength);
  return code;
}

TWords ToWords(const CCompiledExpression& code) {
  TWords words(static_cast<std::size_t>(code.GetCodeLength() / 4));
  if (!words.empty()) std::memcpy(words.data(), code.GetCode(), words.size() * 4);
  return words;
}

// ---------------------------------------------------------------- corruption

class CCorrupter {
public:
  explicit CCorrupter(std::uint32_t seed) : random_(seed) {}

  int Below(int n) { return n <= 1 ? 0 : static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }

  // Words that byte code gets wrong in interesting ways: small numbers and
  // instruction numbers, offsets near the code, extremes and noise.
  Corv::u32 Word(int codeBytes) {
    switch (Below(8)) {
    case 0:
    case 1: return static_cast<Corv::u32>(Below(16));
    case 2: return static_cast<Corv::u32>(Below(400));
    case 3: return static_cast<Corv::u32>(codeBytes - 8 + Below(16));
    case 4: {
      const Corv::u32 extremes[] = {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0xFFFFFFFCu, 0x40000000u, 0xFFFF7FFFu};
      return extremes[Below(6)];
    }
    default: return static_cast<Corv::u32>(random_());
    }
  }

  // One corruption of a program's code; byteLength is set for truncations.
  TWords Corrupt(TWords words, int& byteLength) {
    byteLength = -1;
    const int bytes = static_cast<int>(words.size() * 4);
    switch (Below(6)) {
    case 0:
    case 1: // one to three words replaced
      for (int n = 1 + Below(3); n > 0; --n) words[static_cast<std::size_t>(Below(static_cast<int>(words.size())))] = Word(bytes);
      break;
    case 2: { // one bit flipped
      const int at = Below(bytes);
      words[static_cast<std::size_t>(at / 4)] ^= 1u << (8 * (at % 4) + Below(8));
      break;
    }
    case 3: // cut anywhere, also inside a word
      byteLength = Below(bytes);
      break;
    case 4: // a word inserted
      words.insert(words.begin() + Below(static_cast<int>(words.size()) + 1), Word(bytes));
      break;
    default: // a word dropped
      words.erase(words.begin() + Below(static_cast<int>(words.size())));
      break;
    }
    return words;
  }

  std::mt19937& Engine() { return random_; }

private:
  std::mt19937 random_;
};

// ---------------------------------------------------------------- programs

// identity(x: int) = x; choose(flag: Logic, text: Строка) = flag ? text : "нет";
// mirror(caller's variable 0: int) = var0.
void BuildFunctions(CCompiledProgram& program) {
  auto add = [&](Corv::i32 id, int result, std::initializer_list<std::pair<int, bool>> parameters) {
    return InterpreterTests::AddFunction(program, id, result, parameters);
  };
  CCodeAssembler(add(101, PTD_int, {{PTD_int, false}})->Body).ReadVariable(0);

  CCodeAssembler c(add(202, PTD_CUnicodeString, {{PTD_Logic, false}, {PTD_CUnicodeString, false}})->Body);
  c.Operation(CCodeAssembler::GLOBAL, NAME_IF, {PTD_Logic, PTD_CUnicodeString, PTD_CUnicodeString}).ReadVariable(0);
  int first = c.Placeholder();
  c.ReadVariable(1);
  c.Patch(first, static_cast<Corv::u32>(c.Offset() - first));
  int second = c.Placeholder();
  c.Literal<PTD_CUnicodeString>(u"нет");
  c.Patch(second, static_cast<Corv::u32>(c.Offset() - second - 4));

  CCodeAssembler(add(303, PTD_int, {{PTD_int, true}})->Body).ReadVariable(0);
}

// An int expression without statements: identity(true ? 33 : 44).
void BuildExpression(CCompiledExpression& code) {
  CCodeAssembler a(code);
  a.Words({Op(PTD_int, NAME_USER_FUNCTION_THUNK), 101});
  a.Operation(CCodeAssembler::GLOBAL, NAME_IF, {PTD_Logic, PTD_int, PTD_int}).Literal<PTD_Logic>(true);
  int first = a.Placeholder();
  a.Word(INSTRUCTION_SCOPED_EVALUATION).Literal<PTD_int>(33);
  a.Patch(first, static_cast<Corv::u32>(a.Offset() - first));
  int second = a.Placeholder();
  a.Literal<PTD_int>(44);
  a.Patch(second, static_cast<Corv::u32>(a.Offset() - second - 4));
}

// A Строка expression: choose(false, "да").
void BuildTextExpression(CCompiledExpression& code) {
  CCodeAssembler a(code);
  a.Words({Op(PTD_CUnicodeString, NAME_USER_FUNCTION_THUNK), 202});
  a.Literal<PTD_Logic>(false).Literal<PTD_CUnicodeString>(u"да");
}

CCodeAssembler& Expression(CCodeAssembler& a, int owner, TNameRef name) {
  return a.Statement(STATEMENT_EXPRESSION).Word(Op(owner, name));
}

// An int block over values of several types, scopes, a forward jump, a
// conditional, user functions and a variable left empty.
void BuildBlock(CCompiledExpression& code) {
  CCodeAssembler a(code);
  a.Word(INSTRUCTION_RESULT_VARIABLE_BLOCK).Literal<PTD_int>(12);
  Expression(a, PTD_CUnicodeString, NAME_CREATE_VARIABLE).Literal<PTD_CUnicodeString>(u"текст");
  Expression(a, PTD_CString, NAME_CREATE_VARIABLE).Literal<PTD_CString>("abc");
  Expression(a, PTD_double, NAME_CREATE_VARIABLE).Literal<PTD_double>(2.5);
  Expression(a, PTD_CImageRect, NAME_CREATE_VARIABLE).Literal<PTD_CImageRect>(CImageRect{1, 2, 30, 40});
  Expression(a, PTD_Logic, NAME_CREATE_VARIABLE).Literal<PTD_Logic>(false);
  a.Statement(STATEMENT_JUMP_IF_FALSE).ReadVariable(5);
  int skip = a.Placeholder();
  a.Statement(STATEMENT_BEGIN_SCOPE);
  Expression(a, PTD_int, NAME_CREATE_VARIABLE).Literal<PTD_int>(7);
  Expression(a, PTD_int, NAME_SET_VARIABLE).Word(0).ReadVariable(6);
  a.Statement(STATEMENT_END_SCOPE);
  a.Patch(skip, static_cast<Corv::u32>(a.Offset()));
  Expression(a, PTD_int, NAME_CREATE_NEW_VARIABLE);
  Expression(a, PTD_int, NAME_SET_VARIABLE).Word(0);
  a.Words({Op(PTD_int, NAME_USER_FUNCTION_THUNK), 303});
  Expression(a, PTD_CUnicodeString, NAME_SET_VARIABLE).Word(1);
  a.Words({Op(PTD_CUnicodeString, NAME_USER_FUNCTION_THUNK), 202}).Literal<PTD_Logic>(true).ReadVariable(1);
  a.Statement(STATEMENT_END_OF_BLOCK);
}

class InterpreterRobustness : public ::testing::Test {
protected:
  void SetUp() override {
    BuildFunctions(functions_);
    for (CUserFunctionDescription* f : functions_.Functions) RegisterUserFunction(*f);
  }

  // Runs count corruptions of the program.
  void RunCorruptions(const CCompiledExpression& program, int typeId, std::uint32_t seed, int count) {
    ASSERT_EQ(RunHere(program, typeId), Outcome::Finished);
    CCorrupter corrupter(seed);
    const TWords words = ToWords(program);
    CIsolatedCases isolated;
    for (int i = 0; i < count; ++i) {
      int byteLength;
      const TWords corrupted = corrupter.Corrupt(words, byteLength);
      ASSERT_NE(RunOrIsolate(FromWords(corrupted, byteLength), typeId, i, isolated), Outcome::Foreign)
          << "case " << i << " of seed " << seed;
    }
    EXPECT_LT(isolated.Run(), count / 100) << "the time limit hides too many cases";
  }

  CCompiledProgram functions_{u"Модуль"};
};

TEST_F(InterpreterRobustness, CorruptedExpressionsEndInValuesOrInterpreterErrors) {
  CCompiledExpression expression;
  BuildExpression(expression);
  ASSERT_FALSE(MayJump(expression));
  EXPECT_EQ(ValueOf<PTD_int>(expression), 33);
  RunCorruptions(expression, PTD_int, 11, 3000);

  CCompiledExpression text;
  BuildTextExpression(text);
  EXPECT_EQ(InterpreterTests::Utf8(ValueOf<PTD_CUnicodeString>(text)), "нет");
  RunCorruptions(text, PTD_CUnicodeString, 12, 2000);
}

TEST_F(InterpreterRobustness, CorruptedStatementBlocksEndInValuesOrInterpreterErrors) {
  CCompiledExpression block;
  BuildBlock(block);
  EXPECT_EQ(ValueOf<PTD_int>(block), 12);
  RunCorruptions(block, PTD_int, 21, 2000);
}

TEST_F(InterpreterRobustness, RandomCodeOfEveryTypeEndsInAValueOrAnError) {
  CCorrupter corrupter(31);
  CIsolatedCases isolated;
  for (int i = 0; i < 6000; ++i) {
    TWords words(static_cast<std::size_t>(1 + corrupter.Below(12)));
    for (Corv::u32& w : words) w = corrupter.Word(static_cast<int>(words.size() * 4));
    const int typeId = corrupter.Below(PREDEFINED_TYPES_COUNT);
    ASSERT_NE(RunOrIsolate(FromWords(words), typeId, i, isolated), Outcome::Foreign) << "case " << i;
  }
  EXPECT_LT(isolated.Run(), 60) << "the time limit hides too many cases";
}

// Nesting without end through each instruction that nests is refused before
// the native stack runs out (the sanitizer build has the largest frames).
TEST_F(InterpreterRobustness, EndlessNestingThroughEachRouteIsRefused) {
  auto* recursive = new CUserFunctionDescription(u"Модуль");
  functions_.Functions.Add(recursive);
  recursive->Id = 404;
  recursive->ResultType = PredefinedTypesTable[PTD_int];
  recursive->Parameters.Add({PredefinedTypesTable[PTD_int], u"п", false});
  // f(x) = f(f(x)): the argument recurses first.
  CCodeAssembler(recursive->Body).Words({Op(PTD_int, NAME_USER_FUNCTION_THUNK), 404, Op(PTD_int, NAME_USER_FUNCTION_THUNK), 404}).ReadVariable(0);
  RegisterUserFunction(*recursive);

  const Corv::u32 conditional = Op(CCodeAssembler::GLOBAL, NAME_IF, {PTD_Logic, PTD_int, PTD_int});
  const struct {
    const char* route;
    TWords repeated;
  } routes[] = {
      {"result-variable blocks", {INSTRUCTION_RESULT_VARIABLE_BLOCK}},
      {"conditional branches", {conditional, INSTRUCTION_LITERAL, 1, 0}},
      {"user functions", {Op(PTD_int, NAME_USER_FUNCTION_THUNK), 404}},
  };
  for (const auto& r : routes) {
    SCOPED_TRACE(r.route);
    TWords words;
    for (int i = 0; i < MAX_EVALUATION_NESTING + 10; ++i) words.insert(words.end(), r.repeated.begin(), r.repeated.end());
    words.insert(words.end(), {INSTRUCTION_LITERAL, 1});
    const CCompiledExpression code = FromWords(words);
    CProgramState state(code);
    InterpreterTests::ExpectInterpreterError([&] { CTypeInterpreter<PTD_int>::EvaluateValue(state); },
                                             ERR_INTERPRETER_NESTING_TOO_DEEP);
  }
}

// ---------------------------------------------------------------- archives

std::vector<Corv::u8> StoreProgram() {
  CCompiledProgram program(u"Модуль");
  BuildFunctions(program);
  BuildExpression(program.Program);
  Corv::CMemoryFile file;
  Corv::CArchive archive(file, Corv::CArchive::Store);
  SerializeUserFunctions(program, archive);
  return file.Bytes();
}

TEST(InterpreterArchiveRobustness, CorruptedProgramArchivesLoadOrRaiseFrameworkErrors) {
  const std::vector<Corv::u8> stored = StoreProgram();
  CCorrupter corrupter(41);
  int ran = 0;
  for (int i = 0; i < 4000; ++i) {
    std::vector<Corv::u8> bytes = stored;
    switch (corrupter.Below(4)) {
    case 0: bytes.resize(static_cast<std::size_t>(corrupter.Below(static_cast<int>(bytes.size())))); break;
    case 1: bytes[static_cast<std::size_t>(corrupter.Below(static_cast<int>(bytes.size())))] ^=
                static_cast<Corv::u8>(1u << corrupter.Below(8));
            break;
    case 2: { // a count, length or id made huge, negative or off by a little
      const std::size_t at = static_cast<std::size_t>(corrupter.Below(static_cast<int>(bytes.size()) - 3));
      const Corv::u32 word = corrupter.Word(static_cast<int>(bytes.size()));
      std::memcpy(bytes.data() + at, &word, 4);
      break;
    }
    default: {
      const Corv::u32 word = corrupter.Word(static_cast<int>(bytes.size()));
      const auto at = bytes.begin() + corrupter.Below(static_cast<int>(bytes.size()) + 1);
      bytes.insert(at, reinterpret_cast<const Corv::u8*>(&word), reinterpret_cast<const Corv::u8*>(&word) + 4);
      break;
    }
    }
    // Over a stream that cannot tell what is left, a false length must
    // cost no more memory than the data behind it.
    {
      CCompiledProgram unsized(u"Модуль");
      try {
        Support::CUnsizedStream stream(bytes);
        Corv::CArchive archive(stream, Corv::CArchive::Load);
        SerializeUserFunctions(unsized, archive);
      } catch (Corv::CException* e) {
        e->Delete();
      } catch (...) {
        FAIL() << "foreign exception loading case " << i << " unsized";
      }
    }
    CCompiledProgram program(u"Модуль");
    bool loaded = false;
    try {
      Corv::CMemoryFile file(bytes);
      Corv::CArchive archive(file, Corv::CArchive::Load);
      SerializeUserFunctions(program, archive);
      loaded = true;
    } catch (Corv::CException* e) {
      e->Delete();
    } catch (...) {
      FAIL() << "foreign exception loading case " << i;
    }
    // What loads must also run: the types and flags of the functions may
    // now disagree with their bodies and callers. (A program that may jump
    // is left out: its functions are gone once it is destroyed.)
    if (loaded && !program.Program.Code.IsEmpty() && !MayJump(program.Program)) {
      ++ran;
      ASSERT_EQ(RunHere(program.Program, PTD_int), Outcome::Finished) << "case " << i;
    }
  }
  EXPECT_GT(ran, 500);
}

} // namespace
