// Sets of language ids named by short texts: "@ALL" (any letter case) is
// every valid language, "@Name" the whole group of the named language's
// primary language, "Name" that one language. Words are separated by white
// space and only add.
#pragma once

#include "corvel/Corvel.h"
#include "glyphbase/Glyphbase.h"

#include <unordered_set>

class CLanguageIdSet {
public:
  using TLanguageId = Glyphbase::TLanguageId;

  CLanguageIdSet() = default;
  // A constant 8-bit text; null or an unknown name is an internal error.
  explicit CLanguageIdSet(const char* text);
  // A wide text: every name must be a valid language name (internal error
  // otherwise); "ALL" selects every language only after an "@".
  explicit CLanguageIdSet(const char16_t* text);

  bool Has(TLanguageId id) const { return ids_.count(id) != 0; }
  void Add(TLanguageId id) { ids_.insert(id); }
  void AddAllValidIds();
  // Every valid id with the primary language of id (which must be valid).
  void AddLanguageGroup(TLanguageId id);
  bool ContainsAllValidIds() const;
  // Whether any id of other is here; every id of other must be valid.
  bool HasAnyOf(const CLanguageIdSet& other) const;
  void DeleteAll() { ids_.clear(); }
  // Sizes the slot index for about count ids.
  void InitHashTable(int count) { ids_.reserve(static_cast<std::size_t>(count > 0 ? count : 0)); }

  int GetCount() const { return static_cast<int>(ids_.size()); }
  bool IsEmpty() const { return ids_.empty(); }
  auto begin() const { return ids_.begin(); }
  auto end() const { return ids_.end(); }

  // "@ALL", or the names of the ids separated by single blanks.
  Corv::CUnicodeString ToString() const;

private:
  template <class Char> void Parse(std::basic_string_view<Char> text, bool wide);

  std::unordered_set<TLanguageId> ids_;
};
