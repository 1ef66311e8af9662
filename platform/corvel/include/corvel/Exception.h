// Framework exceptions. Failures travel as pointers to heap objects derived
// from CException: throw new X(...), catch (Corv::CException* e), e->Delete().
#pragma once

#include "corvel/String.h"

#include <functional>
#include <utility>
#include <initializer_list>
#include <vector>

namespace Corv {

class IMemoryManager;

// Base of every framework exception. Exception objects live on the runtime
// heap, outside every memory manager, so they survive the heap of the scope
// that raised them.
class CORV_API CException {
public:
  virtual ~CException();
  virtual CUnicodeString GetErrorText() const = 0;
  virtual bool Warning() const { return false; }
  void Delete() { delete this; }

  static void* operator new(std::size_t size);
  static void operator delete(void* p) noexcept;
};

// An internal consistency check failed: a programming error, not bad input.
class CORV_API CInternalError : public CException {
public:
  CInternalError(int type, CUnicodeString text1, CUnicodeString text2, const char* source, int line);
  CUnicodeString GetErrorText() const override;
  int Type() const { return type_; }
  const CString& Source() const { return source_; }
  int Line() const { return line_; }
  const CUnicodeString& Text1() const { return text1_; }

private:
  int type_;
  CUnicodeString text1_, text2_;
  CString source_;
  int line_;
};

// Names an error of the message resources ("ERR_..." identifiers).
class CError {
public:
  constexpr explicit CError(const char* id) : id_(id) {}
  constexpr const char* Id() const { return id_; }

private:
  const char* id_;
};

// A named error raised with its arguments (GenerateCheck).
class CORV_API CErrorException : public CException {
public:
  CErrorException(const CError& error, std::vector<CUnicodeString> args);
  CUnicodeString GetErrorText() const override;
  const CString& ErrorId() const { return id_; }
  const std::vector<CUnicodeString>& Args() const { return args_; }

private:
  CString id_;
  std::vector<CUnicodeString> args_;
};

// Memory could not be had.
class CORV_API CMemoryException : public CException {
public:
  explicit CMemoryException(std::size_t size = 0) : size_(size) {}
  CUnicodeString GetErrorText() const override;

private:
  std::size_t size_;
};

// A failed operating-system or component call, by its 32-bit result code.
class CORV_API CComException : public CException {
public:
  explicit CComException(u32 result) : result_(result) {}
  CUnicodeString GetErrorText() const override;
  u32 Result() const { return result_; }

private:
  u32 result_;
};

// Raises CComException for a failed call's result code; errorInfo (the
// component's own error object, if any) is not used on this platform.
[[noreturn]] CORV_API void ThrowCOMException(u32 result, const void* errorInfo, bool fromCall);

// Reports an exception as a warning through the trace, without deleting it.
CORV_API void Warning(const CException* e);

// A text of the message resources. Parameters stand in the text as %1 .. %9.
class CORV_API CMessage {
public:
  constexpr explicit CMessage(const char* id) : id_(id) {}
  const char* Id() const { return id_; }
  CUnicodeString Text() const;
  CUnicodeString Format(std::initializer_list<CUnicodeString> args) const;

private:
  const char* id_;
};

// Adds texts to the message resources (a module registers its own at load).
struct MessageText {
  const char* id;
  const char16_t* text;
};
CORV_API void AddMessages(const MessageText* texts, int count);
CORV_API void RemoveMessages(const MessageText* texts, int count);
// The text of an identifier; the identifier itself when it has none.
CORV_API CUnicodeString GetMessageText(const char* id);

// Raises the internal error; never returns.
[[noreturn]] CORV_API void GenerateInternalError(int type, const CUnicodeString& text1,
                                                 const CUnicodeString& text2, const char* source,
                                                 int line, int reserved);
// Raises the named error with up to three argument texts; never returns.
[[noreturn]] CORV_API void GenerateCheck(const CError& error, const CUnicodeString& text = {},
                                         const CUnicodeString& text2 = {},
                                         const CUnicodeString& text3 = {});

// Builds an exception under the default manager (so that nothing it holds
// dies with the heap of the scope that raised it) and throws it as a pointer.
CORV_API IMemoryManager* SwitchToDefaultManager();
CORV_API void RestoreManager(IMemoryManager* previous);
template <class E, class... Args> [[noreturn]] void Throw(Args&&... args) {
  IMemoryManager* previous = SwitchToDefaultManager();
  E* e;
  try {
    e = new E(std::forward<Args>(args)...);
  } catch (...) {
    RestoreManager(previous);
    throw;
  }
  RestoreManager(previous);
  throw static_cast<E*>(e);
}

// Trace output. The default sink discards; tests and hosts may install one.
CORV_API void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
using TraceSink = std::function<void(const CString&)>;
CORV_API TraceSink SetTraceSink(TraceSink sink);

// Framework errors used across subsystems.
inline constexpr CError ERR_BAD_ARCHIVE{"ERR_BAD_ARCHIVE"};
// An archive of a version or kind the reader does not support.
inline constexpr CError ERR_BAD_ARCHIVE_VERSION{"ERR_BAD_ARCHIVE_VERSION"};
inline constexpr CError ERR_FILE_NOT_FOUND{"ERR_FILE_NOT_FOUND"};
inline constexpr CError ERR_FILE_READ{"ERR_FILE_READ"};
inline constexpr CError ERR_FILE_WRITE{"ERR_FILE_WRITE"};
inline constexpr CError ERR_CANNOT_LOAD_MODULE{"ERR_CANNOT_LOAD_MODULE"};
inline constexpr CError ERR_UNKNOWN_CLASS{"ERR_UNKNOWN_CLASS"};
inline constexpr CError ERR_BAD_ARGUMENT{"ERR_BAD_ARGUMENT"};
// A pattern file whose body contradicts itself; the argument is its file name.
inline constexpr CError ERR_SC_PATTERNS_FILE_CORRUPTED{"ERR_SC_PATTERNS_FILE_CORRUPTED"};
// A pattern file of a version or with parameters the reader does not support;
// the argument is its file name.
inline constexpr CError ERR_SC_PATTERNS_FILE_INCOMPATIBLE{"ERR_SC_PATTERNS_FILE_INCOMPATIBLE"};

} // namespace Corv

// Internal error naming the unit (source path without extension) and line.
#define CORV_INTERNAL_ERROR(source, line) ::Corv::GenerateInternalError(0, {}, {}, source, line, 0)
#define CORV_ASSERT(cond, source, line)                                                            \
  do {                                                                                             \
    if (!(cond)) CORV_INTERNAL_ERROR(source, line);                                                \
  } while (0)
