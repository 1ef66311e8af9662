// Checks of the framework's errors: InternalErrorOf answers the source and
// line a call raised; ExpectInternalError fails the test unless the call
// raises an internal error (of the source and line given, where given);
// ErrorIdOf answers the identifier of a named error.
#pragma once

#include "corvel/Exception.h"

#include <gtest/gtest.h>

#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>

namespace Support {

// The source and line of the internal error a call raised ("" and 0 when
// nothing, or something else, was raised).
template <class F> std::pair<std::string, int> InternalErrorOf(F&& call) {
  try {
    call();
  } catch (Corv::CException* e) {
    auto* internal = dynamic_cast<Corv::CInternalError*>(e);
    std::pair<std::string, int> result =
        internal ? std::make_pair(std::string(internal->Source()), internal->Line())
                 : std::make_pair(std::string(), 0);
    e->Delete();
    return result;
  }
  return {std::string(), 0};
}

// The identifier of the named error a call raised: "" when nothing was
// raised, "other" for another exception.
template <class F> Corv::CString ErrorIdOf(F&& call) {
  try {
    call();
  } catch (Corv::CException* e) {
    auto* error = dynamic_cast<Corv::CErrorException*>(e);
    Corv::CString id = error != nullptr ? error->ErrorId() : Corv::CString("other");
    e->Delete();
    return id;
  }
  return {};
}

namespace Detail {

// Runs the call and checks what it raised against the source and line that
// are given; failures name the caller's place.
template <class F>
void CheckInternalError(F&& call, std::optional<std::string_view> source, std::optional<int> line,
                        const std::source_location& where) {
  ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "expected internal error");
  try {
    call();
    ADD_FAILURE() << "no internal error";
  } catch (Corv::CException* e) {
    auto* internal = dynamic_cast<Corv::CInternalError*>(e);
    EXPECT_NE(internal, nullptr) << "another exception than an internal error";
    if (internal != nullptr) {
      if (source) {
        EXPECT_EQ(std::string_view(internal->Source().c_str()), *source);
      }
      if (line) {
        EXPECT_EQ(internal->Line(), *line);
      }
    }
    e->Delete();
  }
}

} // namespace Detail

// The call must raise an internal error naming this source and line.
template <class F>
void ExpectInternalError(F&& call, std::string_view source, int line,
                         const std::source_location& where = std::source_location::current()) {
  Detail::CheckInternalError(std::forward<F>(call), source, line, where);
}

// The call must raise an internal error naming this source, at any line.
template <class F>
void ExpectInternalError(F&& call, std::string_view source,
                         const std::source_location& where = std::source_location::current()) {
  Detail::CheckInternalError(std::forward<F>(call), source, std::nullopt, where);
}

// The call must raise an internal error, of any source and line.
template <class F>
void ExpectInternalError(F&& call, const std::source_location& where = std::source_location::current()) {
  Detail::CheckInternalError(std::forward<F>(call), std::nullopt, std::nullopt, where);
}

} // namespace Support
