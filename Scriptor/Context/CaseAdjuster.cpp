/*
 * Builds the character classes that the case adjusters share, on first use, and never frees them,
 * so references to them stay valid until the process ends.
 */
#include "Scriptor/Context/CaseAdjuster.h"

#include "corvel/Memory.h"
#include "glyphbase/Glyphbase.h"

const CCaseClasses& GetCaseClasses() {
  static const CCaseClasses* classes = [] {
    Corv::CMemoryManagerSwitcher runtime(Corv::DefaultManager());
    auto* built = new CCaseClasses{Corv::CUnicodeSet(u"0123456789"), LettersSets::LowercaseLetters(),
                                   LettersSets::UppercaseLetters()};
    for (Corv::CUnicodeSet* set : {&built->Digits, &built->Lower, &built->Upper}) {
      // A record that reads only as a full stop thus extends a run instead of ending it.
      set->Add(Unicode::GetSymbol("UNKNOWN"));
      set->Add(Unicode::GetSymbol("."));
    }
    return built;
  }();
  return *classes;
}
