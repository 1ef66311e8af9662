// The object field and method instructions and the dynamic-field
// instructions, on a script object that a variable holds.
#include "Shared/Interpreter/Interpreter.h"
#include "Shared/Interpreter/TypeDescription.h"
#include "Shared/Interpreter/tests/TestHelpers.h"
#include "support/CodeAssembler.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace InterpreterTests;
using Support::CCodeAssembler;

namespace {

// Assembles byte code by hand and runs it against a script object that records what the
// interpreter asks of it. The fixture's code and its assembler are bound together; a test appends
// words, then RunInt builds a program state, pushes a pointer to the object as variable 0 and
// evaluates an int. The object answers reads and calls with values computed from the member number
// and the arguments, so the result alone shows which number arrived. Dynamic-field operations
// return nothing and are checked through the recorded lists.
class CRecordingObject : public CExtendableBase {
public:
  void GetField(int k, CTypifiedObjectBase* result) override { AsTypified<PTD_int>(result)->Value = 100 + k; }
  void AddField(const CTypeDescription* type) override { added.push_back(type); }
  void SetField(int k, const CTypifiedObjectBase& value) override {
    // The cast drops const only so that AsTypified can be called; the value is read, not changed.
    set.emplace_back(k, AsTypified<PTD_int>(const_cast<CTypifiedObjectBase*>(&value))->Value);
  }
  // Declares the parameters as int, then Logic, whatever the method number. CallMethod receives
  // them in the reverse order.
  void GetMethodParameters(int, Corv::CArray<int>& typeIds) override {
    typeIds.Add(PTD_int);
    typeIds.Add(PTD_Logic);
  }
  void CallMethod(int k, const Corv::CArray<CTypifiedObjectBase*>& arguments, CTypifiedObjectBase* result) override {
    // On a wrong count ASSERT_EQ returns from this void function, so the lines below do not index
    // missing arguments.
    ASSERT_EQ(arguments.GetSize(), 2);
    // The last parameter's value comes first.
    flag = AsTypified<PTD_Logic>(arguments[0])->Value;
    AsTypified<PTD_int>(result)->Value = k * 1000 + AsTypified<PTD_int>(arguments[1])->Value;
  }

  std::vector<const CTypeDescription*> added;
  std::vector<std::pair<int, int>> set;
  bool flag = false;
};

class ObjectInstructions : public ::testing::Test {
protected:
  int RunInt() {
    CProgramState state(code);
    // The push comes before evaluation because the programs name the object by index 0. A result
    // block opened later therefore has its result variable at index 1.
    state.Variables.Push(CTypifiedObject<PTD_P_CExtendableBase>(&object));
    int value = CTypeInterpreter<PTD_int>::EvaluateValue(state);
    EXPECT_EQ(state.ip, state.GetCodeEnd());
    return value;
  }

  CRecordingObject object;
  // Declared before the assembler, whose initializer refers to it.
  CCompiledExpression code;
  CCodeAssembler a{code};
};

TEST_F(ObjectInstructions, FieldReadsGoToTheObject) {
  a.Words({INSTRUCTION_OBJECT_FIELD, 7}).ReadVariable(0);
  EXPECT_EQ(RunInt(), 107);
}

TEST_F(ObjectInstructions, MethodArgumentsStandLastFirst) {
  // The byte code gives the object, then the Logic, then the int. Method 3 with 55 yields 3 * 1000
  // + 55 = 3055.
  a.Words({INSTRUCTION_CALL_OBJECT_METHOD, 3}).ReadVariable(0).Literal<PTD_Logic>(true).Literal<PTD_int>(55);
  EXPECT_EQ(RunInt(), 3055);
  EXPECT_TRUE(object.flag);
}

TEST_F(ObjectInstructions, DynamicFieldsAreAddedAndSet) {
  a.Word(INSTRUCTION_RESULT_VARIABLE_BLOCK).Literal<PTD_int>(1);
  a.Statement(STATEMENT_EXPRESSION).Operation(PTD_CQuality, NAME_CREATE_DYNAMIC_FIELD).ReadVariable(0);
  // The operands are the field number 2, the object and the new value 9, in that order. The owner
  // type of the operation, int here and CQuality above, is the type of the field.
  a.Statement(STATEMENT_EXPRESSION).Operation(PTD_int, NAME_SET_DYNAMIC_FIELD).Word(2).ReadVariable(0).Literal<PTD_int>(9);
  a.Statement(STATEMENT_END_OF_BLOCK);
  EXPECT_EQ(RunInt(), 1);
  ASSERT_EQ(object.added.size(), 1u);
  EXPECT_EQ(object.added[0], PredefinedTypesTable[PTD_CQuality]);
  ASSERT_EQ(object.set.size(), 1u);
  EXPECT_EQ(object.set[0], std::make_pair(2, 9));
}

TEST_F(ObjectInstructions, VoidInstructionsRefuseAResult) {
  struct {
    TInstructionHandler handler;
    int line;
  } cases[] = {{&CreateNewVariableInstruction, 102}, {&ConditionalInstruction, 109}};
  // A program state cannot be built on empty code, so one word is enough to let the handlers be
  // called directly.
  code.AppendWord(0);
  CProgramState state(code);
  CTypifiedObject<PTD_int> result;
  ExpectInternalError([&] { cases[0].handler(state, &result); }, "Shared\\Interpreter\\Interpreter", cases[0].line);
  // The conditional has the opposite rule to its neighbour: it needs a result object, so null is
  // what it must reject.
  ExpectInternalError([&] { cases[1].handler(state, nullptr); }, "Shared\\Interpreter\\Interpreter", cases[1].line);
  for (auto [name, line] : {std::pair{NAME_CREATE_VARIABLE, 107}, {NAME_SET_VARIABLE, 91},
                            {NAME_CREATE_DYNAMIC_FIELD, 71}, {NAME_SET_DYNAMIC_FIELD, 79}}) {
    const CPredefinedFunctionArray& methods = PredefinedTypesTable[PTD_int]->Methods;
    for (int i = 0; i < methods.GetSize(); ++i)
      if (methods[i]->Name == name)
        ExpectInternalError([&] { methods[i]->Instruction.Implementation(state, &result); },
                            "Shared\\Interpreter\\Interpreter", line);
  }
}

} // namespace
