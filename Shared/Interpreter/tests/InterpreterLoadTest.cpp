// The instruction tables right after load, and the numbering of the built-ins.
#include "Shared/Interpreter/Interpreter.h"
#include "Shared/Interpreter/PredefinedFunctions.h"
#include "Shared/Interpreter/TypeDescription.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Runs first: nothing in this program numbers the built-ins before it.
TEST(InterpreterLoad, EveryTableHoldsExactlyTheEightGenericInstructions) {
  const CPredefinedTypeInterpreter* first = GetTypeInterpreter(0);
  for (int id = 0; id < PREDEFINED_TYPES_COUNT; ++id) {
    SCOPED_TRACE(id);
    const CPredefinedTypeInterpreter* interpreter = GetTypeInterpreter(id);
    ASSERT_EQ(interpreter->GetInstructionCount(), 8);
    EXPECT_EQ(interpreter->GetTypeId(), id);
    EXPECT_EQ(PredefinedTypesTable[id]->Interpreter, interpreter);
    // The shared handlers are the same in every table; 2, 3 and 5 are per type.
    for (int shared : {0, 1, 4, 6, 7}) EXPECT_EQ(interpreter->GetInstructions()[shared], first->GetInstructions()[shared]);
    if (id > 0) {
      for (int perType : {2, 3, 5})
        EXPECT_NE(interpreter->GetInstructions()[perType], first->GetInstructions()[perType]);
    }
  }
  EXPECT_EQ(GetTypeInterpreter(0)->GetInstructions()[0], &UndefinedInstruction);
  EXPECT_EQ(GetTypeInterpreter(0)->GetInstructions()[1], &ReadVariableInstruction);
  EXPECT_EQ(GetTypeInterpreter(0)->GetInstructions()[4], &GetFieldInstruction);
  EXPECT_EQ(GetTypeInterpreter(0)->GetInstructions()[6], &CallCompiledFunctionInstruction);
  EXPECT_EQ(GetTypeInterpreter(0)->GetInstructions()[7], &CallMethodInstruction);
}

// Runs before any other numbering: threads that number at once number once,
// each returning only when the tables are complete.
TEST(InterpreterLoad, NumberingFromSeveralThreadsAtOnceNumbersOnce) {
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      InitBuiltInInstructions();
      if (GetTypeInterpreter(PTD_Void)->GetInstructionCount() != 8 + 6 + 5 * 73) ++wrong;
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(GetTypeInterpreter(PTD_int)->GetInstructionCount(), 10);
}

TEST(InterpreterLoad, NumberingGivesTheFirstBuiltInOfEveryTypeNumberEight) {
  InitBuiltInInstructions();
  // Void's first built-in is the "@createVariable" of Void; every other
  // type's is its "@if".
  EXPECT_EQ(GenericOperation(PTD_Void, 0).Instruction.InstructionNumber, 8);
  for (int id = 1; id < PREDEFINED_TYPES_COUNT; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(ConditionalOperation(id)->Instruction.InstructionNumber, 8);
    EXPECT_EQ(ConditionalOperation(id)->Id, GenericOperationsFirstId(id) + 6);
    // "@UserFunctionThunk" lands in the type's own table right after "@if".
    EXPECT_EQ(GenericOperation(id, 5).Instruction.InstructionNumber, 9);
  }
  // Void receives five generic operations of every type, in type order,
  // its own six first (its thunk returns Void).
  EXPECT_EQ(GetTypeInterpreter(PTD_Void)->GetInstructionCount(), 8 + 6 + 5 * 73);
  EXPECT_EQ(GenericOperation(PTD_CImagePoint, 0).Instruction.InstructionNumber, 14 + 5 * 12);
  // A second numbering changes nothing.
  InitBuiltInInstructions();
  EXPECT_EQ(GetTypeInterpreter(PTD_Void)->GetInstructionCount(), 8 + 6 + 5 * 73);
  EXPECT_EQ(GetTypeInterpreter(PTD_int)->GetInstructionCount(), 10);
}

TEST(InterpreterLoad, UnloadEmptiesTheTables) {
  UnregisterTypeInterpreters();
  for (int id = 0; id < PREDEFINED_TYPES_COUNT; ++id) {
    EXPECT_EQ(GetTypeInterpreter(id)->GetInstructionCount(), 0);
    EXPECT_EQ(GetTypeInterpreter(id)->GetInstructions().GetCapacity(), 0);
  }
  RegisterTypeInterpreters();
}

} // namespace
