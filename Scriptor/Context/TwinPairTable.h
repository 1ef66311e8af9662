// Twin pairs: a confident grapheme, a look-alike grapheme and a character
// the look-alike may be read as once the writer has shown the confident
// grapheme reliably (a bar read as "I" after a reliable "I"). One process-wide
// table, built once on first use and read without a lock.
#pragma once

#include "Shared/RecTools/Graphemes.h"

#include "corvel/Containers.h"

#include <vector>

// A set of active entry numbers; 64 bits inline, grown as needed.
class CTwinActiveSet {
public:
  bool Has(int entry) const;
  void Add(int entry);

private:
  Corv::CFastArray<Corv::u32, 2> words_;
};

class CTwinPairTable {
public:
  struct CEntry {
    Corv::u16 Confident;
    Corv::u16 LookAlike;
    Corv::u32 Character;
    Corv::u32 Number;
  };

  // The process's table (thread-safe first build, under the runtime heap).
  static const CTwinPairTable& Instance();

  // Activates every entry whose confident grapheme is g.
  void AddTwins(CTwinActiveSet& active, TGraphemeCode g) const;
  // Some active entry has look-alike g and character c.
  bool HasTwin(const CTwinActiveSet& active, TGraphemeCode g, char16_t c) const;
  int GetEntryCount() const { return static_cast<int>(entries_.size()); }
  const CEntry& GetEntry(int i) const { return entries_[static_cast<std::size_t>(i)]; }

private:
  CTwinPairTable();

  std::vector<CEntry> entries_;
  std::vector<int> byConfident_[GraphemeCodesCount];
  std::vector<int> byLookAlike_[GraphemeCodesCount];
};
