// The stored form of a description program: its byte code, the binding to a
// table of compiled functions and the debug records of its code positions.
#pragma once

#include "Shared/Interpreter/InstructionHandler.h"
#include "corvel/Containers.h"
#include "corvel/String.h"

namespace Corv {
class CArchive;
}

// One debug record: where a piece of code came from.
struct CCodePosition {
  Corv::i32 Offset = 0;
  Corv::CUnicodeString Source;
  // NO_POSITION when the record has none.
  Corv::i32 Position = 0;
  Corv::i32 Extra = 0;

  static constexpr Corv::i32 NO_POSITION = 0x7FFFFFFF;
};

// The registration of one compiled description's functions under the key of
// the structural code they were generated from.
struct CCompiledFunctionsTableNode {
  const TInstructionHandler* Table = nullptr;
  Corv::i32 Count = 0;
  Corv::u32 Key = 0;
  CCompiledFunctionsTableNode* Next = nullptr;
};

class CCompiledExpression {
public:
  CCompiledExpression() = default;
  virtual ~CCompiledExpression() = default;

  // The archive form: i32 length L, then the L code bytes. A negative length
  // or one past the archive's end is ERR_BAD_ARCHIVE; the code stays empty.
  virtual void Serialize(Corv::CArchive& archive);

  int GetCodeLength() const { return Code.GetSize(); }
  const Corv::u8* GetCode() const { return Code.GetData(); }

  // Writes length bytes at position rounded up to 4, growing the code to that
  // start plus length rounded up to 4 and zero-filling the rounded tail.
  void AppendBytes(const void* bytes, int length, int position);
  void AppendBytes(const void* bytes, int length) { AppendBytes(bytes, length, GetCodeLength()); }
  void AppendWord(Corv::u32 word) { AppendBytes(&word, 4); }

  // Sets the compiled flag and the table (null allowed).
  void BindCompiledTable(const CCompiledFunctionsTableNode* node) {
    Compiled = true;
    CompiledTable = node;
  }
  // No table, or a table with the compiled flag set.
  bool IsBindingConsistent() const { return Compiled || !CompiledTable; }

  Corv::CArray<Corv::u8> Code;
  bool Compiled = false;
  const CCompiledFunctionsTableNode* CompiledTable = nullptr;
  // Sorted by offset; empty unless the description compiler filled it.
  Corv::CArray<CCodePosition> CodePositions;
  Corv::CUnicodeString Text1;
  Corv::CUnicodeString Text2;
};

// Fills node and puts it at the head of the process-wide registry.
void RegisterCompiledFunctionsTable(CCompiledFunctionsTableNode& node, const TInstructionHandler* table,
                                    int count, Corv::u32 key);
// Takes node out of the registry (at unload).
void UnregisterCompiledFunctionsTable(CCompiledFunctionsTableNode& node);
// The latest node registered under key, or null.
const CCompiledFunctionsTableNode* FindCompiledFunctionsTable(Corv::u32 key);
