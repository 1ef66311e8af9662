// The prohibited words of a field: the last regular expression and the last
// user dictionary among the field's prohibited-word dictionaries. Variants
// that spell a prohibited word in some reading are removed, or only marked
// when some position still offers another reading.
#pragma once

#include "Scriptor/Context/MorphologyDictionaryDescription.h"

class CProhibitedWordsFilter {
public:
  // Compiles the expressions (one that does not compile leaves no machine,
  // with a warning naming it) and opens the user dictionaries.
  explicit CProhibitedWordsFilter(const ITextLanguage& textLanguage);
  ~CProhibitedWordsFilter();
  CProhibitedWordsFilter(const CProhibitedWordsFilter&) = delete;
  CProhibitedWordsFilter& operator=(const CProhibitedWordsFilter&) = delete;

  IMachine* Machine() const { return machine_.get(); }
  CMorphologyDictionaryDescription* Dictionary() const { return dictionary_.get(); }
  // Whether the machine reads the body (its candidate strings in order),
  // every candidate of a position at once; positions whose first candidate
  // is "NewLine" or "CARRY" are skipped. Requires the machine.
  bool IsProhibitedByMachine(const char16_t* const* body, int count) const;

private:
  Corv::CPtr<IMachine> machine_;
  Corv::CPtr<CMorphologyDictionaryDescription> dictionary_;
};
