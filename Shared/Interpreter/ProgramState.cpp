/*
 * Runs word-coded statement programs against a CProgramState. A constructor binds the state to a
 * program through Init; ExecuteStatementBlock then reads a statement code at ip, calls its handler
 * and repeats until the end code. Handlers read their own operands, so ip is the shared cursor and
 * a jump merely moves it. Variables live in one stack manager shared by nested runs, and scope
 * marks say how far to cut them back.
 */
#include "Shared/Interpreter/ProgramState.h"

#include "Shared/Interpreter/Interpreter.h"
#include "Shared/Interpreter/UserFunctionDescription.h"

namespace {

constexpr char SOURCE[] = "Shared\\Interpreter\\ProgramState";

// Runs alive on this thread; the stack manager is reset when the last ends.
constinit int LiveProgramStates = 0;

void ExpressionStatement(CProgramState& state, CTypifiedObjectBase*) {
  CTypeInterpreter<PTD_Void>::Instance.EvaluateAnnotated(state, nullptr);
}
void BeginScopeStatement(CProgramState& state, CTypifiedObjectBase*) { state.BeginScope(); }
void EndScopeStatement(CProgramState& state, CTypifiedObjectBase*) { state.EndScope(); }
void JumpStatement(CProgramState& state, CTypifiedObjectBase*) { state.JumpTo(state.ReadInt()); }
void JumpIfFalseStatement(CProgramState& state, CTypifiedObjectBase*) {
  bool condition = CTypeInterpreter<PTD_Logic>::EvaluateValue(state);
  // The offset is read even when the condition holds: left unread, it would be taken for the next
  // statement code.
  Corv::i32 offset = state.ReadInt();
  if (!condition) state.JumpTo(offset);
}

// Statement codes 0..5; code 3 ends a list and is never dispatched.
constexpr TInstructionHandler StatementTable[] = {
    &ExpressionStatement,  &BeginScopeStatement, &EndScopeStatement,
    &UndefinedInstruction, &JumpStatement,       &JumpIfFalseStatement,
};
constexpr Corv::u32 STATEMENT_CODES_COUNT = sizeof StatementTable / sizeof StatementTable[0];

} // namespace

Corv::CStackManager& InterpreterStackManager() {
  static Corv::CStackManager manager(4096);
  return manager;
}

CProgramState::CProgramState(const CCompiledExpression& program)
    : Variables(true, &InterpreterStackManager()) {
  Init(program, nullptr);
  // Counted only after Init succeeds: if Init throws, the destructor does not run and could not
  // take the count back.
  ++LiveProgramStates;
}

CProgramState::CProgramState(const CUserFunctionDescription& function)
    : Variables(true, &InterpreterStackManager()) {
  Init(function.Body, &function);
  ++LiveProgramStates;
}

CProgramState::~CProgramState() {
  // The variables go before the reset because they live in the manager's memory; the Variables
  // member itself is destroyed only after this body.
  Variables.Truncate(0);
  if (--LiveProgramStates == 0) InterpreterStackManager().Reset();
}

void CProgramState::Init(const CCompiledExpression& program, const void* owner) {
  CodeSize = program.GetCodeLength();
  CodeStart = CodeSize != 0 ? program.GetCode() : nullptr;
  ip = reinterpret_cast<const Corv::u32*>(CodeStart);
  // Only whole words are readable: a code size of 10 bytes puts the end two words after the start.
  codeEnd_ = ip + CodeSize / 4;
  CompiledTable = program.CompiledTable;
  // Kept as a pointer, so the program must outlive the run.
  CodePositions = &program.CodePositions;
  Owner = owner;
  if (!program.IsBindingConsistent()) CORV_INTERNAL_ERROR(SOURCE, 58);
  if (CodeSize == 0) CORV_INTERNAL_ERROR(SOURCE, 59);
}

void CProgramState::SkipBytes(Corv::i32 length) {
  if (length < 0) ThrowInvalidByteCode();
  int words = static_cast<int>((static_cast<Corv::i64>(length) + 3) / 4);
  if (!HasWords(words)) ThrowInvalidByteCode();
  ip += words;
}

void CProgramState::JumpTo(Corv::i32 offset) {
  if (offset < 0) ThrowInvalidByteCode();
  // Widened to 64 bits so that adding 3 cannot overflow. Offset 9 becomes 3 words, which is byte
  // 12. A target exactly at the end is accepted here, and the next ReadWord refuses it.
  Corv::i64 words = (static_cast<Corv::i64>(offset) + 3) / 4;
  const Corv::u32* start = reinterpret_cast<const Corv::u32*>(CodeStart);
  if (words > codeEnd_ - start) ThrowInvalidByteCode();
  ip = start + words;
}

void CProgramState::EndScope() {
  if (Scopes.IsEmpty()) ThrowInvalidByteCode();
  Corv::i32 mark = Scopes[Scopes.GetSize() - 1];
  Scopes.SetSize(Scopes.GetSize() - 1);
  Variables.Truncate(mark);
}

bool CProgramState::FindCodePosition(CCodePosition& position, Corv::i32 offset) const {
  if (!CodePositions) return false;
  // A binary search, so the records must be sorted by ascending offset; GetErrorPosition relies on
  // the same order.
  int lo = 0, hi = CodePositions->GetSize() - 1;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    const CCodePosition& record = (*CodePositions)[mid];
    if (record.Offset == offset) {
      position = record;
      return true;
    }
    if (record.Offset < offset)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return false;
}

Corv::i32 CProgramState::GetErrorPosition(Corv::CUnicodeString& source) const {
  if (!CodePositions || CodePositions->IsEmpty()) return -1;
  const Corv::CArray<CCodePosition>& records = *CodePositions;
  Corv::i32 offset = GetCodeOffset();
  // The last record at or before the offset; the first when all lie after it.
  int found = 0;
  int lo = 0, hi = records.GetSize() - 1;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    if (records[mid].Offset == offset) {
      found = mid;
      break;
    }
    if (records[mid].Offset < offset) {
      found = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  // With records at 0, 8 and 20 and ip at 12, the search leaves found at the record for 8. From
  // there the loop steps back over records without a position number; source stays untouched when
  // none has one.
  for (int i = found; i >= 0; --i) {
    if (records[i].Position != CCodePosition::NO_POSITION) {
      source = records[i].Source;
      return records[i].Position;
    }
  }
  return -1;
}

TInstructionHandler CProgramState::GetCompiledFunction(Corv::i32 k) const {
  if (!CompiledTable) ThrowInterpreterError(Corv::CUnicodeString(COMPILED_PATTERNS_NOT_FOUND));
  if (k < 0 || k >= CompiledTable->Count || !CompiledTable->Table[k]) ThrowInvalidByteCode();
  return CompiledTable->Table[k];
}

void ExecuteStatementBlock(CProgramState& state) {
  state.BeginScope();
  for (Corv::u32 code = state.ReadWord(); code != STATEMENT_END_OF_BLOCK; code = state.ReadWord()) {
    // Checked before indexing, since the code is a word read from the program.
    if (code >= STATEMENT_CODES_COUNT) ThrowInterpreterError(ERR_INTERPRETER_UNDEFINED_INSTRUCTION);
    StatementTable[code](state, nullptr);
  }
  state.EndScope();
}
