// Expectations on the errors the interpreter raises.
#pragma once

#include "Shared/Interpreter/InterpreterError.h"
#include "Shared/Interpreter/TypeDescription.h"
#include "Shared/Interpreter/UserFunctionDescription.h"
#include "corvel/Exception.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace InterpreterTests {

// Runs a callable that should fail, checks the exception it throws and deletes that exception,
// since errors are thrown as pointers. Failures are reported without throwing, so the calling test
// goes on. The interpreter-error form also returns copies of what the error recorded, and a
// separate helper fills a compiled program with user functions.
inline std::string Utf8(const Corv::CUnicodeString& text) { return Corv::CUnicodeString(text).ToUtf8(); }

// Runs f and expects a CInterpreterError with that message; returns a copy of
// what the error recorded.
struct CRecordedError {
  Corv::CUnicodeString message;
  // Stays -2 when no interpreter error was caught, which differs from the -1 of an error without a
  // numbered position.
  Corv::i32 position = -2;
  const void* owner = nullptr;
  Corv::CUnicodeString source;
};

// Handlers are tried in order, so the specific one stands before the general one. A missing or
// different error marks the test as failed and returns the default record.
template <class F> CRecordedError ExpectInterpreterError(F&& f, const Corv::CUnicodeString& message) {
  CRecordedError recorded;
  try {
    f();
    ADD_FAILURE() << "no interpreter error; expected " << Utf8(message);
  } catch (CInterpreterError* e) {
    // The fields are copied out first because the exception must not be touched after Delete.
    recorded = {e->Message, e->Position, e->Owner, e->SourceName};
    EXPECT_EQ(Utf8(e->Message), Utf8(message));
    e->Delete();
  } catch (Corv::CException* e) {
    ADD_FAILURE() << "other error: " << Utf8(e->GetErrorText());
    e->Delete();
  }
  return recorded;
}

template <class F> CRecordedError ExpectInterpreterError(F&& f, const Corv::CError& error) {
  return ExpectInterpreterError(std::forward<F>(f), InterpreterMessageText(error));
}

// The line must match exactly, so a test can tell apart several checks within one source.
template <class F> void ExpectInternalError(F&& f, const char* source, int line) {
  try {
    f();
    ADD_FAILURE() << "no internal error; expected " << source << " line " << line;
  } catch (Corv::CInternalError* e) {
    EXPECT_EQ(e->Source(), source);
    EXPECT_EQ(e->Line(), line);
    e->Delete();
  } catch (Corv::CException* e) {
    ADD_FAILURE() << "other error: " << Utf8(e->GetErrorText());
    e->Delete();
  }
}

template <class F> void ExpectBadArchive(F&& f) {
  try {
    f();
    ADD_FAILURE() << "no error; expected ERR_BAD_ARCHIVE";
  } catch (Corv::CErrorException* e) {
    EXPECT_EQ(e->ErrorId(), "ERR_BAD_ARCHIVE");
    e->Delete();
  } catch (Corv::CException* e) {
    ADD_FAILURE() << "other error: " << Utf8(e->GetErrorText());
    e->Delete();
  }
}

// Adds a user function to a program: its id, result type and parameters
// (type, taken from the caller's variables).
inline CUserFunctionDescription* AddFunction(CCompiledProgram& program, Corv::i32 id, int result,
                                             std::initializer_list<std::pair<int, bool>> parameters) {
  // The function is added before it is filled in; the program holds the pointer, so the later
  // assignments reach the same object. The id is stored as given and does not depend on the
  // position in Functions.
  auto* function = new CUserFunctionDescription(program.ModuleName);
  program.Functions.Add(function);
  function->Id = id;
  function->Name = u"функция";
  function->ResultType = PredefinedTypesTable[result];
  // A pair such as {PTD_int, true} becomes an int parameter taken from the caller's variables.
  // List order becomes parameter order, and all parameters share one name.
  for (auto [type, fromCaller] : parameters) function->Parameters.Add({PredefinedTypesTable[type], u"п", fromCaller});
  return function;
}

} // namespace InterpreterTests
