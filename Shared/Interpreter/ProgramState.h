// One run over a description program: the instruction pointer, the run's
// variables, the scope marks of open statement blocks, the compiled-function
// table bound to the program, its code positions and an owner tag.
//
// Byte code is outside input. Every word is read through ReadWord, which
// refuses to read past the end of the code; jumps, skips and indices read from
// the code are checked against the code, the stack or their table, and a bad
// one raises the invalid-byte-code interpreter error.
#pragma once

#include "Shared/Interpreter/CompiledExpression.h"
#include "Shared/Interpreter/InterpreterError.h"
#include "Shared/Interpreter/VariablesStack.h"
#include "corvel/Memory.h"

#include <cstring>

class CUserFunctionDescription;

// The process-wide stack memory manager in which every run keeps its variables.
Corv::CStackManager& InterpreterStackManager();

class CProgramState {
public:
  explicit CProgramState(const CCompiledExpression& program);
  explicit CProgramState(const CUserFunctionDescription& function);
  CProgramState(const CProgramState&) = delete;
  CProgramState& operator=(const CProgramState&) = delete;
  // Deletes the run's variables; the stack manager is reset when no other
  // run is alive, so an outer run's values stay valid.
  ~CProgramState();

  void Init(const CCompiledExpression& program, const void* owner);

  // The next code word; reading past the end of the code is refused.
  Corv::u32 ReadWord() {
    if (ip >= codeEnd_) ThrowInvalidByteCode();
    Corv::u32 word;
    std::memcpy(&word, ip, sizeof word);
    ++ip;
    return word;
  }
  Corv::i32 ReadInt() { return static_cast<Corv::i32>(ReadWord()); }
  // Copies the next words code words into place.
  void ReadWords(void* place, int words) {
    if (!HasWords(words)) ThrowInvalidByteCode();
    std::memcpy(place, ip, sizeof(Corv::u32) * static_cast<std::size_t>(words));
    ip += words;
  }
  // Whether words more words can be read.
  bool HasWords(int words) const { return words >= 0 && codeEnd_ - ip >= words; }
  // Steps over a byte length rounded up to a multiple of 4.
  void SkipBytes(Corv::i32 length);
  // Moves to code start + offset rounded up to a multiple of 4.
  void JumpTo(Corv::i32 offset);
  // Positions at an entry of a program with several entry points.
  void SetEntry(Corv::i32 offset) { JumpTo(offset); }
  int GetCodeOffset() const {
    return static_cast<int>(reinterpret_cast<const Corv::u8*>(ip) - CodeStart);
  }
  const Corv::u32* GetCodeEnd() const { return codeEnd_; }

  // Scope marks: the variable count when a scope opened.
  void BeginScope() { Scopes.Add(Variables.GetCount()); }
  void EndScope();

  // The record with exactly that code offset.
  bool FindCodePosition(CCodePosition& position, Corv::i32 offset) const;
  // The position number and source name of the nearest record at or before
  // the current ip that has a number; -1 when there is none.
  Corv::i32 GetErrorPosition(Corv::CUnicodeString& source) const;

  // Compiled function k of the bound table; raises "С++-эталоны не найдены"
  // when none is bound.
  TInstructionHandler GetCompiledFunction(Corv::i32 k) const;

  const Corv::u32* ip = nullptr;
  CVariablesStack Variables;
  const Corv::u8* CodeStart = nullptr;
  Corv::i32 CodeSize = 0;
  Corv::CFastArray<Corv::i32, 5> Scopes;
  const CCompiledFunctionsTableNode* CompiledTable = nullptr;
  const Corv::CArray<CCodePosition>* CodePositions = nullptr;
  const void* Owner = nullptr;

private:
  const Corv::u32* codeEnd_ = nullptr;
};

// Runs one statement block from ip up to and including its end code 3.
void ExecuteStatementBlock(CProgramState& state);

// Statement codes.
enum TStatementCode : Corv::u32 {
  STATEMENT_EXPRESSION = 0,
  STATEMENT_BEGIN_SCOPE = 1,
  STATEMENT_END_SCOPE = 2,
  STATEMENT_END_OF_BLOCK = 3,
  STATEMENT_JUMP = 4,
  STATEMENT_JUMP_IF_FALSE = 5,
};
