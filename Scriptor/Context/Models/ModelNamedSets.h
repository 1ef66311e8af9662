// Character sets the language models build once from Glyphbase names, and
// the set operations the models' setup shares.
#pragma once

#include "corvel/String.h"

enum class TModelNamedSet {
#define NAMED_SET(id, names) id,
#include "Scriptor/Context/ContextTables.inc"
#undef NAMED_SET
};

// Built on first use (thread-safe); a name that does not resolve is an
// internal error.
const Corv::CUnicodeSet& GetModelNamedSet(TModelNamedSet id);

// set loses every character of removed.
void RemoveCharacters(Corv::CUnicodeSet& set, const Corv::CUnicodeSet& removed);
// set keeps only the characters of kept.
void KeepCharacters(Corv::CUnicodeSet& set, const Corv::CUnicodeSet& kept);
bool HasAnyCharacter(const Corv::CUnicodeSet& set, const Corv::CUnicodeSet& of);
