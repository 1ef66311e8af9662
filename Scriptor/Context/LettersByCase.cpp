#include "Scriptor/Context/LettersByCase.h"

#include "Shared/RecTools/UnicodeConstants.h"

#include "corvel/Memory.h"
#include "glyphbase/Glyphbase.h"

#include <mutex>

namespace {

// The shared storage, filled once: entry m holds the union of the case
// classes of the bits of m.
const Corv::CUnicodeSet* Sets() {
  static std::once_flag filled;
  Corv::CUnicodeSet* sets = LetterCaseSetStorage();
  std::call_once(filled, [sets] {
    Corv::CMemoryManagerSwitcher runtime(Corv::DefaultManager());
    const Corv::CUnicodeSet* classes[4] = {&LettersSets::UndefinedCaseCharacters(), &LettersSets::LowercaseLetters(),
                                           &LettersSets::UppercaseLetters(), &LettersSets::TitlecaseLetters()};
    for (int mask = 1; mask < 16; ++mask)
      for (int bit = 0; bit < 4; ++bit)
        if (mask & (1 << bit)) sets[mask].Add(*classes[bit]);
  });
  return sets;
}

} // namespace

Corv::CUnicodeSet GetLettersSetByCase(int caseIndex) { return Sets()[1 << (caseIndex & 3)]; }

Corv::CUnicodeSet GetLettersSetByCases(int first, int second) {
  return Sets()[(1 << (first & 3)) | (1 << (second & 3))];
}
