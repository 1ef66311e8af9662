// The accent table of Unicode letters: for every listed letter its base letter,
// its accent kind and the ring of all letters that share the base, built from
// character names.
#pragma once

#include "Shared/RecTools/GridAccentTable.h"

#include "corvel/Containers.h"

class CLetterAccentTable {
public:
  // The kind of a letter; 0 for a base and for a letter outside the table.
  TAccentKind GetAccent(char16_t letter) const;
  // The base of a letter; the letter itself outside the table.
  char16_t GetBaseLetter(char16_t letter) const;
  // The next member of the letter's ring; the letter itself outside the table.
  char16_t GetNextLetter(char16_t letter) const;
  // The letter with exactly that kind in the ring of a base letter (16 and 17
  // are different kinds here); 0 when there is none. A letter outside the
  // table gives itself for kind 0, else 0. Internal errors
  // ("RecTools\LetterAccentTable"): kind 20 (line 364), a letter that is not
  // its own base (line 369).
  char16_t FindAccentedLetter(char16_t letter, TAccentKind kind) const;
  int GetLetterCount() const { return static_cast<int>(entries_.size()); }

private:
  friend struct CLetterAccentTableBuilder;
  const CAccentEntry* Find(char16_t letter) const;
  Corv::CHashMap<Corv::u16, CAccentEntry> entries_;
};

// The letter table, built on first call (thread-safe, under the default memory
// manager). Internal errors of an inconsistent list: a letter listed twice
// (line 334), a base that is itself accented (344), a letter equal to its base
// (345), kind 0 (346), a name Glyphbase does not know.
const CLetterAccentTable& GetLetterAccentTable();
// Frees the table (at unload); the next call builds it again.
void ReleaseLetterAccentTable();
