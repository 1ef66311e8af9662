/*
 * Serializes a program's byte code, appends 4-aligned pieces to it, and keeps a process-wide
 * linked list that finds a table of compiled functions by key. The list links the callers' own
 * nodes and copies nothing, so a node must stay in place from registration until it is
 * unregistered.
 */
#include "Shared/Interpreter/CompiledExpression.h"

#include "corvel/Archive.h"

#include <algorithm>
#include <cstring>

namespace {
// Constant initialization makes the head valid before any dynamic initializer runs, so a static
// object can register its table.
constinit CCompiledFunctionsTableNode* CompiledTablesHead = nullptr;

int RoundUp4(int n) { return (n + 3) & ~3; }
} // namespace

void CCompiledExpression::Serialize(Corv::CArchive& archive) {
  if (archive.IsStoring()) {
    archive.WriteValue<Corv::i32>(Code.GetSize());
    archive.Write(Code.GetData(), static_cast<std::size_t>(Code.GetSize()));
    return;
  }
  // Reading goes into a local array that is swapped in at the end, so a failed read leaves the
  // code empty, never partial.
  Code.RemoveAll();
  Corv::i32 length = archive.ReadCount(1);
  Corv::CArray<Corv::u8> code;
  if (archive.Stream().Remaining() >= 0) {
    code.SetSize(length);
    archive.Read(code.GetData(), static_cast<std::size_t>(length));
  } else {
    // The stream cannot check the length: the code grows with the bytes
    // that really come, so a false length costs no more than they do.
    for (Corv::i32 done = 0; done < length;) {
      const Corv::i32 step = std::min(length - done, 65536);
      code.SetSize(done + step);
      archive.Read(code.GetData() + done, static_cast<std::size_t>(step));
      done += step;
    }
  }
  Code.Swap(code);
}

void CCompiledExpression::AppendBytes(const void* bytes, int length, int position) {
  if (length < 0 || position < 0) CORV_INTERNAL_ERROR("Shared\\Interpreter\\CompiledExpression", 40);
  int start = RoundUp4(position);
  // For example, 5 bytes at position 6 start at 8 and end at 16, with bytes 13 to 15 zeroed.
  int end = start + RoundUp4(length);
  if (Code.GetSize() < end) Code.SetSize(end);
  if (length > 0) std::memcpy(Code.GetData() + start, bytes, static_cast<std::size_t>(length));
  std::memset(Code.GetData() + start + length, 0, static_cast<std::size_t>(end - start - length));
}

void RegisterCompiledFunctionsTable(CCompiledFunctionsTableNode& node, const TInstructionHandler* table,
                                    int count, Corv::u32 key) {
  node.Table = table;
  node.Count = count;
  node.Key = key;
  // Newest first: with duplicate keys the latest node hides the older one until it is
  // unregistered.
  node.Next = CompiledTablesHead;
  CompiledTablesHead = &node;
}

void UnregisterCompiledFunctionsTable(CCompiledFunctionsTableNode& node) {
  // Walking the links instead of the nodes lets the head be unlinked like any other; an unknown
  // node changes nothing.
  for (CCompiledFunctionsTableNode** link = &CompiledTablesHead; *link; link = &(*link)->Next) {
    if (*link == &node) {
      *link = node.Next;
      node.Next = nullptr;
      return;
    }
  }
}

const CCompiledFunctionsTableNode* FindCompiledFunctionsTable(Corv::u32 key) {
  for (const CCompiledFunctionsTableNode* node = CompiledTablesHead; node; node = node->Next)
    if (node->Key == key) return node;
  return nullptr;
}
