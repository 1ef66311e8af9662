// Punctuation sets by language: which punctuation may stand before and after
// a word in each language group, and the leading and trailing punctuation of
// the number model. The field context merges the sets of its languages into
// a leading and a trailing set of its own.
#pragma once

#include "Scriptor/Context/PunctuationSet.h"
#include "inc/RecognizerParams.h"

enum class TPunctuationSetId {
#define PUNCTUATION_SET(id, ...) id,
#include "Scriptor/Context/ContextTables.inc"
#undef PUNCTUATION_SET
  Count
};

enum class TPunctuationTable { Leading, Trailing };

// The static sets and tables, built on first use (thread-safe, under the
// runtime heap) in list order, then the two tables.
const CPunctuationSet& GetPunctuationSet(TPunctuationSetId id);

// For each language of the text language, in order: its leading strings into
// leading, then its trailing strings into trailing.
void CollectPunctuationSets(const ITextLanguage& textLanguage, CPunctuationSet& leading, CPunctuationSet& trailing);
// Nothing for a pure expression language; the sets of the first row of the
// table whose languages hold the language's id; else the default set.
void AddLanguagePunctuation(CPunctuationSet& field, const ITextLanguageItem& language, TPunctuationTable table);
// A language without id (flag bit 0 clear) of dictionary words only (bit 1)
// whose every dictionary description (none included) is a regular expression.
bool HasOnlyExpressionDictionaries(const ITextLanguageItem& language);
