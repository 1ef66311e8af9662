// The module's two translation tables between graphemes and Unicode text:
// table 0 from the module's translation list (with comma below and cedilla as
// one accent kind), table 1 with the single record "UNKNOWN". Callers index
// the pair with the translation index of their parameters.
#pragma once

#include "Shared/RecTools/TranslationTable.h"

#include <array>

// Languages that restrict rows of the translation list, built at load.
enum class TTranslationLanguageSet {
#define TRANSLATION_LANGUAGE_SET(id, kind, texts) id,
#include "Shared/RecTools/TranslationList.inc"
#undef TRANSLATION_LANGUAGE_SET
  Count
};
const CLanguageIdSet& GetTranslationLanguageSet(TTranslationLanguageSet set);

// {table 0, table 1}; internal error outside the module's life.
const std::array<const CTranslationTable*, 2>& GetTranslationTables();
// The rows table 0 was built from (ended by a null row).
const CTranslationSource* GetTranslationSourceList();

// Load steps: the language sets, then the two tables (unload in reverse).
void RegisterTranslationLanguageSets();
void UnregisterTranslationLanguageSets();
void RegisterTranslationTables();
void UnregisterTranslationTables();
