#include "Shared/Interpreter/Literals.h"

namespace {

// The number of units before the first zero unit within the readable words at
// ip; a text without its zero inside the code is invalid byte code.
template <class Unit> int TextLength(const CProgramState& state) {
  const Corv::u8* bytes = reinterpret_cast<const Corv::u8*>(state.ip);
  std::size_t available = static_cast<std::size_t>(state.GetCodeEnd() - state.ip) * 4 / sizeof(Unit);
  for (std::size_t i = 0; i < available; ++i) {
    Unit unit;
    std::memcpy(&unit, bytes + i * sizeof(Unit), sizeof unit);
    if (unit == 0) return static_cast<int>(i);
  }
  ThrowInvalidByteCode();
}

} // namespace

void ReadLiteral(CProgramState& state, Corv::CString& value) {
  int length = TextLength<char>(state);
  value.assign(reinterpret_cast<const char*>(state.ip), static_cast<std::size_t>(length));
  state.ip += (length + 4) / 4;
}

// A text literal ends at its first zero, so a text holding one could not be
// read back (and would put the reader off the word that follows); the writer
// refuses it.
void AppendLiteralValue(const Corv::CString& value, CCompiledExpression& code) {
  if (value.find('\0') != Corv::CString::npos) CORV_INTERNAL_ERROR("Shared\\Interpreter\\Literals", 36);
  int start = code.GetCodeLength();
  code.AppendBytes(value.c_str(), value.GetLength() + 1, start);
}

void ReadLiteral(CProgramState& state, Corv::CUnicodeString& value) {
  int length = TextLength<char16_t>(state);
  Corv::CUnicodeString text(static_cast<std::size_t>(length), u'\0');
  std::memcpy(text.data(), state.ip, sizeof(char16_t) * static_cast<std::size_t>(length));
  value = std::move(text);
  state.ip += (2 * length + 5) / 4;
}

void AppendLiteralValue(const Corv::CUnicodeString& value, CCompiledExpression& code) {
  if (value.find(u'\0') != Corv::CUnicodeString::npos) CORV_INTERNAL_ERROR("Shared\\Interpreter\\Literals", 52);
  int start = code.GetCodeLength();
  code.AppendBytes(value.c_str(), 2 * value.GetLength() + 2, start);
}
