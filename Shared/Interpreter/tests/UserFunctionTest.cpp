// User functions: archives of programs with functions, and their calls.
#include "Shared/Interpreter/Interpreter.h"
#include "Shared/Interpreter/TypeDescription.h"
#include "Shared/Interpreter/UserFunctionDescription.h"
#include "Shared/Interpreter/tests/TestHelpers.h"
#include "corvel/Archive.h"
#include "corvel/File.h"
#include "support/CodeAssembler.h"

#include <gtest/gtest.h>

#include <memory>

using namespace InterpreterTests;
using Support::CCodeAssembler;

namespace {

// A call is this word, then the function id, then the argument expressions. The result type
// selects the instruction.
Corv::u32 Thunk(int type) { return CCodeAssembler::InstructionOf(type, NAME_USER_FUNCTION_THUNK); }

// identity(x: int) = x; pick(caller's variable 0, flag: Logic) = flag ? var0 : -1.
void BuildProgram(CCompiledProgram& program) {
  CUserFunctionDescription* identity = AddFunction(program, 101, PTD_int, {{PTD_int, false}});
  CCodeAssembler(identity->Body).ReadVariable(0);
  // The first parameter is marked as taken from the caller, so a call writes no argument for it.
  // It still occupies variable 0 of the body, and the flag variable 1.
  CUserFunctionDescription* pick = AddFunction(program, 202, PTD_int, {{PTD_int, true}, {PTD_Logic, false}});
  CCodeAssembler p(pick->Body);
  p.Operation(CCodeAssembler::GLOBAL, NAME_IF, {PTD_Logic, PTD_int, PTD_int}).ReadVariable(1);
  p.Word(12).ReadVariable(0).Word(8).Literal<PTD_int>(-1);
  // Calls carry only an id, so the functions have to be registered before the program runs.
  for (CUserFunctionDescription* f : program.Functions) RegisterUserFunction(*f);

  // var0 = identity(33); var0 = pick(true): the block yields 33.
  CCodeAssembler a(program.Program);
  // The block's result variable is variable 0 and starts at 0, so a run that yields 33 shows that
  // the assignments took effect.
  a.Word(INSTRUCTION_RESULT_VARIABLE_BLOCK).Literal<PTD_int>(0);
  a.Statement(STATEMENT_EXPRESSION).Operation(PTD_int, NAME_SET_VARIABLE).Word(0);
  a.Words({Thunk(PTD_int), 101}).Literal<PTD_int>(33);
  a.Statement(STATEMENT_EXPRESSION).Operation(PTD_int, NAME_SET_VARIABLE).Word(0);
  // Only the flag is written. pick reads the caller's variable 0, which the statement before set
  // to 33, and with the flag true yields it, so 33 is stored back; false would give -1.
  a.Words({Thunk(PTD_int), 202}).Literal<PTD_Logic>(true);
  a.Statement(STATEMENT_END_OF_BLOCK);
}

std::vector<Corv::u8> Store(CCompiledProgram& program) {
  Corv::CMemoryFile file;
  Corv::CArchive archive(file, Corv::CArchive::Store);
  SerializeUserFunctions(program, archive);
  return file.Bytes();
}

void Load(CCompiledProgram& program, const std::vector<Corv::u8>& bytes) {
  Corv::CMemoryFile file(bytes);
  Corv::CArchive archive(file, Corv::CArchive::Load);
  SerializeUserFunctions(program, archive);
}

int RunProgram(const CCompiledProgram& program) {
  CProgramState state(program.Program);
  return CTypeInterpreter<PTD_int>::EvaluateValue(state);
}

TEST(UserFunctions, ProgramWithTwoFunctionsRoundTripsItsArchiveAndRuns) {
  std::vector<Corv::u8> stored;
  {
    // The end of this scope destroys the program, which must free ids 101 and 202 before the
    // archive is loaded again.
    CCompiledProgram program(u"Модуль");
    BuildProgram(program);
    EXPECT_EQ(RunProgram(program), 33);
    stored = Store(program);
    // The ids are still taken: a second program cannot load them.
    CCompiledProgram second(u"Модуль");
    ExpectInternalError([&] { Load(second, stored); }, "Shared\\Interpreter\\UserFunctionDescription", 85);
    EXPECT_EQ(FindUserFunction(101), program.Functions[0]);
  }
  EXPECT_EQ(FindUserFunction(101), nullptr);

  CCompiledProgram loaded(u"Другой");
  Load(loaded, stored);
  ASSERT_EQ(loaded.Functions.GetSize(), 2);
  const CUserFunctionDescription* pick = loaded.Functions[1];
  EXPECT_EQ(pick->Id, 202);
  EXPECT_EQ(Utf8(pick->Name), "функция");
  EXPECT_EQ(Utf8(pick->ModuleName), "Другой");
  EXPECT_EQ(pick->ResultType, PredefinedTypesTable[PTD_int]);
  ASSERT_EQ(pick->Parameters.GetSize(), 2);
  EXPECT_TRUE(pick->Parameters[0].FromCaller);
  EXPECT_EQ(pick->Parameters[1].Type, PredefinedTypesTable[PTD_Logic]);
  EXPECT_TRUE(pick->Parameters[1].Name.empty()); // names are not archived
  EXPECT_EQ(FindUserFunction(202), pick);
  // The module names differ and the parameter names are lost, yet the bytes agree, so neither
  // takes part in the archive.
  EXPECT_EQ(Store(loaded), stored);
  EXPECT_EQ(RunProgram(loaded), 33);
}

TEST(UserFunctions, CallErrorsAndTheOwnerOfAnErrorInTheBody) {
  CCompiledProgram program;
  CUserFunctionDescription* failing = AddFunction(program, 303, PTD_int, {});
  CCodeAssembler(failing->Body).Word(INSTRUCTION_UNDEFINED);
  CUserFunctionDescription* fromCaller = AddFunction(program, 404, PTD_int, {{PTD_int, true}});
  CCodeAssembler(fromCaller->Body).ReadVariable(0);
  for (CUserFunctionDescription* f : program.Functions) RegisterUserFunction(*f);

  CCompiledExpression call;
  CCodeAssembler(call).Words({Thunk(PTD_int), 303});
  CProgramState state(call);
  CRecordedError error = ExpectInterpreterError(
      [&] { CTypeInterpreter<PTD_int>::EvaluateValue(state); }, ERR_INTERPRETER_UNDEFINED_INSTRUCTION);
  EXPECT_EQ(error.owner, failing);

  // The caller has no variable 0 to pass on.
  CCompiledExpression passOn;
  CCodeAssembler(passOn).Words({Thunk(PTD_int), 404});
  CProgramState caller(passOn);
  ExpectInterpreterError([&] { CTypeInterpreter<PTD_int>::EvaluateValue(caller); }, ERR_INTERPRETER_INVALID_BYTE_CODE);
  // The failed call has moved the code position, so it is set back to run the same call again.
  caller.ip = reinterpret_cast<const Corv::u32*>(caller.CodeStart);
  // Variable 0 now exists but is empty, which is a different error from having no such slot.
  caller.Variables.AddEmpty();
  ExpectInterpreterError([&] { CTypeInterpreter<PTD_int>::EvaluateValue(caller); },
                         ERR_INTERPRETER_VARIABLE_HASNT_BEEN_INITIALIZED);

  CCompiledExpression unknown;
  CCodeAssembler(unknown).Words({Thunk(PTD_int), 999});
  CProgramState unknownState(unknown);
  ExpectInternalError([&] { CTypeInterpreter<PTD_int>::EvaluateValue(unknownState); },
                      "Shared\\Interpreter\\UserFunctionDescription", 105);
  CProgramState voidState(unknown);
  // A null second argument is refused with number 101 rather than 105, so this check comes ahead
  // of the one for the unknown id 999.
  ExpectInternalError([&] { CallUserFunctionInstruction(voidState, nullptr); },
                      "Shared\\Interpreter\\UserFunctionDescription", 101);
}

TEST(UserFunctions, BadArchivesAreRefused) {
  // Writes a valid start, an empty program and a count of one function, lets the callback add that
  // function's record, then loads the result. Each case therefore fails inside the function
  // record.
  auto load = [](auto write) {
    Corv::CMemoryFile file;
    {
      Corv::CArchive archive(file, Corv::CArchive::Store);
      archive.WriteValue<Corv::i32>(0); // empty program code
      archive.WriteValue<Corv::i32>(1); // one function
      write(archive);
    }
    file.SeekToBegin();
    Corv::CArchive archive(file, Corv::CArchive::Load);
    CCompiledProgram program;
    SerializeUserFunctions(program, archive);
  };
  ExpectBadArchive([&] { load([](Corv::CArchive& a) { a.WriteValue<Corv::i32>(-1); }); });
  ExpectBadArchive([&] {
    load([](Corv::CArchive& a) {
      a.WriteValue<Corv::i32>(1);
      a.WriteUnicodeString(u"Целое");
      a.WriteValue<Corv::u8>(2);
    });
  });
  ExpectBadArchive([&] {
    load([](Corv::CArchive& a) {
      a.WriteValue<Corv::i32>(1);
      // The type is archived by name. This one means "no such type", so looking it up fails.
      a.WriteUnicodeString(u"Нет_такого_типа");
    });
  });
  ExpectBadArchive([&] { load([](Corv::CArchive& a) { a.WriteValue<Corv::i32>(0); }); }); // cut short
}

TEST(CompiledExpression, AppendBytesAlignsAndPads) {
  CCompiledExpression code;
  const Corv::u8 bytes[] = {1, 2, 3};
  // The 5 is rounded up to 8, where the three bytes begin. They end at 11, which is padded to a
  // length of 12, and the checked bytes in the gap and the tail are zero.
  code.AppendBytes(bytes, 3, 5);
  ASSERT_EQ(code.GetCodeLength(), 12);
  EXPECT_EQ(code.Code[8], 1);
  EXPECT_EQ(code.Code[10], 3);
  EXPECT_EQ(code.Code[11], 0);
  EXPECT_EQ(code.Code[5], 0);
}

TEST(CompiledExpression, ArchiveHoldsTheLengthAndTheBytesOnly) {
  CCompiledExpression code;
  code.AppendWord(0x04030201);
  code.CodePositions.Add({0, u"x", 1, 0});
  Corv::CMemoryFile file;
  {
    Corv::CArchive archive(file, Corv::CArchive::Store);
    code.Serialize(archive);
  }
  // The length 4 and the word 0x04030201 are both written low byte first, giving 4, 0, 0, 0 and
  // then 1, 2, 3, 4.
  EXPECT_EQ(file.Bytes(), (std::vector<Corv::u8>{4, 0, 0, 0, 1, 2, 3, 4}));
  file.SeekToBegin();
  CCompiledExpression loaded;
  Corv::CArchive archive(file, Corv::CArchive::Load);
  loaded.Serialize(archive);
  EXPECT_EQ(loaded.GetCodeLength(), 4);
  EXPECT_EQ(loaded.Code[3], 4);
  EXPECT_TRUE(loaded.CodePositions.IsEmpty());
  EXPECT_FALSE(loaded.Compiled);

  // The first archive has a length of -1 when read as a signed number; the second promises 8 bytes
  // and holds one.
  for (std::vector<Corv::u8> bad : {std::vector<Corv::u8>{0xFF, 0xFF, 0xFF, 0xFF}, std::vector<Corv::u8>{8, 0, 0, 0, 1}}) {
    Corv::CMemoryFile badFile(bad);
    Corv::CArchive badArchive(badFile, Corv::CArchive::Load);
    CCompiledExpression target;
    // A word is already present, so the zero length below shows that a failed load discards the
    // old code.
    target.AppendWord(7);
    ExpectBadArchive([&] { target.Serialize(badArchive); });
    EXPECT_EQ(target.GetCodeLength(), 0);
  }
}

} // namespace
