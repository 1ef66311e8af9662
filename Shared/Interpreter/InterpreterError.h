// The run-time error of the description language and its thrower.
#pragma once

#include "corvel/Exception.h"
#include "corvel/String.h"

// Error identifiers of the interpreter; their texts are message resources.
inline constexpr Corv::CError ERR_INTERPRETER_ERROR{"ERR_INTERPRETER_ERROR"};
inline constexpr Corv::CError ERR_INTERPRETER_UNDEFINED_INSTRUCTION{"ERR_INTERPRETER_UNDEFINED_INSTRUCTION"};
inline constexpr Corv::CError ERR_INTERPRETER_VARIABLE_HASNT_BEEN_INITIALIZED{
    "ERR_INTERPRETER_VARIABLE_HASNT_BEEN_INITIALIZED"};
inline constexpr Corv::CError ERR_INTERPRETER_ACCESSING_NOT_GENERATED_HYPOTHESIS{
    "ERR_INTERPRETER_ACCESSING_NOT_GENERATED_HYPOTHESIS"};
// Byte code that names something outside its tables, stack or code, or that
// does not fit its types.
inline constexpr Corv::CError ERR_INTERPRETER_INVALID_BYTE_CODE{"ERR_INTERPRETER_INVALID_BYTE_CODE"};
// Expressions or calls nested deeper than the interpreter allows.
inline constexpr Corv::CError ERR_INTERPRETER_NESTING_TOO_DEEP{"ERR_INTERPRETER_NESTING_TOO_DEEP"};
// A field of an absent element or of a sub-element that was not chosen.
inline constexpr Corv::CError ERR_INTERPRETER_ACCESSING_NULL_HYPOTHESIS{"ERR_INTERPRETER_ACCESSING_NULL_HYPOTHESIS"};
// An assignment to a read-only part of a structural element.
inline constexpr Corv::CError ERR_INTERPRETER_SETTING_STRUCT_ELEMENT{"ERR_INTERPRETER_SETTING_STRUCT_ELEMENT"};
// A field or method of a null object.
inline constexpr Corv::CError ERR_INTERPRETER_NULL_OBJECT{"ERR_INTERPRETER_NULL_OBJECT"};

// The message of a compiled-function call without a bound table.
inline constexpr char16_t COMPILED_PATTERNS_NOT_FOUND[] = u"С++-эталоны не найдены";

class CInterpreterError : public Corv::CException {
public:
  explicit CInterpreterError(Corv::CUnicodeString message) : Message(std::move(message)) {}

  Corv::CUnicodeString GetErrorText() const override { return GetMessageText(); }
  // "CInterpreterError: ", the ERR_INTERPRETER_ERROR text of the message and
  // the position, and a line break.
  virtual Corv::CUnicodeString GetMessageText() const;

  Corv::CUnicodeString Message;
  // The position number of the code position where the error surfaced; -1 unknown.
  Corv::i32 Position = -1;
  // The owner of the program state in which it surfaced.
  const void* Owner = nullptr;
  // The name of that code position; empty when unknown.
  Corv::CUnicodeString SourceName;
};

// Throws a new CInterpreterError with position -1, no owner and no source.
[[noreturn]] void ThrowInterpreterError(const Corv::CUnicodeString& message);
// The same with the message text of an error identifier.
[[noreturn]] void ThrowInterpreterError(const Corv::CError& error);
// The same with parameter substituted for %1 of the text (the others empty).
[[noreturn]] void ThrowInterpreterError(const Corv::CError& error, const Corv::CUnicodeString& parameter);
// Raises the interpreter error for byte code that names something outside its
// tables, stack or code, or that does not fit its types.
[[noreturn]] void ThrowInvalidByteCode();
// Throws with the converted 8-bit text (ToUnicodeString).
[[noreturn]] void ThrowInterpreterText(const char* text);
// Throws with the converted 8-bit text when condition is false; inline, as
// the built-ins check their operands on every call.
inline void CheckInterpreterCondition(bool condition, const char* text) {
  if (!condition) [[unlikely]]
    ThrowInterpreterText(text);
}
void CheckInterpreterCondition(bool condition, const Corv::CError& error);
// An 8-bit message text of the built-ins (Windows-1251, the system code page)
// as a Unicode string.
Corv::CUnicodeString ToUnicodeString(const char* text);

// The text of an error identifier.
Corv::CUnicodeString InterpreterMessageText(const Corv::CError& error);

// Adds the texts of the interpreter's error identifiers to the framework's
// message resources, and removes them again.
void RegisterInterpreterMessages();
void UnregisterInterpreterMessages();
