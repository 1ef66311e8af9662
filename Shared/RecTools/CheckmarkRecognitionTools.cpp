/*
 * Guards the reads of check-mark results: a class index must be in range, and Mode decides which
 * of the Empty and Dirt alternatives may be read, the other raising an interpreter error.
 */
#include "Shared/RecTools/CheckmarkRecognitionTools.h"

#include "Shared/Interpreter/InterpreterError.h"

namespace {

constexpr char16_t kNotInThisPattern[] = u"В этом эталоне эта функция недоступна";
constexpr char16_t kWrongMarkType[] = u"Неправильный тип метки!";

} // namespace

const CRecVariant& CCheckmarkRecognitionTools::GetClass(int index) const {
  if (index < 0 || index >= ClassCount) CORV_INTERNAL_ERROR("RecTools\\CheckmarkRecognitionTools", 40);
  return Classes[index];
}

const CRecVariant& CCheckmarkRecognitionTools::GetEmptyAlternative() const {
  // Mode is tested first, so this error wins even when Empty has no code.
  if (Mode != 0) ThrowInterpreterError(Corv::CUnicodeString(kNotInThisPattern));
  if (Empty.Code == 0) ThrowInterpreterError(Corv::CUnicodeString(kWrongMarkType));
  return Empty;
}

const CRecVariant& CCheckmarkRecognitionTools::GetDirtAlternative() const {
  if (Mode == 0) ThrowInterpreterError(Corv::CUnicodeString(kNotInThisPattern));
  return Dirt;
}
