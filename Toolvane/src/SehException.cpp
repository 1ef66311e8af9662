#include "Toolvane/SehException.h"

#include <cinttypes>

namespace Toolvane {

namespace {

constexpr Corv::CMessage MSG_DATATYPE_MISALIGNMENT{"MSG_VN_SEH_EXCEPTION_DATATYPE_MISALIGNMENT"};
constexpr Corv::CMessage MSG_BREAKPOINT{"MSG_VN_SEH_EXCEPTION_BREAKPOINT"};
constexpr Corv::CMessage MSG_ACCESS_VIOLATION{"MSG_VN_SEH_EXCEPTION_ACCESS_VIOLATION"};
constexpr Corv::CMessage MSG_IN_PAGE_ERROR{"MSG_VN_SEH_EXCEPTION_IN_PAGE_ERROR"};
constexpr Corv::CMessage MSG_INVALID_HANDLE{"MSG_VN_SEH_EXCEPTION_INVALID_HANDLE"};
constexpr Corv::CMessage MSG_NO_MEMORY{"MSG_VN_SEH_EXCEPTION_NO_MEMORY"};
constexpr Corv::CMessage MSG_ILLEGAL_INSTRUCTION{"MSG_VN_SEH_EXCEPTION_ILLEGAL_INSTRUCTION"};
constexpr Corv::CMessage MSG_ARRAY_BOUNDS_EXCEEDED{"MSG_VN_SEH_EXCEPTION_ARRAY_BOUNDS_EXCEEDED"};
constexpr Corv::CMessage MSG_FLT_DENORMAL_OPERAND{"MSG_VN_SEH_EXCEPTION_FLT_DENORMAL_OPERAND"};
constexpr Corv::CMessage MSG_FLT_DIVIDE_BY_ZERO{"MSG_VN_SEH_EXCEPTION_FLT_DIVIDE_BY_ZERO"};
constexpr Corv::CMessage MSG_FLT_INEXACT_RESULT{"MSG_VN_SEH_EXCEPTION_FLT_INEXACT_RESULT"};
constexpr Corv::CMessage MSG_FLT_INVALID_OPERATION{"MSG_VN_SEH_EXCEPTION_FLT_INVALID_OPERATION"};
constexpr Corv::CMessage MSG_FLT_OVERFLOW{"MSG_VN_SEH_EXCEPTION_FLT_OVERFLOW"};
constexpr Corv::CMessage MSG_FLT_STACK_CHECK{"MSG_VN_SEH_EXCEPTION_FLT_STACK_CHECK"};
constexpr Corv::CMessage MSG_FLT_UNDERFLOW{"MSG_VN_SEH_EXCEPTION_FLT_UNDERFLOW"};
constexpr Corv::CMessage MSG_INT_DIVIDE_BY_ZERO{"MSG_VN_SEH_EXCEPTION_INT_DIVIDE_BY_ZERO"};
constexpr Corv::CMessage MSG_INT_OVERFLOW{"MSG_VN_SEH_EXCEPTION_INT_OVERFLOW"};
constexpr Corv::CMessage MSG_PRIV_INSTRUCTION{"MSG_VN_SEH_EXCEPTION_PRIV_INSTRUCTION"};
constexpr Corv::CMessage MSG_STACK_OVERFLOW{"MSG_VN_SEH_EXCEPTION_STACK_OVERFLOW"};
constexpr Corv::CMessage MSG_FLOAT_MULTIPLE_TRAPS{"MSG_VN_SEH_EXCEPTION_FLOAT_MULTIPLE_TRAPS"};
constexpr Corv::CMessage MSG_CPP_EXCEPTION{"MSG_VN_SEH_EXCEPTION_MICROSOFT_CPP"};
constexpr Corv::CMessage MSG_GENERIC_DESCRIPTION{"MSG_VN_SEH_EXCEPTION_GENERIC_DESCRIPTION"};
constexpr Corv::CMessage MSG_GENERIC_ADDRESS{"MSG_VN_SEH_EXCEPTION_GENERIC_ADDRESS"};
constexpr Corv::CMessage MSG_GENERIC_PARAMS{"MSG_VN_SEH_EXCEPTION_GENERIC_PARAMS"};
constexpr Corv::CMessage MSG_ACCESS_VIOLATION_WITH_PARAMS{
    "MSG_VN_SEH_EXCEPTION_ACCESS_VIOLATION_WITH_PARAMS"};
constexpr Corv::CMessage MSG_READ_FAULT{"MSG_VN_SEH_EXCEPTION_ACCESS_VIOLATION_READ_FAULT"};
constexpr Corv::CMessage MSG_WRITE_FAULT{"MSG_VN_SEH_EXCEPTION_ACCESS_VIOLATION_WRITE_FAULT"};
constexpr Corv::CMessage MSG_EXECUTE_FAULT{"MSG_VN_SEH_EXCEPTION_ACCESS_VIOLATION_EXECUTE_FAULT"};
constexpr Corv::CMessage MSG_OTHER_FAULT{"MSG_VN_SEH_EXCEPTION_ACCESS_VIOLATION_OTHER_FAULT"};
constexpr Corv::CMessage MSG_IN_PAGE_ERROR_WITH_PARAMS{
    "MSG_VN_SEH_EXCEPTION_IN_PAGE_ERROR_WITH_PARAMS"};

const Corv::MessageText kTexts[] = {
    {MSG_DATATYPE_MISALIGNMENT.Id(), u"Data type misalignment."},
    {MSG_BREAKPOINT.Id(), u"Breakpoint."},
    {MSG_ACCESS_VIOLATION.Id(), u"Access violation."},
    {MSG_IN_PAGE_ERROR.Id(), u"In-page error."},
    {MSG_INVALID_HANDLE.Id(), u"Invalid handle."},
    {MSG_NO_MEMORY.Id(), u"Not enough memory."},
    {MSG_ILLEGAL_INSTRUCTION.Id(), u"Illegal instruction."},
    {MSG_ARRAY_BOUNDS_EXCEEDED.Id(), u"Array bounds exceeded."},
    {MSG_FLT_DENORMAL_OPERAND.Id(), u"Floating-point denormal operand."},
    {MSG_FLT_DIVIDE_BY_ZERO.Id(), u"Floating-point division by zero."},
    {MSG_FLT_INEXACT_RESULT.Id(), u"Floating-point inexact result."},
    {MSG_FLT_INVALID_OPERATION.Id(), u"Floating-point invalid operation."},
    {MSG_FLT_OVERFLOW.Id(), u"Floating-point overflow."},
    {MSG_FLT_STACK_CHECK.Id(), u"Floating-point stack check."},
    {MSG_FLT_UNDERFLOW.Id(), u"Floating-point underflow."},
    {MSG_INT_DIVIDE_BY_ZERO.Id(), u"Integer division by zero."},
    {MSG_INT_OVERFLOW.Id(), u"Integer overflow."},
    {MSG_PRIV_INSTRUCTION.Id(), u"Privileged instruction."},
    {MSG_STACK_OVERFLOW.Id(), u"Stack overflow."},
    {MSG_FLOAT_MULTIPLE_TRAPS.Id(), u"Multiple floating-point traps."},
    {MSG_CPP_EXCEPTION.Id(), u"C++ exception."},
    {MSG_GENERIC_DESCRIPTION.Id(), u"Exception %1."},
    {MSG_GENERIC_ADDRESS.Id(), u"Exception address: %1."},
    {MSG_GENERIC_PARAMS.Id(), u"Exception parameters:"},
    {MSG_ACCESS_VIOLATION_WITH_PARAMS.Id(), u"Access violation at address %1: %3 of address %2."},
    {MSG_READ_FAULT.Id(), u"read"},
    {MSG_WRITE_FAULT.Id(), u"write"},
    {MSG_EXECUTE_FAULT.Id(), u"execution"},
    {MSG_OTHER_FAULT.Id(), u"access"},
    {MSG_IN_PAGE_ERROR_WITH_PARAMS.Id(),
     u"In-page error at address %1 on data address %2, status %3."},
};
constexpr int kTextCount = static_cast<int>(sizeof(kTexts) / sizeof(kTexts[0]));

struct CodeMessage {
  Corv::u32 code;
  const Corv::CMessage* message;
};

const CodeMessage kCodeMessages[] = {
    {Os::EXCEPTION_DATATYPE_MISALIGNMENT, &MSG_DATATYPE_MISALIGNMENT},
    {Os::EXCEPTION_BREAKPOINT, &MSG_BREAKPOINT},
    {Os::EXCEPTION_ACCESS_VIOLATION, &MSG_ACCESS_VIOLATION},
    {Os::EXCEPTION_IN_PAGE_ERROR, &MSG_IN_PAGE_ERROR},
    {Os::EXCEPTION_INVALID_HANDLE, &MSG_INVALID_HANDLE},
    {Os::EXCEPTION_NO_MEMORY, &MSG_NO_MEMORY},
    {Os::EXCEPTION_ILLEGAL_INSTRUCTION, &MSG_ILLEGAL_INSTRUCTION},
    {Os::EXCEPTION_ARRAY_BOUNDS_EXCEEDED, &MSG_ARRAY_BOUNDS_EXCEEDED},
    {Os::EXCEPTION_FLT_DENORMAL_OPERAND, &MSG_FLT_DENORMAL_OPERAND},
    {Os::EXCEPTION_FLT_DIVIDE_BY_ZERO, &MSG_FLT_DIVIDE_BY_ZERO},
    {Os::EXCEPTION_FLT_INEXACT_RESULT, &MSG_FLT_INEXACT_RESULT},
    {Os::EXCEPTION_FLT_INVALID_OPERATION, &MSG_FLT_INVALID_OPERATION},
    {Os::EXCEPTION_FLT_OVERFLOW, &MSG_FLT_OVERFLOW},
    {Os::EXCEPTION_FLT_STACK_CHECK, &MSG_FLT_STACK_CHECK},
    {Os::EXCEPTION_FLT_UNDERFLOW, &MSG_FLT_UNDERFLOW},
    {Os::EXCEPTION_INT_DIVIDE_BY_ZERO, &MSG_INT_DIVIDE_BY_ZERO},
    {Os::EXCEPTION_INT_OVERFLOW, &MSG_INT_OVERFLOW},
    {Os::EXCEPTION_PRIV_INSTRUCTION, &MSG_PRIV_INSTRUCTION},
    {Os::EXCEPTION_STACK_OVERFLOW, &MSG_STACK_OVERFLOW},
    {Os::EXCEPTION_FLOAT_MULTIPLE_TRAPS, &MSG_FLOAT_MULTIPLE_TRAPS},
    {Os::EXCEPTION_CPP_LANGUAGE, &MSG_CPP_EXCEPTION},
};

Corv::CUnicodeString Address(std::uintptr_t value) {
  return Corv::UnicodeFormatAddress(reinterpret_cast<const void*>(value));
}
Corv::CUnicodeString Address(const void* value) { return Corv::UnicodeFormatAddress(value); }

// "0x%08X": at least eight upper-case hexadecimal digits.
Corv::CUnicodeString Hex8(std::uint64_t value) {
  return Corv::CUnicodeString::FromAscii(Corv::FormatString("0x%08" PRIX64, value));
}

// "0x%p": a pointer-wide value in upper-case hexadecimal.
Corv::CUnicodeString Pointer(std::uintptr_t value) {
  return Corv::CUnicodeString::FromAscii(
      Corv::FormatString("0x%0*" PRIXPTR, static_cast<int>(2 * sizeof(void*)), value));
}

const Corv::CMessage& AccessKindText(std::uintptr_t kind) {
  switch (kind) {
    case Os::ACCESS_KIND_READ: return MSG_READ_FAULT;
    case Os::ACCESS_KIND_WRITE: return MSG_WRITE_FAULT;
    case Os::ACCESS_KIND_EXECUTE: return MSG_EXECUTE_FAULT;
    default: return MSG_OTHER_FAULT;
  }
}

}  // namespace

CSehException::CSehException(const Os::ExceptionRecord& record_) : record(record_) {
  record.ChainedRecord = nullptr;
}

CSehException::~CSehException() = default;

Corv::CUnicodeString CSehException::GetErrorText() const {
  const std::uintptr_t* params = record.ExceptionInformation;
  if (record.ExceptionCode == Os::EXCEPTION_ACCESS_VIOLATION && record.NumberParameters == 2)
    return MSG_ACCESS_VIOLATION_WITH_PARAMS.Format(
        {Address(record.ExceptionAddress), Address(params[1]), AccessKindText(params[0]).Text()});
  if (record.ExceptionCode == Os::EXCEPTION_IN_PAGE_ERROR && record.NumberParameters == 3)
    return MSG_IN_PAGE_ERROR_WITH_PARAMS.Format(
        {Address(record.ExceptionAddress), Address(params[1]), Hex8(params[2])});

  Corv::CUnicodeString text;
  const Corv::CMessage* message = nullptr;
  for (const CodeMessage& entry : kCodeMessages)
    if (entry.code == record.ExceptionCode) message = entry.message;
  text = message ? message->Text() : MSG_GENERIC_DESCRIPTION.Format({Hex8(record.ExceptionCode)});
  text += u"\r\n";
  text += MSG_GENERIC_ADDRESS.Format({Address(record.ExceptionAddress)});
  // A record never holds more than its fixed number of parameters.
  Corv::u32 count = record.NumberParameters < Os::EXCEPTION_MAXIMUM_PARAMETERS
                        ? record.NumberParameters
                        : Os::EXCEPTION_MAXIMUM_PARAMETERS;
  if (count > 0) {
    text += u"\r\n";
    text += MSG_GENERIC_PARAMS.Text();
    for (Corv::u32 i = 0; i < count; ++i) {
      text += u"\r\n\t";
      text += Pointer(params[i]);
    }
  }
  return text;
}

int TranslateSehException(Os::ExceptionPointers* pointers) {
  if (!pointers || !pointers->Record) return Os::EXCEPTION_CONTINUE_SEARCH;
  const Os::ExceptionRecord& record = *pointers->Record;
  // A language exception already, or a breakpoint: left to other handlers.
  if (record.ExceptionCode == Os::EXCEPTION_CPP_LANGUAGE ||
      record.ExceptionCode == Os::EXCEPTION_BREAKPOINT)
    return Os::EXCEPTION_CONTINUE_SEARCH;
  if ((record.ExceptionCode & 0xC0000000u) == 0xC0000000u ||
      record.ExceptionCode == Os::EXCEPTION_DATATYPE_MISALIGNMENT) {
    Os::ClearFloatingPointStatus();
    throw new CSehException(record);
  }
  return Os::EXCEPTION_CONTINUE_SEARCH;
}

void RegisterSehException() { Corv::AddMessages(kTexts, kTextCount); }
void UnregisterSehException() { Corv::RemoveMessages(kTexts, kTextCount); }

}  // namespace Toolvane
