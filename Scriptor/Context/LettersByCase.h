// Letter sets by case: unions of the language library's letters of
// undefined case (0), lower (1), upper (2) and title case (3), cached per
// combination for the process.
#pragma once

#include "corvel/String.h"

// The letters of one case index (0..3).
Corv::CUnicodeSet GetLettersSetByCase(int caseIndex);
// The letters of two case indexes.
Corv::CUnicodeSet GetLettersSetByCases(int first, int second);
