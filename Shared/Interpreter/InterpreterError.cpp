#include "Shared/Interpreter/InterpreterError.h"

#include "Shared/Interpreter/TypifiedObject.h"
#include "corvel/Memory.h"
#include "glyphbase/Glyphbase.h"

#include <string>

namespace {

const Corv::MessageText INTERPRETER_MESSAGES[] = {
    {"ERR_INTERPRETER_ERROR", u"Ошибка интерпретатора: %1 (позиция %2)"},
    {"ERR_INTERPRETER_UNDEFINED_INSTRUCTION", u"Неопределённая инструкция"},
    {"ERR_INTERPRETER_VARIABLE_HASNT_BEEN_INITIALIZED", u"Переменная не инициализирована"},
    {"ERR_INTERPRETER_ACCESSING_NOT_GENERATED_HYPOTHESIS", u"Обращение к несгенерированной гипотезе"},
    {"ERR_INTERPRETER_INVALID_BYTE_CODE", u"Неверный байт-код"},
    {"ERR_INTERPRETER_NESTING_TOO_DEEP", u"Слишком глубокая вложенность выражений"},
    {"ERR_INTERPRETER_ACCESSING_NULL_HYPOTHESIS", u"Обращение к отсутствующему элементу %1"},
    {"ERR_INTERPRETER_SETTING_STRUCT_ELEMENT", u"Присваивание структурному элементу"},
    {"ERR_INTERPRETER_NULL_OBJECT", u"Обращение к нулевому объекту"},
};
constexpr int INTERPRETER_MESSAGE_COUNT = sizeof INTERPRETER_MESSAGES / sizeof INTERPRETER_MESSAGES[0];

} // namespace

Corv::CUnicodeString CInterpreterError::GetMessageText() const {
  std::string position = std::to_string(Position);
  Corv::CUnicodeString text = u"CInterpreterError: ";
  text += Corv::CMessage(ERR_INTERPRETER_ERROR.Id()).Format({Message, Corv::CUnicodeString::FromAscii(position)});
  text += u"\n";
  return text;
}

void ThrowInterpreterError(const Corv::CUnicodeString& message) {
  // The error outlives the request, session and stack heaps that unwinding
  // frees, and so must the text it holds.
  Corv::CMemoryManagerSwitcher switcher(Corv::DefaultManager());
  Corv::Throw<CInterpreterError>(message);
}

Corv::CUnicodeString InterpreterMessageText(const Corv::CError& error) { return Corv::GetMessageText(error.Id()); }

void ThrowInterpreterError(const Corv::CError& error) { ThrowInterpreterError(InterpreterMessageText(error)); }

void ThrowInterpreterError(const Corv::CError& error, const Corv::CUnicodeString& parameter) {
  ThrowInterpreterError(Corv::CMessage(error.Id()).Format({parameter}));
}

void ThrowInvalidByteCode() { ThrowInterpreterError(ERR_INTERPRETER_INVALID_BYTE_CODE); }

void ThrowInterpreterText(const char* text) { ThrowInterpreterError(ToUnicodeString(text)); }

void CheckInterpreterCondition(bool condition, const Corv::CError& error) {
  if (!condition) ThrowInterpreterError(error);
}

Corv::CUnicodeString ToUnicodeString(const char* text) { return Unicode::ToUnicodeString(text ? text : "", 0); }

void RegisterInterpreterMessages() { Corv::AddMessages(INTERPRETER_MESSAGES, INTERPRETER_MESSAGE_COUNT); }

void UnregisterInterpreterMessages() { Corv::RemoveMessages(INTERPRETER_MESSAGES, INTERPRETER_MESSAGE_COUNT); }
