// The check-mark recognition tools of one check-box image: what the diff
// programs of the "Checkmark" set read of them (the class mask, one
// alternative per check-mark class, the mode, and the empty-box and dirt
// alternatives). The check-mark recogniser fills them.
#pragma once

#include "Shared/RecTools/RECRESLT.h"

class CCheckmarkRecognitionTools {
public:
  static constexpr int ClassCount = 3;

  // Bits 1, 2 and 4: the first, second and third class.
  Corv::i32 ClassMask = 0;
  CRecVariant Classes[ClassCount];
  // 0: empty-box mode; any other value: correction mode.
  Corv::i32 Mode = 0;
  CRecVariant Empty;
  CRecVariant Dirt;

  bool HasClass(int index) const { return index >= 0 && index < ClassCount && (ClassMask >> index & 1) != 0; }
  // The class's alternative; a bad index is internal error
  // "RecTools\CheckmarkRecognitionTools" line 40.
  const CRecVariant& GetClass(int index) const;
  // Empty-box mode only, with a grapheme set: else the description
  // language's errors "В этом эталоне эта функция недоступна" and
  // "Неправильный тип метки!".
  const CRecVariant& GetEmptyAlternative() const;
  // Correction mode only: else "В этом эталоне эта функция недоступна".
  const CRecVariant& GetDirtAlternative() const;
};
