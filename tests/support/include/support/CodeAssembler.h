// A small assembler of description byte code for tests: code words,
// literals, variable reads, statements with jump targets patched later, and
// built-in operations found by (owner type, keyword, operand types).
#pragma once

#include "Shared/Interpreter/CompiledExpression.h"
#include "Shared/Interpreter/Interpreter.h"
#include "Shared/Interpreter/TypeDescription.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace Support {

class CCodeAssembler {
public:
  // The owner of the global operations.
  static constexpr int GLOBAL = -1;

  explicit CCodeAssembler(CCompiledExpression& code) : code_(code) {}

  CCompiledExpression& Code() { return code_; }
  // The byte offset of the next word.
  int Offset() const { return code_.GetCodeLength(); }

  CCodeAssembler& Word(Corv::u32 word) {
    code_.AppendWord(word);
    return *this;
  }
  CCodeAssembler& Words(std::initializer_list<Corv::u32> words) {
    for (Corv::u32 w : words) Word(w);
    return *this;
  }

  // Instruction 2 and the literal data of a value of type N.
  template <int N> CCodeAssembler& Literal(const TPredefinedValue<N>& value) {
    Word(INSTRUCTION_LITERAL);
    AppendLiteral<N>(CTypifiedObject<N>(value), code_);
    return *this;
  }
  // Instruction 1: variable k.
  CCodeAssembler& ReadVariable(int k) { return Words({INSTRUCTION_READ_VARIABLE, static_cast<Corv::u32>(k)}); }

  // The instruction number of the built-in of owner (a type id or GLOBAL)
  // with that keyword and those argument types; numbers the built-ins first.
  // An operation that is not registered fails the test and gives 0.
  static Corv::u32 InstructionOf(int owner, TNameRef keyword, std::initializer_list<int> argumentTypes = {});
  CCodeAssembler& Operation(int owner, TNameRef keyword, std::initializer_list<int> argumentTypes = {}) {
    return Word(InstructionOf(owner, keyword, argumentTypes));
  }

  // Statements. A jump's target is a placeholder word patched by Bind.
  CCodeAssembler& Statement(Corv::u32 code) { return Word(code); }
  int Placeholder() {
    int at = Offset();
    Word(0);
    return at;
  }
  // Writes value into the word at byte offset at.
  void Patch(int at, Corv::u32 value) { code_.AppendBytes(&value, 4, at); }

private:
  CCompiledExpression& code_;
};

// A program over assembled code: assemble into code, then Start a program
// state whose ip is at the first word.
struct CAssembledRun {
  CCompiledExpression code;
  CCodeAssembler assembler{code};
  std::unique_ptr<CProgramState> state;

  CProgramState& Start() {
    state = std::make_unique<CProgramState>(code);
    return *state;
  }
  // The byte offset of the state's ip.
  int Offset() const { return state->GetCodeOffset(); }
};

// Loads the interpreter's registries as the module does at load: messages,
// type interpreters with their generic instructions, generic operations.
class CInterpreterEnvironment : public ::testing::Environment {
public:
  void SetUp() override;
  void TearDown() override;
};

} // namespace Support
